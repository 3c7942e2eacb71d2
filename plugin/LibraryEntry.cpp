/*
 * Routes the library's load and unload, reached through DllMain on Windows, to registering or
 * unregistering the script and an empty keyboard callback with the host; unload also releases the
 * process claim.
 */
#include "plugin/LibraryEntry.h"

#include "plugin/ScriptMain.h"

namespace sedrin {

void onLibraryEvent(ModuleHandle module, unsigned long reason) {
    if (reason == processAttach) {
        scriptRegister(module, ScriptMain);
        keyboardHandlerRegister(onKeyboard);
    } else if (reason == processDetach) {
        scriptUnregister(module);
        keyboardHandlerUnregister(onKeyboard);
        releaseProcessClaim();
    }
}

void onKeyboard(std::uint32_t, std::uint16_t, std::uint8_t, int, int, int, int) {}

}  // namespace sedrin

#ifdef _WIN32
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    sedrin::onLibraryEvent(module, reason);
    return TRUE;
}
#endif
