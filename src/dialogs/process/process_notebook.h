#pragma once
// The process notebook ("Prozessdaten"): one page per process of the
// project, each an embedded process settings dialog on its process.
//
// OK reads the pages in order and stops at the first page whose data fail:
// the pages before it count as applied, the failing page comes to the
// front and the notebook stays open. "Übernehmen" reads the current page
// alone; a page read successfully has written its process.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/process/process_settings_dialog.h"
#include "project/model/model.h"

class QTabWidget;

namespace valdoran {

inline constexpr int kNotebookPagesMax = 20;

class TProzessNotebookDlg : public Tvxdialog {
  public:
    // The pages are the processes 1..pageCount of the model.
    TProzessNotebookDlg(TWindowRef owner, ProjectModel& model, int pageCount);
    ~TProzessNotebookDlg() override;
    void SetupWindow() override;
    bool canclose() override;
    void zusatzbutton() override;  // "Übernehmen"

    // Makes page k (1-based) the current one; its dialog gives the help.
    void ActivatePage(int k);
    int CurrentPage() const { return currentsheet + 1; }
    int PageCount() const { return int(pages_.size()); }
    Tprozessdatendlg& Page(int k) { return *pages_[std::size_t(k - 1)]; }

    // 1: the page's data have been taken over.
    std::array<std::uint8_t, kNotebookPagesMax> sheetflags{};
    int currentsheet = 0;

  private:
    // Reads page k; true when its data were taken over.
    bool AcceptSheet(int k);
    // 0 when every page reads, else the first page that fails.
    int CheckSheets();

    QTabWidget* pagecontrol_ = nullptr;
    std::vector<std::uint16_t> sheetids_;
    // Destroyed before the form that holds their pages.
    std::vector<std::unique_ptr<Tprozessdatendlg>> pages_;
};

struct TProcessNotebookResult {
    bool ok = false;
    int lastPage = 1;  // the page that was current when it closed
    // Per page: its process was written by "Übernehmen" or OK.
    std::array<std::uint8_t, kNotebookPagesMax> applied{};
};

// The notebook on the processes 1..count of the model, page firstPage
// (1-based, cut to the last page) first; ok when it closed with OK.
TProcessNotebookResult ShowProcessNotebook(TWindowRef owner, ProjectModel& model, int firstPage);

}  // namespace valdoran
