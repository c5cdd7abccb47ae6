// Every kind of reference keeps naming the same variable when a variable
// of its kind is inserted or deleted before it: compiled code of
// statements, conditions, procedures and functions, the monitor and graphic
// lists, storage processes, profile columns, embedded references of text
// variables, wait times of logic blocks and the links of visualisation and
// control-panel elements.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "editing/elements/element_commands.h"
#include "editing/elements/element_delete.h"
#include "editing/support/check_project.h"
#include "engine/language/tokens.h"
#include "project/support/element_links_support.h"

namespace valdoran {
namespace {

using testing_support::EntryAt;
using testing_support::LinkEntry;
using testing_support::UseDataSets;

// The places of one project that hold a reference.
enum TPlace {
    plStatement, plCondition, plProcedure, plFunction, plMonitor, plGraphic, plStorage,
    plProfile, plTextVar, plWaitTime, plVisu, plPanel, kPlaces
};
const char* const kPlaceNames[kPlaces] = {
    "statement", "condition", "procedure", "function", "monitor", "graphic",
    "storage process", "profile", "text variable", "wait time", "visualisation", "control panel"};

// The kinds whose elements are referenced by number.
struct TKind {
    const char* name;
    int tokenClass;  // the class in code and in the stored references
};
const TKind kKinds[] = {{"variable", ocUserVar}, {"IO variable", ocIOVar}, {"text variable", ocTextVar}};

class ReferenceKeepingTest : public testing_editing::ElementEditTest,
                             public ::testing::WithParamInterface<int> {
  protected:
    // Three elements of the kind, named k1..k3, after the user variable y
    // that the code assigns to and the text variable that holds an embedded
    // reference; every place refers to k2 (code by name, the rest by
    // number).
    void Build(const TKind& kind) {
        kind_ = kind;
        y_ = p.Var("y");
        p.m.textvars.SetCount(kind.tokenClass == ocTextVar ? 4 : 1);
        p.m.textvars[1].name = "halter";
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "k" + std::to_string(i);
            if (kind.tokenClass == ocUserVar) p.Var(name);
            else if (kind.tokenClass == ocIOVar) IOVar(name, 0, i, 1, true);
            else p.m.textvars[std::size_t(i + 1)].name = name;
        }
        statement_ = p.Statement("y = k2;");
        condition_ = p.Condition(kind.tokenClass == ocTextVar ? "y > 0" : "k2 > 0");
        if (kind.tokenClass == ocTextVar) condition_ = 0;
        procedure_ = Routine(false, "P", "y = k2;");
        function_ = Routine(true, "F", "F = k2;");
        ASSERT_TRUE(Check()) << ::testing::PrintToString(Lines());

        const int n = Number(2);
        const auto cls = static_cast<std::uint16_t>(kind.tokenClass);
        const TOperandRef ref{cls, static_cast<std::uint16_t>(n), 0};
        p.m.param.monitorVarZahl = 1;
        p.m.param.monitorVars[0] = ref;
        p.m.param.grafikVarZahl = 1;
        p.m.param.grafikVars[0] = ref;
        p.m.speicherprozesse.SetCount(1);
        p.m.param.speicherprozZahl = 1;
        p.m.speicherprozesse[1].spaltenzahl = 1;
        p.m.speicherprozesse[1].spalten[0] = ref;
        p.m.param.profilZahl = 1;
        std::uint8_t* prof = (*p.m.profilparam)[0].data();
        prof[81] = 2;
        std::memcpy(prof + 88 + 6, &ref, sizeof ref);
        const std::int32_t lastRow = 4;
        std::memcpy(prof + 83, &lastRow, sizeof lastRow);
        // The holder of the embedded reference is text variable 1, before
        // every inserted or deleted one.
        p.m.textvars[1].refCount = 1;
        p.m.textvars[1].refs[0] = ref;
        p.Process(1, 1);
        p.Step(1, 1).Do(statement_).WaitLinked(kind.tokenClass, n);
        UseDataSets(p.m, 1, 1, 1, 1);
        UseDataSets(p.m, 2, 1, 1, 1);
        LinkEntry(p.m, 1, 1, 1, 1, kind.tokenClass, n);
        LinkEntry(p.m, 2, 1, 1, 3, kind.tokenClass, n);
    }

    // The operand of the last token of the class (the one read after the
    // assignment to y).
    static int Operand(const TCodeRec& code, int cls) {
        int n = -1;
        for (int i = 0; i < code.tokenCount; ++i)
            if (code.tokens[i] == cls) n = code.operands[i];
        return n;
    }

