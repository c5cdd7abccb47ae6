/*
 * Draws two lists as text cells: the statements with their code and the keywords with their use
 * counts. Both write a title and a header row, compute the last element that fits, draw the grid
 * and then fill the lines over it. In the statement list a position fixes its line, so a skipped
 * position leaves a gap. The keyword list closes such gaps with a line counter of its own.
 */
#include "lists/statements/statement_lists.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "engine/language/keywords.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/strings.h"
#include "lists/text/list_text.h"
#include "project/code/source_text.h"

namespace valdoran {

namespace {

constexpr std::size_t kCodeLine = 250;

// The offset counts from 1, so offset 5 drops the first four characters and scrolls the code to
// the left. An offset past the end of the code gives an empty text.
std::string CodeFrom(const anweisung& statement, int offset) {
    const std::string code = GetAnweisungText(kCodeLine, statement);
    const std::size_t from = std::size_t(std::clamp(offset, 1, 80) - 1);
    return from < code.size() ? code.substr(from, 254) : std::string();
}

// The cast is needed because std::isalpha is undefined for negative values, which a char above 127
// can have. An empty token name counts as no letter.
bool BeginsWithLetter(const std::string& text) {
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text[0]));
}

}  // namespace

void WriteStatementRow(int col, int row, int offset, const anweisung& statement, int number) {
    WriteTextAtRaw(col, row, PadStrLeft(3, std::to_string(number)));
    WriteTextAtRaw(col + 3, row, " " + PadStrRight(19, statement.name.view()));
    WriteTextAtRaw(col + 23, row, " " + CheckMarkStr(IsElementProtected(statement)));
    WriteTextAtRaw(col + 30, row, PadStrLeft(6, std::to_string(statement.usageCount)));
    // Statement 0 has a row but no code, so its last column stays empty.
    if (number != 0) WriteTextAtRaw(col + 38, row, " " + CodeFrom(statement, offset));
}

void WriteStatementTextList(bool sorted, bool codeOnly, int col, const TAnweisungTable& table,
                            std::span<const std::uint16_t> index, int selected, int first,
                            int offset, int rows, int row) {
    WriteListTitle(col, row, "Anweisungen");
    HighlightHeaderRows(row + 1, row + 1);
    if (codeOnly) {
        WriteTextAt(col, row + 1, "Funktion");
    } else {
        WriteTextAt(col, row + 1, " NR ");
        WriteTextAt(col + 3, row + 1, " Name");
        WriteTextAt(col + 23, row + 1, " Schutz");
        WriteTextAt(col + 30, row + 1, " Benutzt");
        WriteTextAt(col + 38, row + 1, "Anweisung");
    }
    ShadeListLines(row + 2);
    offset = std::clamp(offset, 1, 80);
    first = std::max(first, 0);
    // Statements are stored from index 0 up to and including the count, so the count may reach at
    // most the last array index.
    const int count = std::min<int>(table.count, int(std::size(table.items)) - 1);
    // The last element falls on screen row rows. With row 1, rows 25 and first 0, last is 22 and
    // its line is 1 + 2 + 22 = 25.
    const int last = std::min(first + rows - row - 2, count);
    static constexpr std::uint16_t kWidths[] = {3, 20, 7, 8, 60};
    // The grid has one line more than there are elements because it begins at the header row. The
    // widths 3, 20, 7 and 8 add up to the column starts 3, 23, 30 and 38 used in the header and in
    // WriteStatementRow; change them together.
    if (last >= first) DrawListGrid(last - first + 2, 5, col, true, false, kWidths, row + 1);
    const ElementDataScope data;
    // Code-only mode leaves out statement 0, but the line is still counted from first. With first
    // 0 the line below the header therefore stays empty.
    for (int i = std::max(first, codeOnly ? 1 : 0); i <= last; ++i) {
        // A position beyond the end of the index shows the statement with its own number instead.
        const int n = sorted && i < int(index.size()) ? index[std::size_t(i)] : i;
        // An index entry may point past the statements present; its line stays blank and the list
        // goes on.
        if (n < 0 || n > count) continue;
        const int line = row + 2 + (i - first);
        UseElementLineColor(n == selected);
        const anweisung& statement = table.items[std::size_t(n)];
        if (codeOnly)
            WriteTextAtRaw(col, line, CodeFrom(statement, offset));
        else
            WriteStatementRow(col, line, offset, statement, n);
    }
    // Ends the highlight in case the selected statement was the last one written.
    UseElementLineColor(false);
}

void WriteLanguageUsageList(int col, int row, int rows, std::span<const std::uint16_t> counts,
                            int selected, int first) {
    WriteListTitle(col, row, "Benutzung Pascal-Elemente");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, " NR");
    WriteTextAt(col + 3, row + 1, " Name");
    WriteTextAt(col + 23, row + 1, " Benutzt");
    ShadeListLines(row + 2);
    first = std::max(first, 1);
    const int last = std::min(first + rows - row - 2, kLanguageTokens);
    static constexpr std::uint16_t kWidths[] = {3, 20, 10};
    if (last >= first) DrawListGrid(last - first + 2, 3, col, true, false, kWidths, row + 1);
    const ElementDataScope data;
    // Counted apart from t, since tokens that do not begin with a letter take no line and the next
    // keyword moves up.
    int line = row + 2;
    for (int t = first; t <= last; ++t) {
        const std::string keyword = GetTokenName(t);
        if (!BeginsWithLetter(keyword)) continue;
        // A token without an entry in counts shows 0, so a shorter or empty span is allowed.
        const int count = t - 1 < int(counts.size()) ? counts[std::size_t(t - 1)] : 0;
        // The selection is a token number, not a line number; the two differ once a token has been
        // skipped.
        UseElementLineColor(t == selected);
        WriteTextAtRaw(col, line, PadStrLeft(3, std::to_string(t)));
        WriteTextAtRaw(col + 3, line, " " + keyword);
        WriteTextAtRaw(col + 23, line, PadStrLeft(6, std::to_string(count)));
        ++line;
    }
    UseElementLineColor(false);
}

}  // namespace valdoran
