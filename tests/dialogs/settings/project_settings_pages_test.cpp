/*
 * Drives the project settings dialogs by script and checks which bytes of the project record they
 * change. A test queues its script with dialogs.Then before it calls the show function, because
 * the script runs against the dialog that the call opens. The record is copied beforehand and
 * compared by byte offset afterwards, against tables of the offsets a page may write. The single
 * pages are tested first; the notebook tests at the end reuse the same fixture and tables to check
 * which pages OK, apply and cancel take over.
 */
#include "dialogs/settings/project_settings_pages.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/cycle_time_dialogs.h"
#include "dialogs/settings/project_notebook.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "project/settings/project_param_defaults.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "dialogs/support/record_offsets.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

using testing_support::ChangedOffsets;
using testing_support::Fields;
using testing_support::TOffsets;
using testing_support::Within;

// Each pair is an offset and a length in TProjektParamRec: {41, 251} covers bytes 41 to 291. A
// changed byte outside the page's table fails the test, so a field newly written by a page needs
// its entry here.
const TOffsets kDatenFields = Fields({{0, 41},   {41, 251}, {312, 1}, {313, 1}, {315, 1},
                                      {779, 4},  {785, 1},  {847, 1}, {1110, 2}, {1194, 1},
                                      {1274, 1}, {1275, 1}, {1976, 2}, {1996, 1}, {2047, 1},
                                      {2071, 1}, {2072, 6}});
const TOffsets kAusfuehrFields = Fields({{449, 1}, {788, 1}, {826, 1}, {827, 1}, {2006, 1},
                                         {2009, 1}, {2063, 1}, {2271, 1}, {2273, 1}});
// Both cycle time dialogs are checked against this table. Bytes 779 to 782 are in kDatenFields as
// well, so the tables overlap and cannot be used to tell which page wrote a byte.
const TOffsets kTaktFields = Fields({{451, 4}, {775, 4}, {779, 4}, {1449, 6}, {2474, 1}});
const TOffsets k3DFields = Fields({{784, 1}, {2070, 1}, {2272, 1}, {2275, 1}, {2276, 1},
                                   {2277, 1}, {2284, 1}, {2366, 1}, {2453, 1}, {2472, 1},
                                   {2473, 1}});

// Holds one record per test, filled with defaults and then adjusted. The patterned bytes lie
// beside fields the pages own: 292 follows the text field at 41, and 2274 sits between 2273 and
// 2275. Being nonzero, they also show up a stray write of zero, which would pass unnoticed over a
// zero byte.
class ProjectSettingsPages : public testing_support::DialogTest {
  protected:
    ProjectSettingsPages() {
        InitProjektParam(*rec);
        // The two counts are the upper limits of the start data set inputs, so the limit table
        // below accepts 3 and refuses 4 for one, and accepts 2 and refuses 3 for the other.
        rec->visuDatensaetze = 3;
        rec->bedienfeldDatensaetze = 2;
        rec->minimalExponent = -20;
        // Bytes the pages must leave alone carry a pattern.
        for (std::size_t i : {std::size_t(292), std::size_t(786), std::size_t(2274),
                              std::size_t(2471), std::size_t(2475)})
            reinterpret_cast<std::uint8_t*>(rec.get())[i] = 0x5A;
    }
    // The number format is global and closing the notebook changes it, so it is put back here to
    // keep the tests independent of their order.
    ~ProjectSettingsPages() override { DefaultNumberFormat = savedFormat; }
    // This initialiser runs before the constructor body, so it captures the format as it was
    // before the test touched anything.
    const TNumberFormat savedFormat = DefaultNumberFormat;
    // Returns the newest input error, or an empty string when none was shown. A search for a range
    // text in that empty string then fails the test instead of reading back() of an empty list.
    std::string LastInputError() {
        const auto boxes = BoxTexts("Eingabefehler");
        return boxes.empty() ? std::string() : boxes.back();
    }
    std::unique_ptr<TProjektParamRec> rec = std::make_unique<TProjektParamRec>();
};

using TShow = std::function<bool(TProjektParamRec&)>;

// One limit of one input: the script types the refused value first and the accepted one second, in
// the same open dialog. An input with two limits therefore needs two rows.
struct TLimitCase {
    const char* page;
    TShow show;
    const TOffsets* owned;
    int id;
    const char* atLimit;
    const char* beyond;
    const char* rangeText;  // a part of the refusal
};

