// The element dialog on every kind: a round trip changes only the bytes the
// rows are bound to; the range, colour and undo rules; files taken relative
// to the project folder; the kind chooser's list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>

#include "dialogs/visu/condition_dialog.h"
#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_hooks.h"
#include "project/records/cast_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;
using testing_support::TScriptedDialogs;

// Holds one record set with a single element, which the tests prepare, pass through the dialog and
// compare byte by byte. Messages and boxes are shared between tests and are therefore cleared
// before and after.
class VisuElementDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // The set is emptied before it is selected and given its one element, so every test starts
        // from a zeroed record. The array counts sets from 0, while the calls on ds count sets and
        // elements from 1.
        m.param.visuDatensaetze = 1;
        m.visu.counts[0] = 0;
        (*m.visu.sets)[0].fill(0);
        ds.SelectDatensatz(1, 1);
        ds.SetElementCount(1, 1);
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // A view of the live record, not a copy: writing through it changes the element, and a test
    // that needs the earlier state must copy the bytes before it opens the dialog.
    VisuRecordSpan Element() { return VisuRecord(*ds.Current(1), 1); }
    // Every message shown, as boxes or through the message service.
    std::vector<std::string> Messages() const {
        std::vector<std::string> all;
        for (const auto& b : HeadlessBoxes().shown) all.push_back(b.text);
        for (const auto& d : dialogs.shown)
            if (!d.text.empty()) all.push_back(d.text);
        return all;
    }
    // Looks for a part of the text, so a message may carry more around it.
    bool Shown(const std::string& text) const {
        for (const auto& t : Messages())
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
    // A new element of the kind whose unbound bytes carry a pattern.
    void Prepare(int kind) {
        auto e = Element();
        // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a stray or
        // shifted write shows up. Byte 100, for example, gets 703 mod 256 = 191. The fields the
        // dialog reads are then set over the pattern.
        for (std::size_t i = 0; i < e.size(); ++i) e[i] = static_cast<std::uint8_t>(i * 7 + 3);
        e[0] = static_cast<std::uint8_t>(kind);
        // The name is stored as a length byte at 32 with its characters from 33 on.
        e[32] = 4;
        std::memcpy(e.data() + 33, "Test", 4);
        e[294] = 3;
        // An empty description: this byte is its length, and the pattern behind it stays to be
        // compared.
        e[307] = 0;
        e[235] = 0;  // the standard font
        for (int r = 1; r <= 14; ++r) {
            const std::size_t at = GetVisuRowEntry(r);
            // Entry numbers start at 1 and property indexes at 0, hence the minus 1. The values 0,
            // 1 and 2 are small enough for colour rows too, which end at 17.
            SetPropValue(e, GetVisuRowEntryNumber(r) - 1, r % 3);
            // Clears the rest of the 18-byte entry behind the 6-byte value, since pattern bytes
            // there would read as links and conditions.
            for (std::size_t b = 6; b < 18; ++b) e[at + b] = 0;
        }
        // Working value 1: the pointer instrument's height as the dialog shows it.
        const TReal6 w1 = TReal6::From(1);
        std::memcpy(e.data() + 20, &w1, sizeof w1);
        if (IsVisuInputKind(kind)) {
            // The value row linked, so that the dialog does not ask.
            const std::size_t at = GetVisuRowEntry(8);
            // Must come after the loop above, which clears these same bytes.
            e[at + 12] = 1;
            e[at + 16] = 1;
        }
    }

    ProjectModel m;
    UndoStore undo;
    // Declared after m and undo because it is built from both; members are initialised in the
    // order of their declaration.
    VisuDatasets ds{m, undo};
    TScriptedDialogs dialogs;
};

