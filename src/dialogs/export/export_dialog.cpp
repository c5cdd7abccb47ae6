/*
 * Edits the parameters for exporting the project as source code. SetupWindow shows the record in
 * check boxes, three drop-down lists and a path field. On OK, canclose gathers the controls into a
 * copy, settles the two driver units, checks the target path and its folder, and then assigns the
 * copy to the caller's record. A refusal or a cancelled driver choice on the way keeps the dialog
 * open and the record unchanged.
 */
#include "dialogs/export/export_dialog.h"

#include <QAbstractButton>
#include <string>
#include <vector>

#include "dialogs/dialog_show.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/file_choice.h"

namespace valdoran {

namespace {

constexpr int kWidth = 80;

// One check box: its row in the dialog, its caption and its hint, the texts being converted with
// Cp1252 when the control is built.
struct TBox {
    int row;
    const char* caption;
    const char* hint;
};

// The position in this table is the box's number k. It also selects the flag in BoxFlag and the
// control edMonitor + k, so inserting or moving an entry means changing those in step.
const TBox kBoxes[] = {
    {1, "Daten auf DOS-Monitor ausgeben",
     "Hier angeben, ob auf dem Ziel-Computer Daten auf einem Monitor gezeigt werden sollen."},
    {3, "Eingaben von DOS-Tastatur ermöglichen",
     "Hier angeben, ob das Ostrel-Programm auf dem Ziel-Computer über eine Tastatur gesteuert "
     "werden soll."},
    {5, "Visualisierung exportieren",
     "Wird dieser Eintrag markiert, so wird Pascal-Quellcode für die Elemente der Visualisierung "
     "erzeugt. Der Pascal-Quellcode kann vom Benutzer modifiziert werden."},
    {7, "Bedienfeld exportieren",
     "Wird dieser Eintrag markiert, so wird Pascal-Quellcode für die Elemente des Bedienfelds "
     "erzeugt. Der Pascal-Quellcode kann vom Benutzer modifiziert werden."},
    {9, "Monitor exportieren",
     "Wird dieser Eintrag markiert, so wird Pascal-Quellcode für die Monitorausgabe erzeugt. Der "
     "Pascal-Quellcode kann vom Benutzer modifiziert werden."},
    {11, "Serielle Kommunikation ermöglichen", ""},
    {13, "Interrupt verwenden", ""},
    {15, "Automatischer Projektstart",
     "Wird dieser Eintrag markiert, so startet das Projekt bei Programmstart."},
    {17, "Mehrere Sprachen unterstützen", ""},
};

// The flag of box k in the record.
std::uint8_t& BoxFlag(TExportParamRec& r, int k) {
    // Returning a reference lets SetupWindow read and canclose write through the same mapping. The
    // last box, number 8, is handled by the default case, as would be a number out of range.
    switch (k) {
        case 0: return r.monitorAusgabe;
        case 1: return r.tastaturEingabe;
        case 2: return r.visuExport;
        case 3: return r.bedienfeldExport;
        case 4: return r.monitorExport;
        case 5: return r.serielleKommunikation;
        case 6: return r.interruptVerwenden;
        case 7: return r.autoStart;
        default: return r.mehrereSprachen;
    }
}

// The driver unit of a kind: the table's file, or the user's own chosen in
// a file dialog; false when that dialog was cancelled.
bool ChooseDriver(TWindowRef owner, int kind, bool display, std::string& unit) {
    // The user's own driver is asked for on each OK, with the stored unit as the suggestion. A
    // cancelled dialog leaves unit untouched, because the choice goes into a separate string
    // first.
    if (kind == (display ? int(dkUser) : int(ikUser))) {
        std::string file = unit;
        if (!AskOpenFileName(owner, display ? "Outputdriver" : "Inputdriver",
                             display ? "Outputdrivername eingeben" : "Inputdrivername eingeben",
                             ".PAS", file))
            return false;
        unit = file;
    } else {
        unit = display ? DisplayDriverFile(kind, "") : InputDriverFile(kind, "");
    }
    // Both routes end here, so the unit is stored without its file extension and with at most 160
    // characters: "DRV.PAS" becomes "DRV".
    unit = ClipText(StripFileExt(unit), 160);
    return true;
}

}  // namespace

TexportDlg::TexportDlg(TWindowRef owner, TExportParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    SetDialogId(kExportDialogId);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const char* labels[] = {"Compiler", "Ausgabe", "Eingabe", "Pfad"};
    // Rows 19, 21, 23 and 25 line up with the three lists and the path field added further down.
    for (int k = 0; k < 4; ++k) AddDlgLabel(1, 19 + 2 * k, k, 10, labels[k], p[i++]);
    labelcount = std::uint16_t(i - 1);
    // Boxes take the numbers 0 to 8 and the remaining inputs continue with 9 to 13, so another box
    // would shift the numbers after it.
    for (int k = 0; k < 9; ++k) {
        AddDlgCheckBox(2, kBoxes[k].row, k, k == 0 ? 40 : 40, Cp1252(kBoxes[k].caption), p[i]);
        p[i++].hint = Cp1252(kBoxes[k].hint);
    }
    AddDlgDropDownList(12, 19, 9, 50, 6, p[i]);
    p[i++].hint = "Hier den Compiler wählen, mit dem der Quellcode kompiliert werden soll."_cp;
    AddDlgDropDownList(12, 21, 10, 50, 8, p[i]);
    p[i++].hint = "Hier den DisplayTyp wählen."_cp;
    AddDlgDropDownList(12, 23, 11, 50, 5, p[i]);
    p[i++].hint = "Hier den EingabeGerätTyp wählen."_cp;
    AddDlgEmptyEdit(12, 25, 12, 60, p[i]);
    p[i++].hint = "Hier den Pfad für das Ostrel-Programm eingeben."_cp;
    AddDlgButton(false, 3, 27, 13, 13, "Pfad suchen", p[i]);
    p[i++].hint = "Pfad suchen.";
    inputcount = std::uint16_t(i - 1 - labelcount);
    // Two standard buttons follow the inputs; they are counted in itemcount but not in inputcount.
    int count = 2;
    AddDlgStdButtons(kWidth, 30, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(kWidth, 33, "Ostrel-Quellcode-Parameter", p[0]);
    SetupWindow();
}

void TexportDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int k = 0; k < 9; ++k) SetDlgItemChecked(*this, edMonitor + k, BoxFlag(rec_, k) != 0);
    // Entries are added in the order of the kinds, starting at 0, so a list index is the kind
    // itself. canclose relies on this when it stores the selection directly; the same holds for
    // the two lists below.
    for (int k = 0; k <= kLastCompilerKind; ++k) AddDlgComboString(*this, edCompiler, ExportCompilerName(k));
    SetDlgComboSel(*this, edCompiler, rec_.compilerKind);
    // The stored unit names are passed to the caption functions along with each kind.
    const std::string display = rec_.displayUnit.str();
    const std::string input = rec_.inputUnit.str();
    for (int k = 0; k <= kLastDisplayKind; ++k)
        AddDlgComboString(*this, edAusgabe, DisplayDriverCaption(k, display));
    SetDlgComboSel(*this, edAusgabe, rec_.displayKind);
    for (int k = 0; k <= kLastInputKind; ++k)
        AddDlgComboString(*this, edEingabe, InputDriverCaption(k, input));
    SetDlgComboSel(*this, edEingabe, rec_.inputKind);
    // A stored path is shown with the extension ".exe", whatever it had before: "plan.pas" appears
    // as "plan.exe". An empty path stays empty.
    const std::string path = rec_.exportPfad.str();
    // The field shows and takes this machine's path; the record keeps its form.
    SetDlgItemPath(*this, edPfad, path.empty() ? path : ReplaceFileExt(path, ".exe"), 255);
    // The cast gives null if the control is not a button, and then no handler is set.
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(edPfadSuchen)))
        SetButtonHandler(b, [this] { SearchPath(); });
}