bool ShowDaten(TProjektParamRec& r) {
    return ShowDialogAndRepaint<Tprojektdatendlg1>(nullptr, r);
}
bool Show3D(TProjektParamRec& r) {
    return ShowDialogAndRepaint<Tprojekt3dDlg2>(nullptr, r);
}
bool ShowTakt(TProjektParamRec& r) {
    return ShowProjectCycleDlg(nullptr, r);
}
// Wraps the dialog to fit TShow, which has no place for the flag. The check on the flag is an
// EXPECT, so it reports a failure and the dialog's result is still returned.
bool ShowUserTakt(TProjektParamRec& r) {
    std::uint8_t flag = 1;
    const bool ok = ShowUserCycleDlg(nullptr, r, flag);
    EXPECT_EQ(flag, 1);  // the flag keeps its value
    return ok;
}

// Each row pairs a limit with a value just outside it, so a limit moved by one step or a wrong
// comparison fails. For the minimal exponent the range is negative: -3 is the upper limit and -2
// is too large, while -31 is too small.
const TLimitCase kLimitCases[] = {
    {"Daten", ShowDaten, &kDatenFields, pjBildfaktor, "10", "9", ">=10 und <=200"},
    {"Daten", ShowDaten, &kDatenFields, pjBildfaktor, "200", "201", ">=10 und <=200"},
    {"Daten", ShowDaten, &kDatenFields, pjMaxSchritte, "255", "256", "<=255"},
    {"Daten", ShowDaten, &kDatenFields, pjMaxWhile, "0", "-1", ">=0"},
    {"Daten", ShowDaten, &kDatenFields, pjStartVisu, "3", "4", ">=0 und <=3"},
    {"Daten", ShowDaten, &kDatenFields, pjStartBedienfeld, "2", "3", ">=0 und <=2"},
    {"Daten", ShowDaten, &kDatenFields, pjGueltigeStellen, "4", "3", ">=4 und <=10"},
    {"Daten", ShowDaten, &kDatenFields, pjGueltigeStellen, "10", "11", ">=4 und <=10"},
    {"Daten", ShowDaten, &kDatenFields, pjNachkommastellen, "10", "11", "<=10"},
    {"Daten", ShowDaten, &kDatenFields, pjMinimalExponent, "-3", "-2", ">=-30 und <=-3"},
    {"Daten", ShowDaten, &kDatenFields, pjMinimalExponent, "-30", "-31", ">=-30 und <=-3"},
    {"Taktzeiten", ShowTakt, &kTaktFields, ptBasistakt, "0.001", "0.0009", "<=65535"},
    {"Taktzeiten", ShowTakt, &kTaktFields, ptBasistakt, "65535", "65536", "<=65535"},
    {"Taktzeiten", ShowTakt, &kTaktFields, ptMonitortakt, "100", "99", ">=100 und <=65535"},
    {"Taktzeiten", ShowTakt, &kTaktFields, ptVisutakt, "20", "19", ">=20 und <=65535"},
    {"Taktzeiten", ShowTakt, &kTaktFields, ptVisutakt, "65535", "65536", ">=20 und <=65535"},
    {"Projekttaktzeiten", ShowUserTakt, &kTaktFields, ptBasistakt, "0.001", "0.0009", "<=65535"},
    {"Projekttaktzeiten", ShowUserTakt, &kTaktFields, ptMonitortakt, "65535", "65536", "<=65535"},
    {"3D", Show3D, &k3DFields, p3Schattierung, "100", "101", ">=0 und <=100"},
    {"3D", Show3D, &k3DFields, p3Schattierung, "0", "-1", ">=0 und <=100"},
};

