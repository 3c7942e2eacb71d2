# The plug-in linked against the stand-in host: unit and scene tests, benchmarks, fuzzing.

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

add_library(sedrin_sim STATIC ${sim_sources} sim/posix/ScriptFiber.cpp sim/posix/FileHold.cpp)
target_include_directories(sedrin_sim PUBLIC ${CMAKE_SOURCE_DIR})
sedrin_warnings(sedrin_sim)

# The plug-in calls the host's functions by name; each executable below links the stand-in
# host that defines them, as the game process holds ScriptHookRDR2.
add_library(sedrin_plugin STATIC ${plugin_sources})
target_include_directories(sedrin_plugin PUBLIC ${CMAKE_SOURCE_DIR})
sedrin_plugin_warnings(sedrin_plugin)

# The scenes played natively, as the demo plays them under Wine.
add_executable(sedrin-scenes sim/posix/SceneMain.cpp)
target_link_libraries(sedrin-scenes PRIVATE sedrin_plugin sedrin_sim)
sedrin_warnings(sedrin-scenes)

file(GLOB test_sources CONFIGURE_DEPENDS tests/*.cpp)
add_executable(sedrin_tests ${test_sources})
target_link_libraries(sedrin_tests PRIVATE sedrin_plugin sedrin_sim GTest::gtest GTest::gtest_main)
# Tests read files of the source tree, such as the shipped Sedrin.ini.
target_compile_definitions(sedrin_tests PRIVATE SEDRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
sedrin_warnings(sedrin_tests)
enable_testing()
gtest_discover_tests(sedrin_tests DISCOVERY_TIMEOUT 60)

# End-to-end: the real Sedrin.asi, cross-built, played under Wine in the stand-in host.
if(NOT SEDRIN_SANITIZE)
set(SEDRIN_WINDOWS_DIR ${CMAKE_SOURCE_DIR}/build/windows CACHE PATH
    "Build folder of the windows preset")
set(wine_scene ${CMAKE_SOURCE_DIR}/tests/e2e/wine-scene.sh)
add_test(NAME e2e.wine-prefix COMMAND ${wine_scene} --prepare ${SEDRIN_WINDOWS_DIR})
set_tests_properties(e2e.wine-prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 900)
add_test(NAME e2e.imports COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/check-imports.sh
                                  ${SEDRIN_WINDOWS_DIR}/Sedrin.asi)
set_tests_properties(e2e.imports PROPERTIES FIXTURES_REQUIRED wine)
# sedrin_e2e(name [INI file]): plays the scene `name` under Wine, with `file` as Sedrin.ini.
function(sedrin_e2e scene)
    cmake_parse_arguments(arg "" "INI" "" ${ARGN})
    set(ini_args)
    if(arg_INI)
        set(ini_args ${CMAKE_SOURCE_DIR}/${arg_INI})
    endif()
    add_test(NAME e2e.${scene} COMMAND ${wine_scene} ${SEDRIN_WINDOWS_DIR} ${scene} ${ini_args})
    set_tests_properties(e2e.${scene} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endfunction()

sedrin_e2e(spine)
sedrin_e2e(demo)
sedrin_e2e(settings INI tests/e2e/settings.ini)
sedrin_e2e(sit)
sedrin_e2e(lean)
sedrin_e2e(player-files)
# Two copies of Sedrin.asi loaded at once; natively the program holds one copy only.
sedrin_e2e(two-copies)
# The chaos scene with its default seed and frames, or SEDRIN_CHAOS_SEED and SEDRIN_CHAOS_FRAMES.
sedrin_e2e(chaos)
endif()

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
if(benchmark_FOUND AND bench_sources)
    add_executable(sedrin_bench ${bench_sources})
    target_link_libraries(sedrin_bench PRIVATE sedrin_plugin sedrin_sim benchmark::benchmark
                                               benchmark::benchmark_main)
    sedrin_warnings(sedrin_bench)
endif()

# The same scenes natively, with the plug-in linked in.
# sedrin_scene(name [INI file]): each plays in a game folder of its own, where the plug-in reads
# Sedrin.ini (`file` when given) and writes Tavrel.log.
function(sedrin_scene scene)
    cmake_parse_arguments(arg "" "INI" "" ${ARGN})
    set(folder ${CMAKE_BINARY_DIR}/scenes/${scene})
    file(MAKE_DIRECTORY ${folder})
    if(arg_INI)
        configure_file(${CMAKE_SOURCE_DIR}/${arg_INI} ${folder}/Sedrin.ini COPYONLY)
    endif()
    add_test(NAME scene.${scene} COMMAND sedrin-scenes ${scene} WORKING_DIRECTORY ${folder})
endfunction()

sedrin_scene(spine)
sedrin_scene(demo)
sedrin_scene(settings INI tests/e2e/settings.ini)
sedrin_scene(sit)
sedrin_scene(lean)
sedrin_scene(player-files)

# Chaos runs (sim/ChaosGame.h): the real script loop against a game that answers every native at
# random, each seed with a Sedrin.ini of its own. A failed run prints the seed that replays it.
function(sedrin_chaos seed frames)
    set(folder ${CMAKE_BINARY_DIR}/scenes/chaos-${seed})
    file(MAKE_DIRECTORY ${folder})
    add_test(NAME chaos.seed${seed} COMMAND sedrin-scenes chaos WORKING_DIRECTORY ${folder})
    set_tests_properties(chaos.seed${seed} PROPERTIES LABELS chaos TIMEOUT 1200
                         ENVIRONMENT "SEDRIN_CHAOS_SEED=${seed};SEDRIN_CHAOS_FRAMES=${frames}")
endfunction()

sedrin_chaos(1 200000)
foreach(seed 2 3 4 5 6 7 8 9)
    sedrin_chaos(${seed} 25000)
endforeach()
