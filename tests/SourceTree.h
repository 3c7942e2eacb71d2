#pragma once

// The folder of the source tree, for the tests that read its files, such as the shipped
// Sedrin.ini. The build writes it into a source file of its own (SourceTree.cpp in the build
// folder): the test files are then compiled alike in every clone, and a clone in another folder
// finds them in the compiler cache.
const char* sourceTree();