TEST_F(ProjectSettingsPages, AValueAtEachLimitPassesAndOneBeyondIsRefusedWithItsRange) {
    for (const TLimitCase& c : kLimitCases) {
        SCOPED_TRACE(std::string(c.page) + " item " + std::to_string(c.id) + " " + c.atLimit);
        Reset();
        const TProjektParamRec before = *rec;
        // Neither 0 nor a button result is assumed at the start: if the script does not run, -1
        // stays and the checks below fail.
        int refused = -1;
        int accepted = -1;
        TProjektParamRec afterRefusal{};
        dialogs.Then([&](TDialogDriver& d) {
            d.SetText(c.id, c.beyond);
            refused = d.Press(kIdOk);
            // The copy has to be taken while the dialog is still open, since the second OK writes
            // the accepted value into the same record.
            afterRefusal = *rec;
            d.SetText(c.id, c.atLimit);
            accepted = d.Press(kIdOk);
        });
        EXPECT_TRUE(c.show(*rec));
        EXPECT_EQ(refused, 0);  // the dialog stays open
        EXPECT_NE(LastInputError().find(c.rangeText), std::string::npos) << LastInputError();
        EXPECT_TRUE(ChangedOffsets(before, afterRefusal).empty());
        EXPECT_EQ(accepted, kIdOk);
        // Only the place of the changes is checked here, not the value. An unchanged record would
        // pass too, for instance when the limit equals the default.
        EXPECT_TRUE(Within(ChangedOffsets(before, *rec), *c.owned));
        *rec = before;
    }
}

TEST_F(ProjectSettingsPages, CancelChangesNothingOnAnyPage) {
    const std::vector<std::pair<TShow, int>> pages = {
        {ShowDaten, pjMaxSchritte}, {ShowTakt, ptMonitortakt}, {Show3D, p3Schattierung},
        {[](TProjektParamRec& r) { return ShowDialogAndRepaint<Tprojektausfuehrdlg>(nullptr, r); },
         paRechenfehler}};
    // The last row calls a dialog whose item is a check box, the others have text inputs. The
    // script applies both a text and a tick to the item, so that one loop serves both kinds.
    for (const auto& [show, id] : pages) {
        const TProjektParamRec before = *rec;
        // The id is captured by an initialiser because a structured binding cannot be captured by
        // name before C++20.
        dialogs.Then([id = id](TDialogDriver& d) {
            d.SetText(id, "100");
            d.SetChecked(id, true);
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(show(*rec));
        EXPECT_TRUE(ChangedOffsets(before, *rec).empty());
    }
}

// The input is in milliseconds and the record keeps it twice: 0.001 ms is stored as 1 in the
// microsecond field and as 0.001 in the real field. The real is compared with a tolerance because
// 0.001 has no exact binary form.
TEST_F(ProjectSettingsPages, TheBaseCycleSetsTheMicrosecondField) {
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(ptBasistakt), "100");  // whole milliseconds without decimals
        d.SetText(ptBasistakt, "0.001");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowTakt(*rec));
    EXPECT_EQ(rec->basistaktUs, 1);
    EXPECT_NEAR(double(rec->basistaktMs.ToExtended()), 0.001, 1e-9);
}

// List positions and stored values differ. In the display list, value 5 shows as index 4, index 0
// stores 0 and index 1 stores 2, so value 1 is passed over. The language list stores its index
// plus one: index 2 becomes 3. The factor is shown in percent, so 0.75 reads "75" and "150" is
// stored as 1.5.
TEST_F(ProjectSettingsPages, TheDataPageMapsItsListsAndFactor) {
    reinterpret_cast<std::uint8_t*>(rec.get())[785] = 5;  // visualisation
    rec->drehbuchsprache = 2;
    rec->bildfaktor = TReal6::From(0.75L);
    dialogs.Then([](TDialogDriver& d) {
        auto* anzeige = qobject_cast<QComboBox*>(d.Control(pjStartAnzeige));
        ASSERT_NE(anzeige, nullptr);
        EXPECT_EQ(anzeige->currentIndex(), 4);
        EXPECT_EQ(d.Text(pjBildfaktor), "75");
        d.Select(pjStartAnzeige, 0);       // "nichts"
        d.Select(pjDrehbuchsprache, 2);    // "??"
        d.SetText(pjBildfaktor, "150");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowDaten(*rec));
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(rec.get())[785], 0);
    EXPECT_EQ(rec->drehbuchsprache, 3);
    EXPECT_NEAR(double(rec->bildfaktor.ToExtended()), 1.5, 1e-9);

    dialogs.Then([](TDialogDriver& d) {
        d.Select(pjStartAnzeige, 1);  // "Werte"
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowDaten(*rec));
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(rec.get())[785], 2);
}

// The limit follows the record's count: with 0 data sets the accepted range shrinks to the single
// value 0, and "1" is refused.
TEST_F(ProjectSettingsPages, WithoutVisualisationDataSetsOnlyNoneIsAccepted) {
    rec->visuDatensaetze = 0;
    int refused = -1;
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(pjStartVisu, "1");
        refused = d.Press(kIdOk);
        d.SetText(pjStartVisu, "0");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowDaten(*rec));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rec->startVisuDatensatz, 0);
}