void TexportDlg::SearchPath() {
    // The search starts from what is in the field now, including unsaved typing, and a cancelled
    // search leaves the field as it is.
    std::string path = ReadDlgItemPath(*this, edPfad, 255);
    if (AskSaveFileName(Owner(), "EXE-File", "Exportpfad wählen"_cp, ".EXE", path))
        SetDlgItemPath(*this, edPfad, path, 255);
}

bool TexportDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Work on a copy, since several of the steps below can still refuse; rec_ is assigned only at
    // the end.
    TExportParamRec copy = rec_;
    for (int k = 0; k < 9; ++k) BoxFlag(copy, k) = ReadDlgItemChecked(*this, edMonitor + k) ? 1 : 0;
    const auto selection = [this](int id, std::uint8_t& field) {
        const int sel = ReadDlgComboSel(*this, id);
        // A negative index means that nothing is selected; the kind already in the record is then
        // kept instead of being cast to a large unsigned value.
        if (sel >= 0) field = static_cast<std::uint8_t>(sel);
    };
    selection(edCompiler, copy.compilerKind);
    selection(edAusgabe, copy.displayKind);
    selection(edEingabe, copy.inputKind);
    copy.confirmCleared = 0;
    const std::string path = ReadDlgItemPath(*this, edPfad, 250);
    copy.exportPfad = path;
    std::string display = copy.displayUnit.str();
    // This follows the reading of the lists, because the kind just selected decides whether a file
    // dialog opens. Cancelling that dialog also stops the closing of this one.
    if (!ChooseDriver(Owner(), copy.displayKind, true, display)) return false;
    copy.displayUnit = display;
    std::string input = copy.inputUnit.str();
    if (!ChooseDriver(Owner(), copy.inputKind, false, input)) return false;
    copy.inputUnit = input;
    // The suffix first: a folder is created only for a path that passes.
    if (UpperCaseStr(GetFileExt(path)) != "EXE") {
        // The suffix was compared in upper case, so "plan.exe" passes as well as "PLAN.EXE". The
        // focus then goes to the path field for correction.
        ShowMeldung("Nur \".EXE\" als Suffix erlaubt");
        FocusInputError(edPfad, false);
        return false;
    }
    bool ok = true;
    // The project's own path is handed over as the forbidden one. This call may ask the user and
    // create a folder, so it comes after the checks that can fail without side effects.
    CheckExportDir(path, copy.projektPfad.str(), ok);
    if (!ok) {
        FocusInputError(edPfad, false);
        return false;
    }
    rec_ = copy;
    return true;
}

