#include "lists/install_element_lists.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "lists/text/list_text.h"
#include "lists/variables/variable_lists.h"
#include "ui/framework/views/view_painters.h"

namespace valdoran {

namespace {

void TakeListColours(const TProgramOptions& options) {
    TListDisplay& d = ListDisplay();
    if (options.tableRowColour != 0) d.lineColor = TColorRef(options.tableRowColour);
    if (options.tableHeadColour != 0) d.headerColor = TColorRef(options.tableHeadColour);
    if (options.tableTitleColour != 0) d.titleColor = TColorRef(options.tableTitleColour);
}

}  // namespace

void InstallElementLists(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewVariablen, [p](const TViewTarget& target, const TRect&) {
        if (!PainterUserMode()) return;  // a list control outside user mode
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        const auto& order = m.nameIndexes.variablen;
        const int last = std::min<int>(int(m.variablen.Count()), int(order.entries.size()) - 1);
        ListUserVariableValues(m, 1, 1, target.firstLine, order.entries, target.currentLine, last);
    });
    RegisterViewPainter(kViewKalibrieren, [p](const TViewTarget& target, const TRect&) {
        TakeListColours(p->Data().options);
        ProjectModel& m = p->Model();
        const int n = target.currentLine;
        if (n < 1 || n > int(m.iovars.Count())) return;
        ListCalibrationData(2, 1, 0, m.iovars[std::size_t(n)], kIOSkalierungen);
    });
}

TElementListWindows& ElementListWindows() {
    static TElementListWindows windows;
    return windows;
}

void ClearElementListWindows() {
    ElementListWindows() = TElementListWindows{};
}

TVariableListWindow& CreateVariableListWindow(ValdoranProgram& program, TWindow& window) {
    auto& slot = ElementListWindows().variables;
    slot = std::make_unique<TVariableListWindow>(window, program.Model());
    slot->Fill();
    return *slot;
}

void RefreshElementListValues() {
    if (auto& variables = ElementListWindows().variables) variables->RefreshValues();
}

}  // namespace valdoran
