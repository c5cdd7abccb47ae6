// Deleting elements: a used element is refused with its users named, a
// deleted one leaves every later reference naming the same element as
// before, and unused elements go in passes.
#include <gtest/gtest.h>

#include <cstring>

#include "editing/elements/element_commands.h"
#include "editing/elements/element_delete.h"
#include "editing/support/check_project.h"
#include "editing/usage/element_use.h"
#include "project/names/project_text_helpers.h"
#include "foundation/text/cp1252.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

namespace valdoran {
namespace {

// Deletes elements from projects that refer to them in many places and checks what is refused and
// how the remaining numbers move. The rule behind most cases is that references above the deleted
// number drop by one, so that they still name the same element. Deletion() builds a new object on
// each call from p.m and sets, while the confirm mode is shared between these objects. Tests first
// build the references, then delete, then read the numbers back from the project.
class ElementDeleteTest : public testing_editing::ElementEditTest {
  protected:
    ElementDeletion Deletion() { return ElementDeletion(p.m, sets); }
    // The variable number of the statement's first operand of class 72.
    int FirstVarOperand(const TCodeRec& code) {
        // Tokens are numbered from 1, so the loop includes tokenCount itself.
        for (int i = 1; i <= code.tokenCount; ++i)
            if (code.Token(std::size_t(i)) == 72) return code.Operand(std::size_t(i));
        // Variable numbers start at 1, so 0 cannot be mistaken for an operand that was found.
        return 0;
    }
};

TEST_F(ElementDeleteTest, DeletingVariableThreeOfFiveRenumbersEveryReference) {
    // The names become variables 1 to 5. No reference below names c, number 3, which is why it can
    // be deleted while the others are in use.
    for (const char* name : {"a", "b", "c", "d", "e"}) p.Var(name);
    const int uses4 = p.Statement("d = 1;");
    const int uses5 = p.Statement("e = 2;");
    const int uses1 = p.Statement("a = 3;");
    const int cond = p.Condition("e > d");
    const int r = Routine(false, "R", "e = d;");
    // The project has to pass the check before the deletion, so that an error reported at the end
    // points to the renumbering.
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    p.m.param.monitorVarZahl = 2;
    p.m.param.monitorVars[0] = TOperandRef{1, 5, 0};
    p.m.param.monitorVars[1] = TOperandRef{1, 2, 0};
    p.m.speicherprozesse.SetCount(1);
    p.m.param.speicherprozZahl = 1;
    p.m.speicherprozesse[1].spaltenzahl = 1;
    p.m.speicherprozesse[1].spalten[0] = TOperandRef{1, 4, 0};
    p.m.param.profilZahl = 1;
    std::uint8_t* prof = (*p.m.profilparam)[0].data();
    prof[81] = 2;
    const TOperandRef col{1, 5, 0};
    // The profile record is raw bytes, so the reference to variable 5 is copied in at an offset;
    // the same offset is read again after the deletion.
    std::memcpy(prof + 88 + 6, &col, sizeof col);
    const std::int32_t lastRow = 4;
    std::memcpy(prof + 83, &lastRow, sizeof lastRow);
    p.m.textvars.SetCount(1);
    p.m.textvars[1].refCount = 1;
    p.m.textvars[1].refs[0] = TOperandRef{1, 4, 0};
    p.m.param.visuDatensaetze = 1;
    p.m.visu.counts[0] = 1;
    std::uint8_t* e = (*p.m.visu.sets)[0].data() + kVisibobjektSize;
    TVisuPropRec link;
    link.linkActive = 1;
    link.linkClass = 1;
    link.linkNumber = 5;
    std::memcpy(e + kVisuPropsAt + kVisuPropSize, &link, sizeof link);  // entry 1
    p.Process(1, 1);
    p.Step(1, 1).WaitLinked(1, 4);

    // With 3 gone, references to 4 become 3 and those to 5 become 4, while 1 and 2 stay. The code
    // of statements, condition and routine has to follow, as do the monitor list, storage column,
    // profile, text variable, visual link and wait link.
    ASSERT_TRUE(Deletion().DeleteVariable(false, 3));
    ASSERT_EQ(p.m.variablen.Count(), 4u);
    EXPECT_EQ(p.m.variablen[3].name.str(), "d");
    EXPECT_EQ(FirstVarOperand(p.m.anweisungen->items[uses4].code), 3);
    EXPECT_EQ(FirstVarOperand(p.m.anweisungen->items[uses5].code), 4);
    EXPECT_EQ(FirstVarOperand(p.m.anweisungen->items[uses1].code), 1);
    EXPECT_EQ(FirstVarOperand(p.m.bedingungen->items[cond].code), 4);
    EXPECT_EQ(FirstVarOperand(p.m.uprocs->Find(r)->code), 4);
    EXPECT_EQ(p.m.param.monitorVars[0].number, 4);
    EXPECT_EQ(p.m.param.monitorVars[1].number, 2);
    EXPECT_EQ(p.m.speicherprozesse[1].spalten[0].number, 3);
    TOperandRef after;
    std::memcpy(&after, prof + 88 + 6, sizeof after);
    EXPECT_EQ(after.number, 4);
    EXPECT_EQ(p.m.textvars[1].refs[0].number, 3);
    // The local link still holds the old number 5, so the stored one is read over it before
    // comparing.
    std::memcpy(&link, e + kVisuPropsAt + kVisuPropSize, sizeof link);
    EXPECT_EQ(link.linkNumber, 4);
    EXPECT_EQ(p.m.prozesse[1].Logikblock(1).waitLinkNr, 3);
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

TEST_F(ElementDeleteTest, AUsedElementIsRefusedWithItsUsersNamed) {
    p.Var("x");
    p.Statement("x = 1;");
    ASSERT_TRUE(Check());
    EXPECT_FALSE(Deletion().DeleteVariable(false, 1));
    EXPECT_EQ(p.m.variablen.Count(), 1u);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    const std::string text = HeadlessBoxes().shown.back().text;
    // A result of 0 from rfind with start 0 means that the text begins with this sentence; the
    // list of users comes after it.
    EXPECT_EQ(text.rfind("Die Variable  x  wird benutzt!! Benutzt von: ", 0), 0u) << text;
    EXPECT_NE(text.find("Anweisung"), std::string::npos) << text;
}

TEST_F(ElementDeleteTest, StatementsAndConditionsThatCannotGo) {
    EXPECT_FALSE(Deletion().DeleteAnweisung(false, 0));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Anweisung kann nicht gelöscht weren!!"_cp);
    EXPECT_FALSE(Deletion().DeleteBedingung(false, 1));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Bedingung kann nicht gelöscht werden!!"_cp);
}

TEST_F(ElementDeleteTest, DeletingAStatementMovesTheLaterActionsDown) {
    p.Var("x");
    const int a = p.Statement("x = 1;");
    const int b = p.Statement("x = 2;");
    p.Process(1, 1);
    p.Step(1, 1).Do(b);
    // The action names b, number 2. Once a is gone b is number 1, and the action has to name 1 to
    // run the same statement.
    ASSERT_TRUE(Deletion().DeleteAnweisung(false, a));
    EXPECT_EQ(p.m.prozesse[1].Schritt(1).actions[0].statementNr, 1);
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[1].text), "x = 2;");
}

TEST_F(ElementDeleteTest, ReplacingAStatementRetargetsOnlyItsActionsAndMarksTheirProcess) {
    p.Var("x");
    const int a = p.Statement("x = 1;");
    const int b = p.Statement("x = 2;");
    p.Process(1, 1);
    p.Process(2, 1);
    p.Step(1, 1).Do(a).Do(b);
    p.Step(2, 1).Do(b);
    // Building the steps may leave marks, so both flags are cleared and only the replacement can
    // set them again.
    p.m.changeFlags.Prozess(1) = 0;
    p.m.changeFlags.Prozess(2) = 0;
    // Process 1 uses a and b, process 2 only b. Only the first has an action to change, so only
    // its flag may be set.
    ReplaceActionStatement(p.m, a, b);
    EXPECT_EQ(p.m.prozesse[1].Schritt(1).actions[0].statementNr, b);
    EXPECT_EQ(p.m.prozesse[1].Schritt(1).actions[1].statementNr, b);
    EXPECT_NE(p.m.changeFlags.Prozess(1), 0);
    EXPECT_EQ(p.m.changeFlags.Prozess(2), 0);
}

TEST_F(ElementDeleteTest, ADriverUsedByACardIsKept) {
    p.m.treiber.SetCount(2);
    p.m.ioKarten.SetCount(1);
    p.m.ioKarten[1].treiberNummer = 2;
    EXPECT_FALSE(Deletion().DeleteTreiber(false, 2));
    EXPECT_EQ(p.m.treiber.Count(), 2u);
    // Driver 1 has no card and can go; driver 2 then becomes number 1, and the number kept in the
    // card has to drop with it.
    ASSERT_TRUE(Deletion().DeleteTreiber(false, 1));
    EXPECT_EQ(p.m.ioKarten[1].treiberNummer, 1) << "the card keeps its driver";
}

TEST_F(ElementDeleteTest, ACardInUseIsKeptAndLaterCardsMoveDown) {
    p.m.ioKarten.SetCount(3);
    // V is made first and sits on card 3, W after it on card 2. Cutting the list to one entry
    // further down therefore removes W and frees card 2, while V stays to show its card number
    // going from 3 to 2.
    const int v = IOVar("V", 3, 1, 0);
    IOVar("W", 2, 1, 0);
    EXPECT_FALSE(Deletion().DeleteIOKarte(false, 2));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Karte wird benutzt");
    p.m.iovars.SetCount(1);
    ASSERT_TRUE(Deletion().DeleteIOKarte(false, 2));
    EXPECT_EQ(p.m.iovars[std::size_t(v)].karte, 2);
}

TEST_F(ElementDeleteTest, UnusedTextVariablesAreConfirmedInTheModeOfTheLastDelete) {
    // The setting is global, so its value is kept here and put back at the end, as is the hook;
    // otherwise later tests would run with the changed ones.
    const std::uint8_t confirmations = ConfirmationsOn;
    ConfirmationsOn = 1;
    // The program setting asks no confirmation of changes.
    ConfirmationsSettingHook = [] { return false; };
    p.m.textvars.SetCount(2);
    // Both deletions below are called with the same arguments, so this shared mode decides the
    // outcome: with it set, the questions are answered no and 0 go; without it, 2 go.
    ElementDeletion::CurrentConfirmMode() = true;
    HeadlessBoxes().Clear();  // every question answered no
    EXPECT_EQ(Deletion().DeleteUnreferencedElements(15, false), 0);
    EXPECT_EQ(p.m.textvars.Count(), 2u);
    ElementDeletion::CurrentConfirmMode() = false;
    EXPECT_EQ(Deletion().DeleteUnreferencedElements(15, false), 2);
    EXPECT_EQ(p.m.textvars.Count(), 0u);
    ConfirmationsSettingHook = nullptr;
    ConfirmationsOn = confirmations;
}

TEST_F(ElementDeleteTest, ARoutineUsedOnlyByAnUnusedOneGoesInTheSecondPass) {
    p.Var("x");
    Routine(false, "Hilfe", "x = 1;");
    Routine(true, "Rechne", "Hilfe; Rechne = 1;");
    Routine(false, "Bleibt", "x = 2;");
    p.Statement("Bleibt;");
    ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());
    // Nothing calls Rechne, so it goes in the first pass. Only then is Hilfe without a user, and
    // it goes in the second, which makes 2 in all. Bleibt is called by the statement and moves
    // from procedure 2 to 1.
    EXPECT_EQ(Deletion().DeleteUnreferencedElements(16, false), 2);
    ASSERT_EQ(p.m.uprocs->count, 1);
    EXPECT_EQ(p.m.uprocs->Find(1)->head.name.str(), "Bleibt");
    EXPECT_EQ(p.m.ufuncs->count, 0);
    EXPECT_TRUE(Check()) << "the statement still calls its procedure";
}

TEST_F(ElementDeleteTest, ASimulationRoutineCannotBeDeleted) {
    p.Var("x");
    Routine(false, "Sim", "x = p1;", 1);
    p.m.param.ioAktionenAus = 1;
    const int v = IOVar("Aus", 1, 1, 1);
    // No code calls the procedure; this entry of the IO variable is the only thing that names it,
    // and it has to be enough to refuse the deletion.
    p.m.iovars[std::size_t(v)].simFunktion = 1;
    EXPECT_FALSE(Deletion().DeleteUproc(false, 1));
    EXPECT_EQ(p.m.uprocs->count, 1);
}

}  // namespace
}  // namespace valdoran
