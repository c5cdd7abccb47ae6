#pragma once
// The variable records of a project: user variables (AVAR), system
// variables (SYSVAR), IO variables (IOVAR), text variables (TTextVarRec) and
// the value arrays of procedure parameters (TWertefeldRec).
//
// Every record is stored in its file exactly as held here, so the offsets
// are a file format. Fields named spare... or further... belong to the
// dialogs, the measurement files and the interpreter; they are kept and
// stored unchanged.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/records/operand_ref.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN

// A monitored value range: the flag switches the check on.
struct VALDORAN_PACKED TWertebereich {
    std::uint8_t monitored = 0;
    std::uint8_t violated = 0;  // set by a write outside the range
    TReal6 lower;
    TReal6 upper;
};

// User variable.
struct VALDORAN_PACKED AVAR {
    TShortStr<20> name;                        // 0
    std::uint8_t istKonstante = 0;             // 21: no value can be assigned
    std::uint8_t spare22 = 0;                  // 22
    TReal6 anfangswert;                        // 23: start value, set before every run
    std::int16_t displayKind = 0;              // 29: TValueDisplayKind
    TShortStr<10> einheit;                     // 31: unit
    std::int16_t readCount = 0;                // 42: usage analysis
    std::uint8_t anwenderzugaenglich = 0;      // 44: the end user may see and set it
    std::uint8_t anwenderinitialisierbar = 0;  // 45: the end user may set the start value
    std::uint8_t further46[10] = {};           // 46
    TWertebereich betriebsbereich;             // 56: a violation sets "BetrBerFehler"
    TWertebereich zulaessigerBereich;          // 70: a violation aborts the run
    std::uint8_t further84[2] = {};            // 84
    TReal6 runMinimum;                         // 86: smallest value written in the run
    TReal6 runMaximum;                         // 92: largest value written in the run
    TReal6 wert;                               // 98: current value
    TShortStr<40> anwendername;                // 104: the name the end user sees
    TShortStr<80> beschreibung;                // 145: description
    std::int16_t writeCount = 0;               // 226: usage analysis
    std::uint8_t changed = 0;                  // 228: a write changed the value
    std::uint8_t comVar = 0;                   // 229: exchanged with master or slave
    std::int32_t runWrites = 0;                // 230: writes during the run
    std::int32_t runReads = 0;                 // 234: reads during the run
    std::uint8_t wertZuStartwert = 0;  // 238: at project end copy the value into the start value
    std::uint8_t further239[56] = {};  // 239
};

// System variable. Entries 1..26 have fixed meanings; the table is built by
// the program.
struct VALDORAN_PACKED SYSVAR {
    TShortStr<20> name;                    // 0
    TShortStr<10> einheit;                 // 21
    TShortStr<254> beschreibung;           // 32
    TShortStr<40> label;                   // 287: the long name
    std::uint8_t anwenderzugaenglich = 0;  // 328: the end user may write it
    std::uint8_t further329[2] = {};       // 329
    TReal6 runMinimum;                     // 331: smallest value written in the run
    TReal6 runMaximum;                     // 337: largest value written in the run
    TReal6 further343;                     // 343
    TReal6 wert;                           // 349: current value
    std::uint8_t category = 0;             // 355: TSysRoutineCategory; lists group by it
    std::int16_t readFigure = 0;           // 356: shown as the read count
    std::uint8_t access = 0;       // 358: 0 user may write, 1 set by the system only, 2 constant
    std::uint8_t writeFigure = 0;  // 359: shown as the write count
    std::uint8_t displayKind = 0;  // 360: TValueDisplayKind
};

// One scaling entry of an IO variable: value = (raw - offset) x factor.
struct VALDORAN_PACKED TIOSkalierung {
    std::uint8_t further0[20] = {};
    TReal6 faktor;  // 20; 1.0 for a new variable
    TReal6 offset;  // 26; 0 for a new variable
};

inline constexpr int kIOSkalierungen = 5;

// TIOKind: the IO kind of an IO variable (IOVAR::ioType). Inputs are even,
// outputs odd; 10 and 11 have channel counts in the card record but no
// variables of their own.
enum TIOKind : std::uint16_t {
    ioBinIn = 0,     // "binin"
    ioBinOut = 1,    // "binout"
    ioDig8In = 2,    // "dig8in"
    ioDig8Out = 3,   // "dig8out"
    ioDig16In = 4,   // "dig16in"
    ioDig16Out = 5,  // "dig16out"
    ioDig32In = 6,   // "dig32in"
    ioDig32Out = 7,  // "dig32out"
    ioAnaIn = 8,     // "anain"
    ioAnaOut = 9,    // "anaout"
};
// The IO type as the IO variable record stores it: a TIOKind in 16 bits.
using TIOVarType = std::int16_t;

