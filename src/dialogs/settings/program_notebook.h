#pragma once
// The program settings notebook ("System-Einstellungen"): the pages
// "Einstellungen", "Zeit", "Editor", "Sprachausgabe", "Darstellung" and,
// only where OpenGL is available, "OPEN-GL", on the program data.
//
// OK reads every page into one working copy in page order; the copy
// replaces the settings only when every page passed, else the first
// failing page comes to the front, a message names it and nothing is taken
// over. "Übernehmen" takes over the current page alone when it passes.

#include <memory>
#include <vector>

#include "dialogs/settings/program_settings_pages.h"
#include "ui/framework/generic/tab_sheet_dialog.h"

namespace valdoran {

struct TProgramNotebookSheets {
    explicit TProgramNotebookSheets(int count);
    TSheetNames sheetNames;
    TSheetFlags sheetFlags{};
};

class TProgramNotebookDlg : private TProgramNotebookSheets, public ttabsheetdlg {
  public:
    TProgramNotebookDlg(TWindowRef owner, TProgramData& data);
    ~TProgramNotebookDlg() override;
    bool canclose() override;

    void ActivatePage(int k) { SelectSheet(k - 1); }
    int CurrentPage() const { return currentsheet + 1; }
    int PageCount() const { return int(pages_.size()); }
    TProgParamPage& Page(int k) { return *pages_[std::size_t(k - 1)]; }
    bool AnyApplied() const { return anyApplied_; }

  private:
    std::uint8_t AcceptSheet(int k);

    TProgramData& data_;
    bool anyApplied_ = false;
    std::vector<std::unique_ptr<TProgParamPage>> pages_;
};

// The number of pages: 6 with OpenGL, else 5.
int ProgramNotebookPages();

// The notebook on the program data. result: true when the settings were
// taken over, by OK or by a page's "Übernehmen".
void ShowProgramSettings(TWindowRef owner, TProgramData& data, bool& result);

}  // namespace valdoran
