/*
 * Runs the element lists' support commands on what a window currently shows. A command first
 * checks the view or current line, or asks the user, and gives up without a change when the check
 * fails or the dialog is cancelled. Otherwise it hands the work to model functions and finishes by
 * marking lists as changed or repainting. The text variable commands share CurrentTextVar as their
 * gate. The registered handlers keep a pointer to the program, so the program must outlive the
 * registry's use of them.
 */
#include "ui/mainwindow/commands/list_support_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editing/elements/element_commands.h"
#include "editing/elements/list_support.h"
#include "engine/compiler/element_name_check.h"
#include "engine/language/name_replace.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"
#include "project/records/record_defaults.h"
#include "project/settings/project_param_defaults.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/file_search_dialog.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/rename_dialog.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/usage_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/commands/autoplay.h"

namespace valdoran {
namespace {

// The window's current text variable, 0 outside 1..count.
int CurrentTextVar(ValdoranProgram& p, const TACW& w) {
    // The view is tested as well as the range, because currentLine is only a row number: row 3 of
    // another list would otherwise pick text variable 3. Callers treat 0 as nothing to do.
    const int n = w.currentLine;
    return w.viewType == kViewTextVariablen && n >= 1 && n <= static_cast<int>(p.Model().textvars.Count()) ? n : 0;
}

// The upper-case extension of a name, at most 10 characters.
std::string SuffixOf(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    // A separator after the last dot means the dot belongs to a folder: "a.b\name" has no
    // extension and gives an empty string.
    if (dot == std::string::npos || name.find_first_of("\\/", dot) != std::string::npos) return {};
    // The 10 characters include the dot, so "ton.wav" gives ".WAV".
    std::string s = name.substr(dot, 10);
    // The cast to unsigned char is required: toupper is undefined for negative values, which
    // umlauts are where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Picks the start folder for the search: the folder part of the text if it exists, otherwise the
// given folder. With folder "/proj/" and text "wav\a.wav" the result is "/proj/wav" when that is a
// directory, else "/proj/".
std::string FolderOf(const std::string& folder, const std::string& text) {
    namespace fs = std::filesystem;
    std::string native = text;
    std::replace(native.begin(), native.end(), '\\', '/');
    const fs::path p = fs::path(native).is_absolute() ? fs::path(native) : fs::path(folder) / native;
    // With an error code is_directory returns false for an unreachable path instead of throwing.
    std::error_code ec;
    if (!text.empty() && fs::is_directory(p.parent_path(), ec)) return p.parent_path().string();
    return folder;
}

// Call this only after the text variable was really changed, since it marks the variable lists as
// changed.
void AfterTextVarChange(ValdoranProgram& p, TACW& w) {
    MarkVarListsChanged(p.Model().listChanged);
    RepaintWindow(w);
}

}  // namespace

// Lets NewVariableArray do the work and supplies the dialogs and the name check as hooks, so the
// user interface stays out of the model function. Works in the two variable lists only.
void NewVariableArrayCmd(ValdoranProgram& p, TACW& w) {
    if (w.viewType != kViewVariablen && w.viewType != kViewIOVariablen) {
        ShowWindowMessage(w, "Nur in der Variablen- oder IO-Variablenliste");
        return;
    }
    TVariableArrayHooks h;
    TWindowRef owner = w.Ref();
    ProjectModel* m = &p.Model();
    h.askCount = [owner](int highest, int& count) {
        // The answer goes through a local value, so count keeps its old value when the dialog is
        // cancelled.
        std::int32_t v = count;
        if (!AskLongint(owner, "Anzahl eingeben", "Anzahl:", 1, highest, v)) return false;
        count = static_cast<int>(v);
        return true;
    };
    h.editVariable = [](int, AVAR& rec) {
        // The dialog is a replaceable hook and may be unset; calling an empty one would throw, so
        // the user gets a message and the hook reports failure.
        if (!ElementDialogs().variable) {
            ShowMeldung("Der Variablendialog ist noch nicht verfügbar"_cp);
            return false;
        }
        // The record is reset before the dialog, so nothing from its earlier content reaches the
        // new variable.
        rec = AVAR{};
        rec.name = "Variable";
        return ElementDialogs().variable(rec);
    };
    h.editIOVariable = [](int, IOVAR& rec) {
        if (!ElementDialogs().ioVariable) {
            ShowMeldung("Der IO-Variablendialog ist noch nicht verfügbar"_cp);
            return false;
        }
        InitIOVariableRec(rec);
        // Name and kanal are set after InitIOVariableRec, so that its defaults cannot overwrite
        // them.
        rec.name = "IOVar";
        rec.kanal = 1;
        return ElementDialogs().ioVariable(rec);
    };
    h.checkName = [m](bool io, int number, const std::string& name) {
        return CheckElementName(*m, io ? kIdentIOVar : kIdentVar, number, name);
    };
    int current = w.currentLine;
    // NewVariableArray works on an int copy of the 16-bit line number; the window's line moves
    // only when the result is positive.
    if (NewVariableArray(p.Model(), h, w.viewType, current) > 0) w.currentLine = static_cast<std::uint16_t>(current);
    MarkVarListsChanged(p.Model().listChanged);
    RebuildMenu(w);
    RepaintWindow(w);
}

// Gets a file name either from the open dialog, which starts with the present text, or from a
// search by extension. Both ways end in SetTextVarFileName, and the lists are refreshed only if
// that succeeds.
void SetTextFromFileName(ValdoranProgram& p, TACW& w, bool search) {
    const int n = CurrentTextVar(p, w);
    if (n == 0) return;
    const std::string folder = CurrentProjectFolder();
    const std::string text = p.Model().textvars[static_cast<std::size_t>(n)].text.str();
    std::string file = text;
    if (!search) {
        if (!AskOpenFileName(w.Ref(), "Dateien", Cp1252("Dateiname für Textfeld wählen"), ".*", file)) return;
    } else {
        // The present text's extension is offered as the suffix; it is empty if the text has none.
        std::string suffix = SuffixOf(text);
        if (!AskTextInput(w.Ref(), Cp1252("Dateityp wählen"), "Suffix", 0, 10, suffix)) return;
        file.clear();
        if (!AskProjectFile(w.Ref(), nullptr, false, "Datei suchen", "Datei", FolderOf(folder, text), suffix, file))
            return;
    }
    if (SetTextVarFileName(p.Model(), folder, n, file)) AfterTextVarChange(p, w);
}

void PlayTextVarSound(ValdoranProgram& p, TACW& w) {
    const int n = CurrentTextVar(p, w);
    if (n == 0) return;
    if (!PlayMediaFileNotifyHook) {
        ShowWindowMessage(w, "Medienwiedergabe nicht vorhanden");
        return;
    }
    bool isWav = false;
    const std::string path = PlayTextVarWave(p.Model(), CurrentProjectFolder(), n, isWav);
    // An empty path ends silently here; the message needs a path that is not a WAV file and
    // MediaFlags equal to 0.
    if (!path.empty() && !isWav && MediaFlags == 0) ShowWindowMessage(w, "Keine WAV-Datei: " + path);
}

void ReplaceName(ValdoranProgram& p, TACW& w) {
    std::string oldName = SearchName();
    std::string newName;
    bool ok = false;
    {
        // The inner block destroys the dialog before the replacement runs and the result message
        // appears.
        tnamereplacedlg dialog(w.Ref(), oldName, newName);
        ok = dialog.ShowModal() == 1;
    }
    if (!ok) return;
    const int n = ReplaceNameInCode(p.Model(), oldName, newName);
    ShowWindowMessage(w, std::to_string(n) + " Ersetzungen durchgeführt"_cp);
    RepaintWindow(w);
}

// Asks for one resolution between 1 and 200 pixels per mm and gives it to both axes. The
// horizontal value is the one offered, so a differing vertical value is replaced on OK.
void SimulateScreenParameters(ValdoranProgram& p, TACW& w) {
    TPaintState& paint = PaintState();
    TReal6 value = TReal6::From(paint.pixelsPerMmX);
    if (!AskRealValueStd(w.Ref(), "Bildschirmparameter simulieren", "Pixel pro mm", value, TReal6::From(1),
                         TReal6::From(200)))
        return;
    // paint refers to the shared paint state, so this must come before the project's scale is
    // applied and the window repainted.
    paint.pixelsPerMmX = paint.pixelsPerMmY = static_cast<double>(value.ToExtended());
    ApplyProjektScreenScale(p.Model().param);
    RepaintWindow(w);
}

// What gets locked depends on the view. A view without a lock returns from the default case and
// skips the repaint.
void ToggleLockFlag(ValdoranProgram& p, TACW& w) {
    switch (w.viewType) {
        case kViewAblaufplan:
            if (MainWindowHooks().lockFlowAction) MainWindowHooks().lockFlowAction(w);
            break;
        case kViewTreiber:
            if (ToggleDriverLock(p.Model(), w.currentLine)) MarkAllListsChanged(p.Model().listChanged);
            break;
        case kViewAutoplayList:
            // The flag is set from the answer, not flipped: yes gives 1 and no gives 0, whatever
            // it was before.
            Autoplay().list.dauerlauf = AskJaNein(w, "Dauerlauf?") ? 1 : 0;
            break;
        default:
            ShowWindowMessage(w, "Sperren ist hier nicht möglich"_cp);
            return;
    }
    RepaintWindow(w);
}

void RegisterListSupportCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, 393, [p](TACW& w, TCommandCode) { NewVariableArrayCmd(*p, w); });
    // 585 and 586 share one function; the last argument selects the dialog or the search.
    r.Register(TDispatcher::Child, 585, [p](TACW& w, TCommandCode) { SetTextFromFileName(*p, w, false); });
    r.Register(TDispatcher::Child, 586, [p](TACW& w, TCommandCode) { SetTextFromFileName(*p, w, true); });
    r.Register(TDispatcher::Child, 366, [p](TACW& w, TCommandCode) { PlayTextVarSound(*p, w); });
    r.Register(TDispatcher::Child, 368, [p](TACW& w, TCommandCode) { ReplaceName(*p, w); });
    r.Register(TDispatcher::Child, 536, [p](TACW& w, TCommandCode) { SimulateScreenParameters(*p, w); });
    r.Register(TDispatcher::Child, 119, [p](TACW& w, TCommandCode) { ToggleLockFlag(*p, w); });
}

}  // namespace valdoran