// IO variable. The older 358-byte form is the first 358 bytes of this record.
struct VALDORAN_PACKED IOVAR {
    TShortStr<20> name;                         // 0
    std::int16_t karte = 0;                     // 21: card number 1..10
    std::int16_t kanal = 0;                     // 23: channel; a new variable gets 1
    TIOVarType ioType = 0;                      // 25: TIOKind
    TReal6 anfangswert;                         // 27: start value
    TShortStr<10> einheit;                      // 33
    TWertebereich betriebsbereich;              // 44
    TWertebereich zulaessigerBereich;           // 58
    std::uint8_t further72[2] = {};             // 72
    TReal6 runMinimum;                          // 74: smallest value written in the run
    TReal6 runMaximum;                          // 80: largest value written in the run
    TReal6 wert;                                // 86: current value
    TIOSkalierung skalierung[kIOSkalierungen];  // 92 + 32 e
    std::uint8_t further252[42] = {};           // 252
    std::uint8_t simulieren = 0;                // 294: IO replaced by the simulation function
    std::int16_t simFunktion = 0;               // 295: simulation function number
    std::int16_t readCount = 0;                 // 297
    std::int32_t runCounter1 = 0;               // 299: cleared at run start
    std::int32_t runCounter2 = 0;               // 303: cleared at run start
    std::uint8_t anwenderzugaenglich = 0;       // 307: the end user may write it
    std::uint8_t displayKind = 0;               // 308: TValueDisplayKind
    TShortStr<40> anwendername;                 // 309
    std::uint8_t kalibrierbar = 0;              // 350
    TShortStr<80> beschreibung;                 // 351: description
    std::uint8_t further432[176] = {};          // 432
    std::int16_t writeCount = 0;                // 608
    std::uint8_t changed = 0;                   // 610: a write changed the value
    std::uint8_t comVar = 0;                    // 611: exchanged with master or slave
    std::int32_t runWrites = 0;                 // 612: writes during the run
    std::int32_t runCounter616 = 0;             // 616: run-time access counter
    std::int32_t runCounter620 = 0;             // 620: run-time access counter
    std::uint8_t wertZuStartwert = 0;           // 624: value-to-start-value at project end
    std::uint8_t further625[82] = {};           // 625
};

inline constexpr std::size_t kIOVarOldSize = 358;

inline constexpr int kTextVarMaxRefs = 4;

// Text variable: a text with up to four embedded variables.
struct VALDORAN_PACKED TTextVarRec {
    TShortStr<20> name;                            // 0
    TShortStr<249> text;                           // 21
    std::int32_t readPosition = 0;                 // 271: line of the next sequential read
    std::uint8_t spare275[2] = {};                 // 275
    std::uint8_t refCount = 0;                     // 277: embedded variables, at most 4
    TOperandRef refs[kTextVarMaxRefs];             // 278
    std::uint8_t pieceEnds[kTextVarMaxRefs] = {};  // 302: end positions of the text pieces
};

inline constexpr int kWertefeldElements = 8;

// Value array of the operand classes 3..32 (parameters of procedure calls).
struct VALDORAN_PACKED TWertefeldRec {
    std::int16_t count = 0;          // 0
    std::uint8_t further2[16] = {};  // 2
    std::uint16_t spare18 = 0;       // 18
    // For the parameters a = 1..8 of a procedure call: the class and number
    // of the variable passed (at 18 + 2 a and 34 + 2 a).
    std::uint16_t paramClasses[kWertefeldElements] = {};
    std::uint16_t paramNumbers[kWertefeldElements] = {};
    TReal6 elements[kWertefeldElements];  // element a at 46 + 6 a, a = 1..8

    TReal6& Element(int a) { return elements[a - 1]; }
    const TReal6& Element(int a) const { return elements[a - 1]; }
    std::uint16_t ParamClass(int a) const { return paramClasses[a - 1]; }
    std::uint16_t ParamNumber(int a) const { return paramNumbers[a - 1]; }
};

VALDORAN_PACKED_END

static_assert(sizeof(TWertebereich) == 14);

static_assert(sizeof(AVAR) == 295);
static_assert(offsetof(AVAR, istKonstante) == 21);
static_assert(offsetof(AVAR, anfangswert) == 23);
static_assert(offsetof(AVAR, displayKind) == 29);
static_assert(offsetof(AVAR, einheit) == 31);
static_assert(offsetof(AVAR, readCount) == 42);
static_assert(offsetof(AVAR, anwenderzugaenglich) == 44);
static_assert(offsetof(AVAR, anwenderinitialisierbar) == 45);
static_assert(offsetof(AVAR, betriebsbereich) == 56);
static_assert(offsetof(AVAR, betriebsbereich) + offsetof(TWertebereich, lower) == 58);
static_assert(offsetof(AVAR, betriebsbereich) + offsetof(TWertebereich, upper) == 64);
static_assert(offsetof(AVAR, zulaessigerBereich) == 70);
static_assert(offsetof(AVAR, zulaessigerBereich) + offsetof(TWertebereich, lower) == 72);
static_assert(offsetof(AVAR, zulaessigerBereich) + offsetof(TWertebereich, upper) == 78);
static_assert(offsetof(AVAR, betriebsbereich) + offsetof(TWertebereich, violated) == 57);
static_assert(offsetof(AVAR, zulaessigerBereich) + offsetof(TWertebereich, violated) == 71);
static_assert(offsetof(AVAR, runMinimum) == 86);
static_assert(offsetof(AVAR, runMaximum) == 92);
static_assert(offsetof(AVAR, wert) == 98);
static_assert(offsetof(AVAR, anwendername) == 104);
static_assert(offsetof(AVAR, beschreibung) == 145);
static_assert(offsetof(AVAR, writeCount) == 226);
static_assert(offsetof(AVAR, changed) == 228);
static_assert(offsetof(AVAR, comVar) == 229);
static_assert(offsetof(AVAR, runWrites) == 230);
static_assert(offsetof(AVAR, runReads) == 234);
static_assert(offsetof(AVAR, wertZuStartwert) == 238);