TEST_F(ProjectSettingsPages, RunOptionsStoreTheInputFieldModeAndClearTheMark) {
    // Set before the copy is taken, so that the clearing to 0 counts as a change and has to be
    // covered by the entry for 788 in the table.
    reinterpret_cast<std::uint8_t*>(rec.get())[788] = 7;
    const TProjektParamRec before = *rec;
    dialogs.Then([](TDialogDriver& d) {
        // With the first box unticked and the second ticked the stored mode is 2, held in the
        // field at offset 2006.
        d.SetChecked(paEingabefelderInit, false);
        d.SetChecked(paEingabefelderAktuell, true);
        d.SetChecked(paRechenfehler, true);
        d.SetChecked(paProtokolldatei, true);
        EXPECT_FALSE(d.Control(paVerbaleSteuerung)->isEnabled());
        EXPECT_FALSE(d.Control(paStartwerteSetzen)->isEnabled());
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowDialogAndRepaint<Tprojektausfuehrdlg>(nullptr, *rec));
    EXPECT_EQ(rec->sprachausgabe, 2);  // 2006
    EXPECT_EQ(rec->rechenfehlerIgnorieren, 1);
    EXPECT_EQ(rec->protokolldatei, 1);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(rec.get())[788], 0);
    EXPECT_TRUE(Within(ChangedOffsets(before, *rec), kAusfuehrFields));

    // The second opening reads the stored mode back. Mode 2 ticks both boxes, although the first
    // was unticked when it was saved, so the two boxes are not independent settings.
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_TRUE(ReadDlgItemChecked(d.dialog, paEingabefelderInit));
        EXPECT_TRUE(ReadDlgItemChecked(d.dialog, paEingabefelderAktuell));
        d.Press(kIdCancel);
    });
    ShowDialogAndRepaint<Tprojektausfuehrdlg>(nullptr, *rec);
}

