/*
 * Draws the description of an IO card, collects the channel values its bound variables hold and
 * formats the rows of the driver list. It also keeps the shared state the card views draw from,
 * which persists between paints until a caller changes it. Cards count from 1, but the run table
 * behind them from 0.
 */
#include "lists/io/io_card_views.h"

#include <string>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

struct TCountLabel {
    int kind;  // -1: the address count
    const char* label;
};

// In the order of the IO kinds.
constexpr TCountLabel kCountLabels[] = {
    {-1, "Adressen:"},
    {0, "binäre Eingänge:"},
    {1, "binäre Ausgänge:"},
    {2, "digitale 8-Bit-Eingänge:"},
    {3, "digitale 8-Bit-Ausgänge:"},
    {4, "digitale 16-Bit-Eingänge:"},
    {5, "digitale 16-Bit-Ausgänge:"},
    {6, "digitale 32-Bit-Eingänge:"},
    {7, "digitale 32-Bit-Ausgänge:"},
    {8, "analoge Eingänge:"},
    {9, "analog Ausgänge:"},
    {10, "Einstellungen 1"},
    {11, "Einstellungen 2"},
};

// Labels shorter than 30 characters are filled up so that the values after them start in one
// column.
std::string Label(const char* text) {
    return PadStrRight(30, ListCaption(Cp1252(text)).substr(0, 40));
}

}  // namespace

// Draws nothing for an unknown card or while no run table exists.
void CardDescription(const ProjectModel& m, int col, int row, int card) {
    if (card < 1 || card > int(m.ioKarten.Count()) || !m.ioKartenRun) return;
    const iokarte& run = (*m.ioKartenRun)[std::size_t(card - 1)];
    ShadeListLines(row);
    {
        const ElementDataScope data;
        WriteTextAtRaw(col, row, Label("Bezeichnung:") + run.bezeichnung.str());
        WriteTextAtRaw(col, row + 1, Label("IO-Medium:") + GetIOMediumName(run.ioPortArt));
        int line = row + 2;
        for (const TCountLabel& c : kCountLabels) {
            const int count = c.kind < 0 ? run.adressen : GetIOKarteWord(run, c.kind);
            // Rows advance only for counts that are shown: with 4 addresses, 8 channels of kind 1
            // and nothing else, they stand on row + 2 and row + 3 without a gap.
            if (count == 0) continue;
            WriteTextAtRaw(col, line++, Label(c.label) + PadStrLeft(3, std::to_string(count)));
        }
    }
}

TChannelValues BoundChannelValues(const ProjectModel& m, int card) {
    if (card < 1 || card > int(m.ioKarten.Count()) || !m.ioKartenRun)
        return TChannelValues(iokarte{});
    TChannelValues values((*m.ioKartenRun)[std::size_t(card - 1)]);
    // The first bound variable of a channel gives its value: walk backwards.
    for (std::size_t n = m.iovars.Count(); n >= 1; --n) {
        // If variables 3 and 7 share a channel, 7 is stored first and 3 then replaces it. A
        // channel number beyond the card's count is ignored by SetValue.
        const IOVAR& v = m.iovars[n];
        if (v.karte == card && v.ioType >= 0 && v.ioType < kIOKinds)
            values.SetValue(v.ioType, v.kanal, v.wert.ToExtended());
    }
    return values;
}

TCardReadIn& CardReadIn() {
    static TCardReadIn state;
    return state;
}

TCardChannelTable& CardChannelTable() {
    static TCardChannelTable table;
    return table;
}

int& SelectedChannelLine() {
    static int line = 0;
    return line;
}

void DriverColumns(TListColumnsRec& columns) {
    columns.Set({{"NR", 4}, {"Gesperrt", 9}, {"Load", 6}, {"Name", 21}, {"Datei", 40}});
}

// The cells follow the column order of DriverColumns, so the two must be changed together. The
// number n is only printed; the caller picks the matching driver.
int DriverRow(int n, const TTreiberRec& driver, TListRowRec& row) {
    row.Clear();
    row.cells[0] = PadStrLeft(3, std::to_string(n));
    row.cells[1] = CheckMarkStr(driver.flag != 0);
    row.cells[2] = PadStrLeft(2, std::to_string(driver.useCount));
    row.cells[3] = driver.text2.view();
    row.cells[4] = ShownPath(driver.text1.view());
    return 5;
}

}  // namespace valdoran
