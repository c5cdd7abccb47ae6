// Statements drawn as function blocks: the pins of a routine call, the
// height of a block and the column of blocks one statement each.
#include "editing/flow/function_block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editing/support/check_project.h"
#include "foundation/drawing/recording_canvas.h"

namespace valdoran {
namespace {

std::vector<std::string> Texts(const RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const auto& call : c.CallsOf("TextOut")) out.push_back(call.substr(call.find(' ', 8) + 1));
    return out;
}
bool Has(const std::vector<std::string>& texts, std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class FunctionBlockTest : public testing_editing::CheckProjectTest {
  protected:
    void SetUp() override {
        CheckProjectTest::SetUp();
        SetFlowChartCellSize(d, 8, 10);
        p.Var("x");
        p.Var("y");
    }
    TFlowDrawing d;
};

TEST_F(FunctionBlockTest, ARoutineCallShowsValueParametersLeftAndVariablesRight) {
    const int f = Routine(true, "Mischen", "Mischen = p1;", 3);
    procfunctyp& r = *p.m.ufuncs->Find(f);
    r.head.paramKinds[1] = pkVar;
    r.head.paramNames[0] = "Menge_in_Litern";
    const TFunctionBlock b = FunctionBlockOfRoutine(r, true, {"x", "y", "Konstante"});
    ASSERT_EQ(b.inputs.size(), 2u);
    ASSERT_EQ(b.outputs.size(), 2u);
    EXPECT_EQ(b.outputs[0].name, "Mischen");  // the result first
    EXPECT_EQ(b.outputs[1].argument, "y");
    EXPECT_EQ(b.inputs[1].argument, "Konstante");

    RecordingCanvas c(1000, 1000);
    // Four rows: two pins a side but a caption of 4 lines at 4 characters.
    TFunctionBlock wide = b;
    wide.caption = std::string(16, 'A');
    EXPECT_EQ(DrawFunctionBlock(c, d, 500, 20, 10, wide, 0, kColorRefWhite), 4 * d.textHeight);
    EXPECT_EQ(DrawFunctionBlock(c, d, 500, 40, 10, b, 0, kColorRefWhite), 2 * d.textHeight);
    EXPECT_EQ(DrawFunctionBlock(c, d, 500, 40, 10, TFunctionBlock{}, 0, kColorRefWhite), d.textHeight);
    const auto texts = Texts(c);
    EXPECT_TRUE(Has(texts, "Menge_in")) << "names are cut to 8 characters";
    EXPECT_TRUE(Has(texts, "Konstante"));
}

TEST_F(FunctionBlockTest, AStatementBecomesOneBlockPerStatementAndYMovesBelowThem) {
    const int proc = Routine(false, "Tausche", "x = p1;", 2);
    p.m.uprocs->Find(proc)->head.paramKinds[0] = pkVar;
    const int s = p.Statement("x = 1;\r\nTausche(x, 5);\r\ny = 2;");
    const TCodeRec& code = p.m.anweisungen->items[s].code;
    ASSERT_GT(code.tokenCount, 0);
    RecordingCanvas c(1000, 1000);
    int y = 0;
    DrawStatementBlocks(c, d, p.m, p.routines.tables, 300, 40, y, code, 0, kColorRefWhite);
    // Three blocks: one row each but the call with one pin a side.
    EXPECT_EQ(c.CallsOf("Rectangle").size(), 3u);
    EXPECT_EQ(y, 3 * (d.textHeight + 2));
    const auto texts = Texts(c);
    EXPECT_TRUE(Has(texts, "Tausche"));
    EXPECT_TRUE(Has(texts, "p1"));
    EXPECT_TRUE(Has(texts, "p2"));
    EXPECT_TRUE(Has(texts, "Konstante"));
}

}  // namespace
}  // namespace valdoran
