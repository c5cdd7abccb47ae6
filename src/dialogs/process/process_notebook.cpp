/*
 * Builds one embedded settings dialog per process on the sheets of a tab dialog and reports which
 * processes were written. The base dialog calls back into AcceptSheet for one page and CheckSheets
 * for all of them; both go through the page's canclose, which checks and writes in one step.
 */
#include "dialogs/process/process_notebook.h"

#include <algorithm>

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 30;

// A count of 0 still gives one page, and a count above either limit is cut to the smaller one.
int PagesFor(int count) {
    return std::clamp(count, 1, std::min(kMaxSheets, kMaxProzesse));
}

}  // namespace

TProzessNotebookSheets::TProzessNotebookSheets(int count) {
    for (auto& name : sheetNames) name = "??";
    sheetNames[0] = "Prozessdaten";
    for (int k = 1; k <= PagesFor(count); ++k) sheetNames[std::size_t(k)] = "Prozess " + std::to_string(k);
}

TProzessNotebookDlg::TProzessNotebookDlg(TWindowRef owner, ProjectModel& model, int pageCount)
    : TProzessNotebookSheets(pageCount),
      ttabsheetdlg(
          owner, sheetNames, sheetFlags, [this](int k) { return AcceptSheet(k); },
          [this] { return CheckSheets(); }, PagesFor(pageCount), PagesFor(pageCount), kHeight,
          kWidth, DialogSettings.helpButtons) {
    // Each page's dialog is built on its sheet.
    for (int k = 1; k <= sheetcount; ++k) {
        // The host applies to the dialog constructed next and must be cleared again, or a later
        // dialog would be built on this sheet too.
        DialogState.hostForNext = Sheet(k - 1);
        pages_.push_back(std::make_unique<Tprozessdatendlg>(owner, model.prozesse[k]));
        DialogState.hostForNext = nullptr;
        sheetids[std::size_t(k - 1)] = pages_.back()->dialogid;
    }
    ActivatePage(1);
}

TProzessNotebookDlg::~TProzessNotebookDlg() {
    pages_.clear();
}

std::uint8_t TProzessNotebookDlg::AcceptSheet(int k) {
    if (k < 1 || k > PageCount() || !Page(k).canclose()) return 0;
    ShowMeldung("Daten aus Blatt " + std::to_string(k) + " wurden übernommen"_cp);
    return 1;
}

int TProzessNotebookDlg::CheckSheets() {
    // If page 3 of 4 fails, processes 1 and 2 are already written and flagged, page 4 is not read,
    // and 3 is returned.
    for (int k = 1; k <= PageCount(); ++k) {
        if (!Page(k).canclose()) return k;
        sheetFlags[std::size_t(k - 1)] = 1;
    }
    return 0;
}

TProcessNotebookResult ShowProcessNotebook(TWindowRef owner, ProjectModel& model, int firstPage) {
    TProcessNotebookResult result;
    {
        TProzessNotebookDlg notebook(owner, model, model.param.prozessZahl);
        notebook.ActivatePage(std::clamp(firstPage, 1, notebook.PageCount()));
        // The results are copied out while the notebook exists; the inner block then destroys it
        // before the owner is repainted. The applied flags can be set even when ok is false.
        result.ok = notebook.ShowModal() == kIdOk;
        result.lastPage = notebook.CurrentPage();
        result.applied = notebook.Applied();
    }
    InvalidateWindow(owner);
    return result;
}

}  // namespace valdoran
