# libFuzzer targets, built with clang++ alone, under AddressSanitizer and UndefinedBehaviorSanitizer:
# the settings loader fed arbitrary bytes as Sedrin.ini (tests/fuzz/SettingsFuzz.cpp), and the
# seat list loader fed arbitrary bytes as SedrinSeats.txt (tests/fuzz/SeatListFuzz.cpp).

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "libFuzzer needs clang++; configure with the fuzz preset")
endif()

# A bounded run of each target for the test suite, the targets side by side (the fuzz test
# preset runs two tests at once); `make fuzz` runs longer (tools/fuzz.sh).
set(SEDRIN_FUZZ_SECONDS_EACH 30 CACHE STRING "Seconds each fuzz test runs")
math(EXPR fuzz_timeout "${SEDRIN_FUZZ_SECONDS_EACH} + 120")
enable_testing()

set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
               -fno-omit-frame-pointer)

# sedrin_fuzz(name sources...): the target sedrin_<name>_fuzz and its bounded test fuzz.<name>.
function(sedrin_fuzz name)
    set(target sedrin_${name}_fuzz)
    add_executable(${target} ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${fuzz_flags})
    target_link_options(${target} PRIVATE ${fuzz_flags})
    sedrin_warnings(${target})
    add_test(NAME fuzz.${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz.sh ${CMAKE_BINARY_DIR}
                                       ${SEDRIN_FUZZ_SECONDS_EACH} ${name})
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT ${fuzz_timeout})
endfunction()

sedrin_fuzz(settings tests/fuzz/SettingsFuzz.cpp support/Settings.cpp support/TextFile.cpp
            support/BadLineLog.cpp support/Log.cpp)
sedrin_fuzz(seats tests/fuzz/SeatListFuzz.cpp support/SeatList.cpp support/SeatNumbers.cpp
            support/SeatLineReasons.cpp support/PlacedModels.cpp support/TextFile.cpp
            support/BadLineLog.cpp support/Log.cpp)
