#pragma once
// The lists of the IO side: the channels of one IO card with their values,
// the list-view forms of the IO cards and the drivers, and the texts they
// share.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "lists/text/list_text.h"
#include "project/model/model.h"
#include "project/records/io_cards.h"

namespace valdoran {

// "PC-BUS-Ports" .. "Internes Modem (CAPI)" for kinds 0..4, "??" otherwise;
// the short forms "BUS-Ports", "Seriell", "Parallel", "Game-Port", "??".
std::string GetIOMediumName(int kind);
std::string GetIOMediumShortName(int kind);
// "$" and four hexadecimal digits from 100 up, else the decimal port.
std::string IOCardAddressText(int address);
// The value as an unsigned 16-bit number in four hexadecimal digits.
std::string ChannelHexText(Extended value);
// "IO-Karte:" + the number right-aligned in 3 + " $" + the address in four
// hexadecimal digits + two blanks + the card name.
std::string CardTitleText(const ProjectModel& m, int card);

// The channel values of one card: per IO kind as many values as the card
// has channels of that kind.
class TChannelValues {
  public:
    explicit TChannelValues(const iokarte& card);
    int Count(int kind) const;
    Extended Value(int kind, int channel) const;  // 0 outside
    void SetValue(int kind, int channel, Extended value);
    // The channel's last read failed (false outside).
    bool Failed(int kind, int channel) const;
    void SetFailed(int kind, int channel, bool failed);
    // The calibrated value of an analog input (as many as the card has).
    Extended Calibrated(int channel) const;
    void SetCalibrated(int channel, Extended value);

  private:
    std::vector<std::vector<Extended>> values_;
    std::vector<std::vector<bool>> failed_;
    std::vector<Extended> calibrated_;
};

// The (kind, channel) of a line of the channel list (lines from 1 across
// the kinds in order); false beyond the last channel.
bool LocateChannelLine(const iokarte& card, int line, int& kind, int& channel);

// View 23: the title, the header and one line per channel of every kind,
// the running line number starting at firstLine (4 - the scroll position);
// lines above the first data row are not drawn.
void ListCardChannels(ProjectModel& m, int col, int titleRow, int card,
                      const TChannelValues& values, int selectedChannel, int selectedKind,
                      int firstLine);

// The header of the channel lists: "Art", "Kanal", "Name", "Wert",
// "kal.Wert", "Hex".
void ChannelListHeader(int col, int row);
// The IO kind name padded to 10, the channel in 6, a blank and the names of
// the IO variables bound to it, padded to 21.
std::string ChannelLabel(const ProjectModel& m, int card, int kind, int channel);
// One channel: the label, the value, with the flag the calibrated value,
// the value as a 16-bit word in hexadecimal, and "Fehler" when it failed.
void ChannelLine(int col, int row, bool showCalibrated, bool failed, Extended calibrated,
                 Extended value, const std::string& label, bool selected);

// View 24: the read-in inputs of a card: the input kinds (0, 2, 4, 6, 8)
// the selector names (20 and above: all), with onlyBound only the channels
// an IO variable is bound to; an analog input with a bound variable also
// shows its calibrated value, a failed channel "Fehler". Nothing is
// highlighted or shaded.
void ListCardInputs(ProjectModel& m, int card, bool onlyBound, const TChannelValues& values,
                    int firstLine, int titleRow, int col, int selector);

// The counts the export settings summary shows: the locked IO cards, the
// simulated IO variables, those of them with a simulation routine, and the
// IO variables really executed (not simulated, on a card of the project
// that is not locked; 0 while the project switches all IO actions off).
struct TIOSimulationCounts {
    int lockedCards = 0;
    int simulated = 0;
    int simulatedWithRoutine = 0;
    int executed = 0;
};
TIOSimulationCounts CountIOSimulation(const ProjectModel& m);

void IOCardColumns(TListColumnsRec& columns);
int IOCardRow(const ProjectModel& m, int n, TListRowRec& row);

}  // namespace valdoran
