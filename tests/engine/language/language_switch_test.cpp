// Switching the identifier languages rewrites every source text of the
// project: keywords, and the names of system variables and routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/language/keywords.h"
#include "engine/language/language_switch.h"
#include "engine/language/name_replace.h"
#include "engine/language/tokens.h"
#include "foundation/messages/messages.h"
#include "project/names/identifier_dictionary.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

// The keyword language and the identifier dictionary are process-wide, so SetUp and TearDown both
// put them back to a known state. Without that, a test that ends in German would change what the
// next one reads.
class LanguageSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // The sample texts are written with English keywords, so a table that cannot be set ends
        // the test here, before its body runs.
        ASSERT_TRUE(SetKeywordLanguage(klEnglish));
        // The tables must be initialised before anything is added. Afterwards the first added
        // statement has number 1, but the first added condition has number 2, which is why the
        // tests read Statement(1) next to Condition(2).
        InitAnweisungTable(*model->anweisungen);
        InitBedingungTable(*model->bedingungen);
        ClearProcFuncTable(*model->uprocs);
        ClearProcFuncTable(*model->ufuncs);
    }
    void TearDown() override {
        ResetIdentifierDictionary();
        SetKeywordLanguage(klEnglish);
        HeadlessBoxes().Clear();
    }

    // Entries count from 1: the count is raised first and then serves as the index of the new
    // entry.
    void AddStatement(const std::string& text) {
        TAnweisungTable& t = *model->anweisungen;
        ++t.count;
        SetRoutineText(t.items[t.count].text, text);
    }
    void AddCondition(const std::string& text) {
        TBedingungTable& t = *model->bedingungen;
        t.items[++t.count].text = text;
    }
    // The count has to go up before Find is called, because the number looked up is that of the
    // new routine.
    void AddRoutine(TProcFuncTable& t, const std::string& text) {
        ++t.count;
        SetRoutineText(t.Find(t.count)->text, text);
    }
    std::string Statement(int k) const { return RoutineText(model->anweisungen->items[k].text); }
    std::string Condition(int k) const { return model->bedingungen->items[k].text.str(); }

    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

// Keywords are matched without regard to case and written in the table's spelling, so BEGIN
// becomes "beginne". The way back would give a lower-case "begin", and the second statement is
// therefore not compared again after the return trip.
TEST_F(LanguageSwitchTest, KeywordSwitchEnglishToGermanRewritesEveryText) {
    AddStatement("begin x := 1 end");
    AddStatement("BEGIN y := 2; begin z := 3 end END");
    AddCondition("(a > 1) and (b < 2)");
    AddRoutine(*model->uprocs, "begin Holen(x) end");
    AddRoutine(*model->ufuncs, "begin result := 1 end");
    bool ok = false;
    const int count = SwitchKeywordLanguage(*model, klEnglish, klGerman, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Statement(1), "beginne x := 1 ende");
    EXPECT_EQ(Statement(2), "beginne y := 2; beginne z := 3 ende ende");
    EXPECT_EQ(Condition(2), "(a > 1) und (b < 2)");
    EXPECT_EQ(RoutineText(model->uprocs->Find(1)->text), "beginne Holen(x) ende");
    EXPECT_EQ(RoutineText(model->ufuncs->Find(1)->text), "beginne result := 1 ende");
    // One count per replaced word: 2 in the first statement, 4 in the second, 1 for "and" in the
    // condition and 2 in each of the two routines, so 2 + 4 + 1 + 2 + 2 = 11.
    EXPECT_EQ(count, 11);
    EXPECT_EQ(KeywordLanguage(), klGerman);
    EXPECT_EQ(CurrentKeywordTable().Entry(tkBegin), "beginne");
    EXPECT_EQ(model->param.pascalBezeichnerSprache, klGerman);
    EXPECT_NE(model->changeFlags[cfAnweisungen], 0);
    EXPECT_NE(model->changeFlags[cfBedingungen], 0);
    EXPECT_NE(model->changeFlags[cfUprocs], 0);
    EXPECT_NE(model->changeFlags[cfUfuncs], 0);

    // And back again.
    const int back = SwitchKeywordLanguage(*model, klGerman, klEnglish, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back, count);
    EXPECT_EQ(Statement(1), "begin x := 1 end");
    EXPECT_EQ(Condition(2), "(a > 1) and (b < 2)");
}

