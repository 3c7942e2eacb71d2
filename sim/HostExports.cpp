// The host's functions as the plug-in imports them, forwarded to the current Sim. The Windows
// build exports them under the host's decorated names (sim/windows/ScriptHookRDR2.def).

#include "host/HostApi.h"
#include "sim/Sim.h"

extern "C" {

void scriptRegister(ModuleHandle module, ScriptEntry entry) {
    sim::Sim::current().registerScript(module, entry);
}
void scriptUnregister(ModuleHandle module) {
    sim::Sim::current().unregisterScript(module);
}
void scriptWait(std::uint32_t milliseconds) {
    sim::Sim::current().wait(milliseconds);
}
void keyboardHandlerRegister(KeyboardHandler handler) {
    sim::Sim::current().registerKeyboard(handler);
}
void keyboardHandlerUnregister(KeyboardHandler handler) {
    sim::Sim::current().unregisterKeyboard(handler);
}
void nativeInit(std::uint64_t hash) {
    sim::Sim::current().beginNative(hash);
}
void nativePush64(std::uint64_t slot) {
    sim::Sim::current().push(slot);
}
std::uint64_t* nativeCall() {
    return sim::Sim::current().invoke();
}
}
