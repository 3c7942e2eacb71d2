#pragma once

#include <cstdint>

// The functions that ScriptHookRDR2 exports to script plug-ins. The real host exports them as
// MSVC C++ symbols; the Windows build reaches those decorated names through an import library
// made from host/ScriptHookRDR2.def, and the Linux build links the stand-in host in sim/.

using ModuleHandle = void*;
using ScriptEntry = void (*)();
// The fields of a Windows keyboard message: virtual-key code, repeat count, scan code, then the
// extended-key, Alt-held, previous-state and key-released flags.
using KeyboardHandler = void (*)(std::uint32_t virtualKey, std::uint16_t repeats,
                                 std::uint8_t scanCode, int isExtended, int isWithAlt,
                                 int wasDownBefore, int isUpNow);

extern "C" {
void scriptRegister(ModuleHandle module, ScriptEntry entry);
void scriptUnregister(ModuleHandle module);
// Suspends the script; 0 resumes it on the next game frame.
void scriptWait(std::uint32_t milliseconds);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
void nativeInit(std::uint64_t hash);
void nativePush64(std::uint64_t slot);
std::uint64_t* nativeCall();
}
