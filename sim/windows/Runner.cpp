// sedrin-runner SCENE: loads the stand-in ScriptHookRDR2.dll and plays SCENE with Sedrin.asi,
// both taken from the runner's own folder. The working folder is the game's: Sedrin.ini is read
// from it and Tavrel.log written to it.

#include <windows.h>

#include <cstdio>
#include <string>

using RunScene = int (*)(const char* scene, const wchar_t* pluginPath);

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: sedrin-runner SCENE\n", stderr);
        return 2;
    }
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);

    HMODULE host = LoadLibraryW((folder + L"ScriptHookRDR2.dll").c_str());
    if (!host) {
        std::fprintf(stderr, "cannot load ScriptHookRDR2.dll (error %lu)\n", GetLastError());
        return 3;
    }
    auto runScene =
        reinterpret_cast<RunScene>(reinterpret_cast<void*>(GetProcAddress(host, "simRunScene")));
    if (!runScene) {
        std::fputs("ScriptHookRDR2.dll has no simRunScene\n", stderr);
        return 3;
    }
    const std::wstring wideScene = argv[1];
    const std::string scene(wideScene.begin(), wideScene.end());
    return runScene(scene.c_str(), (folder + L"Sedrin.asi").c_str());
}
