#pragma once
// Statements (anweisung), conditions (bedingung) and user procedures and
// functions (procfunctyp): each carries its name, its source text and its
// compiled token code. The records are written to the project files exactly
// as held in memory, so every offset is binding.
//
// Tables:
//   statements   indices 0..200 and a count; statement 0 is the empty
//                statement "keine Anweisung" (a step action naming it does
//                nothing)
//   conditions   indices 0..99 and a count (at least 1); condition 0 is
//                "immer erfüllt" (kind 0), condition 1 "nie erfüllt"
//                (kind 7); user conditions start at 2
//   procedures,  120 records each, numbered 1..120, in 5 blocks of 24
//   functions    (record n in block (n - 1) / 24, place (n - 1) % 24)
//
// The fields named spare... have no meaning here; loading and saving keep
// them as stored. The protection ("Schutz") of a statement is the first
// byte at 25, that of a condition the flag at 1386 (IsElementProtected).
// A protected statement or condition is not overwritten.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/code/code_record.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

// Capacity of the zero-terminated source text field of statements and user
// routines (the text itself holds one character less).
inline constexpr std::size_t kRoutineTextField = 1001;
// The zero-terminated source text of a statement or routine record.
using TSourceText = char[kRoutineTextField];

// Statement kinds.
inline constexpr std::int16_t kAnweisungEmpty = 0;
inline constexpr std::int16_t kAnweisungCode = 4;

// Condition kinds: 0 always true, 1 code condition, 2..6 not evaluable,
// 7 and above always false.
inline constexpr std::int16_t kBedingungAlwaysTrue = 0;
inline constexpr std::int16_t kBedingungCode = 1;
inline constexpr std::int16_t kBedingungNeverTrue = 7;

VALDORAN_PACKED_BEGIN

// A statement, 2270 bytes.
struct VALDORAN_PACKED anweisung {
    TShortStr<20> name;
    std::int16_t kind;     // kAnweisungEmpty or kAnweisungCode
    std::int16_t spare23;  // 1 in a new statement
    std::uint8_t spare25[2];
    std::int16_t spare27;     // 1 in a new statement
    std::int16_t spare29;     // 1 in a new statement
    std::int16_t usageCount;  // step actions naming the statement; in use = not deletable
    TCodeRec code;
    TSourceText text;  // zero-terminated
    // While set, the editor derives the name from the text, and
    // GetAnweisungNameIfFixed gives an empty name.
    std::uint8_t nameFollowsText;
    std::uint8_t edited;  // 1 once changed in an editor or created
};

// A condition, 1388 bytes.
struct VALDORAN_PACKED bedingung {
    TShortStr<20> name;
    std::int16_t kind;        // see the condition kinds above
    std::int16_t usageCount;  // gate inputs naming the condition
    std::uint8_t spare25[6];
    TCodeRec code;
    TShortStr<120> text;
    std::uint8_t spare1386;
    std::uint8_t edited;  // 1 in a new condition and after every change
};

// A user procedure or user function, 2642 bytes.
struct VALDORAN_PACKED procfunctyp {
    TSysRoutineRec head;
    TSourceText text;  // zero-terminated
    TCodeRec code;
};

VALDORAN_PACKED_END

static_assert(sizeof(anweisung) == 2270);
static_assert(offsetof(anweisung, kind) == 21);
static_assert(offsetof(anweisung, spare23) == 23);
static_assert(offsetof(anweisung, spare25) == 25);
static_assert(offsetof(anweisung, spare27) == 27);
static_assert(offsetof(anweisung, spare29) == 29);
static_assert(offsetof(anweisung, usageCount) == 31);
static_assert(offsetof(anweisung, code) == 33);
static_assert(offsetof(anweisung, text) == 1267);
static_assert(offsetof(anweisung, nameFollowsText) == 2268);
static_assert(offsetof(anweisung, edited) == 2269);

