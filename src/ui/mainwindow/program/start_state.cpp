#include "ui/mainwindow/program/start_state.h"

#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"

namespace valdoran {

TProgramStartState ProgramStart;
std::uint8_t SuspendCounter = 0;

std::array<std::string, kProgramDataFileCount> BuildProgramDataFileNames() {
    static constexpr const char* kExtensions[kProgramDataFileCount] = {
        ".PAR", ".ADI", ".DRV", ".VST", ".VSS", ".VZS", ".PRX", ".APL", ".EVO"};
    std::array<std::string, kProgramDataFileCount> names;
    for (int i = 0; i < kProgramDataFileCount; ++i)
        names[std::size_t(i)] = ClipText(std::string(kProgramName) + kExtensions[i], 120);
    return names;
}

TExecutableParts SplitExecutablePath(const std::string& exePath) {
    return {ClipText(GetFileDirNoSlash(exePath), 120), ClipText(GetFileNameBare(exePath), 40)};
}

}  // namespace valdoran
