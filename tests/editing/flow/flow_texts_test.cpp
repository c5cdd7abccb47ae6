// The texts the flow chart gives its actions and condition inputs.
#include <gtest/gtest.h>

#include <memory>

#include "editing/flow/flow_objects.h"
#include "foundation/text/text_hooks.h"
#include "project/code/routine_records.h"

namespace valdoran {
namespace {

// Checks which text a flow chart shows for an action or a condition, given its number and the
// column width. Each test fills a fresh ProjectModel and sets a TranslateHook that puts angle
// brackets around its input, so the brackets in an expected text show that it went through
// translation. The hook is global, which is why each test sets it back to null at its end.
TEST(FlowTextsTest, ActionTextsByTheStatement) {
    auto m = std::make_unique<ProjectModel>();
    TAnweisungTable& t = *m->anweisungen;
    t.count = 3;
    for (int n = 0; n <= 3; ++n) InitAnweisungRec(t.items[n]);
    t.items[0].name = "Keine Anweisung";
    t.items[1].name = "Pumpen";  // a name of its own
    t.items[1].nameFollowsText = 0;
    t.items[2].name = "x = 1;";  // made from its text
    t.items[2].nameFollowsText = 1;
    SetRoutineText(t.items[2].text, "x = 1;\r\ny = 2;");
    // The name is 20 characters long and the case below asks for width 20, so the name is expected
    // and not "z = 3;".
    t.items[3].name = "ein_langer_name_hier";  // follows its text but is as wide as the column
    t.items[3].nameFollowsText = 1;
    SetRoutineText(t.items[3].text, "z = 3;");
    TranslateHook = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    const struct {
        int nr, width;
        const char* text;
    } cases[] = {
        {0, 22, "<Keine Anweisung>"},     {1, 22, "Pumpen"},  {1, 3, "Pum"},
        {2, 22, "x = 1; y = 2;"},          {3, 20, "ein_langer_name_hier"},
        {4, 22, "Anweisungsnummer falsch:04"}, {-1, 22, "Anweisungsnummer falsch:-1"},
    };
    // Entry 2 shows its whole text with the line break turned into a blank, width 3 cuts "Pumpen"
    // to "Pum", and 4 and -1 lie outside the table.
    for (const auto& c : cases) EXPECT_EQ(GetActionText(*m, c.width, c.nr), c.text) << c.nr << "/" << c.width;
    TranslateHook = nullptr;
}

TEST(FlowTextsTest, ConditionTexts) {
    auto m = std::make_unique<ProjectModel>();
    TBedingungTable& t = *m->bedingungen;
    t.count = 2;
    t.items[0].name = "immer";
    t.items[1].name = "nie";
    t.items[2].name = "voll";
    TranslateHook = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    EXPECT_EQ(GetConditionText(*m, 22, 0), "<immer>");
    EXPECT_EQ(GetConditionText(*m, 22, 1), "<nie>");
    EXPECT_EQ(GetConditionText(*m, 22, 2), "voll");
    EXPECT_EQ(GetConditionText(*m, 22, 3), "Bedingungnr. falsch");
    TranslateHook = nullptr;
}

}  // namespace
}  // namespace valdoran
