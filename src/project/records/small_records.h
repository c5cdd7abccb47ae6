#pragma once
// The small element records of a project: stored IO cards, storage
// processes, project counters, IO driver entries and add-in libraries, and
// the project notes. Stored exactly as held here; spare and further fields
// are kept unchanged.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/records/operand_ref.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN

// Stored IO card (.IO).
struct VALDORAN_PACKED TIOKarteRec {
    TShortStr<80> treiber;           // 0: driver text
    TShortStr<80> kartenname;        // 81: card name
    std::int16_t gesperrt = 0;       // 162: the card is locked
    std::int16_t treiberNummer = 0;  // 164: index into the driver table, 0 = none
    std::int16_t portAdresse = 0;    // 166: card port address
};

inline constexpr int kSpeicherprozSpalten = 20;
inline constexpr int kSpeicherprozVisibility = 9;

// Storage process (.FIL): samples variables into a measurement file.
struct VALDORAN_PACKED TSpeicherprozRec {
    TShortStr<70> name;                         // 0: measurement file name without ".SDT"
    std::uint8_t further71[4] = {};             // 71
    TOperandRef spalten[kSpeicherprozSpalten];  // 75: column sources
    std::uint8_t further195[6] = {};            // 195
    TReal6 intervall;                           // 201: ms
    TReal6 maxDauer;                            // 207: s
    std::int16_t spaltenzahl = 0;               // 213: column count
    std::int16_t pufferGroesse = 0;             // 215: buffer size (displayed duration)
    std::int16_t maxDatensaetze = 0;            // 217: maximum record count
    std::int16_t flushZahl = 0;                 // 219: records between flushes
    std::uint8_t aktiv = 0;                     // 221
    std::uint8_t run222 = 0;                    // 222: run-time
    std::uint8_t further223[2] = {};            // 223
    std::uint8_t run225 = 0;                    // 225
    std::uint8_t further226[2] = {};            // 226
    std::uint8_t run228 = 0;                    // 228
    std::uint8_t run229 = 0;                    // 229
    std::int32_t intervallTakte = 0;            // 230: interval in base cycles (computed)
    std::uint8_t further234[9] = {};            // 234
    std::uint8_t byte243 = 0;                   // 243
    std::int16_t datensatzZaehler = 0;          // 244: record counter
    std::uint8_t further246[2] = {};            // 246
    std::uint8_t run248[14] = {};               // 248..261: run-time
    std::uint8_t run262[15] = {};               // 262..276
    std::uint8_t run277[6] = {};                // 277..282: run-time
    std::uint8_t run283[5] = {};                // 283..287
    std::uint8_t run288 = 0;                    // 288: run-time
    std::uint8_t formate[30] = {};              // 289: value format bytes and what follows
    std::uint8_t sichtbar[kSpeicherprozVisibility] = {};  // 319: visibility flags
};

inline constexpr int kProjektVersionProzesse = 15;
inline constexpr int kProjektVersionProfile = 8;

// Project counters (.VER): one save counter per data section, increased
// whenever the section is saved; the slave exchange sends only sections
// whose counter changed.
struct VALDORAN_PACKED TProjektVersionRec {
    std::int32_t projekt = 0;                               // 0  "Projekt"
    std::int32_t treiber = 0;                               // 4  "Treiber"
    std::int32_t ioKarten = 0;                              // 8  "IO-Karten"
    std::int32_t avardaten = 0;                             // 12 "Avardaten"
    std::int32_t iovardaten = 0;                            // 16 "IOvardaten"
    std::int32_t uproctypdaten = 0;                         // 20 "uproctypdaten"
    std::int32_t ufunctypdaten = 0;                         // 24 "ufunctypdaten"
    std::int32_t anweisdaten = 0;                           // 28 "anweisdaten"
    std::int32_t bedingdaten = 0;                           // 32 "bedingdaten"
    std::int32_t visibobj = 0;                              // 36 "visibobj"
    std::int32_t profilparam = 0;                           // 40 "profilparam"
    std::int32_t textvardaten = 0;                          // 44 "textvardaten"
    std::int32_t speicherproz = 0;                          // 48 "speicherproz"
    std::int32_t prozess[kProjektVersionProzesse] = {};     // 52 + 4 (k-1) "Prozess"
    std::int32_t profildaten[kProjektVersionProfile] = {};  // 108 + 4 k "Profildaten"
    std::uint8_t spare144[5] = {};                          // 144
};