static_assert(sizeof(SYSVAR) == 361);
static_assert(offsetof(SYSVAR, einheit) == 21);
static_assert(offsetof(SYSVAR, beschreibung) == 32);
static_assert(offsetof(SYSVAR, label) == 287);
static_assert(offsetof(SYSVAR, anwenderzugaenglich) == 328);
static_assert(offsetof(SYSVAR, further329) == 329);
static_assert(offsetof(SYSVAR, runMinimum) == 331);
static_assert(offsetof(SYSVAR, runMaximum) == 337);
static_assert(offsetof(SYSVAR, further343) == 343);
static_assert(offsetof(SYSVAR, wert) == 349);
static_assert(offsetof(SYSVAR, category) == 355);
static_assert(offsetof(SYSVAR, readFigure) == 356);
static_assert(offsetof(SYSVAR, writeFigure) == 359);
static_assert(offsetof(SYSVAR, access) == 358);
static_assert(offsetof(SYSVAR, displayKind) == 360);

static_assert(sizeof(TIOSkalierung) == 32);
static_assert(offsetof(TIOSkalierung, faktor) == 20);
static_assert(offsetof(TIOSkalierung, offset) == 26);

static_assert(sizeof(IOVAR) == 707);
static_assert(offsetof(IOVAR, karte) == 21);
static_assert(offsetof(IOVAR, kanal) == 23);
static_assert(offsetof(IOVAR, ioType) == 25);
static_assert(offsetof(IOVAR, anfangswert) == 27);
static_assert(offsetof(IOVAR, einheit) == 33);
static_assert(offsetof(IOVAR, betriebsbereich) == 44);
static_assert(offsetof(IOVAR, zulaessigerBereich) == 58);
static_assert(offsetof(IOVAR, runMinimum) == 74);
static_assert(offsetof(IOVAR, runMaximum) == 80);
static_assert(offsetof(IOVAR, wert) == 86);
static_assert(offsetof(IOVAR, skalierung) == 92);
static_assert(offsetof(IOVAR, simulieren) == 294);
static_assert(offsetof(IOVAR, simFunktion) == 295);
static_assert(offsetof(IOVAR, readCount) == 297);
static_assert(offsetof(IOVAR, runCounter1) == 299);
static_assert(offsetof(IOVAR, runCounter2) == 303);
static_assert(offsetof(IOVAR, anwenderzugaenglich) == 307);
static_assert(offsetof(IOVAR, displayKind) == 308);
static_assert(offsetof(IOVAR, anwendername) == 309);
static_assert(offsetof(IOVAR, kalibrierbar) == 350);
static_assert(offsetof(IOVAR, beschreibung) == 351);
static_assert(offsetof(IOVAR, writeCount) == 608);
static_assert(offsetof(IOVAR, changed) == 610);
static_assert(offsetof(IOVAR, comVar) == 611);
static_assert(offsetof(IOVAR, runWrites) == 612);
static_assert(offsetof(IOVAR, runCounter620) == 620);
static_assert(offsetof(IOVAR, wertZuStartwert) == 624);

static_assert(sizeof(TTextVarRec) == 306);
static_assert(offsetof(TTextVarRec, text) == 21);
static_assert(offsetof(TTextVarRec, readPosition) == 271);
static_assert(offsetof(TTextVarRec, spare275) == 275);
static_assert(offsetof(TTextVarRec, refCount) == 277);
static_assert(offsetof(TTextVarRec, refs) == 278);
static_assert(offsetof(TTextVarRec, pieceEnds) == 302);

static_assert(sizeof(TWertefeldRec) == 100);
static_assert(offsetof(TWertefeldRec, paramClasses) == 18 + 2 * 1);
static_assert(offsetof(TWertefeldRec, paramNumbers) == 34 + 2 * 1);
static_assert(offsetof(TWertefeldRec, elements) == 46 + 6 * 1);

// The value of an IO variable from a raw channel value, by its first
// scaling entry: (raw - offset) x factor.
Extended ScaleIOValue(const IOVAR& var, Extended raw);

// The raw channel value for a value: value / factor + offset; 0 when
// |factor| is not above 1e-8 (never divides by a vanishing factor).
Extended UnscaleIOValue(const IOVAR& var, Extended value);

}  // namespace valdoran
