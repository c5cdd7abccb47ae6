/*
 * Defines the program-wide start data and the suspend counter, and splits an executable path into
 * its folder and bare name.
 */
#include "ui/mainwindow/program/start_state.h"

#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"

namespace valdoran {

TProgramStartState ProgramStart;
std::uint8_t SuspendCounter = 0;

TExecutableParts SplitExecutablePath(const std::string& exePath) {
    return {ClipText(GetFileDirNoSlash(exePath), 120), ClipText(GetFileNameBare(exePath), 40)};
}

}  // namespace valdoran
