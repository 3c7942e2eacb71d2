// The stand-in host's entry for the Wine runner: plays a scene with the real Sedrin.asi, which
// Windows loads from `pluginPath` and which then finds this DLL as its ScriptHookRDR2.dll.

#include <windows.h>

#include <iostream>

#include "sim/Scenes.h"

namespace {

// Where a scene's second copy of the plug-in lies: a subfolder of the game folder that an ASI
// loader also reads.
constexpr wchar_t secondCopyFolder[] = L"scripts";
constexpr wchar_t secondCopyFile[] = L"scripts\\Sedrin.asi";

HMODULE loadPlugin(const wchar_t* path) {
    HMODULE plugin = LoadLibraryW(path);
    if (!plugin) std::cerr << "cannot load Sedrin.asi (error " << GetLastError() << ")\n";
    return plugin;
}

void unloadPlugin(HMODULE& plugin) {
    if (plugin) FreeLibrary(plugin);
    plugin = nullptr;
}

// Copies Sedrin.asi into scripts\ in the game folder and loads the copy: a file of its own, so
// Windows maps it a second time, with statics of its own. Its import of ScriptHookRDR2.dll finds
// the one already loaded.
HMODULE loadSecondCopy(const wchar_t* pluginPath) {
    if (!CreateDirectoryW(secondCopyFolder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::cerr << "cannot make the folder scripts (error " << GetLastError() << ")\n";
        return nullptr;
    }
    if (!CopyFileW(pluginPath, secondCopyFile, FALSE)) {
        std::cerr << "cannot copy Sedrin.asi to scripts (error " << GetLastError() << ")\n";
        return nullptr;
    }
    wchar_t fullPath[MAX_PATH];
    const DWORD length = GetFullPathNameW(secondCopyFile, MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        std::cerr << "cannot name the copy of Sedrin.asi (error " << GetLastError() << ")\n";
        return nullptr;
    }
    return loadPlugin(fullPath);
}

}  // namespace

extern "C" int simRunScene(const char* scene, const wchar_t* pluginPath) {
    HMODULE plugin = nullptr;
    HMODULE secondCopy = nullptr;
    const sim::PluginLink link{
        [&] { plugin = loadPlugin(pluginPath); },
        [&] { unloadPlugin(plugin); },
        [&] { secondCopy = loadSecondCopy(pluginPath); },
        [&] { unloadPlugin(secondCopy); },
    };
    const int result = sim::runScene(scene, link, std::cout);
    std::cout.flush();
    return result;
}
