/*
 * Turns the IO cards and their channels into text, both as lines drawn on the text screen and as
 * rows of a list view. Channel values come from a TChannelValues sized by the card's channel
 * counts, while names come from searching the IO variables for a matching card, kind and channel.
 * Both channel lists count a line for each channel they list, even above the visible area, and
 * stop below the last text row. Cards and channels are numbered from 1.
 */
#include "lists/io/io_lists.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/bits.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/names/element_names.h"
#include "foundation/files/path_map.h"

namespace valdoran {

std::string GetIOMediumName(int kind) {
    static const char* const kNames[] = {"PC-BUS-Ports", "Serielle Schnittstelle",
                                         "Parallele Schnittstelle", "Game-Ports",
                                         "Internes Modem (CAPI)"};
    return kind >= 0 && kind <= 4 ? kNames[kind] : "??";
}

std::string GetIOMediumShortName(int kind) {
    static const char* const kNames[] = {"BUS-Ports", "Seriell", "Parallel", "Game-Port"};
    return kind >= 0 && kind <= 3 ? kNames[kind] : "??";
}

// Small numbers are shown in decimal and larger ones in hexadecimal: 99 stays "99", while 100
// appears as "$" with the hex digits of 64.
std::string IOCardAddressText(int address) {
    if (address >= 100) return "$" + WordToHexStr(std::uint16_t(address));
    return std::to_string(address);
}

std::string ChannelHexText(Extended value) {
    return WordToHexStr(RealToWordLimited(value));
}

namespace {

// Includes the test for the run table, which RunCard dereferences unchecked. Call this before
// RunCard.
bool ValidCard(const ProjectModel& m, int card) {
    return card >= 1 && card <= int(m.ioKarten.Count()) && m.ioKartenRun;
}

// The model's card list counts from 1 and the run table from 0, so card 1 is entry 0.
const iokarte& RunCard(const ProjectModel& m, int card) {
    return (*m.ioKartenRun)[std::size_t(card - 1)];
}

// The names of the IO variables bound to the card, channel and kind.
std::string BoundVariableNames(const ProjectModel& m, int card, int kind, int channel) {
    // Several variables may share one channel, so all their names are collected, each followed by
    // a blank.
    std::string names;
    for (const IOVAR& v : m.iovars.Used())
        if (v.karte == card && v.kanal == channel && v.ioType == kind) names += v.name.str() + " ";
    return PadStrRight(21, names);
}

// The first IO variable bound to the card, channel and kind; 0 for none.
int BoundVariable(const ProjectModel& m, int card, int kind, int channel) {
    // Variables count from 1, which leaves 0 free to mean that none is bound. The lowest number
    // wins, the same choice that BoundChannelValues makes.
    for (std::size_t n = 1; n <= m.iovars.Count(); ++n) {
        const IOVAR& v = m.iovars[n];
        if (v.karte == card && v.kanal == channel && v.ioType == kind) return int(n);
    }
    return 0;
}

}  // namespace

// Needs only the card list and not the run table; an unknown card gives an empty title.
std::string CardTitleText(const ProjectModel& m, int card) {
    if (card < 1 || card > int(m.ioKarten.Count())) return {};
    const TIOKarteRec& rec = m.ioKarten[std::size_t(card)];
    return "IO-Karte:" + PadStrLeft(3, std::to_string(card)) + " $" +
           WordToHexStr(std::uint16_t(rec.portAdresse)) + "  " + rec.kartenname.str();
}

TChannelValues::TChannelValues(const iokarte& card) : values_(kIOKinds), failed_(kIOKinds) {
    // Values and failure marks have the same size for each kind, so one range check against Count
    // serves both. Calibrated values exist for kind 8 alone and are checked against their own
    // size.
    for (int t = 0; t < kIOKinds; ++t) {
        values_[std::size_t(t)].assign(GetIOKarteWord(card, t), 0);
        failed_[std::size_t(t)].assign(GetIOKarteWord(card, t), false);
    }
    calibrated_.assign(GetIOKarteWord(card, 8), 0);
}

Extended TChannelValues::Calibrated(int channel) const {
    if (channel < 1 || channel > int(calibrated_.size())) return 0;
    return calibrated_[std::size_t(channel - 1)];
}

void TChannelValues::SetCalibrated(int channel, Extended value) {
    if (channel < 1 || channel > int(calibrated_.size())) return;
    calibrated_[std::size_t(channel - 1)] = value;
}

// An unknown kind counts 0 channels. The accessors rely on this: their test of the channel against
// Count rejects a wrong kind as well, before either index is used.
int TChannelValues::Count(int kind) const {
    return kind >= 0 && kind < kIOKinds ? int(values_[std::size_t(kind)].size()) : 0;
}

Extended TChannelValues::Value(int kind, int channel) const {
    if (channel < 1 || channel > Count(kind)) return 0;
    return values_[std::size_t(kind)][std::size_t(channel - 1)];
}

// A channel the card does not have is ignored silently, so callers may pass the channel of a
// variable without checking it first.
void TChannelValues::SetValue(int kind, int channel, Extended value) {
    if (channel < 1 || channel > Count(kind)) return;
    values_[std::size_t(kind)][std::size_t(channel - 1)] = value;
}

bool TChannelValues::Failed(int kind, int channel) const {
    if (channel < 1 || channel > Count(kind)) return false;
    return failed_[std::size_t(kind)][std::size_t(channel - 1)];
}

void TChannelValues::SetFailed(int kind, int channel, bool failed) {
    if (channel < 1 || channel > Count(kind)) return;
    failed_[std::size_t(kind)][std::size_t(channel - 1)] = failed;
}

bool LocateChannelLine(const iokarte& card, int line, int& kind, int& channel) {
    for (int t = 0; t < kIOKinds; ++t) {
        const int count = GetIOKarteWord(card, t);
        if (line >= 1 && line <= count) {
            kind = t;
            channel = line;
            return true;
        }
        line -= count;
    }
    return false;
}

std::string ChannelLabel(const ProjectModel& m, int card, int kind, int channel) {
    return PadStrRight(10, GetIOVarTypeName(kind)) + PadStrLeft(6, std::to_string(channel)) + " " +
           BoundVariableNames(m, card, kind, channel);
}

// The offsets 37, 49 and 61 and the width of 12 are repeated in ChannelLine; change them in both
// places or the values leave their headings.
void ChannelListHeader(int col, int row) {
    HighlightHeaderRows(row, row);
    WriteTextAt(col, row, "Art");
    WriteTextAt(col + 10, row, "Kanal");
    WriteTextAt(col + 16, row, "Name");
    WriteTextAt(col + 37, row, PadStrLeft(12, "Wert"));
    WriteTextAt(col + 49, row, PadStrLeft(12, "kal.Wert"));
    WriteTextAt(col + 61, row, PadStrLeft(12, "Hex"));
}

void ChannelLine(int col, int row, bool showCalibrated, bool failed, Extended calibrated,
                 Extended value, const std::string& label, bool selected) {
    UseElementLineColor(selected);
    WriteTextAtRaw(col, row, label);
    WriteTextAtRaw(col + 37, row, PadStrLeft(12, RealToStrDefault(value)));
    // Without a calibrated value the column stays blank instead of showing a 0 that could be taken
    // for a reading.
    if (showCalibrated) WriteTextAtRaw(col + 49, row, PadStrLeft(12, RealToStrDefault(calibrated)));
    WriteTextAtRaw(col + 61, row, PadStrLeft(12, ChannelHexText(value)));
    if (failed) WriteTextAtRaw(col + 76, row, "Fehler");
    // Resets the line colour so that a selected line does not colour what is drawn next.
    UseElementLineColor(false);
}

void ListCardChannels(ProjectModel& m, int col, int titleRow, int card,
                      const TChannelValues& values, int selectedChannel, int selectedKind,
                      int firstLine) {
    if (!ValidCard(m, card)) return;
    HighlightTitleRows(titleRow, titleRow);
    WriteTextAt(col, titleRow, CardTitleText(m, card));
    const int headerRow = titleRow + 1;
    ChannelListHeader(col, headerRow);
    const int firstDataRow = headerRow + 1;
    ShadeListLines(firstDataRow);
    const ElementDataScope data;
    int line = firstLine;
    const iokarte& run = RunCard(m, card);
    for (int t = 0; t < kIOKinds; ++t) {
        const int count = GetIOKarteWord(run, t);
        for (int k = 1; k <= count; ++k, ++line) {
            // Lines scrolled above the data area are still counted by the loop, which keeps the
            // later channels on their proper rows, but they are not drawn over the title and
            // header.
            if (line < firstDataRow) continue;
            if (line > TextScreen.TextRowCount) return UseElementLineColor(false);
            ChannelLine(col, line, false, false, 0, values.Value(t, k), ChannelLabel(m, card, t, k),
                        t == selectedKind && k == selectedChannel);
        }
    }
    UseElementLineColor(false);
}

void ListCardInputs(ProjectModel& m, int card, bool onlyBound, const TChannelValues& values,
                    int firstLine, int titleRow, int col, int selector) {
    if (!ValidCard(m, card)) return;
    WriteTextAt(col, titleRow, CardTitleText(m, card));
    const int headerRow = titleRow + 1;
    ChannelListHeader(col, headerRow);
    const int firstDataRow = headerRow + 1;
    const ElementDataScope data;
    int line = firstLine;
    const iokarte& run = RunCard(m, card);
    // The even kinds 0 to 8 are the inputs; the odd ones between them are outputs and are passed
    // over.
    for (int t = 0; t <= 8; t += 2) {
        const int count = GetIOKarteWord(run, t);
        // A selector of 20 or more admits every input kind. A smaller one admits only its equal: 2
        // lists kind 2 alone, and an odd number lists nothing.
        if (count == 0 || (selector != t && selector < 20)) continue;
        for (int k = 1; k <= count; ++k) {
            const bool bound = BoundVariable(m, card, t, k) != 0;
            // Skipped before the line is counted, so the bound channels close up: if only channels
            // 2 and 5 are bound, they stand on neighbouring rows.
            if (onlyBound && !bound) continue;
            if (line > TextScreen.TextRowCount) return;
            if (line >= firstDataRow) {
                // The calibrated column is filled only for kind 8 with a bound variable.
                // Calibrated(k) is passed for the other kinds too, but ChannelLine does not print
                // it then.
                const bool calibrated = t == 8 && bound;
                ChannelLine(col, line, calibrated, values.Failed(t, k), values.Calibrated(k),
                            values.Value(t, k), ChannelLabel(m, card, t, k), false);
            }
            ++line;
        }
    }
}

void IOCardColumns(TListColumnsRec& columns) {
    columns.Set({{"NR", 3},
                 {"Karte", 20},
                 {"Medium", 9},
                 {"Adresse/Port", 9},
                 {"gesperrt", 9},
                 {"Treiber", 60}});
}

// The cells match the order of IOCardColumns. An unknown card leaves the row cleared and returns
// 0.
int IOCardRow(const ProjectModel& m, int n, TListRowRec& row) {
    row.Clear();
    if (n < 1 || n > int(m.ioKarten.Count())) return 0;
    const TIOKarteRec& rec = m.ioKarten[std::size_t(n)];
    row.cells[0] = PadStrLeft(2, std::to_string(n));
    row.cells[1] = rec.kartenname.view();
    row.cells[2] = m.ioKartenRun ? GetIOMediumShortName(RunCard(m, n).ioPortArt) : "??";
    // The cast makes an address held as a negative 16-bit number read as 32768 or more, so it
    // appears in hexadecimal and not as a negative decimal.
    row.cells[3] = IOCardAddressText(std::uint16_t(rec.portAdresse));
    row.cells[4] = CheckMarkStr(rec.gesperrt != 0);
    row.cells[5] = ShownPath(rec.treiber.view());
    return 6;
}

// Each variable counts as simulated, as executed or as neither. Of five variables, two simulated
// (one with a routine) and three others, one of them on a locked card, the result is 2 simulated,
// 1 with routine and 2 executed.
TIOSimulationCounts CountIOSimulation(const ProjectModel& m) {
    TIOSimulationCounts c;
    const int cards = int(m.ioKarten.Count());
    auto locked = [&](int card) { return m.ioKarten[std::size_t(card)].gesperrt != 0; };
    for (int k = 1; k <= cards; ++k) c.lockedCards += locked(k) ? 1 : 0;
    for (std::size_t n = 1; n <= m.iovars.Count(); ++n) {
        const IOVAR& var = m.iovars[n];
        if (var.simulieren != 0) {
            // Simulation is tested first, so a simulated variable counts here whatever its card,
            // even if that card is locked or does not exist.
            ++c.simulated;
            if (var.simFunktion > 0) ++c.simulatedWithRoutine;
        } else if (m.param.ioAktionenAus == 0 && var.karte >= 1 && var.karte <= cards &&
                   !locked(var.karte)) {
            ++c.executed;
        }
    }
    return c;
}

}  // namespace valdoran