TEST_F(LanguageSwitchTest, KeywordSwitchToAClosedDictionaryChangesNothing) {
    AddStatement("begin x := 1 end");
    // Starts as true, so that the false below proves the call wrote it. A refused switch must
    // leave texts, current language and change flags alike untouched.
    bool ok = true;
    EXPECT_EQ(SwitchKeywordLanguage(*model, klEnglish, klGermanTranslated, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Statement(1), "begin x := 1 end");
    EXPECT_EQ(KeywordLanguage(), klEnglish);
    EXPECT_EQ(model->changeFlags[cfAnweisungen], 0);
}

TEST_F(LanguageSwitchTest, SystemNameSwitchRenamesVariablesAndRoutines) {
    SysRoutineTables tables;
    TSysVarTable& sysvars = model->sysvars;
    InitSysVarTable(sysvars);
    const std::string germanVar = GetSysVarGermanName(1);
    const std::string englishVar = GetSysVarEnglishName(1);
    // With equal names in both languages a replacement could not be told from no replacement.
    ASSERT_NE(germanVar, englishVar);
    // "Holen2" begins with the routine name "Holen" but is an identifier of its own. It must
    // survive, which shows that whole names are compared and not prefixes.
    AddStatement("x := " + germanVar + "; Holen(x); ProzessStart(2); y := Holen2");
    AddCondition(germanVar + " > 3");

    const int count = SwitchSystemNameLanguage(*model, tables, sysvars, snGerman, snEnglish);
    EXPECT_EQ(Statement(1), "x := " + englishVar + "; Get(x); ProcessStart(2); y := Holen2");
    EXPECT_EQ(Condition(2), englishVar + " > 3");
    // The variable and the two routine names in the statement make 3, the variable in the
    // condition makes 4; "Holen2" is not counted.
    EXPECT_EQ(count, 4);
    // The busy mark must be down again once the call has returned.
    EXPECT_FALSE(SystemNameTranslationBusy);
    // The tables keep their German names until the caller applies b.
    EXPECT_EQ(tables.ProcedureName(1), "Holen");
    ApplyLanguageNames(tables, sysvars, snEnglish);
    EXPECT_EQ(tables.ProcedureName(1), "Get");
    EXPECT_EQ(sysvars[1].name.str(), englishVar);
    ApplyLanguageNames(tables, sysvars, snGerman);
    EXPECT_EQ(tables.ProcedureName(1), "Holen");
    EXPECT_EQ(sysvars[1].name.str(), germanVar);
}

TEST_F(LanguageSwitchTest, RenamingKeepsATextThatWouldNoLongerFit) {
    // The condition has 110 + 6 = 116 characters. Replacing "xy" by a name of 20 characters would
    // make it 134, more than a condition takes, so it has to stay whole and unchanged.
    AddCondition(std::string(110, 'a') + " or xy");
    AddStatement("xy := 1");
    // 10 + 980 = 990 characters fit, but the longer name would bring the statement to 1008, past
    // the limit of 1000.
    const std::string full = "b := xy + " + std::string(980, '1');
    AddStatement(full);
    // "XY" finds "xy", so case does not matter here either. The result counts the one replacement
    // made and not the two texts that were left alone.
    EXPECT_EQ(ReplaceNameInCode(*model, "XY", "ein_sehr_langer_name"), 1);
    EXPECT_EQ(Condition(2), std::string(110, 'a') + " or xy");
    EXPECT_EQ(Statement(1), "ein_sehr_langer_name := 1");
    EXPECT_EQ(Statement(2), full) << "a statement is not cut at 1000 characters either";
    ASSERT_EQ(HeadlessBoxes().shown.size(), 2u) << "each text left as it was is reported";
    EXPECT_NE(HeadlessBoxes().shown[1].text.find("Text zu lang"), std::string::npos);
    // An empty name to look for replaces nothing and returns 0.
    EXPECT_EQ(ReplaceNameInCode(*model, "", "x"), 0);
}

}  // namespace
}  // namespace valdoran
