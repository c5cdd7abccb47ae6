/*
 * Holds the one table of main window hooks, built with its defaults at the first use, and answers
 * common questions through it with a fallback where a hook is empty.
 */
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/visu_frame_view.h"

#include "foundation/drawing/glyph_files.h"
#include "foundation/drawing/printing.h"
#include "foundation/files/files.h"
#include "foundation/time/timing.h"
#include "visu/program/install_visu_painting.h"

namespace valdoran {

namespace {

TMainWindowHooks Defaults() {
    TMainWindowHooks hooks;
    hooks.calibrateDelayLoop = [] { return CalibrateDelayLoop(); };
    hooks.readCharSetFile = [](const std::string& fileName) { return LoadGlyphSetFile(fileName); };
    // The printer the main window's set-up found.
    hooks.printerChosen = [] { return PrinterDC != 0; };
    return hooks;
}

}  // namespace

TMainWindowHooks& MainWindowHooks() {
    static TMainWindowHooks hooks = Defaults();
    return hooks;
}

void ResetMainWindowHooks() {
    // Replaces the contents, not the table, so references to it stay valid; a hook without a
    // default becomes empty again.
    MainWindowHooks() = Defaults();
    ResetVisuPainting();
    ResetVisuFrameView();
}

bool ProjectRunning() {
    const auto& hook = MainWindowHooks().projectRunning;
    // Calling an empty std::function throws, so the test comes first and an empty hook means
    // false.
    return hook && hook();
}

std::uint8_t ProgramKind() {
    const auto& hook = MainWindowHooks().programKind;
    return hook ? hook() : std::uint8_t(0);
}

bool UserProgramMode() {
    const auto& hook = MainWindowHooks().userProgramMode;
    return hook && hook();
}

std::string CurrentProjectName() {
    const auto& hook = MainWindowHooks().projectName;
    return hook ? hook() : std::string();
}

std::string CurrentProjectFolder() {
    const auto& hook = MainWindowHooks().projectFolder;
    return hook ? hook() : std::string();
}

}  // namespace valdoran