TEST_F(ProjectSettingsPages, CameraControlKindsSetMouseJoystickAndControl) {
    struct TCase {
        int kind;
        int mouse, joystick, on;
    };
    const TCase cases[] = {{0, 0, 0, 0}, {2, 1, 0, 1}, {5, 1, 1, 1}, {7, 0, 1, 1}};
    // Points into the live record, so the same pointer also shows what the dialog stores further
    // down.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rec.get());
    for (const TCase& c : cases) {
        // The kind decides three further bytes: kind 5 sets mouse, joystick and control, while
        // kind 7 leaves the mouse at 0. The loop ends with kind 7, so the mouse byte is 0 when the
        // page opens and its later 1 must come from the choice made there.
        ApplyCameraControlKind(c.kind, *rec);
        EXPECT_EQ(bytes[2284], c.kind);
        EXPECT_EQ(bytes[2276], c.mouse);
        EXPECT_EQ(bytes[2277], c.joystick);
        EXPECT_EQ(bytes[2472], c.on);
    }
    // Without a joystick the 3D page offers kinds 0 to 2.
    dialogs.Then([](TDialogDriver& d) {
        auto* list = qobject_cast<QComboBox*>(d.Control(p3Steuerungsart));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        EXPECT_FALSE(d.Control(p3OpenGl)->isEnabled());
        d.Select(p3Steuerungsart, 1);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(Show3D(*rec));
    EXPECT_EQ(rec->steuerungsart, 1);
    EXPECT_EQ(bytes[2276], 1);
    EXPECT_EQ(rec->openGl, 0);
}

// --- the notebook ---------------------------------------------------------

class ProjectNotebook : public ProjectSettingsPages {
  protected:
    // A cast to a reference throws std::bad_cast when another dialog is open, so a wrong dialog
    // stops the test at once.
    static TProjektNotebookDlg& Notebook(TDialogDriver& d) {
        return dynamic_cast<TProjektNotebookDlg&>(d.dialog);
    }
    // Writes straight to an item of the given page, which need not be the current one. Pages count
    // from 1.
    static void Type(TProjektNotebookDlg& n, int page, int id, const char* text) {
        SetDlgItemStr(n.Page(page), id, text);
    }
    static bool Told(const std::string& part) {
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// The name on page 1 is valid and still must not be stored, because page 3 fails. OK also moves
// the notebook from page 4 to the failing page 3.
TEST_F(ProjectNotebook, OkWithAFailingPageTakesOverNoPageAndNamesIt) {
    const TProjektParamRec before = *rec;
    int firstOk = -1;
    int pageAfterOk = 0;
    dialogs.Then([&](TDialogDriver& d) {
        TProjektNotebookDlg& n = Notebook(d);
        Type(n, 1, pjName, "Neuer Name");
        Type(n, 3, ptBasistakt, "0.0009");
        n.ActivatePage(4);
        firstOk = d.Press(kIdOk);
        pageAfterOk = n.CurrentPage();
        d.Press(kIdCancel);
    });
    int page = 0;
    EXPECT_FALSE(ShowProjectSettings(nullptr, page, *rec));
    EXPECT_EQ(firstOk, 0);
    EXPECT_EQ(pageAfterOk, 3);
    // The literal is split after \xFC because a hex escape takes in all hex digits that follow,
    // and the "be" of the next word would be read as part of it.
    EXPECT_TRUE(Told("Blatt 3 (Taktzeiten) ist fehlerhaft: es wurden keine Daten \xFC" "bernommen"));
    EXPECT_EQ(rec->projektname.str(), before.projektname.str());
    // The caller's page index counts from 0 and the notebook's pages from 1, so page 3 comes back
    // as 2, even after cancel.
    EXPECT_EQ(page, 2);
}

TEST_F(ProjectNotebook, OkTakesOverEveryPageTogether) {
    const TProjektParamRec before = *rec;
    dialogs.Then([&](TDialogDriver& d) {
        TProjektNotebookDlg& n = Notebook(d);
        Type(n, 1, pjName, "Anlage");
        SetDlgItemChecked(n.Page(2), paRechenfehler, true);
        Type(n, 3, ptBasistakt, "20");
        Type(n, 4, p3Schattierung, "60");
        d.Press(kIdOk);
    });
    int page = 7;  // beyond the last: the notebook opens on "3D"
    EXPECT_TRUE(ShowProjectSettings(nullptr, page, *rec));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(rec->projektname.str(), "Anlage");
    EXPECT_EQ(rec->rechenfehlerIgnorieren, 1);
    EXPECT_EQ(rec->basistaktUs, 20000);
    EXPECT_EQ(rec->schattierung3D, 60);
    // The pages are stored together, so the permitted changes are the union of the four tables.
    TOffsets all = kDatenFields;
    for (const TOffsets* o : {&kAusfuehrFields, &kTaktFields, &k3DFields}) all.insert(o->begin(), o->end());
    EXPECT_TRUE(Within(ChangedOffsets(before, *rec), all));
}

TEST_F(ProjectNotebook, ApplyTakesOverTheCurrentPageAloneAndCounts) {
    dialogs.Then([&](TDialogDriver& d) {
        TProjektNotebookDlg& n = Notebook(d);
        Type(n, 1, pjName, "Nicht uebernommen");
        Type(n, 3, ptBasistakt, "50");
        n.ActivatePage(3);
        // A result of 0 means the notebook stays open, which is why the script still has to close
        // it. The call below returns true despite the cancel, because page 3 was already stored.
        EXPECT_EQ(d.Press(kIdExtra), 0);
        d.Press(kIdCancel);
    });
    const std::string name = rec->projektname.str();
    int page = 0;
    EXPECT_TRUE(ShowProjectSettings(nullptr, page, *rec));  // a page was taken over
    EXPECT_EQ(rec->basistaktUs, 50000);
    EXPECT_EQ(rec->projektname.str(), name);
    EXPECT_TRUE(Told("Daten aus Blatt 3 wurden übernommen"_cp));
}

TEST_F(ProjectNotebook, ClosingAppliesTheDisplayFormat) {
    // -1 lies outside the permitted -30 to -3. Closing brings it to -3 in the record and in the
    // global format, even though the notebook is left by cancel and returns false.
    rec->minimalExponent = -1;
    rec->festNachkommastellen = 4;
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdCancel); });
    int page = 0;
    EXPECT_FALSE(ShowProjectSettings(nullptr, page, *rec));
    EXPECT_EQ(rec->minimalExponent, -3);
    EXPECT_EQ(DefaultNumberFormat.minExponent, -3);
    EXPECT_EQ(DefaultNumberFormat.decimals, 4);
}

}  // namespace
}  // namespace valdoran
