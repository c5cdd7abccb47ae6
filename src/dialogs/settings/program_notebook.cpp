/*
 * Puts the program settings pages onto the sheets of one notebook and decides when their input
 * reaches the program data. The constructor creates one page per sheet. After that there are two
 * ways in: AcceptSheet for a single page and canclose for all of them. Both read into a copy of
 * the settings first and call TakeOver only after the copy has replaced them.
 */
#include "dialogs/settings/program_notebook.h"

#include <string>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/project_settings_pages.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kWidth = 85;
constexpr int kHeight = 50;
// The order must match the switch in the constructor. "OPEN-GL" has to stay last, because a count
// of 5 simply leaves it out.
const char* const kPageNames[] = {"Einstellungen", "Zeit",        "Editor",
                                  "Sprachausgabe", "Darstellung", "OPEN-GL"};

}  // namespace

int ProgramNotebookPages() {
    return SettingsEnvironment().openGlAvailable ? 6 : 5;
}

TProgramNotebookSheets::TProgramNotebookSheets(int count) {
    for (auto& name : sheetNames) name = "??";
    sheetNames[0] = "System-Einstellungen";
    for (int k = 1; k <= count; ++k) sheetNames[std::size_t(k)] = Cp1252(kPageNames[k - 1]);
}

TProgramNotebookDlg::TProgramNotebookDlg(TWindowRef owner, TProgramData& data)
    : TProgramNotebookSheets(ProgramNotebookPages()),
      ttabsheetdlg(
          owner, sheetNames, sheetFlags, [this](int k) { return AcceptSheet(k); },
          [] { return 0; }, ProgramNotebookPages(), ProgramNotebookPages(), kHeight, kWidth,
          DialogSettings.helpButtons),
      data_(data) {
    for (int k = 1; k <= sheetcount; ++k) {
        // Makes the sheet the host of the page created next. It is reset after each page so that a
        // later dialog does not land on a sheet.
        DialogState.hostForNext = Sheet(k - 1);
        switch (k) {
            case 1: pages_.push_back(std::make_unique<Tprgeinstelldlg>(owner, data)); break;
            case 2: pages_.push_back(std::make_unique<TzeitdatDlg>(owner, data)); break;
            case 3: pages_.push_back(std::make_unique<Teditordlg>(owner, data)); break;
            case 4: pages_.push_back(std::make_unique<Tsprachausgabdlg>(owner, data)); break;
            case 5: pages_.push_back(std::make_unique<Tdarstelldlg>(owner, data)); break;
            default: pages_.push_back(std::make_unique<Topengldlg>(owner, data)); break;
        }
        DialogState.hostForNext = nullptr;
        sheetids[std::size_t(k - 1)] = pages_.back()->dialogid;
    }
    ActivatePage(1);
}

TProgramNotebookDlg::~TProgramNotebookDlg() {
    // Destroys the pages while the sheets that host them still exist.
    pages_.clear();
}

std::uint8_t TProgramNotebookDlg::AcceptSheet(int k) {
    if (k < 1 || k > PageCount()) return 0;
    // A page that fails halfway has changed only this copy.
    auto copy = std::make_unique<TProgParamRec>(data_.param);
    if (!Page(k).ReadInto(*copy)) return 0;
    data_.param = *copy;
    Page(k).TakeOver();
    anyApplied_ = true;
    ShowMeldung("Daten aus Blatt " + std::to_string(k) + " wurden übernommen"_cp);
    return 1;
}

bool TProgramNotebookDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    auto copy = std::make_unique<TProgParamRec>(data_.param);
    for (int k = 1; k <= PageCount(); ++k) {
        if (Page(k).ReadInto(*copy)) continue;
        ActivatePage(k);
        ShowMeldung("Blatt " + std::to_string(k) + " (" + sheetNames[std::size_t(k)].str() +
                    ") ist fehlerhaft: es wurden keine Daten übernommen"_cp);
        return false;
    }
    // Reached only when all pages passed; TakeOver waits for a second loop so that a late failure
    // leaves no earlier page taken over.
    data_.param = *copy;
    for (int k = 1; k <= PageCount(); ++k) {
        Page(k).TakeOver();
        sheetFlags[std::size_t(k - 1)] = 1;
    }
    return true;
}

void ShowProgramSettings(TWindowRef owner, TProgramData& data, bool& result) {
    {
        TProgramNotebookDlg notebook(owner, data);
        const bool ok = notebook.ShowModal() == kIdOk;
        // Cancelling after an "Übernehmen" still gives true, because that page's data stays in
        // place.
        result = ok || notebook.AnyApplied();
    }
    InvalidateWindow(owner);
}

}  // namespace valdoran