    // The number each place names now.
    int At(TPlace place) {
        const int cls = kind_.tokenClass;
        switch (place) {
            case plStatement: return Operand(p.m.anweisungen->items[statement_].code, cls);
            case plCondition:
                return condition_ ? Operand(p.m.bedingungen->items[condition_].code, cls) : expected_;
            case plProcedure: return Operand(p.m.uprocs->Find(procedure_)->code, cls);
            case plFunction: return Operand(p.m.ufuncs->Find(function_)->code, cls);
            case plMonitor: return p.m.param.monitorVars[0].number;
            case plGraphic: return p.m.param.grafikVars[0].number;
            case plStorage: return p.m.speicherprozesse[1].spalten[0].number;
            case plProfile: {
                TOperandRef ref;
                std::memcpy(&ref, (*p.m.profilparam)[0].data() + 88 + 6, sizeof ref);
                return ref.number;
            }
            case plTextVar: return p.m.textvars[1].refs[0].number;
            case plWaitTime: return p.m.prozesse[1].Logikblock(1).waitLinkNr;
            case plVisu: return EntryAt(p.m, 1, 1, 1, 1).linkNumber;
            case plPanel: return EntryAt(p.m, 2, 1, 1, 3).linkNumber;
            default: return -1;
        }
    }

    void ExpectEveryPlaceNames(int n) {
        expected_ = n;
        for (int place = 0; place < kPlaces; ++place)
            EXPECT_EQ(At(TPlace(place)), n) << kind_.name << ", " << kPlaceNames[place];
    }

    // The name of element n of the kind.
    std::string NameOf(int n) const {
        if (kind_.tokenClass == ocUserVar) return p.m.variablen[std::size_t(n)].name.str();
        if (kind_.tokenClass == ocIOVar) return p.m.iovars[std::size_t(n)].name.str();
        return p.m.textvars[std::size_t(n)].name.str();
    }

    // Deletes element n of the kind's table.
    bool Delete(int n) {
        ElementDeletion del(p.m, sets);
        if (kind_.tokenClass == ocUserVar) return del.DeleteVariable(false, n);
        if (kind_.tokenClass == ocIOVar) return del.DeleteIOVariable(false, n);
        return del.DeleteTextVariable(false, n);
    }
    // The table number of k1..k3 (y and the holder come first).
    int Number(int k) const { return kind_.tokenClass == ocIOVar ? k : k + 1; }

    TKind kind_{};
    int y_ = 0, statement_ = 0, condition_ = 0, procedure_ = 0, function_ = 0, expected_ = 0;
};

TEST_P(ReferenceKeepingTest, DeletingAnElementBeforeKeepsEveryReference) {
    Build(kKinds[GetParam()]);
    const int used = Number(2);
    ExpectEveryPlaceNames(used);
    EXPECT_FALSE(Delete(used)) << "k2 is used";
    ASSERT_TRUE(Delete(Number(1))) << LastBox();
    EXPECT_EQ(NameOf(used - 1), "k2");
    ExpectEveryPlaceNames(used - 1);
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReferenceKeepingTest, ::testing::Values(0, 1, 2));

TEST_F(ReferenceKeepingTest, InsertingATextVariableBeforeKeepsEveryReferenceAndItsUse) {
    Build(kKinds[2]);
    ExpectEveryPlaceNames(3);
    TElementDialogs dialogs;
    dialogs.textVariable = [](TTextVarRec& rec) {
        rec.name = "neu";
        return true;
    };
    ElementCommands commands(p.m, sets, dialogs);
    int current = 2;  // "Neu hinter" on k1
    ASSERT_TRUE(commands.NewElement(evTextVariablen, nmBehind, current));
    EXPECT_EQ(current, 3);
    EXPECT_EQ(NameOf(3), "neu");
    EXPECT_EQ(NameOf(4), "k2");
    ExpectEveryPlaceNames(4);
    // The use is counted again: k2 cannot go, the new one can.
    EXPECT_NE(ElementUse().textvars[4], 0u);
    EXPECT_EQ(ElementUse().textvars[3], 0u);
    EXPECT_FALSE(Delete(4));
    EXPECT_EQ(NameOf(4), "k2");
    ASSERT_TRUE(Delete(3)) << LastBox();
    ExpectEveryPlaceNames(3);
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
}

TEST_F(ReferenceKeepingTest, InsertTextVariableAtTheFrontAndAtTheEnd) {
    Build(kKinds[2]);
    ElementCommands commands(p.m, sets);
    TTextVarRec rec{};
    rec.name = "vorn";
    commands.InsertTextVariableAt(1, rec);
    EXPECT_EQ(NameOf(1), "vorn");
    EXPECT_EQ(NameOf(4), "k2");
    // The holder of the embedded reference moved to 2 with the rest.
    EXPECT_EQ(p.m.textvars[2].refs[0].number, 4);
    EXPECT_EQ(At(plStatement), 4);
    rec.name = "hinten";
    commands.InsertTextVariableAt(int(p.m.textvars.Count()) + 1, rec);
    EXPECT_EQ(NameOf(6), "hinten");
    EXPECT_EQ(At(plStatement), 4);
    commands.InsertTextVariableAt(9, rec);
    EXPECT_EQ(p.m.textvars.Count(), 6u) << "a number beyond count + 1 inserts nothing";
    EXPECT_EQ(p.m.changeFlags[cfTextVars], kChangedByEditor);
}

}  // namespace
}  // namespace valdoran
