# The plug-in linked against the stand-in host: unit and scene tests, benchmarks, fuzzing.

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
include(GoogleTest)

add_library(sedrin_sim STATIC ${sim_sources} sim/posix/ScriptFiber.cpp sim/posix/FileHold.cpp)
sedrin_compile_as_one(sedrin_sim)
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
# The test files themselves need no optimisation: the code they test is built optimised in its
# libraries, and at -O0 they compile several times faster. They compile as one (CMakeLists.txt
# says why), which parses gtest once; a fixture in a file's unnamed namespace stays that file's
# own, so the warning that it could not be shared is off.
target_compile_options(sedrin_tests PRIVATE -O0 -Wno-subobject-linkage)
sedrin_compile_as_one(sedrin_tests)
# The source tree's folder, for the tests that read its files (tests/SourceTree.h).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/SourceTree.cpp
     CONTENT "#include \"tests/SourceTree.h\"\n\nconst char* sourceTree() { return \"@CMAKE_SOURCE_DIR@\"; }\n"
     @ONLY)
target_sources(sedrin_tests PRIVATE ${CMAKE_BINARY_DIR}/SourceTree.cpp)
# On its own, the one file that differs from clone to clone: the tests' one compile stays cached.
set_source_files_properties(${CMAKE_BINARY_DIR}/SourceTree.cpp PROPERTIES
                            SKIP_UNITY_BUILD_INCLUSION ON)
sedrin_warnings(sedrin_tests)
enable_testing()
if(SEDRIN_SANITIZE)
    # Under the sanitizers a process takes about a third of a second to start, ten times what most
    # tests take: the tests run in one process, as one test, which names any that fail.
    add_test(NAME unit COMMAND sedrin_tests)
else()
    gtest_discover_tests(sedrin_tests DISCOVERY_TIMEOUT 60)
endif()

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
# The benchmark measures the optimised build; the sanitizer build would only time the sanitizers.
if(benchmark_FOUND AND bench_sources AND NOT SEDRIN_SANITIZE)
    add_executable(sedrin_bench ${bench_sources})
    target_link_libraries(sedrin_bench PRIVATE sedrin_plugin sedrin_sim benchmark::benchmark
                                               benchmark::benchmark_main)
    sedrin_warnings(sedrin_bench)
endif()

# End-to-end: the real Sedrin.asi, cross-built by the windows preset, played under Wine in the
# stand-in host; the sanitizer build plays none. The tests expect that build to be up to date
# (`make test` builds it, and the release zip, first).
set(SEDRIN_WINDOWS_DIR ${CMAKE_SOURCE_DIR}/build/windows CACHE PATH
    "Build folder of the windows preset")
set(wine_scene ${CMAKE_SOURCE_DIR}/tests/e2e/wine-scene.sh)
if(NOT SEDRIN_SANITIZE)
    add_test(NAME e2e.wine-prefix COMMAND ${wine_scene} --prepare ${SEDRIN_WINDOWS_DIR})
    # A high cost starts the prefix first, while the unit tests run beside it.
    set_tests_properties(e2e.wine-prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 900 COST 100)
    add_test(NAME e2e.imports COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/check-imports.sh
                                      ${SEDRIN_WINDOWS_DIR}/Sedrin.asi ${host_def})
    add_test(NAME e2e.package COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/check-package.sh
                                      ${SEDRIN_WINDOWS_DIR})
endif()

# sedrin_scene(name [INI file] [WINE_ONLY]): plays the scene `name` in a game folder of its own,
# where the plug-in reads Sedrin.ini (`file` when given) and writes Tavrel.log: natively with the
# plug-in linked in (test scene.NAME, unless WINE_ONLY), and with the real Sedrin.asi under Wine
# (test e2e.NAME).
function(sedrin_scene scene)
    cmake_parse_arguments(arg "WINE_ONLY" "INI" "" ${ARGN})
    if(NOT arg_WINE_ONLY)
        set(folder ${CMAKE_BINARY_DIR}/scenes/${scene})
        file(MAKE_DIRECTORY ${folder})
        if(arg_INI)
            configure_file(${CMAKE_SOURCE_DIR}/${arg_INI} ${folder}/Sedrin.ini COPYONLY)
        endif()
        add_test(NAME scene.${scene} COMMAND sedrin-scenes ${scene} WORKING_DIRECTORY ${folder})
    endif()
    if(NOT SEDRIN_SANITIZE)
        set(ini_args)
        if(arg_INI)
            set(ini_args ${CMAKE_SOURCE_DIR}/${arg_INI})
        endif()
        add_test(NAME e2e.${scene} COMMAND ${wine_scene} ${SEDRIN_WINDOWS_DIR} ${scene} ${ini_args})
        set_tests_properties(e2e.${scene} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
    endif()
endfunction()

sedrin_scene(spine)
sedrin_scene(demo)
sedrin_scene(settings INI tests/e2e/settings.ini)
sedrin_scene(sit)
sedrin_scene(bench)
sedrin_scene(lean)
sedrin_scene(player-files)
sedrin_scene(editor-saves)
# An exception inside a tick, caught by the script loop's barrier.
sedrin_scene(failed-tick)
# Sitting on the ground at a river bank, and getting up away from a wall.
sedrin_scene(ground-sit)
# Leaning on a fence and sitting on a porch edge, and getting up backwards from both.
sedrin_scene(rail-and-ledge)
# The Lean prompt's control and label changed while the game runs.
sedrin_scene(lean-prompt)
# Two copies of Sedrin.asi loaded at once; natively the program holds one copy only.
sedrin_scene(two-copies WINE_ONLY)
# Under Wine the chaos scene with its default seed and frames, or SEDRIN_CHAOS_SEED and
# SEDRIN_CHAOS_FRAMES; natively the seeded runs below.
sedrin_scene(chaos WINE_ONLY)

# Chaos runs (sim/ChaosGame.h): the real script loop against a game that answers every native at
# random, each seed with a Sedrin.ini of its own. A failed run prints the seed that replays it.
# The cost, by frames, starts the longest run first, so that the shorter tests share the time it
# takes rather than leave it running alone at the end.
function(sedrin_chaos seed frames)
    set(folder ${CMAKE_BINARY_DIR}/scenes/chaos-${seed})
    file(MAKE_DIRECTORY ${folder})
    add_test(NAME chaos.seed${seed} COMMAND sedrin-scenes chaos WORKING_DIRECTORY ${folder})
    math(EXPR cost "${frames} / 1000")
    set_tests_properties(chaos.seed${seed} PROPERTIES LABELS chaos TIMEOUT 1200 COST ${cost}
                         ENVIRONMENT "SEDRIN_CHAOS_SEED=${seed};SEDRIN_CHAOS_FRAMES=${frames}")
endfunction()

sedrin_chaos(1 200000)
foreach(seed 2 3 4 5 6 7 8 9)
    sedrin_chaos(${seed} 25000)
endforeach()
