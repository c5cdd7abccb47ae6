// How the flow chart is shown: normal view and overview, zoom of the boxes,
// expanded steps, the printout, and the element commands of its menus.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "editing/elements/element_edits.h"
#include "editing/flow/flow_dialogs.h"
#include "editing/flow/flow_drawing.h"
#include "engine/program/program_startup.h"
#include "editing/usage/element_use.h"
#include "foundation/drawing/environment.h"
#include "foundation/drawing/printing.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "ui/framework/boxes/message_boxes.h"
#include "foundation/drawing/fonts.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/flow_chart_commands.h"
#include "ui/mainwindow/commands/print_commands.h"
#include "lists/text/list_text.h"
#include "lists/windows/definition_printing.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/flow_chart_view.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;

// The user's zoom factor (at least 1.0 once applied).
double UserZoom(ProjectModel& m) { return static_cast<double>(m.param.ablaufplanZoom.ToExtended()); }

// Raises projektParamChanged together with the stored factor, so a zoom kept with the project is
// also noticed as a change of its settings. Nothing is redrawn here; callers go on to UseZoom.
void SetUserZoom(ProjectModel& m, double z) {
    m.param.ablaufplanZoom = TReal6::From(z);
    m.projektParamChanged = true;
}

// Sets the factor the window state holds and leaves the project's own alone, which is how a reset
// can show 1.0 and still let the user's factor come back later. Box sizes depend on the factor, so
// a new layout is requested along with the repaint.
void UseZoom(TACW& w, double z) {
    FlowChartWindowState().zoom = z;
    RequestFlowLayout(w);
    RepaintWindow(w);
}

// Works from the stored factor, not from the one on display: with 1.5 stored and the view reset to
// 1.0, zooming in gives 1.65. The first clamp lifts a stored value below 1.0, the second stops
// zooming out, as 1.05 / 1.1 would give about 0.95 and becomes 1.0.
void ZoomBy(ProjectModel& m, TACW& w, double factor) {
    double z = std::max(1.0, UserZoom(m));
    z = std::max(1.0, z * factor);
    SetUserZoom(m, z);
    UseZoom(w, z);
}

using TScrollPair = TFlowChartWindowState::TScrollPair;

// Vertical comes first, in the order RestoreScroll reads the pair back.
TScrollPair ScrollOf(const TACW& w) {
    return {w.verticalRange.position, w.horizontalRange.position};
}

// The view comes back where it was left; the bars follow at the next paint.
void RestoreScroll(TACW& w, const TScrollPair& at) {
    // Writes the requested fields while ScrollOf reads the position fields, so a ScrollOf before
    // the next paint can still give the old place.
    w.verticalRange.requested = at.vertical;
    w.horizontalRange.requested = at.horizontal;
}

// Expanded (1) or not (0) for every step; the step at the top stays there.
void ExpandAll(ProjectModel& m, TACW& w, std::uint8_t value) {
    TFlowChartWindowState& s = FlowChartWindowState();
    Prozess& p = m.prozesse.Current();
    // The step has to be looked up while the old layout and firstRow still match; once the marks
    // change the row heights, the same row may belong to another step.
    s.metrics.scrollToStep = static_cast<std::int16_t>(FindStepAtRow(p, s.layout, s.firstRow));
    // Marks are counted from 1 and set up to kMaxSchritte, so those behind the last used step take
    // the value too.
    for (int k = 1; k <= kMaxSchritte; ++k) p.StepMark(k) = value;
    RequestFlowLayout(w);
    RepaintWindow(w);
}

}  // namespace

// Reading the factor can also change the project: a stored value below 1.0 is replaced by 1.0 and
// flags the settings changed, while one of 1.0 or more is just used.
void ApplyFlowChartZoom(ProjectModel& m, TACW& w) {
    double z = UserZoom(m);
    if (z < 1.0) {
        z = 1.0;
        SetUserZoom(m, z);
    }
    UseZoom(w, z);
}

