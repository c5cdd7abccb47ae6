#pragma once
// The program settings record (TProgParamRec, 5070 bytes), kept beside the
// program in "Valdoran.PAR" and stored exactly as held in memory.
//
// Only the fields that the program start, the settings dialogs and the
// routines name are typed; every other byte is kept in a `further...` block
// and written back unchanged. File names here are Windows-form paths.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr std::size_t kProgParamSize = 5070;
inline constexpr int kProgramFonts = 9;
// Font slot of the default font of new projects and of the program text font.
inline constexpr int kProgramDefaultFontSlot = 6;
inline constexpr int kProgramTextFontSlot = 8;

VALDORAN_PACKED_BEGIN

// A standard voice of spoken texts: voice number (from 0), pitch and speed
// in percent (0..100, 50 neutral) and 6 bytes that speech does not use.
struct VALDORAN_PACKED TSprecherRec {
    std::uint8_t voice;
    std::int16_t pitch;
    std::int16_t speed;
    std::uint8_t further[6];
};

struct VALDORAN_PACKED TProgParamRec {
    std::uint8_t further0;
    TReal6 visuGridStep;           // 1: 1.0 in the defaults
    TReal6 real7;                  // 7: 0.5 in the defaults
    std::uint8_t confirmChanges;   // 13: ask before important changes such as deletions
    std::uint8_t confirmMoves;     // 14: ask before elements are moved or resized
    std::uint8_t further15;        // 15
    std::uint8_t anwendermodus;    // 16 "Anwendermodus": lists and writes only what is released
    std::uint8_t further17[20];    // 17
    std::uint8_t timerChipTiming;  // 37: cleared when read and on newer platforms
    std::uint8_t further38[3];     // 38
    std::uint8_t readBoxesAloud;   // 41: message-box texts are spoken
    TSprecherRec maleVoice;        // 42: the male standard voice
    TSprecherRec femaleVoice;      // 53: the female standard voice
    std::uint8_t speakerKind;      // 64: the voice of message boxes, 1 male, 2 female
    std::uint8_t further65;        // 65
    std::uint8_t messageDlgStyle;  // 66: 1 the class library's dialogs, 0 system boxes
    std::uint8_t further67;        // 67
    std::uint8_t voiceAtStart;     // 68: the voice made current when speech starts
    std::uint8_t further69[5];     // 69
    std::uint8_t byte74;           // 74: 0 is read as 14
    std::uint8_t further75;        // 75
    std::uint8_t byte76;           // 76: cleared when read
    std::uint8_t further77[84];    // 77
    std::uint8_t option161;        // 161
    std::uint8_t listsAsTrees;     // 162 element lists as tree views
    std::int16_t version;          // 163 settings version (the version fixes)
    std::uint8_t measureTablesAsWindowsTables;  // 165
    std::uint8_t further166[6];                 // 166 (171: the function graph's scale rounding)
    std::uint8_t inputErrorBeep;                // 172 "Eingabefehler akustisch melden"
    TShortStr<255> startPath;                   // 173: a file path taken over at start
    std::uint8_t further429;                    // 429
    std::uint8_t pascalStyleRoutineInput;       // 430
    std::uint8_t ownDateTimeFormat;             // 431
    std::uint8_t customDateTimeFormat;          // 432: the own formats need 431 and 432
    TShortStr<20> ownDateFormat;                // 433
    TShortStr<20> ownTimeFormat;                // 454
    TShortStr<20> systemDateFormat;             // 475: stored at every start
    TShortStr<20> systemTimeFormat;             // 496
    std::uint8_t further517[4];                 // 517
    std::uint8_t integerOperatorsOff;           // 521: "mod" and "div" read "___"
    std::uint8_t byte522;                       // 522: cleared at start
    std::uint8_t further523;                    // 523
    std::uint8_t option524;                     // 524
    std::uint8_t speechOutputOn;                // 525 "Sprachausgabe benutzen"
    std::uint8_t further526;                    // 526
    std::uint8_t directPortAccess;              // 527: the kernel port driver's direct flag
    std::uint8_t further528[82];                // 528
    std::uint8_t dialogHelp;                    // 610 dialog help for single fields
    std::uint8_t helpAtField;                   // 611 1 at the field, 0 in a field at the bottom
    std::uint8_t byte612;                       // 612: set at start
    std::uint8_t further613[589];               // 613
    std::uint8_t speechEngine;                  // 1202: 0 the LOGOX engine, 1 SAPI
    TShortStr<255> speechServer;                // 1203: its file name must be LGXSERV.EXE
    TShortStr<255> speechLibrary;               // 1459: its file name must be SAPI.DLL
    std::int16_t word1715;                      // 1715: 0 becomes 100 at start
    std::uint8_t further1717[13];               // 1717
    std::uint8_t noTrailingZeros;               // 1730 suppress trailing zeros of decimals
    std::uint8_t further1731;                   // 1731
    std::uint8_t screenTableFrames;             // 1732
    std::uint8_t printerTableFrames;            // 1733
    std::uint8_t further1734[5];                // 1734 (autosave interval and switch)
    std::uint8_t projektRetten;                 // 1739 "Projekt retten": rescue mode of the loader
    std::uint8_t further1740[215];              // 1740
    std::uint8_t openGlBits[4];                 // 1955: colour, depth bits and two switches
    std::uint8_t further1959[2];                // 1959
    std::uint8_t openGlOn;                      // 1961 "OPENGL Verwenden"
    std::uint8_t startPortDriver;               // 1962 start the kernel port driver
    std::uint8_t further1963[4];                // 1963
    std::uint8_t fonts[kProgramFonts][kFontDescSize];  // 1967: TFontDesc k at 1967 + 47(k - 1)
    std::uint16_t diskReserve;  // 2390: bytes a storage file leaves free on its drive
    std::uint8_t further2392[2625];                    // 2392
    std::int32_t tableRowColour;    // 5017: when not 0 it replaces the program's value
    std::int32_t tableHeadColour;   // 5021
    std::int32_t tableTitleColour;  // 5025
    std::uint8_t further5029[41];   // 5029

