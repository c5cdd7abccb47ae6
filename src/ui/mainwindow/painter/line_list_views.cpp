/*
 * Paints views made of plain text lines or message lines, and switches windows to them.
 * RegisterLineListViews ties view numbers to small lambdas; on a paint, the lambda takes line
 * numbers from the TViewTarget and passes them to a drawing function, which fills rows until the
 * list or the text screen ends. The command handlers draw nothing themselves: they change the
 * window's view or the flag ConnectionViewShowsComLog and then ask for a repaint. The drawing
 * reads TextScreen.TextRowCount, so the screen size has to be set beforehand.
 */
#include "ui/mainwindow/painter/line_list_views.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "lists/install_element_lists.h"
#include "lists/reports/check_result_list.h"
#include "lists/text/list_text.h"
#include "project/link/text_line_table.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/painter/slave_link_screens.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

// One flag for the whole program, not one per window: the painter of view 43 reads it at each
// paint, so a change shows up only after a repaint.
bool ConnectionViewShowsComLog = false;

namespace {

constexpr TViewKind kViewComLog = 39;
constexpr TViewKind kViewConnection = 43;
constexpr TViewKind kViewSlaveFiles = 88;
constexpr TViewKind kViewSearchList = 109;
constexpr TViewKind kViewHistory = 512;
constexpr TMenuNumber kMenuComLog = 202;

const TACW* WindowOf(const TViewTarget& target) {
    return static_cast<const TACW*>(target.window);
}

}  // namespace

void DrawTextLineList(int col, int row, int first, int selected, const TTextLineTable& table) {
    first = std::max(first, 1);
    const ElementDataScope data;
    for (int n = first; n <= table.Count() && row <= TextScreen.TextRowCount; ++n, ++row) {
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col, row, table.Line(n));
    }
    // The selected line may be the last one drawn, so the normal colour is set again for whatever
    // is written next.
    UseElementLineColor(false);
}

void DrawMessageList(std::string_view title, const CheckResultList& list, int currentLine,
                     int firstLine) {
    WriteCheckResultList(1, 1, TextScreen.TextRowCount, title, list, currentLine, firstLine);
}

void DrawMessageLines(const CheckResultList& list, int firstLine) {
    // The note depends on the whole list being empty; a first line past the end of a filled list
    // leaves the rows blank.
    if (list.Count() == 0) {
        WriteTextAt(2, 2, "keine Einträge"_cp);
        return;
    }
    const ElementDataScope data;
    int row = 3;
    for (int n = std::max(firstLine, 1); n <= list.Count() && row <= TextScreen.TextRowCount; ++n, ++row)
        WriteTextAtRaw(2, row, list.Line(std::uint16_t(n)).text);
}

std::string ViewCaptionOf(const TACW& window) {
    const std::string path = window.captionPath.str();
    // "A\B\C" gives "C", a path without a backslash comes back whole, and one ending in a
    // backslash gives an empty caption.
    const std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void ShowSlaveParams(TACW& window, bool on) {
    ConnectionViewShowsComLog = on;
    RepaintWindow(window);
}

void ShowComLog(TACW& window) {
    const int count = TextLineTable().Count();
    if (count == 0) {
        BeepOrInfo(0, "Com-Protokoll Nicht möglich"_cp);
        return;
    }
    EnterListView(window, kViewComLog, "Com-Protokoll", count + 100, 1, kMenuComLog);
    RepaintWindow(window);
}

void RegisterLineListViews(ValdoranProgram& program) {
    // The lambdas keep this pointer and use it at paint time, so the program has to outlive the
    // registered painters.
    ValdoranProgram* p = &program;
    const auto shadedLog = [](const TViewTarget& target, const TRect&) {
        ShadeListLines(2);
        DrawTextLineList(2, 1, target.firstLine, target.currentLine, TextLineTable());
    };
    RegisterViewPainter(kViewComLog, shadedLog);
    RegisterViewPainter(kViewHistory, shadedLog);
    RegisterViewPainter(kViewSearchList, [](const TViewTarget& target, const TRect&) {
        DrawTextLineList(2, 1, target.firstLine, target.currentLine, TextLineTable());
    });
    RegisterViewPainter(kViewConnection, [](const TViewTarget& target, const TRect& clip) {
        if (ConnectionViewShowsComLog)
            DrawTextLineList(2, 1, 1, target.currentLine, TextLineTable());
        else
            PaintConnectionView(CurrentSlaveLinkScreen(), clip);
    });
    const auto messages = [p](const TViewTarget& target, const TRect&) {
        // The colours are taken from the options on each paint, before the first line is written.
        TakeListColours(p->Data().options);
        const TACW* window = WindowOf(target);
        DrawMessageList(window ? ViewCaptionOf(*window) : std::string("Fehlerliste"),
                        p->Model().checkResults, target.currentLine, target.firstLine);
    };
    RegisterViewPainter(kViewFehlerliste, messages);
    RegisterViewPainter(kViewSlaveFiles, messages);
    RegisterViewPainter(kViewProtokoll, [p](const TViewTarget& target, const TRect&) {
        DrawMessageLines(p->Model().checkResults, target.firstLine);
    });
}

void RegisterLineListCommands(TCommandRegistry& r) {
    using D = TDispatcher;
    r.Register(D::Main, TCommandCode(277), [](TACW& w, TCommandCode) { ShowComLog(w); });
    r.Register(D::Main, TCommandCode(287), [](TACW& w, TCommandCode) { ShowSlaveParams(w, false); });
    r.Register(D::Main, TCommandCode(288), [](TACW& w, TCommandCode) { ShowSlaveParams(w, true); });
}

}  // namespace valdoran
