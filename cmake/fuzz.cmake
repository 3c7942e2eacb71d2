# libFuzzer targets, built with clang++ alone: the settings loader fed arbitrary bytes as
# Sedrin.ini (tests/fuzz/SettingsFuzz.cpp), under AddressSanitizer and UndefinedBehaviorSanitizer.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "libFuzzer needs clang++; configure with the fuzz preset")
endif()

set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
               -fno-omit-frame-pointer)
add_executable(sedrin_settings_fuzz tests/fuzz/SettingsFuzz.cpp support/Settings.cpp
                                    support/TextFile.cpp support/BadLineLog.cpp support/Log.cpp)
target_include_directories(sedrin_settings_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(sedrin_settings_fuzz PRIVATE ${fuzz_flags})
target_link_options(sedrin_settings_fuzz PRIVATE ${fuzz_flags})
sedrin_warnings(sedrin_settings_fuzz)

# A bounded run for the test suite; `make fuzz` runs longer (tools/fuzz.sh).
set(SEDRIN_FUZZ_SECONDS 60 CACHE STRING "Seconds the fuzz.settings test runs")
enable_testing()
math(EXPR fuzz_timeout "${SEDRIN_FUZZ_SECONDS} + 120")
add_test(NAME fuzz.settings COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz.sh ${CMAKE_BINARY_DIR}
                                    ${SEDRIN_FUZZ_SECONDS})
set_tests_properties(fuzz.settings PROPERTIES TIMEOUT ${fuzz_timeout})
