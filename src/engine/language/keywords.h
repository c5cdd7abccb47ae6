#pragma once
// The keyword table: the written form of every token number in the current
// keyword language.
//
// The table has 81 entries of capacity 10, indexed 0..80; entry 0 and
// entries 63..80 stay empty. It is built from a common part (operators and
// punctuation, alike in every language) and one language part written on
// top. Keyword languages: 1 English, 2 German, 3 German with every entry
// passed through the identifier dictionary (only while the program runs in
// a dictionary language with the dictionary open); any other number builds
// German.
//
// One current table serves the whole program: compiling, printing, help
// texts. It starts as the English table (the program defaults) and is
// rebuilt whenever the keyword language changes.
//
// In the German table "bis" stands at both 50 (until) and 52 (to); the
// compiler's first-match lookup always reads it as 50, so the counting loop
// asks IsCountingLoopBound for its upper bound.

#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace valdoran {

enum TKeywordLanguage : int {
    klEnglish = 1,
    klGerman = 2,
    klGermanTranslated = 3,
};

inline constexpr int kKeywordEntries = 81;

// Program-wide options of the table, read only when a table is built.
struct TKeywordOptions {
    // Switches off the integer operators: entries 5 and 6 read "___".
    bool integerOperatorsOff = false;
};
TKeywordOptions& KeywordOptions();

struct TKeywordTable {
    TShortStr<10> entries[kKeywordEntries];

    // Entry t; empty outside 0..80.
    std::string_view Entry(int t) const;
    // The first of the entries 1..62 equal to the word, letter case ignored;
    // 0 when none is (an empty entry never matches).
    int Lookup(std::string_view word) const;
    // The last of the entries 1..62 equal to the text, letter case ignored; 0
    // when none is.
    int LookupLast(std::string_view text) const;
};
static_assert(sizeof(TKeywordTable) == 891);

// Builds the table of a keyword language into table. For language 3
// without an open dictionary in a dictionary language it returns false and
// leaves the German table.
bool BuildKeywordTable(int language, TKeywordTable& table);

// The current table and the program's keyword language.
TKeywordTable& CurrentKeywordTable();
int KeywordLanguage();
// Builds the current table for a language; on success the program's
// keyword language becomes that language.
bool SetKeywordLanguage(int language);

// The compiler's lookup in the current table: the token of a word, 0 when it
// is no keyword.
int LookupKeyword(std::string_view word);

// True for the token that separates the bounds of a counting loop: 52, and
// 50 while the current table writes 50 and 52 alike (German "bis").
bool IsCountingLoopBound(int t);

// What the definition lists learn of a text: kind 9 and the token of the last
// matching entry, or kind 0 and token 0 for a text that is no keyword.
inline constexpr int kKeywordHitKind = 9;
struct TKeywordHit {
    int kind = 0;
    int token = 0;
};
TKeywordHit FindKeywordToken(std::string_view text);

// Entry t of the current table for 1..62, else "??".
std::string GetTokenName(int t);
// The same cut to 20 characters, for the interpreter's messages.
std::string GetTokenMessageName(int t);
// Token t as the Pascal printer writes it: token 36 as token 39, a blank
// before 44, 45 and 48, a blank after 40..43, 45, 46 and 48; "??" outside
// 1..62.
std::string GetTokenDisplayText(int t);
// Routine number i of the interpreter's messages: 1..16 the built-in
// functions (tokens 18..33), from 17 on token i + 23; "??" below 1.
std::string GetRoutineTokenName(int i);

}  // namespace valdoran