TEST_F(VisuElementDialogTest, RoundTripOfEveryKindChangesOnlyTheBoundBytes) {
    // Collects the offsets a dialog may change: for each row the six value bytes and the two bytes
    // of the link flag, then the name, the process number and the description.
    std::set<std::size_t> bound;
    for (int r = 1; r <= 14; ++r) {
        const std::size_t at = GetVisuRowEntry(r);
        for (std::size_t b = 0; b < 6; ++b) bound.insert(at + b);
        bound.insert(at + 12);
        bound.insert(at + 13);
    }
    // Offsets 32 to 72: the length byte and room for 40 characters.
    for (std::size_t b = 32; b < 73; ++b) bound.insert(b);     // name
    bound.insert(294);                                          // process number
    for (std::size_t b = 307; b < 388; ++b) bound.insert(b);   // description
    for (int kind = 0; kind <= 60; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Prepare(kind);
        VisibobjektBytes before{};
        // Taken after Prepare and before the dialog, as Element would otherwise show the changed
        // bytes on both sides of the comparison.
        std::copy(Element().begin(), Element().end(), before.begin());
        dialogs.Then([](TDialogDriver& d) { d.Press(kIdOk); });
        ASSERT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
        auto after = Element();
        // Bound bytes may differ, for the dialog writes its fields back even if nothing was typed;
        // a change elsewhere is reported with its offset.
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) EXPECT_TRUE(bound.count(i)) << "byte " << i;
        // Shown real rows keep their values.
        const TVisuRowSchema s = BuildVisuRowSchema(false, kind);
        for (int r = 1; r <= 14; ++r) {
            // Rows the kind does not show, and cells that are not plain reals, are left to the
            // byte comparison above.
            if (s.Row(r).state == 0 || s.Row(r).valueKind != TVisuValueKind::Real) continue;
            // These two rows are exempt from the value check alone; their bytes still went through
            // the comparison above.
            if ((kind == 21 && r == 4) || (kind == 3 && r == 5)) continue;
            EXPECT_EQ(GetPropValue(after, GetVisuRowEntryNumber(r) - 1), r % 3) << "row " << r;
        }
        EXPECT_EQ(GetVisuObjectOwnName(after), "Test");
    }
}

TEST_F(VisuElementDialogTest, RangeLimitKeepsTheDialogOpen) {
    Prepare(11);
    const int x = VisuDlgValueId(1);
    dialogs.Then([x](TDialogDriver& d) {
        // The limit itself is accepted; 10001 and -10001 below are the first whole numbers beyond
        // it on either side.
        d.SetText(x, "-10000");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    // Row 1 is bound to property 2, not 0: rows and properties are numbered differently.
    EXPECT_EQ(GetPropValue(Element(), 2), -10000);
    for (const char* beyond : {"10001", "-10001"}) {
        VisibobjektBytes before{};
        std::copy(Element().begin(), Element().end(), before.begin());
        // Starts at -1, so that a script that never ran cannot pass for a dialog still open, which
        // gives 0.
        int resultAfterOk = -1;
        dialogs.Then([&, x](TDialogDriver& d) {
            d.SetText(x, beyond);
            resultAfterOk = d.Press(kIdOk);
            d.Press(kIdCancel);
        });
        // A box left from the first value would otherwise count as the message for the second.
        HeadlessBoxes().Clear();
        EXPECT_FALSE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
        EXPECT_EQ(resultAfterOk, 0) << beyond;  // still open after OK
        EXPECT_FALSE(Messages().empty()) << beyond;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), Element().begin()));
    }
}

