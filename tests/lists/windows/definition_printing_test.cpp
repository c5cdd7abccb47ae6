// The pages of a definition list: each page under its header, the
// definitions one after another from row 11, an element that does not fit
// continued at the top of the next page, and the element after it starting
// at its own first line; in individual mode only the elements answered yes.
#include "lists/windows/definition_printing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

class DefinitionPrintingTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        TextScreen.TextRowCount = 45;  // a printer page of 40 rows and more
    }
    // Statement n whose source is `lines` pieces of 80 characters.
    int Statement(int pieces, char fill) {
        TAnweisungTable& t = *model->anweisungen;
        const int n = ++t.count;
        InitAnweisungRec(t.items[n]);
        SetRoutineText(t.items[n].text, std::string(std::size_t(pieces) * 80, fill));
        return n;
    }
    // The lines of statement n's definition.
    int Lines(int n) {
        int lines = 0;
        int row = 11;
        WriteDefinitionText(1, 0, 5, *model, n, 5, lines, row);
        return lines;
    }
    // The page's rows from 11 on, by their text's first character.
    std::map<int, std::string> Page(TDefinitionListPages& pages, int page, int rows, bool& more) {
        canvas.calls.clear();
        more = pages.Page(page, rows);
        std::map<int, std::string> body;
        for (const auto& [row, text] : TextRows(canvas))
            if (row >= kListPrintFirstRow) body[row] = text.substr(kListPrintLeftColumn - 1);
        return body;
    }
    TListPrintHeader header{"Programm", "Projekt", "P.PRO", "3", "heute"};
};

TEST_F(DefinitionPrintingTest, ADefinitionLongerThanThePageGoesOnAtTheNextLine) {
    // 40 rows: page 1 holds definition lines 1..28, later pages 29 rows.
    const int a = Statement(3, 'a');
    const int b = Statement(8, 'b');
    const int c = Statement(1, 'c');
    const int ta = Lines(a), tb = Lines(b), tc = Lines(c);
    ASSERT_LT(ta, 28);
    ASSERT_GT(ta + tb, 28);
    ASSERT_LT(ta + tb + tc, 28 + 29);
    TDefinitionListPages pages(*model, 5, {a, b, c}, header);
    bool more = false;

    const std::map<int, std::string> first = Page(pages, 1, 40, more);
    EXPECT_TRUE(more);
    const std::map<int, std::string> rows1 = TextRows(canvas);
    EXPECT_NE(rows1.at(9).find("Anweisungen  Seite 1"), std::string::npos) << rows1.at(9);
    EXPECT_EQ(first.at(11), "Anweisung 1");
    EXPECT_EQ(first.at(10 + ta)[0], 'a');
    EXPECT_EQ(first.at(11 + ta), "Anweisung 2");
    EXPECT_EQ(first.rbegin()->first, 38);
    EXPECT_EQ(first.at(38)[0], 'b');

    const std::map<int, std::string> second = Page(pages, 2, 40, more);
    EXPECT_FALSE(more);
    // b goes on with the line after the last one printed, c after it from
    // its own first line.
    const int rest = ta + tb - 28;
    EXPECT_EQ(second.at(11)[0], 'b');
    EXPECT_EQ(second.at(10 + rest)[0], 'b');
    EXPECT_EQ(second.at(11 + rest), "Anweisung 3");
    EXPECT_EQ(second.rbegin()->first, 10 + rest + tc);
    EXPECT_EQ(int(second.size()), rest + tc);
    EXPECT_EQ(PrintNextItem, 4);
}

TEST_F(DefinitionPrintingTest, IndividualModeAsksOncePerElementAndSkipsTheNoes) {
    const int a = Statement(1, 'a');
    const int b = Statement(1, 'b');
    const int c = Statement(1, 'c');
    std::vector<int> asked;
    TDefinitionListPages pages(*model, 5, {a, b, c}, header, [&asked](int n) {
        asked.push_back(n);
        return n != 2;
    });
    bool more = true;
    const std::map<int, std::string> page = Page(pages, 1, 40, more);
    EXPECT_FALSE(more);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(page.at(11), "Anweisung 1");
    EXPECT_EQ(page.at(11 + Lines(a)), "Anweisung 3");
    EXPECT_EQ(int(page.size()), Lines(a) + Lines(c));
    EXPECT_EQ(DefinitionElementTitle(*model, 5, 1), "?");
}

TEST_F(DefinitionPrintingTest, TheKindsAndTheirSubtitles) {
    struct TCase {
        int view;
        const char* name;
    };
    for (const TCase c : {TCase{5, "Anweisungen"}, TCase{10, "Systemprozeduren"},
                          TCase{11, "Systemfunktionen"}, TCase{12, "Systemvariable"},
                          TCase{13, "Variable"}, TCase{14, "IO-Variable"}, TCase{15, "Textvariable"},
                          TCase{16, "Prozeduren"}, TCase{17, "Funktionen"}, TCase{18, ""}})
        EXPECT_EQ(DefinitionKindName(c.view), c.name) << c.view;
    // A view without definitions writes nothing and counts nothing.
    int lines = 7;
    int row = 11;
    canvas.calls.clear();
    WriteDefinitionText(1, 100, 5, *model, 1, 13, lines, row);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(row, 11);
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
}

}  // namespace
}  // namespace valdoran