// IO driver entry of the program's driver table (.DRV).
struct VALDORAN_PACKED TTreiberRec {
    TShortStr<80> text1;        // 0: driver text
    TShortStr<80> text2;        // 81
    std::uint8_t flag = 0;      // 162: cleared when the driver is registered
    std::uint8_t useCount = 0;  // 163: IO cards of the project that use the driver
};

// Installed add-in library (.ADI in the program folder).
struct VALDORAN_PACKED TAddInRec {
    TShortStr<80> pfad;          // 0: library path
    TShortStr<80> beschreibung;  // 81
};

VALDORAN_PACKED_END

// The project notes (.ANM): one text buffer ended by a zero byte.
inline constexpr std::size_t kProjektAnmerkungenSize = 65532;
struct TProjektAnmerkungen {
    char text[kProjektAnmerkungenSize] = {};
};

static_assert(sizeof(TIOKarteRec) == 168);
static_assert(offsetof(TIOKarteRec, kartenname) == 81);
static_assert(offsetof(TIOKarteRec, gesperrt) == 162);
static_assert(offsetof(TIOKarteRec, treiberNummer) == 164);
static_assert(offsetof(TIOKarteRec, portAdresse) == 166);

static_assert(sizeof(TSpeicherprozRec) == 328);
static_assert(offsetof(TSpeicherprozRec, spalten) == 75);
static_assert(offsetof(TSpeicherprozRec, intervall) == 201);
static_assert(offsetof(TSpeicherprozRec, maxDauer) == 207);
static_assert(offsetof(TSpeicherprozRec, spaltenzahl) == 213);
static_assert(offsetof(TSpeicherprozRec, pufferGroesse) == 215);
static_assert(offsetof(TSpeicherprozRec, maxDatensaetze) == 217);
static_assert(offsetof(TSpeicherprozRec, flushZahl) == 219);
static_assert(offsetof(TSpeicherprozRec, aktiv) == 221);
static_assert(offsetof(TSpeicherprozRec, run222) == 222);
static_assert(offsetof(TSpeicherprozRec, run225) == 225);
static_assert(offsetof(TSpeicherprozRec, run228) == 228);
static_assert(offsetof(TSpeicherprozRec, run229) == 229);
static_assert(offsetof(TSpeicherprozRec, intervallTakte) == 230);
static_assert(offsetof(TSpeicherprozRec, byte243) == 243);
static_assert(offsetof(TSpeicherprozRec, datensatzZaehler) == 244);
static_assert(offsetof(TSpeicherprozRec, run248) == 248);
static_assert(offsetof(TSpeicherprozRec, run277) == 277);
static_assert(offsetof(TSpeicherprozRec, run288) == 288);
static_assert(offsetof(TSpeicherprozRec, formate) == 289);
static_assert(offsetof(TSpeicherprozRec, sichtbar) == 319);

static_assert(sizeof(TProjektVersionRec) == 149);
static_assert(offsetof(TProjektVersionRec, treiber) == 4);
static_assert(offsetof(TProjektVersionRec, speicherproz) == 48);
static_assert(offsetof(TProjektVersionRec, prozess) == 52);
static_assert(offsetof(TProjektVersionRec, profildaten) == 108 + 4 * 1);
static_assert(offsetof(TProjektVersionRec, spare144) == 144);

static_assert(sizeof(TTreiberRec) == 164);
static_assert(offsetof(TTreiberRec, text2) == 81);
static_assert(offsetof(TTreiberRec, flag) == 162);
static_assert(offsetof(TTreiberRec, useCount) == 163);

static_assert(sizeof(TAddInRec) == 162);
static_assert(offsetof(TAddInRec, beschreibung) == 81);

static_assert(sizeof(TProjektAnmerkungen) == 65532);

}  // namespace valdoran