TEST_F(VisuElementDialogTest, ColourBeyond17IsRefused) {
    Prepare(11);
    const int colour = VisuDlgValueId(11);
    int resultAfterOk = -1;
    dialogs.Then([&, colour](TDialogDriver& d) {
        auto* combo = qobject_cast<QComboBox*>(d.Control(colour));
        ASSERT_NE(combo, nullptr);
        // The 18 colours have the indexes 0 to 17.
        EXPECT_EQ(combo->count(), 18);
        // The list itself offers nothing out of range, so an extra entry is added; it gets index
        // 18, the number the message then names.
        combo->addItem("zu weit");
        combo->setCurrentIndex(18);
        resultAfterOk = d.Press(kIdOk);
        // The refused OK has left the dialog open, and this closes it without storing.
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    EXPECT_EQ(resultAfterOk, 0);
    EXPECT_TRUE(Shown("Fehler farbe18"));
}

TEST_F(VisuElementDialogTest, CancelStoresNoUndoStateAndOkStoresOne) {
    Prepare(11);
    const int before = undo.Count();
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(1), "33");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditVisuObjectDialog(nullptr, m, ds, 1, 1, true));
    EXPECT_EQ(undo.Count(), before);
    // Prepare gave row 1 the value 1, so 33 could only have come from the cancelled dialog.
    EXPECT_NE(GetPropValue(Element(), 2), 33);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(1), "33");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(EditVisuObjectDialog(nullptr, m, ds, 1, 1, true));
    EXPECT_EQ(undo.Count(), before + 1);
    // Undo states are numbered from 1, so the count is also the number of the newest one.
    EXPECT_EQ(undo.Title(undo.Count()), "Ändern"_cp);
    EXPECT_EQ(GetPropValue(Element(), 2), 33);
}

TEST_F(VisuElementDialogTest, TheCameraAndDefinitionsShowNoLinks) {
    // 60 is the camera, 0 and 39 are the definitions. They still have value cells but neither a
    // process number nor link boxes.
    for (int kind : {60, 0, 39}) {
        Prepare(kind);
        dialogs.Then([kind](TDialogDriver& d) {
            EXPECT_FALSE(d.Has(kVisuDlgProcess)) << kind;
            EXPECT_FALSE(d.Has(VisuDlgLinkId(1))) << kind;
            EXPECT_TRUE(d.Has(VisuDlgValueId(1))) << kind;
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    }
    // A button's value goes to its direction entry as well.
    Prepare(3);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(VisuDlgValueId(8), "7");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    // Row 8 is bound to property 7; the 7 typed there must also arrive in property 6.
    EXPECT_EQ(GetPropValue(Element(), 7), 7);
    EXPECT_EQ(GetPropValue(Element(), 6), 7);
}

TEST_F(VisuElementDialogTest, AnActorChoosesItsPerson) {
    // The table counts persons from 0, the dialog from 1, because 0 stands for no person.
    TCastTable cast;
    cast.count = 2;
    cast.persons[0].name = "Anna";
    cast.persons[1].name = "Bert";
    std::vector<std::string> offered;
    // The hook is global. It is put back below, since the lambda refers to locals of this test.
    const ChooseListEntryFn saved = ChooseListEntryHook;
    ChooseListEntryHook = [&](TWindowRef, const std::string& caption, const std::string&,
                              const std::vector<std::string>& entries, int) {
        EXPECT_EQ(caption, "Person wählen"_cp);
        offered = entries;
        // The third entry, counted from 1. The list begins with "0 ohne", so entry 3 is person 2,
        // and 2 is what byte 7 holds in the end.
        return 3;
    };
    // Hands over a pointer to a local, which must be withdrawn before the test returns.
    SetVisuDialogCast(&cast);
    Prepare(37);
    dialogs.Then([](TDialogDriver& d) { d.Press(kIdOk); });
    // EXPECT rather than ASSERT: an early return would skip the two resets below and leave the
    // cast and the hook pointing at dead locals.
    EXPECT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    SetVisuDialogCast(nullptr);
    ChooseListEntryHook = saved;
    EXPECT_EQ(offered, (std::vector<std::string>{"0 ohne", "1 Anna", "2 Bert"}));
    EXPECT_EQ(Element()[7], 2);
}

TEST_F(VisuElementDialogTest, ALinkedVisibilityAsksForItsCondition) {
    Prepare(11);
    dialogs.Then([](TDialogDriver& d) {
        // Row 9 is the visibility. Linking it makes OK bring up a second dialog, which the next
        // script answers.
        d.SetChecked(VisuDlgLinkId(9), true);
        d.Press(kIdOk);
    });
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Sichtbarkeitsbedingung festlegen");
        d.Select(kVisuCondOperator, 3);  // ">="
        d.SetText(kVisuCondValue, "7");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    // Within the row's entry the condition value lies at byte 8, the operator code at 10 and the
    // link flag at 12. The code is not the list position: position 3 is stored as 5.
    const std::size_t at = GetVisuRowEntry(9);
    EXPECT_EQ(Element()[at + 12], 1);
    EXPECT_EQ(Element()[at + 10], 5);  // ">="
    EXPECT_EQ(Element()[at + 8], 7);
    // Cancel keeps the old condition; the old code 0 preselects "<".
    std::int16_t value = 3, code = 0;
    dialogs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(kVisuCondValue), "3");
        d.Press(kIdCancel);
    });
    // Value and code are passed by reference, and after Cancel the code must still be the one
    // handed in.
    EXPECT_FALSE(ShowVisuConditionDialog(nullptr, value, code));
    EXPECT_EQ(code, 0);
}