    // Font k (1..9).
    std::uint8_t* Font(int k) { return fonts[k - 1]; }
    const std::uint8_t* Font(int k) const { return fonts[k - 1]; }
};

VALDORAN_PACKED_END

static_assert(sizeof(TSprecherRec) == 11);
static_assert(offsetof(TSprecherRec, pitch) == 1);
static_assert(offsetof(TSprecherRec, speed) == 3);
static_assert(sizeof(TProgParamRec) == kProgParamSize);
static_assert(offsetof(TProgParamRec, visuGridStep) == 1);
static_assert(offsetof(TProgParamRec, real7) == 7);
static_assert(offsetof(TProgParamRec, confirmChanges) == 13);
static_assert(offsetof(TProgParamRec, confirmMoves) == 14);
static_assert(offsetof(TProgParamRec, anwendermodus) == 16);
static_assert(offsetof(TProgParamRec, timerChipTiming) == 37);
static_assert(offsetof(TProgParamRec, readBoxesAloud) == 41);
static_assert(offsetof(TProgParamRec, maleVoice) == 42);
static_assert(offsetof(TProgParamRec, femaleVoice) == 53);
static_assert(offsetof(TProgParamRec, speakerKind) == 64);
static_assert(offsetof(TProgParamRec, messageDlgStyle) == 66);
static_assert(offsetof(TProgParamRec, voiceAtStart) == 68);
static_assert(offsetof(TProgParamRec, byte74) == 74);
static_assert(offsetof(TProgParamRec, byte76) == 76);
static_assert(offsetof(TProgParamRec, option161) == 161);
static_assert(offsetof(TProgParamRec, version) == 163);
static_assert(offsetof(TProgParamRec, measureTablesAsWindowsTables) == 165);
static_assert(offsetof(TProgParamRec, startPath) == 173);
static_assert(offsetof(TProgParamRec, pascalStyleRoutineInput) == 430);
static_assert(offsetof(TProgParamRec, ownDateFormat) == 433);
static_assert(offsetof(TProgParamRec, ownTimeFormat) == 454);
static_assert(offsetof(TProgParamRec, systemDateFormat) == 475);
static_assert(offsetof(TProgParamRec, systemTimeFormat) == 496);
static_assert(offsetof(TProgParamRec, integerOperatorsOff) == 521);
static_assert(offsetof(TProgParamRec, option524) == 524);
static_assert(offsetof(TProgParamRec, speechOutputOn) == 525);
static_assert(offsetof(TProgParamRec, directPortAccess) == 527);
static_assert(offsetof(TProgParamRec, inputErrorBeep) == 172);
static_assert(offsetof(TProgParamRec, dialogHelp) == 610);
static_assert(offsetof(TProgParamRec, byte612) == 612);
static_assert(offsetof(TProgParamRec, speechEngine) == 1202);
static_assert(offsetof(TProgParamRec, speechServer) == 1203);
static_assert(offsetof(TProgParamRec, speechLibrary) == 1459);
static_assert(offsetof(TProgParamRec, word1715) == 1715);
static_assert(offsetof(TProgParamRec, noTrailingZeros) == 1730);
static_assert(offsetof(TProgParamRec, screenTableFrames) == 1732);
static_assert(offsetof(TProgParamRec, printerTableFrames) == 1733);
static_assert(offsetof(TProgParamRec, projektRetten) == 1739);
static_assert(offsetof(TProgParamRec, openGlBits) == 1955);
static_assert(offsetof(TProgParamRec, openGlOn) == 1961);
static_assert(offsetof(TProgParamRec, startPortDriver) == 1962);
static_assert(offsetof(TProgParamRec, fonts) == 1967);
static_assert(offsetof(TProgParamRec, diskReserve) == 2390);
static_assert(offsetof(TProgParamRec, tableRowColour) == 5017);
static_assert(offsetof(TProgParamRec, tableHeadColour) == 5021);
static_assert(offsetof(TProgParamRec, tableTitleColour) == 5025);