static_assert(sizeof(bedingung) == 1388);
static_assert(offsetof(bedingung, kind) == 21);
static_assert(offsetof(bedingung, usageCount) == 23);
static_assert(offsetof(bedingung, spare25) == 25);
static_assert(offsetof(bedingung, code) == 31);
static_assert(offsetof(bedingung, text) == 1265);
static_assert(offsetof(bedingung, spare1386) == 1386);
static_assert(offsetof(bedingung, edited) == 1387);

// The protection flag of a statement or condition.
inline bool IsElementProtected(const anweisung& a) { return a.spare25[0] != 0; }
inline bool IsElementProtected(const bedingung& b) { return b.spare1386 != 0; }
inline void SetElementProtected(anweisung& a, bool on) { a.spare25[0] = on ? 1 : 0; }
inline void SetElementProtected(bedingung& b, bool on) { b.spare1386 = on ? 1 : 0; }

static_assert(sizeof(procfunctyp) == 2642);
static_assert(offsetof(procfunctyp, text) == 407);
static_assert(offsetof(procfunctyp, code) == 1408);

// Table capacities.
inline constexpr int kMaxAnweisungIndex = 200;  // statements 0..200
inline constexpr int kBedingungSlots = 100;     // conditions 0..99
inline constexpr int kProcFuncBlockSize = 24;
inline constexpr int kProcFuncBlockCount = 5;
inline constexpr int kProcFuncCapacity = kProcFuncBlockSize * kProcFuncBlockCount;  // 120

struct TAnweisungTable {
    anweisung items[kMaxAnweisungIndex + 1];
    std::uint16_t count;
};

struct TBedingungTable {
    bedingung items[kBedingungSlots];
    std::uint16_t count;
};

using TProcFuncBlock = procfunctyp[kProcFuncBlockSize];

// The user procedures or the user functions.
struct TProcFuncTable {
    TProcFuncBlock blocks[kProcFuncBlockCount];
    std::uint16_t count;

    // Record n (1..120); nullptr for any other number.
    procfunctyp* Find(int n);
    const procfunctyp* Find(int n) const;
};

// The zero-terminated text of a statement or user routine; never reads
// beyond the field even when the terminator is missing.
std::string RoutineText(const char (&field)[kRoutineTextField]);
// Stores a text, cut to 1000 characters, and zero-fills the rest of the field.
void SetRoutineText(char (&field)[kRoutineTextField], std::string_view text);

// Record defaults.
void InitAnweisungRec(anweisung& rec);  // cleared; kind 4; 23, 27, 29 := 1; name follows text
void InitBedingungRec(bedingung& rec);  // cleared; kind 1; edited
void ClearProcFuncRec(procfunctyp& rec);
void ClearProcFuncBlock(TProcFuncBlock& block);

// Table defaults of a new project.
// Every statement initialised, statement 0 named "keine Anweisung", count 0.
void InitAnweisungTable(TAnweisungTable& table);
// Every condition initialised, then the predefined ones; count 1.
void InitBedingungTable(TBedingungTable& table);
// Every record cleared, count 0.
void ClearProcFuncTable(TProcFuncTable& table);

// Conditions 0 and 1 get their kinds and names; their other fields stay.
void SetPredefinedBedingungen(TBedingungTable& table);


// Names by number; "??" above the count (or below 0).
std::string GetBedingungName(const TBedingungTable& table, int n);
std::string GetAnweisungName(const TAnweisungTable& table, int n);
// The statement's name when it does not follow the text, otherwise empty;
// empty above the count.
std::string GetAnweisungNameIfFixed(const TAnweisungTable& table, int n);

// The record of statement n; numbers above 200 give statement 200 (and
// numbers below 0 statement 0).
anweisung& GetAnweisungRecord(TAnweisungTable& table, int n);
const anweisung& GetAnweisungRecord(const TAnweisungTable& table, int n);

}  // namespace valdoran
