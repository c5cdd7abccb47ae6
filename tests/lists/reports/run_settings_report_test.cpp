// Free text written as lines of at most 80 characters: cut after the last
// blank, a word longer than a line cut at 80, line breaks kept.
#include "lists/reports/run_settings_report.h"

#include <gtest/gtest.h>

#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Wraps free text onto the canvas and compares both the rows drawn and the returned row, which is
// the next free one. Each case starts on row 3, so its line k must be found on row 3 + k.
class TextBlockTest : public testing_support::ListModelTest {};

TEST_F(TextBlockTest, LinesOfAtMost80CutAtTheLastBlank) {
    // The 80th character falls within the b's, at 70 + 1 + 9, so the cut goes back to the blank
    // and the whole second word moves down. The rest has 22 characters and fits on one line.
    const std::string words = std::string(70, 'a') + " " + std::string(20, 'b') + " c";
    const std::string longWord(90, 'x');
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short", "Die manuelle Kamerasteuerung ist nicht aktiv!",
         {"Die manuelle Kamerasteuerung ist nicht aktiv!"}},
        {"cut at the blank", words, {std::string(70, 'a'), std::string(20, 'b') + " c"}},
        {"one long word", longWord, {std::string(80, 'x'), std::string(10, 'x')}},
        {"line breaks", "eins\r\nzwei\ndrei", {"eins", "zwei", "drei"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        canvas.calls.clear();
        const int next = WriteWrappedText(1, 3, c.text);
        // An empty text writes nothing and returns the starting row 3 unchanged.
        EXPECT_EQ(next, 3 + int(c.lines.size())) << c.what;
        const auto rows = TextRows(canvas);
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const auto it = rows.find(3 + int(k));
            // Stops the test before the missing row would be dereferenced.
            ASSERT_NE(it, rows.end()) << c.what << " line " << k;
            EXPECT_EQ(it->second, c.lines[k]) << c.what;
        }
    }
}

}  // namespace
}  // namespace valdoran
