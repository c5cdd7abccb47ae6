#pragma once
// The statement list with its code text (view 70) and the usage list of the
// statement language's keywords (view 71).

#include <cstdint>
#include <span>

#include "project/code/routine_records.h"
#include "project/model/model.h"

namespace valdoran {

// The statements first..last (last = first + rows - row - 2, at most the
// count) below the title "Anweisungen" and the header; sorted: position i
// shows statement index[i]. The code column starts at the offset (1..80).
// Code-only mode writes the code text alone, from position 1 on.
void WriteStatementTextList(bool sorted, bool codeOnly, int col, const TAnweisungTable& table,
                            std::span<const std::uint16_t> index, int selected, int first,
                            int offset, int rows, int row);
// One statement line: number, name, protection tick, use count and code.
void WriteStatementRow(int col, int row, int offset, const anweisung& statement, int number);

inline constexpr int kLanguageTokens = 62;
// "Benutzung Pascal-Elemente": tokens first..last whose keyword begins
// with a letter, each with its use count (counts[t - 1]); operators take
// no row.
void WriteLanguageUsageList(int col, int row, int rows, std::span<const std::uint16_t> counts,
                            int selected, int first);

}  // namespace valdoran
