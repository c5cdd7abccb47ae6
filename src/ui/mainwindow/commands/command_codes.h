#pragma once
// Command codes: every user action that a menu entry, a shortcut, a voice
// command or an Autoplay step stands for arrives as one of these numbers,
// and one of the two dispatchers executes it. The main window's dispatcher
// handles what concerns the whole program and passes every other code to the
// child-window dispatcher.

#include <cstdint>

namespace valdoran {

using TCommandCode = std::uint16_t;

// Which dispatcher handles a code.
enum class TDispatcher : std::uint8_t { Main, Child };

// The codes this layer refers to by name.
inline constexpr TCommandCode kCmdBeenden = 1;
inline constexpr TCommandCode kCmdLeaveView = 100;
inline constexpr TCommandCode kCmdMinimiseOrHide = 158;
inline constexpr TCommandCode kCmdVerbinden = 282;
inline constexpr TCommandCode kCmdNeuProjekt = 130;
inline constexpr TCommandCode kCmdLadenProjekt = 131;
inline constexpr TCommandCode kCmdSpeichernProjekt = 132;
inline constexpr TCommandCode kCmdSpeichernUnter = 133;
inline constexpr TCommandCode kCmdReloadProjekt = 134;
inline constexpr TCommandCode kCmdDruckerwahl = 96;
inline constexpr TCommandCode kCmdSystemElemente = 195;
inline constexpr TCommandCode kCmdWriteResourceFile = 845;
inline constexpr TCommandCode kCmdCollectResourceFiles = 867;
inline constexpr TCommandCode kCmdAusfuehren = 210;
inline constexpr TCommandCode kCmdStarten = 240;
inline constexpr TCommandCode kCmdSlaveprojektAbbrechen = 245;
inline constexpr TCommandCode kCmdSlaveprogrammBeenden = 384;
inline constexpr TCommandCode kCmdZusaetze = 119;
inline constexpr TCommandCode kCmdAutoplayEdit = 774;
inline constexpr TCommandCode kCmdAutoplayStart = 775;
inline constexpr TCommandCode kCmdSaveWindowBitmap = 843;

// The numbered ranges: a code in one of them carries an index.
enum class TRangeBound : std::uint8_t {
    Fixed,     // the whole range
    Prozesse,  // up to the number of processes
    History,   // up to the number of history entries
};

struct TCommandRange {
    TCommandCode first;
    TCommandCode last;  // the highest code the range may reach
    TDispatcher dispatcher;
    TRangeBound bound;
    const char* handler;
};

inline constexpr TCommandRange kProzessRange{431, 445, TDispatcher::Child, TRangeBound::Prozesse,
                                             "SelectProzessCmd"};
inline constexpr TCommandRange kHistoryRange{601, 608, TDispatcher::Main, TRangeBound::History,
                                             "LoadProjektByName"};
inline constexpr TCommandRange kGraphWindowRange{621, 624, TDispatcher::Child, TRangeBound::Fixed,
                                                 "ShowGrafikWindow"};
inline constexpr TCommandRange kIOKarteRange{671, 680, TDispatcher::Child, TRangeBound::Fixed,
                                             "SelectIOKarte"};
inline constexpr TCommandRange kWebLinkRange{1040, 1050, TDispatcher::Main, TRangeBound::Fixed,
                                             "AskOpenWebLink"};

// The ranges each dispatcher checks before its table, in order.
inline constexpr TCommandRange kCommandRanges[] = {kProzessRange, kHistoryRange,
                                                   kGraphWindowRange, kIOKarteRange,
                                                   kWebLinkRange};

// The index a code carries within its range (1 for the first code).
constexpr int RangeIndex(const TCommandRange& range, TCommandCode code) {
    return int(code) - int(range.first) + 1;
}

}  // namespace valdoran
