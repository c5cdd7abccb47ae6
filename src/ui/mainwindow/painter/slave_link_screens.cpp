/*
 * Shows the state of the slave link as text and sends a chosen date and time to the slave.
 * InstallSlaveLinkScreens sets a source function that gathers connection flags, slave state and
 * project numbers into a TSlaveLinkScreen; CurrentSlaveLinkScreen calls it, and the drawing
 * functions work from that value. PaintConnectionView prepares background, font and shading, then
 * DrawConnectionStatus writes the link's lines and, when connected, hands over to
 * DrawSlaveProgramStatus. Until a source is installed, the default values show as no connection.
 * DrawMasterSlaveLines stands apart and is fed with its own counters.
 */
#include "ui/mainwindow/painter/slave_link_screens.h"

#include <memory>
#include <string>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/paths.h"
#include "foundation/text/captions.h"
#include "foundation/text/strings.h"
#include "lists/text/list_text.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/system_clock.h"
#include "project/files/file_names.h"
#include "project/link/slave_link.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

// Both offsets count from the block's own start column: drawn at column 2, values stand at column
// 22 and the slave's figures at column 42.
constexpr int kValueColumn = 20;
constexpr int kSlaveColumn = 40;

// The font of a kind, else font 2, for the views that ask for one.
void UseConnectionFont() {
    // Without a hook, or when neither font exists, the font already in use stays.
    const auto& font = ViewPainterHooks().windowFont;
    if (!font) return;
    const TFont* f = font(5);
    if (!f) f = font(2);
    if (!f) return;
    // Canvas font and cell metrics change together, since text is placed by cells; the metrics
    // follow even when there is no canvas.
    if (OutputCanvas() != nullptr) OutputCanvas()->SetFont(*f);
    UseFontMetrics(f);
}

}  // namespace

std::function<TSlaveLinkScreen()>& SlaveLinkScreenSource() {
    // Created on first use and returned by reference, so the installer can assign the function
    // through the same call that readers use.
    static std::function<TSlaveLinkScreen()> source;
    return source;
}

TSlaveLinkScreen CurrentSlaveLinkScreen() {
    const auto& source = SlaveLinkScreenSource();
    return source ? source() : TSlaveLinkScreen{};
}

void DrawConnectionStatus(int col, int row, const TSlaveLinkScreen& s) {
    std::string line = s.connected ? "Verbindung besteht" : "Keine Verbindung";
    // The signal is reported with or without a connection, as long as the lines are watched.
    if (s.dataSignalWatched) line += s.dataSignal ? "  Datensignal ok" : "  Datensignal fehlt";
    WriteTextAt(col, row, line);
    if (!s.connected) return;
    if (s.statusErrors == 0) {
        WriteTextAt(col, row + 1, "Statusabfrage ok");
    } else {
        const std::string label = "Statusabfrage ";
        WriteTextAt(col, row + 1, label);
        // The label has 14 characters, so from column 2 the error count starts at 2 + 14 + 4 =
        // column 20.
        WriteTextAt(col + int(label.size()) + 4, row + 1, std::to_string(s.statusErrors) + ". Fehler");
    }
    DrawSlaveProgramStatus(col, row + 2, s);
}

void DrawSlaveProgramStatus(int col, int row, const TSlaveLinkScreen& s) {
    WriteTextAt(col, row, "Auf Slaverechner geladen:");
    const int value = col + kValueColumn;
    // Kind 0 has no project to compare, so its block ends after two rows, while kind 1 uses up to
    // seven.
    if (s.programKind == 0) {
        WriteTextAt(value, row, "OstrelCtl " + BracketStr(s.programPath));
        WriteTextAt(value, row + 1, s.autostart ? "Autostart aktiv" : "Autostart nicht aktiv");
        return;
    }
    if (s.programKind != 1) {
        WriteTextAt(value, row, " unbekannt");
        return;
    }
    // The file name is cut to 20 characters, which leaves room on the row for the folder in
    // brackets.
    WriteTextAt(value, row,
                "Programm " + GetFileName(s.programPath).substr(0, 20) + " " +
                    BracketStr(GetFileDirNoSlash(s.programPath)));
    WriteTextAt(value, row + 1, std::string("Projekt ") + (s.projectActive ? "aktiv" : "nicht aktiv"));
    WriteTextAt(col, row + 2, "Master-Projektdatei:");
    WriteTextAt(value, row + 2, s.masterProjectFile);
    WriteTextAt(value, row + 3, "Master");
    WriteTextAt(col + kSlaveColumn, row + 3, "Slave");
    WriteTextAt(col, row + 4, "Projekt-Nr:");
    WriteTextAt(value, row + 4, std::to_string(s.masterNumber));
    WriteTextAt(col + kSlaveColumn, row + 4, std::to_string(s.slaveNumber));
    WriteTextAt(col, row + 5, "Projekt-Version:");
    WriteTextAt(value, row + 5, std::to_string(s.masterVersion));
    WriteTextAt(col + kSlaveColumn, row + 5, std::to_string(s.slaveVersion));
    // Only one mismatch is named, and the number goes first: versions are compared only when the
    // project numbers agree. Numbers 5 and 5 with versions 3 and 4 give the version message.
    if (s.masterNumber != s.slaveNumber)
        WriteTextAt(col, row + 6, "Slave-Projektnr falsch");
    else if (s.masterVersion != s.slaveVersion)
        WriteTextAt(col, row + 6, "Slave-Projektversion falsch");
}