void ResetFlowChartZoom(TACW& w) { UseZoom(w, 1.0); }
void ZoomFlowChartIn(ProjectModel& m, TACW& w) { ZoomBy(m, w, 1.1); }
// The inverse of one step in: 1.0 goes to 1.1 and back to 1.0, apart from rounding.
void ZoomFlowChartOut(ProjectModel& m, TACW& w) { ZoomBy(m, w, 1 / 1.1); }
void ExpandAllSteps(ProjectModel& m, TACW& w) { ExpandAll(m, w, 1); }
void CollapseAllSteps(ProjectModel& m, TACW& w) { ExpandAll(m, w, 0); }

void ShowNormalFlowChart(ProjectModel& m, TACW& w) {
    TFlowChartWindowState& s = FlowChartWindowState();
    s.mode = TFlowDisplayMode::Normal;
    // While zoomPending is set, the present scroll position is kept for the overview and the
    // user's factor is applied. Clearing the flag makes later returns from the overview keep
    // whatever factor is in use, a reset one included.
    if (s.zoomPending) {
        s.overviewScroll = ScrollOf(w);
        ApplyFlowChartZoom(m, w);
        s.zoomPending = false;
    }
    RequestFlowLayout(w);
    RepaintWindow(w);
    // normalScroll is filled by ShowFlowChartOverview on leaving the normal view, so the two
    // functions have to save and restore as a pair.
    RestoreScroll(w, s.normalScroll);
}

void ShowFlowChartOverview(ProjectModel& m, TACW& w) {
    TFlowChartWindowState& s = FlowChartWindowState();
    // A second call while the overview is up must stop here, or normalScroll would be overwritten
    // with the overview's position. One empty table, conditions or statements, is enough to
    // refuse.
    if (s.mode == TFlowDisplayMode::Overview || m.bedingungen->count == 0 || m.anweisungen->count == 0) return;
    s.mode = TFlowDisplayMode::Overview;
    s.normalScroll = ScrollOf(w);
    RestoreScroll(w, s.overviewScroll);
    // The selection made in the normal view is dropped, so commands on the current object do not
    // go on acting on it in the overview.
    s.current = TFlowHit{};
    RepaintWindow(w);
}

namespace {

void LockAction(ValdoranProgram& program, TACW& w) {
    const TFlowHit& h = FlowChartWindowState().current;
    Prozess& p = program.Model().prozesse.Current();
    // The hit may be older than the process it points into, so step and index are checked against
    // the present counts. The step comes before p.Schritt(h.step) in the chain, which keeps that
    // call within the used steps.
    if (h.kind != K::Aktion || h.step < 1 || h.step > p.UsedSteps() || h.index < 1 ||
        h.index > p.Schritt(h.step).actionCount) {
        ShowMeldung("Kein Objekt gewählt"_cp);
        return;
    }
    // FlowChanged runs only when the toggle reports a change, so a refused one neither flags the
    // process nor repaints.
    if (ToggleActionLock(program.Model(), p, h.step, h.index)) FlowChanged(program, w);
}

// The code of the statement the current action calls.
void ShowActionDefinition(ValdoranProgram& program, TACW& w) {
    const TFlowHit& h = FlowChartWindowState().current;
    ProjectModel& m = program.Model();
    const Prozess& p = m.prozesse.Current();
    if (h.kind != K::Aktion || h.step < 1 || h.step > p.UsedSteps() || h.index < 1 || h.index > kMaxAktionen) {
        ShowMeldung("Kein Objekt gewählt"_cp);
        return;
    }
    // Hits count actions from 1, the actions array from 0: index 1 reads actions[0].
    const int nr = p.Schritt(h.step).actions[h.index - 1].statementNr;
    // Statement numbers run from 1 to count and index items directly, without the shift the
    // actions need. An action holding 0 or a number past the end gets the message with that number
    // instead of a read outside the table.
    if (nr < 1 || nr > m.anweisungen->count) {
        ShowMeldung("Anweisungsnummer falsch:" + std::to_string(nr));
        return;
    }
    const anweisung& a = m.anweisungen->items[nr];
    ShowTextBoxModal(w.Ref(), kColorRefWhite, 60, a.text, "Definition der Anweisung " + std::to_string(nr));
}

}  // namespace

