/*
 * Two child-window commands are handled here: one edits the remark in a measurement file's header,
 * the other the display of a storage variable's column. The remark travels from the header through
 * the text dialog and back into the same header. The display command wraps the handler found at
 * registration, so that handler has to be registered earlier to stay reachable for other views.
 */
#include "ui/mainwindow/commands/measurement_remark_commands.h"

#include <algorithm>

#include "dialogs/measure/measurement_tool_dialogs.h"
#include "engine/program/program_startup.h"
#include "measure/recording/storage_aggregates.h"
#include "project/model/change_flags.h"
#include "foundation/text/short_string.h"
#include "measure/files/measurement_file.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdAnmerkung = 326;
constexpr TCommandCode kCmdDarstellung = 839;
constexpr std::uint16_t kViewSpeicherVariablen = 34;

// The display of the storage variable in the window's current line: its
// format, and for columns 1..8 its visibility and evaluation kind.
void EditStorageColumnDisplay(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    const int n = ChosenSpeicherprozess();
    // Processes count from 1, so 0 or a number past the table ends the command silently.
    if (n < 1 || std::size_t(n) > m.speicherprozesse.Count()) return;
    TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    const int k = window.currentLine;
    if (k < 1 || k > std::min<int>(rec.spaltenzahl, kSpeicherprozSpalten)) return;
    // A column without a visibility flag enters the dialog as visible, and the answer is not
    // stored for it.
    std::uint8_t visible = k < kSpeicherprozVisibility ? rec.sichtbar[k] : 1;
    std::uint8_t format = rec.formate[k];
    std::uint8_t aggregate = GetColumnAggregate(rec, k);
    // The dialog works on the three local copies, so a cancel leaves the record and its change
    // flag as they were.
    bool ok = false;
    ShowDarstellartDlg(window.Ref(), visible, format, ok, aggregate);
    if (!ok) return;
    rec.formate[k] = format;
    if (k < kSpeicherprozVisibility) rec.sichtbar[k] = visible;
    SetColumnAggregate(rec, k, aggregate);
    m.changeFlags[cfSpeicherproz] = kChangedByEditor;
    RepaintWindow(window);
}

}  // namespace

bool EditMessdateiRemark(TACW& window, const std::string& file) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (file.empty() || !ReadMessdateiHeader(file, header, rows)) return false;
    std::string remark = header.bemerkung.str();
    if (!AskMultilineText(window.Ref(), "Bemerkungen eingeben", "Bemerkungen:", remark, 60,
                          kMessdateiRemarkMax, 0))
        return false;
    header.bemerkung = ClipText(remark, kMessdateiRemarkMax);
    if (!WriteMessdateiHeader(file, header)) {
        ShowFehlerMeldung("Fehler beim Schreiben von " + file);
        return false;
    }
    return true;
}

void RegisterMeasurementRemarkCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdAnmerkung, [p](TACW& window, TCommandCode) {
        // This refers to the shared current path, not a copy; an empty one leads to the file
        // choice first.
        std::string& file = MessdateiCommands().current;
        if (file.empty() && !ChooseMessdatei(*p, window, file)) return;
        if (EditMessdateiRemark(window, file)) RepaintWindow(window);
    });
    const TCommandHandler* found = r.Find(TDispatcher::Child, kCmdDarstellung);
    // The handler is copied before the next Register call puts the wrapper in its place; looking
    // it up later would find the wrapper itself.
    const TCommandHandler before = found ? *found : TCommandHandler{};
    r.Register(TDispatcher::Child, kCmdDarstellung, [p, before](TACW& window, TCommandCode c) {
        if (window.viewType == kViewSpeicherVariablen) EditStorageColumnDisplay(*p, window);
        else if (before) before(window, c);
        else ShowWindowMessage(window, NotAvailableText(c, "ShowDarstellartDlg"));
    });
}

}  // namespace valdoran
