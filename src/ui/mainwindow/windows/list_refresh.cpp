#include "ui/mainwindow/windows/list_refresh.h"

#include <cstdint>

#include "engine/program/program_startup.h"
#include "project/model/change_flags.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/standard_list_windows.h"

namespace valdoran {

namespace {

struct TViewList {
    TViewKind view;
    TListKind list;
};

// The lists the main window shows by its view type.
constexpr TViewList kMainWindowLists[] = {
    {9, lkMonitorVariablen}, {18, lkSpeicherprozesse}, {21, lkIOKarten},
    {44, lkFonts},           {59, lkProgrammAddIns},   {60, lkProjektAddIns},
    {68, lkPoolFuncs},       {69, lkPoolProcs},
};
// The visualisation element lists of the main window.
constexpr TViewKind kVisuElementLists[] = {31, 48, 49, 50};
// The lists of the extra window views.
constexpr TViewList kExtraWindowLists[] = {
    {9, lkMonitorVariablen}, {20, lkTreiber}, {36, lkProfilDaten}, {38, lkProfile}};

// Serves the request of the window's list when its view shows it.
bool ServeViewList(TACW& window, TListChangedFlags& flags, const TViewList* begin,
                   const TViewList* end) {
    for (const TViewList* l = begin; l != end; ++l) {
        if (window.viewType != l->view || flags[l->list] == 0) continue;
        flags[l->list] = 0;
        RepaintWindow(window);
        ++ServedListCount();
        return true;
    }
    return false;
}

}  // namespace

int& ServedListCount() {
    static int count = 0;
    return count;
}

void RefreshVisuAndMainLists(ValdoranProgram& program) {
    TListChangedFlags& flags = program.Model().listChanged;
    TAW* main = MainWindow();
    if (!main) return;
    if (ServeViewList(*main, flags, std::begin(kMainWindowLists), std::end(kMainWindowLists)))
        return;
    // The element lists of a visualisation stay as they are in user mode;
    // the request waits.
    if (PainterUserMode()) return;
    for (const TViewKind view : kVisuElementLists)
        if (main->viewType == view && flags[lkVisuElemente] != 0) {
            flags[lkVisuElemente] = 0;
            RepaintWindow(*main);
            ++ServedListCount();
        }
}

void RefreshExtraWindowLists(ValdoranProgram& program) {
    TListChangedFlags& flags = program.Model().listChanged;
    TACW* extra = WindowTable[std::size_t(cwExtraList)];
    if (extra)
        ServeViewList(*extra, flags, std::begin(kExtraWindowLists), std::end(kExtraWindowLists));
}

void RefreshFlaggedLists(ValdoranProgram& program) {
    ServedListCount() += RefreshStandardLists(program);
    RefreshVisuAndMainLists(program);
    RefreshExtraWindowLists(program);
}

void RepaintRunDisplays(bool runViewOnly) {
    for (const int child : {int(cwMonitor), int(cwGrafik)}) {
        TACW* w = WindowTable[std::size_t(child)];
        if (!w || !w->Visible() || w->Minimised()) continue;
        if (runViewOnly && w->viewType != kViewRun) continue;
        RepaintWindow(*w, false);
    }
}

}  // namespace valdoran
