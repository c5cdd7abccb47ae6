#include "ui/mainwindow/windows/standard_list_windows.h"

#include <memory>

#include "engine/program/program_startup.h"
#include "lists/install_element_lists.h"
#include "platform/timers.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr std::uint16_t kMenuVariablen = 175;

std::unique_ptr<TTimer>& RefreshTimer() {
    static std::unique_ptr<TTimer> timer;
    return timer;
}

void StartRefreshTimer(ValdoranProgram& program) {
    auto& timer = RefreshTimer();
    if (timer) return;
    timer = std::make_unique<TTimer>();
    ValdoranProgram* p = &program;
    timer->onTimer = [p](TTimer&) { RefreshListWindows(*p); };
    timer->SetInterval(kListRefreshInterval);
    timer->SetEnabled(true);
}

}  // namespace

void ShowVariableWindow(ValdoranProgram& program, TACW& window) {
    if (window.viewType != kViewVariablen) {
        SetView(window, kViewVariablen, kMenuVariablen);
        window.verticalBarShown = 0;
        window.horizontalBarShown = 0;
    }
    TElementListWindows& lists = ElementListWindows();
    if (!lists.variables) {
        CreateVariableListWindow(program, window);
        program.Model().listChanged[lkVariablen] = 0;
    }
    ShowChildWindow(window);
    RepaintWindow(window);
    StartRefreshTimer(program);
}

void RefreshListWindows(ValdoranProgram& program) {
    TVariableListWindow* variables = ElementListWindows().variables.get();
    if (!variables) return;
    std::uint8_t& changed = program.Model().listChanged[lkVariablen];
    if (changed != 0) {
        changed = 0;
        variables->Fill();
    } else {
        variables->RefreshValues();
    }
}

void CloseListWindows() {
    RefreshTimer().reset();
    ClearElementListWindows();
}

}  // namespace valdoran