void CheckExportDir(std::string_view executable, std::string_view forbidden, bool& ok) {
    std::string folder;
    // Set here, so the caller's earlier value does not matter; the branches below only ever turn
    // it to false.
    ok = true;
    // Also fills folder, which the messages and the creation below use.
    switch (CheckExportDirOf(executable, forbidden, folder)) {
        case TExportDirCheck::Ok: return;
        case TExportDirCheck::Forbidden:
            ShowMeldung(ShownPath(folder) + ": Verzeichnis nicht zulässig!"_cp);
            ok = false;
            return;
        case TExportDirCheck::Missing:
            // Declining to create the folder counts as a refusal, and canclose then keeps the
            // dialog open.
            if (!AskFrage(ShownPath(folder) + " Verzeichnis existiert nicht! Verzeichnis anlegen?")) {
                ok = false;
                return;
            }
            // The string receives the path to name in the message, which need not be the whole
            // folder asked for. After a successful creation ok is still true.
            if (std::string failed; ForceDirectory(folder, &failed) == kDirFailed) {
                ShowMeldung(ShownPath(failed) + ": Verzeichnis nicht anlegbar!");
                ok = false;
                return;
            }
            return;
    }
}

bool ShowExportDlg(TWindowRef owner, TExportParamRec& rec) {
    // The record has new values only if this returns true, since canclose writes it as its last
    // step.
    return ShowDialogAndRepaint<TexportDlg>(owner, rec);
}

}  // namespace valdoran