// The flow chart on the printer after the question, as many steps to a
// page as fit below the page header; the print dialog chooses the printer
// (or a PDF file) first.
void PrintFlowChart(ValdoranProgram& program, TACW& window) {
    // Refusing the question or leaving the print dialog unconfirmed ends the function before
    // anything is laid out.
    if (!AskJaNein(window, "Ablaufplan drucken?")) return;
    TPrintDlgSettingsRec settings;
    InitPrintDlgSettings(kMaxPrintJobPages, settings);
    settings.options[1] = 0;  // the pages follow the layout: no page choice
    bool confirmed = false;
    ShowPrintDialogWith(window.Ref(), settings, confirmed);
    if (!confirmed) return;
    ProjectModel& m = program.Model();
    const Prozess& p = m.prozesse.Current();
    const int number = m.prozesse.CurrentNr();
    const TListPrintHeader header = PrintHeaderOf(program);
    // A copy, because stepLineColumn is changed below to suit the paper; the window's metrics and
    // layout stay as they are.
    TFlowChartMetrics metrics = FlowChartWindowState().metrics;
    TAblaufLayoutRec layout;
    TFlowElementTexts texts = FlowElementTexts(m);
    // Shared by the page calls through the lambda's references: first is the next step to print,
    // while rowsPerPage and headerRows are worked out on page 1 and hold for the later pages.
    int first = 1, rowsPerPage = 0, headerRows = 0;
    TFlowDrawing d;
    TFontDesc font;
    // The header: the program line, the project with the time of printing,
    // the project file, a blank row, the process, the page, two blank rows.
    constexpr int kHeaderLines = 8;
    const auto writeHeader = [&](int page) {
        const ElementDataScope data;
        WriteTextAtRaw(1, 1, header.programLine);
        WriteTextAtRaw(1, 2, "Projekt: " + header.projectName);
        // Puts the time of printing at the right: with 80 columns and 16 characters it starts at
        // column 64. A text wider than the screen starts at column 1 instead of a negative one.
        const int right = std::max(1, TextScreen.TextColumnCount - int(header.printedAt.size()));
        WriteTextAtRaw(right, 2, header.printedAt);
        WriteTextAtRaw(1, 3, "Projektdatei: " + header.projectFile);
        WriteTextAtRaw(1, 5, "Ablaufplan Prozess " + std::to_string(number) + " :" + p.name.str() +
                                 ", Version " + std::to_string(p.version));
        WriteTextAtRaw(1, 6, "Seite " + std::to_string(page));
    };
    try {
        PrintPages(false, false, 0, 0, 0, 0, 1, kMaxPrintJobPages, settings, font,
                   "AP_Prozess" + std::to_string(number),
                   [&](std::uint16_t page, std::uint16_t, TPrintArea& area) {
                       ICanvas& canvas = *OutputCanvas();
                       // The cell size comes from the output canvas, which is fetched inside the
                       // page call, so measuring and layout wait for the first page and are not
                       // repeated.
                       if (page == 1) {
                           const TPoint cell = canvas.TextExtent("M");
                           SetFlowChartCellSize(d, cell.x, cell.y);
                           d.actionText = texts.action;
                           d.conditionText = texts.condition;
                           // Half the page width in cells: a right edge of 4800 with cells 40 wide
                           // gives column 60.
                           metrics.stepLineColumn =
                               static_cast<std::int16_t>(area.right / (2 * d.cellWidth));
                           LayoutFlowChart(p, metrics, layout, metrics.stepLineColumn, 2);
                           // Rounded up so that the header never reaches into the chart: 8 lines
                           // of 100 with rows of 150 need 800, which makes 6 rows, not 5.
                           headerRows = (kHeaderLines * TextScreen.LineHeight + d.rowHeight - 1) /
                                        std::max(d.rowHeight, 1);
                           // With a bottom of 6000, rows of 150 and 6 header rows this is 40 - 2 -
                           // 6 = 32. The floor of 4 keeps the count positive on very small pages.
                           rowsPerPage = std::max(4, area.bottom / d.rowHeight - 2 - headerRows);
                       }
                       // Reached on page 1 by a process without steps, which ends the printing
                       // before a header is written.
                       if (first > p.UsedSteps()) return false;
                       writeHeader(page);
                       // Page 1 begins at row 0 of the layout, later pages three rows above their
                       // first step.
                       const int top = first == 1 ? 0 : layout.StepRowOf(first) - 3;
                       int last = first;
                       // The next step joins the page while its row plus 6, counted from top,
                       // stays below rowsPerPage: with top 0 and 32 rows a step at row 25 still
                       // fits, one at 26 starts the next page. As last begins at first, a page
                       // takes at least one step even if that is too tall, so the printing moves
                       // on.
                       while (last < p.UsedSteps() &&
                              layout.StepRowOf(last + 1) + 6 - top < rowsPerPage)
                           ++last;
                       // Moves the drawing down by the header: with top 0 and 6 header rows
                       // firstRow is -6, and layout row 0 lands on the seventh row of the page.
                       d.firstRow = top - headerRows;
                       DrawFlowChart(canvas, p, metrics, layout, d, first, last);
                       first = last + 1;
                       return first <= p.UsedSteps();
                   });
    } catch (const std::exception& e) {
        // A failure while printing ends in a message here, and the window is still repainted
        // afterwards.
        ShowFehlerMeldung(e.what());
    }
    RepaintWindow(window);
}

