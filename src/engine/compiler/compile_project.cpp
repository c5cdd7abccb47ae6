/*
 * Keeps the program-wide pointer to the add-in libraries and answers with an empty default while
 * none is installed.
 */
#include "engine/compiler/compile_project.h"

namespace valdoran {

namespace {
TAddInLibraries* installedLibraries = nullptr;
}  // namespace

void InstallAddInLibraries(TAddInLibraries* libraries) {
    installedLibraries = libraries;
}

TAddInLibraries& AddInLibraries() {
    static TAddInLibraries none;
    return installedLibraries ? *installedLibraries : none;
}

}  // namespace valdoran