// Starting at row 10, mode 2 writes two lines and returns 12, mode 1 writes four and returns 14,
// and any other mode writes nothing and returns 10.
int DrawMasterSlaveLines(int row, const TMasterSlaveLines& l) {
    const auto pair = [](int a, int b) { return std::to_string(a) + "/" + std::to_string(b); };
    if (l.mode == 2) {
        WriteTextAt(2, row++, "StatusDatenfehler: " + pair(l.statusErrors, l.statusReads));
        // Active takes precedence: the loaded flag is shown only while the other side is not
        // active.
        WriteTextAt(2, row++, l.otherActive ? "Master aktiv: " + BoolToYesNoStr(true)
                                            : "Master geladen: " + BoolToYesNoStr(l.otherLoaded));
        return row;
    }
    if (l.mode != 1) return row;
    WriteTextAt(2, row++, "StatusDatenfehler: " + pair(l.statusErrors, l.statusReads) +
                              " Akt-Err:" + std::to_string(l.lastStatusError));
    WriteTextAt(2, row++, "ComVarReadfehler: " + pair(l.readErrors, l.reads) +
                              " Akt-Err:" + std::to_string(l.lastReadError));
    WriteTextAt(2, row++, "ComVarWritefehler: " + pair(l.writeErrors, l.writes));
    WriteTextAt(2, row++, l.otherActive ? "Slave aktiv: " + BoolToYesNoStr(true)
                                        : "Slave geladen: " + BoolToYesNoStr(l.otherLoaded));
    return row;
}

void PaintConnectionView(const TSlaveLinkScreen& s, const TRect& clip) {
    if (ICanvas* c = OutputCanvas()) {
        c->SetBrush(TBrush{});
        c->FillRect(clip);
    }
    // The font comes before shading and text because it also switches the cell metrics.
    UseConnectionFont();
    ShadeListLines(1);
    DrawConnectionStatus(2, 1, s);
}

namespace {

// The dates the clock dialog offers: 2000-01-01 .. 2099-12-31.
constexpr TPackedDate kFirstClockDate = 1 + 100 * 1 + 10000 * 100;
// A packed date is day + 100 * month + 10000 * (year - 1900), so this one is 1991231 and the first
// is 1000101. Packed this way, dates compare in calendar order as plain integers.
constexpr TPackedDate kLastClockDate = 31 + 100 * 12 + 10000 * 199;

}  // namespace

// The dialog starts from the current date and time and writes the choice back into the same two
// variables. When it is not confirmed, the function returns before anything is sent.
void SetSlaveClock(TACW& window) {
    TPackedDate date = GetTodayPacked();
    TDaySeconds time = GetTimeOfDaySecs();
    if (!AskDateTime(window.Ref(), "Zeitpunkt wählen"_cp, kFirstClockDate, kLastClockDate, date, time))
        return;
    // The operation reports its outcome on the loop once the line is done.
    auto code = std::make_shared<TComError>(ceOk);
    // The work may run after this function has returned, so date, time and the shared result code
    // are captured by value. The window is captured by reference and has to exist until the
    // closing repaint.
    RunSlaveExchange({"Uhrzeit einstellen", false},
                     [date, time, code] { Sendslavetime(date, std::int32_t(time), *code); },
                     [&window] { RepaintWindow(window); });
}

void InstallSlaveLinkScreens(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // The lambda is called for each paint of the connection view and fills a fresh record. It
    // holds the program by pointer, so the program has to outlive the source.
    SlaveLinkScreenSource() = [p] {
        TSlaveLinkScreen s;
        const TSlaveState& state = SlaveState();
        // While the line's worker runs, the connection record and its flags
        // are its own: the screen shows what it published; else the loop's
        // own state, published here.
        if (!SlaveExchangeRunning()) PublishConnectionShown();
        // Taken once as a copy, so the three connection fields below come from the same published
        // state.
        const TConnectionShown shown = ConnectionShown();
        s.connected = shown.connected;
        s.dataSignalWatched = shown.lineWatch;
        s.dataSignal = shown.connectionSymbol;
        s.statusErrors = state.failedStatusReads;
        s.programKind = state.SlaveLoaded;
        s.programPath = state.SlaveProgrammName;
        s.autostart = state.SlaveAutostart != 0;
        s.projectActive = state.SlaveActive != 0;
        s.masterProjectFile = p->Session().base;
        const TSlaveMasterProject& master = SlaveMasterProject();
        // Number and version are functions that may be unset; 0 stands in for a value that cannot
        // be asked.
        s.masterNumber = master.number ? master.number() : 0;
        s.masterVersion = master.version ? master.version() : 0;
        s.slaveNumber = state.SlaveProjektNr;
        s.slaveVersion = state.SlaveProjektVersion;
        return s;
    };
    r.Register(TDispatcher::Main, TCommandCode(847), [](TACW& w, TCommandCode) { SetSlaveClock(w); });
}

}  // namespace valdoran