namespace {

// The font of the flow chart; the layout follows its cell size.
void EditFlowChartFont(TACW& w) {
    TFlowChartWindowState& s = FlowChartWindowState();
    TFontDesc desc;
    // The dialog starts from Arial 10 until a font has been chosen, then from the chosen one,
    // whose stored height has to be turned back into a size.
    MakeFontDesc(s.ownFont ? std::string_view(s.font.name) : "Arial",
                 s.ownFont ? FontSizeForHeight(s.font.height) : 10, false, 0, desc);
    TFontObject font;
    // A cancelled dialog, or one that yields no font object, returns before the window state is
    // touched, so the previous font stays in use.
    if (!AskFont(w.Ref(), "Ablaufplan-Schriftart wählen"_cp, desc, font) || !font) return;
    s.font = *font;
    s.ownFont = true;
    RepaintWindow(w);
}

// The variables the processes use, by kind, in a text window.
void ShowUsedVariables(ValdoranProgram& program, TACW& w) {
    ProjectModel& m = program.Model();
    TElementUseState& use = ElementUse();
    // Counts afresh before the list is built, so the text does not rest on totals from before the
    // last edit.
    ElementUseAnalysis(m, use).CountElementUseAll(true);
    std::string text = " Benutzte Variable";
    // The lines are gathered first because the heading in front of them carries their number:
    // three used IO variables give "3 IO-Variable:" and then three names. A kind without used
    // entries gets no heading. Numbering starts at 1, and the loop also stops at the size of the
    // counts table.
    const auto group = [&text](const char* title, const auto& counts, int count, auto name) {
        std::string lines;
        int n = 0;
        for (int k = 1; k <= count && k < int(counts.size()); ++k)
            if (counts[std::size_t(k)].Total() > 0) {
                ++n;
                lines += "\r\n    " + name(k);
            }
        if (n > 0) text += "\r\n  " + std::to_string(n) + title + lines;
    };
    group(" SYS-Variable:", use.sysvars, int(m.sysvars.Count()), [&m](int k) { return GetSysVarTitle(m, k); });
    group(" Variable:", use.variablen, int(m.variablen.Count()), [&m](int k) { return GetVariableInfo(m, k); });
    group(" IO-Variable:", use.iovars, int(m.iovars.Count()), [&m](int k) { return GetIOVariableInfo(m, k); });
    ShowTextBoxModal(w.Ref(), kColorRefWhite, 60, text, "Benutzte Variable");
}

void ShowHelpOfWindow(TACW& w) {
    // The message appears when no help hook is installed as well as when the hook returns false
    // for the window's helpId.
    if (HelpContextHook && HelpContextHook(w.helpId)) return;
    ShowMeldung(InsertTextArg("Die Hilfe # ist nicht vorhanden"_cp, std::to_string(w.helpId)));
}

}  // namespace

void RegisterFlowChartViewCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program must live as long as they can be called.
    ValdoranProgram* p = &program;
    const auto on = [&registry](int code, std::function<void(TACW&)> run) {
        registry.Register(TDispatcher::Child, TCommandCode(code), [run](TACW& w, TCommandCode) { run(w); });
    };
    // Commands other windows share: the flow chart's own meaning in the
    // flow-chart view, the earlier handler elsewhere.
    const auto inFlowChart = [&registry](int code, std::function<void(TACW&)> run) {
        // The earlier handler is copied, not kept as a pointer into the registry, since the
        // Register call below takes over the same code. Handlers of other windows must therefore
        // be registered before this function runs; a later one would not be found here.
        const TCommandHandler* before = registry.Find(TDispatcher::Child, TCommandCode(code));
        TCommandHandler other = before ? *before : TCommandHandler{};
        registry.Register(TDispatcher::Child, TCommandCode(code), [run, other](TACW& w, TCommandCode c) {
            if (w.viewType == kViewAblaufplan || !other) run(w);
            else other(w, c);
        });
    };
    on(125, [p](TACW& w) { ShowNormalFlowChart(p->Model(), w); });
    on(121, [p](TACW& w) { ShowFlowChartOverview(p->Model(), w); });
    on(527, [p](TACW& w) { ZoomFlowChartIn(p->Model(), w); });
    on(528, [p](TACW& w) { ZoomFlowChartOut(p->Model(), w); });
    on(529, ResetFlowChartZoom);
    on(532, [p](TACW& w) { ApplyFlowChartZoom(p->Model(), w); });
    on(530, [p](TACW& w) { ExpandAllSteps(p->Model(), w); });
    on(531, [p](TACW& w) { CollapseAllSteps(p->Model(), w); });
    on(163, [p](TACW& w) { PrintFlowChart(*p, w); });
    on(337, EditFlowChartFont);
    on(364, [p](TACW& w) { ShowUsedVariables(*p, w); });
    // Locking is reached through a main-window hook, not through a command code of this registry.
    MainWindowHooks().lockFlowAction = [p](TACW& w) { LockAction(*p, w); };
    inFlowChart(236, [p](TACW& w) { ShowActionDefinition(*p, w); });
    inFlowChart(102, [p](TACW& w) {
        if (!FlowDialogs().processSettings) {
            ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, "Prozessdialog"));
            return;
        }
        // FlowChanged follows only when the dialog reports a change for the current process.
        if (FlowDialogs().processSettings(p->Model().prozesse.CurrentNr())) FlowChanged(*p, w);
    });
    // Codes 92 and 182 are filled in only where no handler exists yet, so one registered earlier
    // keeps them.
    if (!registry.Find(TDispatcher::Child, TCommandCode(92))) on(92, ShowHelpOfWindow);
    if (!registry.Find(TDispatcher::Child, TCommandCode(182)))
        on(182, [](TACW&) {
            if (TACW* text = WindowTable[18]) ShowChildWindow(*text);
        });
}

}  // namespace valdoran