TEST(VisuFileRelativeTest, FilesOutsideTheProjectFolderAreRefused) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "visu_rel_test" / "projekt";
    // Only folders are created: the pictures named below need not exist for their paths to be made
    // relative.
    fs::create_directories(base / "bilder");
    EXPECT_EQ(MakeVisuFileRelative(base.string(), (base / "bilder" / "a.bmp").string()), "bilder/a.bmp");
    EXPECT_EQ(MakeVisuFileRelative(base.string(), "bilder/a.bmp"), "bilder/a.bmp");
    // The text of this path begins with the project folder, yet it leads out of it; comparing
    // prefixes without resolving the ".." would let it through.
    EXPECT_EQ(MakeVisuFileRelative(base.string(), (base / ".." / "b.bmp").string()), "");
    EXPECT_EQ(MakeVisuFileRelative(base.string(), "../b.bmp"), "");
    EXPECT_EQ(MakeVisuFileRelative(base.string(), "/etc/passwd"), "");
    // Removes the parent as well, which was created for this test.
    fs::remove_all(base.parent_path());
}

TEST(VisuKindChooserTest, ListOfKindsAndDefinitions) {
    VisuDatensatzSlot set{};
    // Element 1 is a definition of kind 0 with the one-letter name D; element 2 is one of kind 39
    // whose name has length 0.
    VisuRecord(set, 1)[0] = 0;
    VisuRecord(set, 1)[32] = 1;
    VisuRecord(set, 1)[33] = 'D';
    VisuRecord(set, 2)[0] = 39;
    int kinds = 0;
    // The list holds the plain kinds first and the definitions after them; kinds receives the
    // number of the former and so marks where the definitions begin.
    auto list = BuildVisuKindList(set, 2, false, 0, kinds);
    std::set<int> seen;
    for (int i = 0; i < kinds; ++i) seen.insert(list[static_cast<std::size_t>(i)].kind);
    // 24 and 40 are missing among the plain kinds because they are offered through the definitions
    // behind them, as checked below.
    for (int k : {0, 10, 24, 27, 31, 39, 40, 60}) EXPECT_FALSE(seen.count(k)) << k;
    for (int k : {1, 11, 14, 17, 44}) EXPECT_TRUE(seen.count(k)) << k;
    for (int i = 1; i < kinds; ++i) {
        std::string a = list[static_cast<std::size_t>(i - 1)].text, b = list[static_cast<std::size_t>(i)].text;
        // Compared without regard to case. The cast to unsigned char is needed because tolower is
        // undefined for the negative values that characters beyond ASCII can have.
        for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_LE(a, b);
    }
    // One entry for each of the two definitions, even the nameless one. Asserted, as the lines
    // below index up to the last entry.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kinds) + 2);
    EXPECT_EQ(list[static_cast<std::size_t>(kinds)].kind, 24);
    // The definition is named by its element number, counted from 1.
    EXPECT_EQ(list[static_cast<std::size_t>(kinds)].definition, 1);
    EXPECT_EQ(list[static_cast<std::size_t>(kinds) + 1].text, "");  // no name, no line
    EXPECT_EQ(list[static_cast<std::size_t>(kinds) + 1].kind, 40);
    // A component gets no input kinds; 3D mode only 3D kinds.
    auto component = BuildVisuKindList(set, 2, false, 1, kinds);
    for (int i = 0; i < kinds; ++i) EXPECT_FALSE(IsVisuInputKind(component[static_cast<std::size_t>(i)].kind));
    auto threeD = BuildVisuKindList(set, 2, true, 0, kinds);
    for (int i = 0; i < kinds; ++i) EXPECT_TRUE(IsVisu3DKind(threeD[static_cast<std::size_t>(i)].kind));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// "AVI in Unterverzeichnissen suchen?": the search starts in the project
// folder, and the clip is kept relative to it.
TEST_F(VisuElementDialogTest, AClipIsSearchedForInTheProjectFolder) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path base = fs::temp_directory_path() / ("visu_clip_" + std::to_string(::getpid()));
    fs::create_directories(base / "filme");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // search starts.
    std::ofstream(base / "filme" / "lauf.avi") << "x";
    SetVisuDialogProjectFolder(base.string());
    Prepare(44);
    std::vector<std::string> listed;
    dialogs.Then([](TDialogDriver& d) {
        d.Press(kVisuDlgExtra);
        d.Press(kIdOk);
    });
    // Answers the question that comes between the two scripted dialogs; like the scripts it has to
    // be queued before the dialog is opened.
    HeadlessBoxes().answers.push_back(true);  // yes, search
    // The dialog with the clips found; it must list exactly the one file created above.
    dialogs.Then([&](TDialogDriver& d) {
        auto* list = qobject_cast<QComboBox*>(d.Control(300));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) listed.push_back(list->itemText(i).toStdString());
        d.Select(300, 0);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1));
    ASSERT_EQ(listed.size(), 1u);
    auto e = Element();
    // Stored like the name, with the length at byte 73 and the characters from 74 on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.data() + 74), e[73]), "filme/lauf.avi");
    // The project folder outlives the dialog, so it is reset before the directory goes away and
    // before another test runs.
    SetVisuDialogProjectFolder("");
    fs::remove_all(base);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// Every drop-down value cell (colours, the actor's figure) stays clear of