// Byte 167: texts are aligned by Qt when they are drawn (else by the
// program's own routine, which moves them by their measured width).
inline bool QtTextAlignment(const TProgParamRec& p) {
    return p.further166[167 - 166] != 0;
}

// The defaults before the file is read: every byte 0, 1.0 at 1 and 0.5 at
// 7, and the two default standard voices.
void InitProgParam(TProgParamRec& rec);

// The standard voices of new settings, in the voice list of the speech
// engine (espeak-ng's German voice first as a man, then as a woman), at the
// middle speed and pitch.
inline constexpr std::uint8_t kDefaultMaleVoice = 0;
inline constexpr std::uint8_t kDefaultFemaleVoice = 1;
inline constexpr std::int16_t kDefaultVoicePercent = 50;
// A standard voice with neither speed nor pitch set (both 0: never edited,
// and outside the voice dialog's 10..100) becomes the default voice of its
// kind (1 male, 2 female); any other is kept.
void FixStandardVoice(TSprecherRec& voice, int speakerKind);

// How reading the settings file went.
enum class TProgParamRead {
    Ok,          // the file was read (a shorter one fills the start)
    Missing,     // there is no such file
    ReadOnly,    // the file exists and may not be written
    Unreadable,  // the file exists but could not be read
};

// Clears the record, copies the file's first bytes (at most 5070) into it,
// then 74 := 14 when 0, 37 := 0 and 76 := 0 - also when the file could not
// be read. ok = the file could be read.
TProgParamRead ReadProgramParam(std::string_view name, TProgParamRec& rec, bool& ok);
// Replaces the file with the one 5070-byte record (temporary file, then
// rename); false when it could not be written.
bool WriteProgramParam(std::string_view name, const TProgParamRec& rec);

// The message of a failed read that the start shows; empty when nothing is
// shown.
std::string ProgParamReadMessage(TProgParamRead result, std::string_view name);

// The speech server becomes "LGXSERV.EXE" and the speech library "SAPI.DLL"
// when the file name (letter case ignored) of the stored one is another.
void FixSpeechEngineNames(TProgParamRec& rec);

// The fixes by the settings version: below 142 (430, 162, 165, 610 := 1,
// 611 := 0); below 240 (the four bytes at 1955 := 32, 16, 1, 1); below 90
// (161 := 1, version := 90).
void ApplyProgParamVersionFixes(TProgParamRec& rec);

}  // namespace valdoran
