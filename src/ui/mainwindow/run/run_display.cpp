#include "ui/mainwindow/run/run_display.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "project/names/element_names.h"
#include "project/variables/variable_reads.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

std::uint16_t OverviewStateWidth = 10;

namespace {

constexpr int kMinNameWidth = 15;
constexpr int kMinStateWidth = 5;

void SetMode(TACW& window, std::uint8_t mode) {
    window.runDisplayMode = mode;
    RepaintWindow(window);
    window.verticalRange.position = 0;
}

int ProzessCount(const ProjectModel& m) {
    return std::clamp(int(m.param.prozessZahl), 0, int(kMaxProzesse));
}

// Protocol lines first..Count() from the given row on, while rows are left.
void DrawProtocolLines(const ProjectModel& m, int col, int row, int first) {
    const RunProtocol& p = m.protokoll;
    for (int n = std::max(first, 1); n <= p.Count() && row <= TextScreen.textRowCount; ++n, ++row)
        WriteTextAt(col, row, p.Line(std::uint16_t(n)));
}

void DrawOverview(ProjectModel& m, bool running) {
    WriteTextAt(2, 1, running ? "Projekt ist aktiv" : "Projekt ist nicht aktiv");
    const int count = ProzessCount(m);
    int nameWidth = kMinNameWidth;
    int stateWidth = kMinStateWidth;
    std::vector<std::string> states(std::size_t(count) + 1);
    for (int n = 1; n <= count; ++n) {
        nameWidth = std::max(nameWidth, int(m.prozesse[n].name.str().size()) + 4);
        states[std::size_t(n)] = ProzessStateText(m, n);
        stateWidth = std::max(stateWidth, int(states[std::size_t(n)].size()) + 1);
    }
    OverviewStateWidth = std::uint16_t(std::max<int>(OverviewStateWidth, stateWidth));
    const int blockWidth = nameWidth + OverviewStateWidth;
    const bool twoBlocks = m.param.monitorListeEinspaltig == 0 && count > 1 &&
                           2 * blockWidth < TextScreen.textColumnCount;
    const int firstBlock = twoBlocks ? count / 2 : count;
    int lastRow = 2;
    const auto drawBlock = [&](int col, int from, int to) {
        WriteTextAt(col, 2, " Proz.");
        int row = 3;
        for (int n = from; n <= to; ++n, ++row) {
            WriteTextAt(col, row, std::to_string(n) + " " + m.prozesse[n].name.str());
            WriteTextAt(col + nameWidth, row, states[std::size_t(n)]);
        }
        lastRow = std::max(lastRow, row - 1);
    };
    drawBlock(2, 1, firstBlock);
    if (twoBlocks) drawBlock(2 + blockWidth, firstBlock + 1, count);

    // The monitor variables with their values.
    int row = lastRow + 2;
    const int monitors = std::clamp(int(m.param.monitorVarZahl), 0, int(kMaxMonitorVars));
    for (int k = 0; k < monitors; ++k, ++row) {
        const TOperandRef ref = m.param.monitorVars[k];
        TReal6 value;
        if (!GetOperandValue(m, ref, value)) continue;
        WriteTextAt(2, row, GetOperandName(m, ref.operandClass, ref.number) + " = " +
                                RealToStrFixedTrim(value.ToExtended(), 1, 6, true));
    }
    DrawProtocolLines(m, 2, row + 1, std::max(1, m.protokoll.Count() - TextScreen.textRowCount + row + 1));
}

}  // namespace

std::string ProzessStateText(ProjectModel& m, int n) {
    const TProzessRunRec& run = m.RunState(n);
    if (run.stopCode != 0) return "Fehler " + std::to_string(run.stopCode);
    if (run.ended != 0) return "beendet";
    if (run.active == 0) return "inaktiv";
    std::string text = "Schritt " + std::to_string(run.schritt);
    if (run.waiting != 0) text += " wartet";
    return text;
}

void LeaveRunDisplayMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayVisu)
        if (TAW* main = MainWindow())
            if (TTimer* t = main->timers.Find(kTimerVisuRefresh)) t->SetEnabled(false);
    window.listViewShown = 0;
}

void ShowMessagesMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayMessages) return;
    LeaveRunDisplayMode(window);
    SetMode(window, kRunDisplayMessages);
}

void ShowRunOverviewMode(TACW& window) {
    LeaveRunDisplayMode(window);
    OverviewStateWidth = 10;
    SetMode(window, kRunDisplayOverview);
}

void ShowRunOverviewModeOnce(TACW& window) {
    if (window.runDisplayMode != kRunDisplayOverview) ShowRunOverviewMode(window);
}

void ShowTextOutputMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayTextOutput) return;
    LeaveRunDisplayMode(window);
    window.runDisplayMode = kRunDisplayTextOutput;
    window.verticalRange.minimum = 1;
    window.verticalRange.maximum = 405;
    window.verticalRange.position = 1;
    RepaintWindow(window);
}

void ShowFlowMode(TACW& window) {
    if (window.runDisplayMode == kRunDisplayFlow) return;
    LeaveRunDisplayMode(window);
    SetMode(window, kRunDisplayFlow);
}

void ChooseRunDisplayMode(TACW& window) {
    // The run starts with the overview of its processes.
    window.runDisplayMode = kRunDisplayMessages;
    ShowRunOverviewMode(window);
}

std::int16_t GetViewHelpId(std::uint16_t viewType) {
    switch (viewType) {
        case 4: return 315;
        case 12: return 334;
        case 16:
        case 17: return 144;
        case 22:
        case 24: return 21;
        case 37: return 36;
        case 55:
        case 530: return 32;
        case 60: return 357;
        case 62: return 306;
        case 19: case 50: case 52: case 53: case 66: case 68: case 69: case 70: case 72:
        case 85: case 509: case 510: case 512: case 513: case 514: case 523: return 1000;
        default: return std::int16_t(viewType);
    }
}

void PaintRunView(TACW& window, ICanvas& canvas, ProjectModel& m, bool running) {
    const TPoint client = window.ClientSize();
    canvas.SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid});
    canvas.FillRect(TRect{0, 0, client.x, client.y});
    UseCanvasFontMetrics();
    TextScreen.textRowCount =
        std::uint16_t(std::max(1, client.y / std::max<int>(1, TextScreen.lineHeight)));
    TextScreen.textColumnCount =
        std::uint16_t(std::max(1, client.x / std::max<int>(1, TextScreen.charWidth)));
    // The painter turns the overview of the main window into its shown form
    // once it has been drawn.
    switch (window.runDisplayMode) {
        case kRunDisplayMessages:
            DrawProtocolLines(m, 2, 2, std::max(1, m.protokoll.Count() - TextScreen.textRowCount + 2));
            break;
        case kRunDisplayOverview:
        case kRunDisplayOverviewShown:
            DrawOverview(m, running);
            break;
        case kRunDisplayTextOutput:
            DrawProtocolLines(m, 1, 1, std::max<int>(1, window.verticalRange.position));
            break;
        default:
            break;  // the graph, table, visualisation and flow displays draw themselves
    }
}

}  // namespace valdoran
