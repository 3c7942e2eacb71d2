// Plays a scene with the plug-in linked in, as the Windows runner plays it with Sedrin.asi.

#include <iostream>

#include "plugin/LibraryEntry.h"
#include "sim/Scenes.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: sedrin-scenes SCENE\n";
        return 2;
    }
    static int module = 0;  // stands for the library's module handle
    const sim::PluginLink plugin{
        [] { sedrin::onLibraryEvent(&module, sedrin::processAttach); },
        [] { sedrin::onLibraryEvent(&module, sedrin::processDetach); },
        // No second copy: one program holds the plug-in's statics once.
        {},
        {},
    };
    return sim::runScene(argv[1], plugin, std::cout);
}
