// The stand-in host's entry for the Wine runner: plays a scene with the real Sedrin.asi, which
// Windows loads from `pluginPath` and which then finds this DLL as its ScriptHookRDR2.dll.

#include <windows.h>

#include <iostream>

#include "sim/Scenes.h"

extern "C" int simRunScene(const char* scene, const wchar_t* pluginPath) {
    HMODULE plugin = nullptr;
    const sim::PluginLink link{
        [&] {
            plugin = LoadLibraryW(pluginPath);
            if (!plugin) std::cerr << "cannot load Sedrin.asi (error " << GetLastError() << ")\n";
        },
        [&] {
            if (plugin) FreeLibrary(plugin);
            plugin = nullptr;
        },
    };
    const int result = sim::runScene(scene, link, std::cout);
    std::cout.flush();
    return result;
}
