# Sedrin.asi as players install it, and the stand-in host that plays it under Wine.

set(static_runtime -static -static-libgcc -static-libstdc++)

# The host exports MSVC-decorated names; this import library lets the plug-in call them by
# their plain names.
set(host_imports ${CMAKE_BINARY_DIR}/libScriptHookRDR2-imports.a)
add_custom_command(
    OUTPUT ${host_imports}
    COMMAND ${SEDRIN_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/host/ScriptHookRDR2.def -l ${host_imports}
    DEPENDS ${CMAKE_SOURCE_DIR}/host/ScriptHookRDR2.def
    COMMENT "Import library for ScriptHookRDR2.dll")
add_custom_target(host_imports DEPENDS ${host_imports})

file(GLOB plugin_resources CONFIGURE_DEPENDS packaging/*.rc)
if(plugin_resources)
    enable_language(RC)
endif()

add_library(Sedrin SHARED ${plugin_sources} ${plugin_resources})
set_target_properties(Sedrin PROPERTIES PREFIX "" SUFFIX ".asi")
target_include_directories(Sedrin PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
add_dependencies(Sedrin host_imports)
target_link_libraries(Sedrin PRIVATE ${host_imports})
target_link_options(Sedrin PRIVATE ${static_runtime} -s)
sedrin_warnings(Sedrin)

file(GLOB sim_windows_sources CONFIGURE_DEPENDS sim/windows/*.cpp)
list(FILTER sim_windows_sources EXCLUDE REGEX "Runner\\.cpp$")
add_library(ScriptHookRDR2 SHARED ${sim_sources} ${sim_windows_sources}
            sim/windows/ScriptHookRDR2.def)
set_target_properties(ScriptHookRDR2 PROPERTIES PREFIX "")
target_include_directories(ScriptHookRDR2 PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(ScriptHookRDR2 PRIVATE ${static_runtime})
sedrin_warnings(ScriptHookRDR2)

add_executable(sedrin-runner sim/windows/Runner.cpp)
target_link_options(sedrin-runner PRIVATE ${static_runtime} -municode)
sedrin_warnings(sedrin-runner)
