// The export settings dialog: what OK takes and what it refuses. A refused
// OK keeps the settings as they were and creates no folder; the suffix and
// the forbidden folder are checked before a folder is made.
#include "dialogs/export/export_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "platform/file_dialogs.h"
#include "ui/framework/support/dialog_test_fixture.h"
#include "ui/framework/support/scripted_file_dialogs.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_support::TDialogDriver;

class ExportDialogTest : public testing_support::DialogTest {
  protected:
    bool OkWith(std::function<void(TDialogDriver&)> entries) {
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            okResult = d.Press(kIdOk);
            if (okResult == 0) d.Press(kIdCancel);
        });
        return ShowExportDlg(nullptr, rec);
    }
    std::string Win(const std::string& relative) const {
        return WindowsPathOf(dir.path()) + "\\" + relative;
    }
    TExportParamRec rec;
    testing_support::TempFolder dir;
    int okResult = -1;
};

TEST_F(ExportDialogTest, OkTakesTheBoxesListsAndPath) {
    rec.confirmCleared = 5;
    const bool ok = OkWith([this](TDialogDriver& d) {
        d.SetChecked(edMonitor, true);
        d.SetChecked(edSeriell, true);
        d.Select(edAusgabe, dkDos);
        d.Select(edEingabe, ikDos);
        d.SetText(edPfad, Win("PROG.exe"));  // the suffix in any case
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.monitorAusgabe, 1);
    EXPECT_EQ(rec.serielleKommunikation, 1);
    EXPECT_EQ(rec.tastaturEingabe, 0);
    EXPECT_EQ(rec.confirmCleared, 0);
    EXPECT_EQ(rec.displayKind, dkDos);
    EXPECT_EQ(rec.displayUnit.str(), "dosoutpt");
    EXPECT_EQ(rec.inputUnit.str(), "dosinput");
    EXPECT_EQ(rec.exportPfad.str(), Win("PROG.exe"));
}

TEST_F(ExportDialogTest, RefusalsKeepTheSettingsAndCreateNoFolder) {
    struct Case {
        std::string path;
        std::string forbidden;
        const char* message;
    } cases[] = {
        {Win("NEU\\PROG.COM"), "", "Nur \".EXE\" als Suffix erlaubt"},
        {Win("NEU\\PROG.EXE"), WindowsPathOf(dir.path()) + "\\NEU", ": Verzeichnis nicht zulässig!"},
    };
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {true};  // a folder question would be answered yes
        rec = TExportParamRec{};
        rec.projektPfad = c.forbidden;
        EXPECT_FALSE(OkWith([&c](TDialogDriver& d) { d.SetText(edPfad, c.path); })) << c.path;
        EXPECT_EQ(rec.exportPfad.str(), "");
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "NEU")) << c.path;
        bool told = false;
        for (const TShownBox& b : HeadlessBoxes().shown)
            told = told || b.text.find(Cp1252(c.message)) != std::string::npos;
        EXPECT_TRUE(told) << c.message;
    }
}

TEST_F(ExportDialogTest, AMissingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(OkWith([this](TDialogDriver& d) { d.SetText(edPfad, Win("NEU\\PROG.EXE")); }));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "NEU"));
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(OkWith([this](TDialogDriver& d) { d.SetText(edPfad, Win("NEU\\PROG.EXE")); }));
    EXPECT_TRUE(fs::is_directory(fs::path(dir.path()) / "NEU"));
}

// The path field shows and takes this machine's paths: a stored path shows
// as its Linux path, a typed Linux path is kept in the stored form, and the
// question about a missing folder names the folder as typed.
TEST_F(ExportDialogTest, ThePathFieldShowsAndTakesThisMachinesPaths) {
    rec.exportPfad = Win("ALT.EXE");
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true};
    std::string shown;
    const std::string typed = dir.path() + "/NEU/UNTER/PROG.EXE";
    EXPECT_TRUE(OkWith([&](TDialogDriver& d) {
        shown = d.Text(edPfad);
        d.SetText(edPfad, typed);
    }));
    EXPECT_EQ(shown, dir.path() + "/ALT.exe");
    EXPECT_EQ(rec.exportPfad.str(), Win("NEU\\UNTER\\PROG.EXE"));
    EXPECT_TRUE(fs::is_directory(fs::path(dir.path()) / "NEU/UNTER"));  // every missing level
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_NE(HeadlessBoxes().shown.front().text.find(dir.path() + "/NEU/UNTER Verzeichnis existiert nicht"),
              std::string::npos)
        << HeadlessBoxes().shown.front().text;
}

// A driver of the user's own whose file dialog is cancelled keeps the
// dialog open and the settings as they were.
TEST_F(ExportDialogTest, ACancelledUserDriverKeepsTheDialogOpen) {
    testing_support::ScriptedFileDialogs files;  // no answer: cancelled
    InstallFileDialogs(&files);
    EXPECT_FALSE(OkWith([this](TDialogDriver& d) {
        d.Select(edAusgabe, dkUser);
        d.SetText(edPfad, Win("PROG.EXE"));
    }));
    InstallFileDialogs(nullptr);
    EXPECT_EQ(okResult, 0);
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(rec.displayKind, dkKein);
    EXPECT_EQ(rec.exportPfad.str(), "");
}

}  // namespace
}  // namespace valdoran
