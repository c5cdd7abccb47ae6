/*
 * Runs the smaller settings dialogs by script and checks what they accept, refuse and store. As
 * the script works on the dialog opened by the following call, it is queued first, and it has to
 * close the dialog itself after a refusal. Refused input must leave the record as it was, while
 * accepted input is checked by value and, in places, by the bytes around it. The watched project
 * tests add a temporary directory with real files, since those dialogs look at the disk.
 */
#include "dialogs/settings/small_settings_dialogs.h"

#include <gtest/gtest.h>

#include "foundation/files/path_map.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "dialogs/settings/watched_projects_dialog.h"
#include "foundation/text/cp1252.h"
#include "project/settings/project_param_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Compares the whole object representation, so a change in a field that no test names is found
// too. It suits plain records only, as members that own memory would compare by pointer.
template <class Rec>
bool SameBytes(const Rec& a, const Rec& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SmallSettingsDialogs : public testing_support::DialogTest {
  protected:
    SmallSettingsDialogs() {
        InitProjektParam(model->param);
        InitProgParam(prog);
    }
    std::string LastInputError() {
        const auto boxes = BoxTexts("Eingabefehler");
        return boxes.empty() ? std::string() : boxes.back();
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    TProgParamRec prog{};
};

// The grid step is accepted at 0.01 and 100 and refused just outside. The snap value goes to the
// field real7. The record is restored after each case, so no case builds on the one before.
TEST_F(SmallSettingsDialogs, TheEditorGridAndSnapTakeTheirLimits) {
    struct TCase {
        int id;
        const char* text;
        bool accepted;
    };
    const TCase cases[] = {{veRaster, "0.01", true},  {veRaster, "0.009", false},
                           {veRaster, "100", true},   {veRaster, "100.1", false},
                           {veSnap, "0", true},       {veSnap, "10.001", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        Reset();
        const TProgParamRec before = prog;
        int result = -1;
        dialogs.Then([&](TDialogDriver& d) {
            d.SetText(c.id, c.text);
            result = d.Press(kIdOk);
            // A refused OK returns 0 and leaves the dialog open. Cancel then ends it, which also
            // makes the show function return false as expected.
            if (result == 0) d.Press(kIdCancel);
        });
        EXPECT_EQ(ShowVisuEditorSettingsDlg(nullptr, prog), c.accepted);
        if (c.accepted) {
            const TReal6& v = c.id == veRaster ? prog.visuGridStep : prog.real7;
            EXPECT_NEAR(double(v.ToExtended()), std::stod(c.text), 1e-9);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(SameBytes(before, prog));
            EXPECT_FALSE(LastInputError().empty());
        }
        prog = before;
    }
}

TEST_F(SmallSettingsDialogs, UserModeOptionsWriteTheirSixteenBytes) {
    const TProjektParamRec before = model->param;
    dialogs.Then([](TDialogDriver& d) {
        for (int k = 0; k < kUserModeOptions; ++k) d.SetChecked(kInputIdBase + k, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowUserModeOptionsDlg(nullptr, model->param));
    const auto* a = reinterpret_cast<const std::uint8_t*>(&before);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&model->param);
    int changed = 0;
    for (std::size_t i = 0; i < sizeof before; ++i) {
        if (a[i] == b[i]) continue;
        ++changed;
        bool owned = false;
        // An option's byte is found by comparing offsets, so the options need not lie next to each
        // other.
        for (int k = 0; k < kUserModeOptions; ++k) owned |= UserModeOptionOffset(k) == i;
        EXPECT_TRUE(owned) << "offset " << i;
    }
    // Together with the loop this shows that each option has a byte of its own: two options
    // sharing one would bring the count below kUserModeOptions. It relies on defaults that differ
    // from the ticked value, as an option already set would not count as changed.
    EXPECT_EQ(changed, kUserModeOptions);
}

TEST_F(SmallSettingsDialogs, AnAddinOfAnotherSlotIsRefusedEvenBeyondTheInstalledCount) {
    // The installed list is indexed from 1, but the project's slots are an array from 0, so slot 2
    // is addIns[1]. The dialog's list counts from 0 again: index 1 is PLOT.DLL.
    model->addIns.SetCount(2);
    model->addIns[1].pfad = "MESS.DLL";
    model->addIns[2].pfad = "PLOT.DLL";
    model->param.addIns[1] = "ALT.DLL";   // slot 2
    model->param.addIns[3] = "PLOT.DLL";  // slot 4: beyond the two installed
    dialogs.Then([](TDialogDriver& d) {
        d.Select(kAddinListId, 1);
        d.Press(kIdOk);
    });
    // Starts as true so that the false expected below must have been written by the call.
    bool ok = true;
    ChooseProjectAddin(nullptr, 2, *model, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(model->param.addIns[1].str(), "ALT.DLL");
    bool told = false;
    for (const TShownBox& b : HeadlessBoxes().shown)
        told |= b.text == "Addin ist bereits im Projekt vorhanden!";
    EXPECT_TRUE(told);

    // The slot's own add-in again, and a free one, are taken.
    model->param.addIns[1] = "PLOT.DLL";
    model->param.addIns[3] = "";
    dialogs.Then([](TDialogDriver& d) {
        d.Select(kAddinListId, 1);
        d.Press(kIdOk);
    });
    ChooseProjectAddin(nullptr, 2, *model, ok);
    EXPECT_TRUE(ok);
    dialogs.Then([](TDialogDriver& d) {
        d.Select(kAddinListId, 0);
        d.Press(kIdOk);
    });
    ChooseProjectAddin(nullptr, 2, *model, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(model->param.addIns[1].str(), "MESS.DLL");

    // Closing without a choice changes nothing.
    dialogs.Then([](TDialogDriver& d) {
        d.Select(kAddinListId, -1);
        d.Press(kIdOk);
    });
    ChooseProjectAddin(nullptr, 2, *model, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(model->param.addIns[1].str(), "MESS.DLL");
}

TEST_F(SmallSettingsDialogs, UserProgramDataAreTakenOnlyWhenEveryItemPasses) {
    const TProjektParamRec before = model->param;
    int refused = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(upProgrammname, "Anlage");
        d.SetText(upSchriftfaktor, "2");
        d.SetText(upSchrift2, "201");
        refused = d.Press(kIdOk);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowUserTextsDlg(nullptr, model->param));
    EXPECT_EQ(refused, 0);
    EXPECT_NE(LastInputError().find("<=200"), std::string::npos) << LastInputError();
    EXPECT_TRUE(SameBytes(before, model->param));  // the name read before it is not kept

    // With 200 characters the name is far longer than the 80 the field holds. The dialog accepts
    // it and cuts it, unlike the numbers, which are refused when out of range.
    const std::string longName(200, 'w');
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(upProgrammname, "Anlage");
        d.SetText(upSchriftfaktor, "100");
        d.SetText(upSchrift1, "1");
        d.SetText(upSchrift2, "200");
        d.SetText(upSchrift3, "20");
        d.SetText(upExtrusion, "100");
        d.SetText(upWavdatei, longName);
        d.Select(upHintergrund, 3);
        d.SetChecked(upTitel3D, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowUserTextsDlg(nullptr, model->param));
    EXPECT_EQ(model->param.programmname.str(), "Anlage");
    EXPECT_EQ(model->param.titelSchriftgroesse2, 200);
    EXPECT_EQ(model->param.titelExtrusionstiefe, 100);
    EXPECT_EQ(model->param.titelHintergrundfarbe, 3);
    EXPECT_EQ(model->param.titel3D, 1);
    EXPECT_NEAR(double(model->param.titel3DSchriftfaktor.ToExtended()), 100.0, 1e-9);
    // The sound file keeps to its field; the settings behind it stay.
    EXPECT_EQ(model->param.wavDatei.str().size(), 80u);
    EXPECT_EQ(model->param.startwerteNachAusfuehrung, before.startwerteNachAusfuehrung);
    EXPECT_EQ(model->param.asynchroneVisu, before.asynchroneVisu);
}

// Hours become seconds: 0.5 is stored as 1800 and 1000 as 3600000. The start 08:00:00 becomes 8 *
// 3600 = 28800. An interval of 0.005 hours, which is 18 seconds, is refused, and so is the hour
// 25.
TEST_F(SmallSettingsDialogs, TheReadOutIntervalAndStartAreStoredInSeconds) {
    struct TCase {
        const char* date;
        const char* time;
        const char* hours;
        bool accepted;
        std::int32_t interval;
        TLinZeit start;
    };
    const TCase cases[] = {{"", "08:00:00", "0.5", true, 1800, 8 * 3600},
                           {"", "08:00:00", "0.005", false, 0, 0},
                           {"", "25:00:00", "1", false, 0, 0},
                           {"", "00:00:10", "1000", true, 3600000, 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + c.hours);
        Reset();
        // The cases share one record, so the settings are cleared first. Otherwise the second
        // case, which is refused, would still find the 1800 of the first instead of 0.
        SetAutoAuslesen(model->param, TAutoAuslesenSettings{});
        dialogs.Then([&](TDialogDriver& d) {
            d.SetText(aaDatum, c.date);
            d.SetText(aaZeit, c.time);
            d.SetText(aaAbstand, c.hours);
            d.SetChecked(aaAktiv, true);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        bool ok = false;
        ShowAutoAuslesenDlg(nullptr, model->param, ok);
        EXPECT_EQ(ok, c.accepted);
        const TAutoAuslesenSettings s = GetAutoAuslesen(model->param);
        EXPECT_EQ(s.abstandS, c.interval);
        EXPECT_EQ(s.ersteAuslesung, c.start);
        EXPECT_EQ(s.aktiv, c.accepted ? 1 : 0);
        if (!c.accepted) EXPECT_FALSE(LastInputError().empty());
    }
}

// --- watched projects -------------------------------------------------------

class WatchedProjects : public SmallSettingsDialogs {
  protected:
    WatchedProjects() {
        // The process id keeps test runs that go on at the same time from sharing, or deleting,
        // each other's directory.
        dir = std::filesystem::temp_directory_path() / ("watched_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~WatchedProjects() override { std::filesystem::remove_all(dir); }
    // Returns the path without its extension, which is the form the record takes, while the file
    // on disk carries ".PRJ". With exists false nothing is created, which gives a path that is
    // reported as missing.
    std::string Project(const char* name, bool exists) {
        const std::string base = (dir / name).string();
        if (exists) std::ofstream(base + ".PRJ") << "x";
        return base;
    }
    std::filesystem::path dir;
    TWatchedProjectsRec rec{};
};

TEST_F(WatchedProjects, MissingPathsAreListedAndTheFirstExistingWatchedOneIsFound) {
    rec.paths[0] = Project("eins", true);
    rec.paths[2] = Project("drei", false);
    rec.paths[4] = Project("fuenf", true);
    rec.paths[6] = Project("sieben", false);
    // Entries are array positions from 0, whereas messages and results use slots from 1: position
    // 2 is slot 3. Slot 1 exists but is not watched, slots 3 and 7 are watched but missing, and
    // only slot 5 is both watched and present.
    rec.watch = {0, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    int count = 0;
    const std::string text = CheckWatchedPaths(rec, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(text, "3 .Pfad existiert nicht:" + rec.paths[2].str() + "\r" +
                        "7 .Pfad existiert nicht:" + rec.paths[6].str() + "\r");
    int slot = -1;
    FindFirstWatchedProject(rec, slot);
    EXPECT_EQ(slot, 5);  // slot 3 is watched but missing; slot 1 is not watched
    rec.watch[4] = 0;
    FindFirstWatchedProject(rec, slot);
    // With slot 5 no longer watched no candidate is left. As slots count from 1, 0 can stand for
    // none found.
    EXPECT_EQ(slot, 0);
}

TEST_F(WatchedProjects, ADialogWithAMissingPathStaysOpenAndKeepsTheRecord) {
    rec.paths[0] = Project("eins", true);
    const TWatchedProjectsRec before = rec;
    int refused = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(WatchedPathId(2), Project("fehlt", false));
        // This tick is valid by itself, yet the refused OK must not store it. It stays in the open
        // dialog and reaches the record with the second OK.
        d.SetChecked(WatchedFlagId(1), true);
        refused = d.Press(kIdOk);
        EXPECT_TRUE(SameBytes(before, rec));
        d.SetText(WatchedPathId(2), Project("zwei", true));
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowWatchedProjectsDlg(nullptr, rec, dir.string()));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rec.paths[1].str(), WindowsPathOf((dir / "zwei").string()));  // the stored form
    EXPECT_EQ(rec.watch[0], 1);
}

TEST_F(WatchedProjects, TheCompilerDialogStoresPathAndCommandLine) {
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(cpPfad, "C:\\TP\\BIN\\TPC.EXE");
        d.SetText(cpCommandline, "/B /Q");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowCompilerDlg(nullptr, prog));
    EXPECT_EQ(CompilerPath(prog), "C:\\TP\\BIN\\TPC.EXE");
    EXPECT_EQ(CompilerCommandLine(prog), "/B /Q");
    // A command line written past the end of its field would reach this byte first.
    EXPECT_EQ(prog.speechEngine, 0);  // the byte behind the command line
}

// A compiler command line whose length byte says more than its 80
// characters: the text is the field's characters, not the settings behind it.
TEST_F(WatchedProjects, TheCompilerCommandOfADamagedRecordIsTheFieldOnly) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&prog);
    // The letters vary with the offset and run on well past the 80 characters of the field, so a
    // text that is too long or starts at the wrong place cannot match by chance.
    for (std::size_t k = kCompilerCommand + 1; k < kCompilerCommand + 256; ++k) bytes[k] = std::uint8_t('a' + k % 26);
    // The first byte of the field is its length and the characters follow it. 200 exceeds the
    // capacity, so the reader has to limit it to 80.
    bytes[kCompilerCommand] = 200;
    EXPECT_EQ(CompilerCommandLine(prog), std::string(reinterpret_cast<const char*>(bytes + kCompilerCommand + 1), 80));
}

}  // namespace
}  // namespace valdoran
