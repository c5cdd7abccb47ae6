/*
 * Shows the project settings as a notebook of four sheets and writes accepted values into the
 * caller's record. The constructor builds one page dialog inside each sheet. AcceptSheet commits a
 * single sheet, while canclose commits all of them or none; both read into a copy first.
 * ShowProjectSettings runs the notebook and then applies the display format.
 */
#include "dialogs/settings/project_notebook.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_show.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/settings/project_display_format.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 60;
// The order must match the switch in the notebook's constructor, which picks the page class by the
// same number.
const char* const kPageNames[kProjektNotebookPages] = {"Daten", "Ausführung", "Taktzeiten", "3D"};

}  // namespace

TProjektNotebookSheets::TProjektNotebookSheets() {
    // Gives every slot a placeholder; slot 0 and the page slots 1 to 4 are then overwritten.
    for (auto& name : sheetNames) name = "??";
    sheetNames[0] = "Projektdaten";
    for (int k = 1; k <= kProjektNotebookPages; ++k)
        sheetNames[std::size_t(k)] = Cp1252(kPageNames[k - 1]);
}

TProjektNotebookDlg::TProjektNotebookDlg(TWindowRef owner, TProjektParamRec& rec)
    : ttabsheetdlg(
          owner, sheetNames, sheetFlags, [this](int k) { return AcceptSheet(k); },
          [] { return 0; }, kProjektNotebookPages, kProjektNotebookPages, kHeight, kWidth,
          DialogSettings.helpButtons),
      rec_(rec) {
    for (int k = 1; k <= sheetcount; ++k) {
        // Makes the next dialog build itself inside this sheet. It is reset right after the page
        // is built, or a later dialog would be hosted there too.
        DialogState.hostForNext = Sheet(k - 1);
        switch (k) {
            case 1: pages_.push_back(std::make_unique<Tprojektdatendlg1>(owner, rec)); break;
            case 2: pages_.push_back(std::make_unique<Tprojektausfuehrdlg>(owner, rec)); break;
            case 3: pages_.push_back(std::make_unique<Tprojekttaktdlg1>(owner, rec)); break;
            default: pages_.push_back(std::make_unique<Tprojekt3dDlg2>(owner, rec)); break;
        }
        DialogState.hostForNext = nullptr;
        sheetids[std::size_t(k - 1)] = pages_.back()->dialogid;
    }
    ActivatePage(1);
}

TProjektNotebookDlg::~TProjektNotebookDlg() {
    // Destroys the pages while the sheets that host them still exist; the base class goes later.
    pages_.clear();
}

std::uint8_t TProjektNotebookDlg::AcceptSheet(int k) {
    if (k < 1 || k > PageCount()) return 0;
    auto copy = std::make_unique<TProjektParamRec>(rec_);
    if (!Page(k).ReadInto(*copy)) return 0;
    rec_ = *copy;
    // Stays set if the notebook is cancelled afterwards, so the caller still learns of the change.
    anyApplied_ = true;
    ShowMeldung("Daten aus Blatt " + std::to_string(k) + " wurden übernommen"_cp);
    return 1;
}

bool TProjektNotebookDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<TProjektParamRec>(rec_);
    // One copy passes through all pages in turn. If sheet 3 fails, what sheets 1 and 2 read is
    // dropped with it.
    for (int k = 1; k <= PageCount(); ++k) {
        if (Page(k).ReadInto(*copy)) continue;
        ActivatePage(k);
        ShowMeldung("Blatt " + std::to_string(k) + " (" + sheetNames[std::size_t(k)].str() +
                    ") ist fehlerhaft: es wurden keine Daten übernommen"_cp);
        return false;
    }
    rec_ = *copy;
    for (int k = 1; k <= PageCount(); ++k) sheetFlags[std::size_t(k - 1)] = 1;
    return true;
}

bool ShowProjectSettings(TWindowRef owner, int& page, TProjektParamRec& rec) {
    bool changed = false;
    {
        TProjektNotebookDlg notebook(owner, rec);
        // The caller counts pages from 0, the notebook from 1: 2 opens sheet 3, and -1 or 9 are
        // clamped to the first or last sheet.
        notebook.ActivatePage(std::clamp(page + 1, 1, notebook.PageCount()));
        const bool ok = notebook.ShowModal() == kIdOk;
        changed = ok || notebook.AnyApplied();
        page = notebook.CurrentPage() - 1;
    }
    ApplyProjektDisplayFormat(rec);
    InvalidateWindow(owner);
    return changed;
}

}  // namespace valdoran
