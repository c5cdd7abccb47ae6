/*
 * Implements two settings dialogs, one for the watched projects and one for the compiler call,
 * plus lookups on their records. Each dialog fills its controls from a record held by reference;
 * canclose reads the controls into a copy and assigns that back as its last step, so a refused
 * close leaves the record unchanged. The browse buttons change only the edit field, and their
 * choice reaches the record through canclose like typed text.
 */
#include "dialogs/settings/watched_projects_dialog.h"

#include <QAbstractButton>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/record_fields.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/file_choice.h"

namespace valdoran {

namespace {

constexpr int kWatchedWidth = 91;
constexpr int kPathMax = 250;

// Paths are held without their extension: "D:\P\Halle" is looked up as "D:\P\Halle.PRJ". An empty
// path counts as not existing.
bool ProjectExists(const std::string& path) {
    return !path.empty() && FileExists(path + ".PRJ");
}

}  // namespace

// Gathers the missing projects into one message instead of stopping at the first. If slots 2 and 5
// are missing, count becomes 2 and the text has two parts, each starting with its slot number.
// Empty slots are skipped, and the watch flags play no part, so an unwatched project with a bad
// path is reported too.
std::string CheckWatchedPaths(const TWatchedProjectsRec& rec, int& count) {
    count = 0;
    std::string text;
    for (int n = 1; n <= kWatchedProjects; ++n) {
        const std::string path = rec.paths[std::size_t(n - 1)].str();
        if (path.empty() || ProjectExists(path)) continue;
        text += std::to_string(n) + " .Pfad existiert nicht:" + ShownPath(path) + "\r";
        ++count;
    }
    if (count != 0) ShowMeldung(text);
    return text;
}

// The slot is 1-based and 0 means none was found. A slot needs both its flag and an existing
// project file, so a flagged project whose file is gone is passed over for the next one.
void FindFirstWatchedProject(const TWatchedProjectsRec& rec, int& slot) {
    slot = 0;
    for (int n = 1; n <= kWatchedProjects; ++n) {
        if (rec.watch[std::size_t(n - 1)] == 0) continue;
        if (!ProjectExists(rec.paths[std::size_t(n - 1)].str())) continue;
        slot = n;
        return;
    }
}

tprjueberwachdlg::tprjueberwachdlg(TWindowRef owner, TWatchedProjectsRec& rec, std::string programFolder)
    : Tvxdialog(owner), rec_(rec), programFolder_(std::move(programFolder)) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int n = 1; n <= kWatchedProjects; ++n)
        AddDlgLabel(2, 2 * n - 1, n - 1, 10, "Projekt " + std::to_string(n), p[i++]);
    labelcount = std::uint16_t(i - 1);
    for (int n = 1; n <= kWatchedProjects; ++n) {
        // The item builders take an index counted from the first input, while the id helpers
        // return full control ids, hence the subtraction. The three inputs of a project must keep
        // the positions their ids imply.
        AddDlgEmptyEdit(12, 2 * n - 1, WatchedPathId(n) - kInputIdBase, 60, p[i++]);
        AddDlgButton(false, 72, 2 * n - 1, WatchedBrowseId(n) - kInputIdBase, 5, "...", p[i++]);
        AddDlgCheckBox(79, 2 * n - 1, WatchedFlagId(n) - kInputIdBase, 10, Cp1252("Überwachen"), p[i++]);
    }
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(kWatchedWidth, 2 * kWatchedProjects + 1, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(kWatchedWidth, 2 * kWatchedProjects + 4, "Überwachte Projekte wählen"_cp, p[0]);
    dialogid = 75;
    SetupWindow();
}

void tprjueberwachdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int n = 1; n <= kWatchedProjects; ++n) {
        SetDlgItemPath(*this, WatchedPathId(n), rec_.paths[std::size_t(n - 1)].str(), kPathMax);
        SetDlgItemChecked(*this, WatchedFlagId(n), rec_.watch[std::size_t(n - 1)] != 0);
        // The handler captures n by value because the loop variable no longer exists when the
        // button is clicked.
        if (auto* b = qobject_cast<QAbstractButton*>(FindControl(WatchedBrowseId(n))))
            SetButtonHandler(b, [this, n] {
                std::string name = ReadDlgItemPath(*this, WatchedPathId(n), kPathMax);
                if (!AskOpenFileName(Owner(), "Projekt", "Projektpfad wählen"_cp, ".PRJ", name)) return;
                // The extension is stripped because ProjectExists appends ".PRJ" again; with it
                // left on, the check on closing would look for a doubled extension.
                SetDlgItemPath(*this, WatchedPathId(n), StripFileExt(ExpandFileDir(name, programFolder_)),
                               kPathMax);
            });
    }
}

bool tprjueberwachdlg::canclose() {
    auto copy = std::make_unique<TWatchedProjectsRec>(rec_);
    for (int n = 1; n <= kWatchedProjects; ++n) {
        copy->paths[std::size_t(n - 1)] = ReadDlgItemPath(*this, WatchedPathId(n), kPathMax);
        copy->watch[std::size_t(n - 1)] = ReadDlgItemChecked(*this, WatchedFlagId(n)) ? 1 : 0;
    }
    int missing = 0;
    // Checks the copy, so the new entries are tested before the record changes. The call also
    // shows the message, which is why nothing more is reported on refusal.
    CheckWatchedPaths(*copy, missing);
    // A missing path keeps the dialog open and the record as it was.
    if (missing != 0) return false;
    rec_ = *copy;
    return true;
}

bool ShowWatchedProjectsDlg(TWindowRef owner, TWatchedProjectsRec& rec, const std::string& programFolder) {
    return ShowDialogAndRepaint<tprjueberwachdlg>(owner, rec, programFolder);
}

// --- the compiler -----------------------------------------------------------

std::string CompilerPath(const TProgParamRec& rec) {
    // The limit of 255 here, and 80 for the command line, must agree with the limits used when the
    // dialog fills, reads and stores these fields.
    return FieldText(rec, kCompilerPath, 255);
}

std::string CompilerCommandLine(const TProgParamRec& rec) {
    return FieldText(rec, kCompilerCommand, 80);
}

Tcompilerdlg::Tcompilerdlg(TWindowRef owner, TProgParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 2, 0, 10, "Compilerpfad", p[i++]);
    AddDlgLabel(1, 6, 1, 10, "Commandline", p[i++]);
    // The label and input counts are fixed numbers here, so adding an item means changing them by
    // hand; the labels must come before the inputs in the array.
    labelcount = 2;
    AddDlgEmptyEdit(3, 4, 0, 80, p[i++]);
    AddDlgEmptyEdit(15, 6, 1, 40, p[i++]);
    AddDlgButton(false, 3, 8, 2, 10, "...", p[i++]);
    inputcount = 3;
    int count = 2;
    AddDlgStdButtons(85, 10, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(85, 13, Cp1252("Ausführungsart wählen"), p[0]);
    SetupWindow();
}

void Tcompilerdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, cpPfad, CompilerPath(rec_), 255);
    SetDlgItemStrMax(*this, cpCommandline, CompilerCommandLine(rec_), 80);
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(cpSuchen)))
        SetButtonHandler(b, [this] {
            std::string name = ReadDlgItemStr(*this, cpPfad, 255);
            // Cancelling the file choice leaves the edit field as it was. Unlike a project path,
            // the chosen name keeps its extension.
            if (AskOpenFileName(Owner(), "EXE-Datei", "Comilerpfad wählen"_cp, ".EXE", name))
                SetDlgItemStrMax(*this, cpPfad, name, 255);
        });
}

bool Tcompilerdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Copying the whole record first carries over the settings this dialog does not show when the
    // copy is assigned back.
    auto copy = std::make_unique<TProgParamRec>(rec_);
    SetFieldText(*copy, kCompilerPath, 255, ReadDlgItemStr(*this, cpPfad, 255));
    SetFieldText(*copy, kCompilerCommand, 80, ReadDlgItemStr(*this, cpCommandline, 80));
    rec_ = *copy;
    return true;
}

bool ShowCompilerDlg(TWindowRef owner, TProgParamRec& rec) {
    return ShowDialogAndRepaint<Tcompilerdlg>(owner, rec);
}

}  // namespace valdoran
