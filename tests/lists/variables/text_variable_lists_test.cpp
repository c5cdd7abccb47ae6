// The text variable rows: the use count comes from outside the record (the
// usage analysis) and the text shows its embedded variables.
#include "lists/variables/text_variable_lists.h"

#include <gtest/gtest.h>

#include "lists/support/list_model.h"
#include "project/variables/text_var_refs.h"

namespace valdoran {
namespace {

class TextVariableListsTest : public testing_support::ListModelTest {};

TEST_F(TextVariableListsTest, RowsShowNumberNameUsesAndTheTextWithItsVariables) {
    Variable("zaehlstand", 0, 5);
    model->textvars.SetCount(2);
    model->textvars[1].name = "Meldung";
    ASSERT_TRUE(ParseTextRefs(*model, "Stand #zaehlstand Stueck", false, model->textvars[1]));
    model->textvars[2].name = "Leer";
    const TTextVarRec before = model->textvars[1];

    struct Case {
        int n;
        std::uint32_t uses;
        const char* name;
        const char* usesCell;
        const char* text;
    } cases[] = {
        {1, 3, "Meldung              ", "3", "Stand #zaehlstand Stueck"},
        {2, 0, "Leer                 ", " ", ""},
    };
    for (const Case& c : cases) {
        TListRowRec row;
        ASSERT_EQ(TextVariableRow(*model, c.n, c.uses, row), 4);
        EXPECT_EQ(row.cells[0].str(), "  " + std::to_string(c.n));
        EXPECT_EQ(row.cells[1].str(), c.name);
        EXPECT_EQ(row.cells[2].str(), c.usesCell);
        EXPECT_EQ(row.cells[3].str(), c.text);
    }
    // The row leaves the record as it was.
    EXPECT_EQ(std::memcmp(&before, &model->textvars[1], sizeof before), 0);
    TListRowRec row;
    EXPECT_EQ(TextVariableRow(*model, 3, 1, row), 0);
}

}  // namespace
}  // namespace valdoran
