#pragma once
// The process notebook ("Prozessdaten"): a tab-sheet dialog with one page
// per process of the project, each an embedded process settings dialog on
// its process.
//
// OK reads the pages in order and stops at the first page whose data fail:
// the pages before it count as applied, the failing page comes to the
// front and the notebook stays open. "Übernehmen" reads the current page
// alone; a page read successfully has written its process.

#include <memory>
#include <vector>

#include "dialogs/process/process_settings_dialog.h"
#include "project/model/model.h"
#include "ui/framework/generic/tab_sheet_dialog.h"

namespace valdoran {

// The page names and applied flags, made before the notebook that refers
// to them.
struct TProzessNotebookSheets {
    explicit TProzessNotebookSheets(int count);
    TSheetNames sheetNames;
    TSheetFlags sheetFlags{};
};

class TProzessNotebookDlg : private TProzessNotebookSheets, public ttabsheetdlg {
  public:
    // The pages are the processes 1..pageCount of the model.
    TProzessNotebookDlg(TWindowRef owner, ProjectModel& model, int pageCount);
    ~TProzessNotebookDlg() override;

    // Makes page k (1-based) the current one; its dialog gives the help.
    void ActivatePage(int k) { SelectSheet(k - 1); }
    int CurrentPage() const { return currentsheet + 1; }
    int PageCount() const { return int(pages_.size()); }
    Tprozessdatendlg& Page(int k) { return *pages_[std::size_t(k - 1)]; }
    // Per page: 1 when its data have been taken over.
    const TSheetFlags& Applied() const { return sheetFlags; }

  private:
    // Reads page k; 1 when its data were taken over.
    std::uint8_t AcceptSheet(int k);
    // 0 when every page reads, else the first page that fails.
    int CheckSheets();

    // Destroyed before the sheets that hold their controls.
    std::vector<std::unique_ptr<Tprozessdatendlg>> pages_;
};

struct TProcessNotebookResult {
    bool ok = false;
    int lastPage = 1;  // the page that was current when it closed
    // Per page: its process was written by "Übernehmen" or OK.
    TSheetFlags applied{};
};

// The notebook on the processes 1..count of the model, page firstPage
// (1-based, cut to the last page) first; ok when it closed with OK.
TProcessNotebookResult ShowProcessNotebook(TWindowRef owner, ProjectModel& model, int firstPage);

}  // namespace valdoran
