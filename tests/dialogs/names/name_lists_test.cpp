/*
 * The tests look up variables and routines of a small project by name or by displayed title, and
 * fill combo boxes with those titles. NameMatchesTitle is tested first by itself; the list tests
 * then work on a model that the fixture builds afresh each time. Numbers count from 1 in the order
 * of appending, so the fixture's order decides the numbers expected later.
 */
#include "dialogs/names/name_lists.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "project/code/routine_records.h"

namespace valdoran {
namespace {

// A name matches when the title begins with it, ignoring case, and no letter or digit follows.
// "Zaehler (Var" passes because a comma comes next; Zaehler2 and Zaehlerä fail because a digit and
// an umlaut continue the word. An empty name matches nothing.
TEST(NameMatchesTitle, ANameDesignatesATitleThatGoesOnWithANonLetter) {
    const struct {
        const char* name;
        const char* title;
        bool matches;
    } cases[] = {
        {"Zaehler", "Zaehler", true},
        {"zaehler", "ZAEHLER", true},
        {"Zaehler", "Zaehler (Var,Wert)", true},
        {"zaehler", "Zaehler (Var,Wert)", true},
        {"Zaehler", "Zaehler2 (Var,Wert)", false},
        {"Zaehler", "Zaehlerä", false},
        {"Zaehler", "Zaehl", false},
        {"Zaehl", "Zaehler", false},
        {"", "Zaehler", false},
        {"Zaehler (Var", "Zaehler (Var,Wert)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameMatchesTitle(Cp1252(c.name), Cp1252(c.title)), c.matches) << c.name << " / " << c.title;
}

class NameLists : public ::testing::Test {
  protected:
    void SetUp() override {
        // "Wert" and "WERT" differ only in case and become numbers 1 and 2, which makes a lookup
        // ambiguous on purpose. "Druck" is number 3 and the only one not released to the user.
        for (const char* name : {"Wert", "WERT", "Druck"}) {
            AVAR v{};
            v.name = name;
            v.anwenderzugaenglich = std::string_view(name) == "Druck" ? 0 : 1;
            m->variablen.Append(v);
        }
        TTextVarRec t{};
        t.name = "Meldung";
        m->textvars.Append(t);
        AddRoutine(*m->ufuncs, "Mittel", 3, true);
        AddRoutine(*m->uprocs, "Melden", 1, false);
    }
    static void AddRoutine(TProcFuncTable& table, const char* name, int params, bool function) {
        // The slot after the last routine is fetched and cleared before it is filled, so no field
        // keeps a stale value. count is raised last; raising it earlier would make count + 1 skip
        // a slot.
        procfunctyp& r = *table.Find(table.count + 1);
        ClearProcFuncRec(r);
        r.head.name = name;
        r.head.isFunction = function ? 1 : 0;
        r.head.paramCount = std::uint8_t(params);
        ++table.count;
    }
    std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
};

TEST_F(NameLists, AVariableIsFoundByNameOrTitleAndTheLastMatchOfItsKindWins) {
    const struct {
        const char* text;
        int cls;
        int number;
        bool found;
    } cases[] = {
        {"wert", ncUserVar, 2, true},  // "Wert" and "WERT": the higher number
        {"Druck", ncUserVar, 3, true},
        {"Meldung", ncTextVar, 1, true},
        {"Meldung (TextVar1)", ncTextVar, 1, true},
        {"Parent E2", ncParent, 2, true},
        {"Unbekannt", 0, 0, false},
    };
    for (const auto& c : cases) {
        // For a parent the number is taken from the title, 2 from "Parent E2". A miss leaves class
        // and number at 0.
        const TNameHit hit = FindVariableByTitle(*m, c.text);
        EXPECT_EQ(hit.found, c.found) << c.text;
        EXPECT_EQ(hit.cls, c.cls) << c.text;
        EXPECT_EQ(hit.number, c.number) << c.text;
    }
}

TEST_F(NameLists, AParentNameLosesToAVariableOfThatName) {
    AVAR v{};
    v.name = "Parent";
    m->variablen.Append(v);
    const TNameHit hit = FindVariableByTitle(*m, "Parent");
    EXPECT_EQ(hit.cls, ncUserVar);
    // The fixture already holds three variables, so the one appended here is number 4.
    EXPECT_EQ(hit.number, 4);
}

TEST_F(NameLists, RoutinesAreFoundByNameWithTheirParameterCounts) {
    EXPECT_EQ(GetRoutineParamCount(*m, "Mittel"), 3);
    EXPECT_EQ(GetRoutineParamCount(*m, "MITTEL"), 3);
    EXPECT_EQ(GetRoutineParamCount(*m, "Melden"), 1);
    // A missing routine gives 0, the same as one without parameters; telling them apart takes
    // FindRoutineByName.
    EXPECT_EQ(GetRoutineParamCount(*m, "Fehlt"), 0);
    const TNameHit f = FindRoutineByName(*m, "mittel");
    EXPECT_EQ(f.cls, ncUserFunc);
    EXPECT_EQ(f.number, 1);
    EXPECT_EQ(FindRoutineByName(*m, "Melden").cls, ncUserProc);
}

TEST_F(NameLists, TheListsShowWhatTheFiltersLetThrough) {
    auto combo = std::make_unique<QComboBox>();
    // The lambda reads the combo box anew at each call. The fill functions append, hence the clear
    // before each new list.
    auto entries = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < combo->count(); ++i) out.push_back(FromQString(combo->itemText(i)));
        return out;
    };
    ProjectModel empty;
    FillVariableChoice(empty, true, true, combo.get());
    // With nothing to offer, the list still has its entry for no choice.
    EXPECT_EQ(entries(), std::vector<std::string>{" ---"});

    combo->clear();
    AddUserVarTitles(*m, 2, false, combo.get());  // "Druck" is not released
    ASSERT_EQ(combo->count(), 2);
    combo->clear();
    FillVariableChoice(*m, true, true, combo.get());
    // Five entries: the one for no choice, three variables including "Druck", and one text
    // variable.
    ASSERT_EQ(combo->count(), 5);
    SelectOperandTitle(*m, combo.get(), ncUserVar, 3);
    EXPECT_TRUE(NameMatchesTitle("Druck", FromQString(combo->currentText())));
    // Number 0 selects the first entry, the one for no choice.
    SelectOperandTitle(*m, combo.get(), ncUserVar, 0);
    EXPECT_EQ(combo->currentIndex(), 0);

    combo->clear();
    AddUserRoutineTitles(*m, combo.get(), 12);
    // Titles are cut to the 12 characters asked for: "Mittel (Funk" is exactly that long.
    // Functions come before procedures.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Mittel (Funk", "Melden (Proz"}));
}

}  // namespace
}  // namespace valdoran