// the variable button and the link box of its row, on every kind; its list
// still opens wide enough for the longest colour names.
TEST_F(VisuElementDialogTest, DropDownValueCellsLeaveTheVariableButtonFree) {
    // Counts the cells examined over all kinds; without it the test would also pass if no
    // drop-down were ever found.
    int dropDowns = 0;
    for (int kind = 0; kind <= 60; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Prepare(kind);
        const TVisuRowSchema s = BuildVisuRowSchema(false, kind);
        dialogs.Then([&](TDialogDriver& d) {
            for (int r = 1; r <= 14; ++r) {
                // The cast gives null for a missing control as well as for a plain text field, and
                // both are passed over.
                auto* combo = qobject_cast<QComboBox*>(d.Control(VisuDlgValueId(r)));
                if (!combo || s.Row(r).state == 0) continue;
                ++dropDowns;
                for (int id : {VisuDlgVariableId(r), VisuDlgLinkId(r)}) {
                    QWidget* beside = d.Control(id);
                    // Kinds without links lack these controls, and a hidden one cannot be covered.
                    if (!beside || beside->isHidden()) continue;
                    EXPECT_FALSE(combo->geometry().intersects(beside->geometry()))
                        << "row " << r << " item " << id;
                    // Stricter than the check before, as the cell must also lie to the left.
                    // QRect's right is the last column inside: a cell at 10 with width 20 ends at
                    // 29, so a button at 30 passes.
                    EXPECT_LT(combo->geometry().right(), beside->geometry().left()) << "row " << r;
                }
                // The list that drops down is at least twice as wide as its cell, so the cell can
                // stay narrow without cutting off the names.
                EXPECT_GE(combo->view()->minimumWidth(), 2 * combo->width()) << "row " << r;
            }
            // Nothing is to be stored here; the next pass prepares the record afresh anyway.
            d.Press(kIdCancel);
        });
        ShowVisuObjectDialog(nullptr, m, ds, false, 1, 1);
    }
    EXPECT_GT(dropDowns, 0);
}

}  // namespace
}  // namespace valdoran
