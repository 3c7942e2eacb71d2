#include "plugin/ProcessClaim.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace sedrin {

#ifdef _WIN32

// A mutex whose name carries the process id: every copy of the plug-in in this game process
// names the same one, and no other process does. The name is ASCII, so the narrow call names the
// same object the wide one would; the wide printf would bring its own formatter, some 10 KB of
// the DLL.
bool ProcessClaim::take() {
    if (held_) return true;
    char name[64];
    std::snprintf(name, sizeof name, "Local\\Sedrin-%lu",
                  static_cast<unsigned long>(GetCurrentProcessId()));
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    if (!mutex) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    held_ = mutex;
    return true;
}

void ProcessClaim::release() {
    if (held_) CloseHandle(static_cast<HANDLE>(held_));
    held_ = nullptr;
}

#else

namespace {
// One program holds one copy of the plug-in; this stands for the process's named object.
const ProcessClaim* holder = nullptr;
}  // namespace

bool ProcessClaim::take() {
    if (holder && holder != this) return false;
    holder = this;
    held_ = this;
    return true;
}

void ProcessClaim::release() {
    if (holder == this) holder = nullptr;
    held_ = nullptr;
}

#endif

}  // namespace sedrin
