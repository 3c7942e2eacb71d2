# Sedrin.asi as players install it, and the stand-in host that plays it under Wine.

set(static_runtime -static -static-libgcc -static-libstdc++)

# The host exports MSVC-decorated names; this import library lets the plug-in call them by
# their plain names.
set(host_imports ${CMAKE_BINARY_DIR}/libScriptHookRDR2-imports.a)
add_custom_command(
    OUTPUT ${host_imports}
    COMMAND ${SEDRIN_DLLTOOL} -d ${host_def} -l ${host_imports}
    DEPENDS ${host_def}
    COMMENT "Import library for ScriptHookRDR2.dll")
add_custom_target(host_imports DEPENDS ${host_imports})

# The version resource: product name, version and description, from the one version in project().
enable_language(RC)
configure_file(packaging/Sedrin.rc.in ${CMAKE_BINARY_DIR}/Sedrin.rc @ONLY)

add_library(Sedrin SHARED ${plugin_sources} ${CMAKE_BINARY_DIR}/Sedrin.rc)
set_target_properties(Sedrin PROPERTIES PREFIX "" SUFFIX ".asi")
target_include_directories(Sedrin PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
add_dependencies(Sedrin host_imports)
target_link_libraries(Sedrin PRIVATE ${host_imports})
# Nothing in the plug-in is marked for export, and without such marks the MinGW linker would export
# every symbol, the static runtime's included. The host only needs the DLL's entry point, which
# the loader finds in the file header, not in the export table.
# -O2 rather than Release's -O3, whose unrolling and inlining only grow a plug-in that spends its
# time in the game; each function and datum in a section of its own, so that the linker leaves
# out what nothing calls. Sedrin.asi stays under 280 KB (docs/performance.md).
target_compile_options(Sedrin PRIVATE -O2 -ffunction-sections -fdata-sections)
# The files whose code runs only while a player's file loads or a message is written compiled for
# size: -O2 inlines a copy of the string code at every + of two strings, and a load comes once a
# save, a message goes to a file. Some 26 KB of the DLL; the tick's code and the seat list's
# reader, which a list of thousands runs through, stay at -O2.
set_source_files_properties(support/Settings.cpp support/SeatLineReasons.cpp
                            seating/PropReport.cpp support/BadLineLog.cpp support/Log.cpp
                            PROPERTIES COMPILE_OPTIONS -Os)
target_link_options(Sedrin PRIVATE ${static_runtime} -s -Wl,--exclude-all-symbols -Wl,--gc-sections)
# An exception that escapes everything ends the game either way; the runtime's own terminate
# handler would first print its type, demangled, to a console the game does not have, and brings
# the C++ demangler (45 KB) to do it. Bound to abort, that handler pulls in nothing. The script
# loop's barrier catches every exception of a tick itself and never reaches it.
target_link_options(Sedrin PRIVATE
                    -Wl,--defsym,_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
sedrin_plugin_warnings(Sedrin)

# The stand-in host exports each of the host's functions under the decorated name the plug-in
# imports it by: every "plain == decorated" line of the import library's description becomes
# "decorated" = plain.
file(STRINGS ${host_def} host_bindings REGEX "^[A-Za-z_][A-Za-z0-9_]* == [^ ]+$")
set(host_exports)
foreach(binding IN LISTS host_bindings)
    string(REGEX REPLACE "^([A-Za-z0-9_]+) == ([^ ]+)$" "\"\\2\" = \\1\n" export "${binding}")
    string(APPEND host_exports "${export}")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${host_def})
configure_file(sim/windows/ScriptHookRDR2.def.in ${CMAKE_BINARY_DIR}/ScriptHookRDR2.def @ONLY)

file(GLOB sim_windows_sources CONFIGURE_DEPENDS sim/windows/*.cpp)
list(FILTER sim_windows_sources EXCLUDE REGEX "Runner\\.cpp$")
add_library(ScriptHookRDR2 SHARED ${sim_sources} ${sim_windows_sources}
            ${CMAKE_BINARY_DIR}/ScriptHookRDR2.def)
set_target_properties(ScriptHookRDR2 PROPERTIES PREFIX "")
sedrin_compile_as_one(ScriptHookRDR2)
target_include_directories(ScriptHookRDR2 PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(ScriptHookRDR2 PRIVATE ${static_runtime})
sedrin_warnings(ScriptHookRDR2)

add_executable(sedrin-runner sim/windows/Runner.cpp)
target_link_options(sedrin-runner PRIVATE ${static_runtime} -municode)
sedrin_warnings(sedrin-runner)

# The release package: dist/Sedrin-<version>.zip with the plug-in, its settings, the seat list
# and the player's guide (cmake/package.cmake).
add_custom_target(package
    COMMAND ${CMAKE_COMMAND} -Dasi=$<TARGET_FILE:Sedrin> -Dpackaging=${CMAKE_SOURCE_DIR}/packaging
            -DPROJECT_VERSION=${PROJECT_VERSION}
            -Dstage=${CMAKE_BINARY_DIR}/package/Sedrin-${PROJECT_VERSION}
            -Dzip=${CMAKE_SOURCE_DIR}/dist/Sedrin-${PROJECT_VERSION}.zip
            -P ${CMAKE_SOURCE_DIR}/cmake/package.cmake
    DEPENDS Sedrin
    VERBATIM)
