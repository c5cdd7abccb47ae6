#pragma once
// The project settings notebook ("Projektdaten"): the pages "Daten",
// "Ausführung", "Taktzeiten" and "3D" on one project settings record.
//
// Every page reads into a working copy. OK reads all pages into one copy
// in page order; the copy replaces the record only when every page passed,
// else the first failing page comes to the front, a message names it and
// nothing is taken over. "Übernehmen" reads the current page alone into a
// copy of the record and takes it over when it passes.

#include <memory>
#include <vector>

#include "dialogs/settings/project_settings_pages.h"
#include "ui/framework/generic/tab_sheet_dialog.h"

namespace valdoran {

inline constexpr int kProjektNotebookPages = 4;

struct TProjektNotebookSheets {
    TProjektNotebookSheets();
    TSheetNames sheetNames;
    TSheetFlags sheetFlags{};
};

class TProjektNotebookDlg : private TProjektNotebookSheets, public ttabsheetdlg {
  public:
    TProjektNotebookDlg(TWindowRef owner, TProjektParamRec& rec);
    ~TProjektNotebookDlg() override;
    bool canclose() override;

    // Page k (1-based).
    void ActivatePage(int k) { SelectSheet(k - 1); }
    int CurrentPage() const { return currentsheet + 1; }
    int PageCount() const { return int(pages_.size()); }
    TProjektParamPage& Page(int k) { return *pages_[std::size_t(k - 1)]; }
    const TSheetFlags& Applied() const { return sheetFlags; }
    bool AnyApplied() const { return anyApplied_; }

  private:
    std::uint8_t AcceptSheet(int k);

    TProjektParamRec& rec_;
    bool anyApplied_ = false;
    std::vector<std::unique_ptr<TProjektParamPage>> pages_;
};

// The notebook on the record, opened at the remembered page (0-based; one
// beyond the last opens the last), which afterwards holds the page last
// shown. True when it closed with OK or a page was taken over with
// "Übernehmen". The record's number display is applied in every case.
bool ShowProjectSettings(TWindowRef owner, int& page, TProjektParamRec& rec);

}  // namespace valdoran
