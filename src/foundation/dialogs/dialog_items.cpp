/*
 * Gives dialog item tables their starting values and later converts them from grid units to
 * pixels. Scaling overwrites the same fields it reads, so a table must be filled completely first
 * and scaled only once. Single tables and tables of pairs share the same per-item code.
 */
#include "foundation/dialogs/dialog_items.h"

#include <algorithm>

namespace valdoran {

namespace {

// The product keeps only its low 16 bits and is read as signed: 300 * 200 = 60000 becomes -5536.
std::int16_t Mul16(int a, int b) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a * b));
}

void SetHeader(TDlgItemRec& header) {
    header.width = 50;
    header.cols = 50;
    header.height = 40;
}

}  // namespace

void InitDlgItem(std::int32_t id, TDlgItemRec& rec) {
    rec = TDlgItemRec{};
    rec.id = id;
    rec.x = 1;
    rec.y = 1;
    rec.height = 1;
    rec.cols = 10;
    rec.bevelkind = kDlgStyleDefaults[0];
    rec.border = kDlgStyleDefaults[1];
    rec.bevelinner = kDlgStyleDefaults[2];
    rec.bevelouter = kDlgStyleDefaults[3];
}

void InitDlgItemTable(TDlgItemArray& items) {
    InitDlgItem(0, items[0]);
    // Copy before SetHeader, or every item would inherit the header's 50 columns and 40 rows.
    std::fill(items.begin() + 1, items.end(), items[0]);
    SetHeader(items[0]);
}

void InitDlgItemPairs(TDlgItemPairArray& pairs) {
    InitDlgItem(0, pairs[0]);
    std::fill(pairs.begin() + 1, pairs.end(), pairs[0]);
    SetHeader(pairs[0]);
}

void ScaleDlgItem(int index, int colWidth, int lineHeight, TDlgItemRec& rec, int rowUnit) {
    rec.y = Mul16(rec.y, rowUnit);
    rec.x = Mul16(rec.x, colWidth);
    rec.width = Mul16(rec.width != 0 ? rec.width : rec.cols, colWidth);
    if (rec.kind == dkComboBox) return;
    // Decided before the height is overwritten, since a one-line edit also exceeds 1 once in
    // pixels. With a row unit of 20, a three-line edit becomes 3 * 20 + 20 = 80.
    const bool multiLine = rec.kind == dkEdit && rec.height > 1;
    if (index == 0 || rec.height > 1) {
        rec.height = static_cast<std::uint16_t>(rec.height * rowUnit);
    } else {
        rec.height = static_cast<std::uint16_t>(rec.height * lineHeight);
    }
    if (multiLine) rec.height = static_cast<std::uint16_t>(rec.height + rowUnit);
}

void ScaleDlgItemTable(int colWidth, int lineHeight, int rowUnit, TDlgItemArray& items, int last) {
    last = std::min(last, int(items.size()) - 1);
    for (int i = 0; i <= last; ++i) ScaleDlgItem(i, colWidth, lineHeight, items[i], rowUnit);
}

void ScaleDlgItemPairs(int colWidth, int lineHeight, int rowUnit, TDlgItemPairArray& pairs,
                       int lastPair) {
    lastPair = std::min(lastPair, int(kDlgPairCount) - 1);
    for (int i = 0; i <= lastPair; ++i) {
        ScaleDlgItem(i, colWidth, lineHeight, PairFirst(pairs, std::size_t(i)), rowUnit);
        // Both records get the pair's index, so the second record of pair 0 also has its height
        // scaled by the row unit.
        ScaleDlgItem(i, colWidth, lineHeight, PairSecond(pairs, std::size_t(i)), rowUnit);
    }
}

}  // namespace valdoran
