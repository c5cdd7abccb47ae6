#pragma once
// Routines on short texts: trimming, filling, quoting, cutting at a
// character, replacing, case, umlauts, whole-text tests and the ordering of
// element names.
//
// Texts are Windows-1252 bytes. Every routine works on a copy of at most
// 255 characters (kMaxShortStr) unless it states a smaller capacity, and
// its result is cut to that capacity; longer input is cut without an error.
// Positions count from 1; 0 means "not found" (or "from the end" where a
// routine says so). Routines that take std::string& change the text in
// place; the others return a new text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/char_class.h"
#include "foundation/text/short_string.h"

namespace valdoran {

// Capacities of the filling routines.
inline constexpr std::size_t kPadRightCapacity = 120;
inline constexpr std::size_t kPadLeftCapacity = 80;

// ---- Trimming, filling and shortening -------------------------------------

// The last character; '\0' for the empty text.
char LastChar(std::string_view s);

// Trailing or leading blanks removed; the ...Count forms return how many.
void TrimRight(std::string& s);
std::size_t TrimRightCount(std::string& s);
void TrimLeft(std::string& s);
std::size_t TrimLeftCount(std::string& s);
void TrimStr(std::string& s);

// The text (at most 120 characters kept) cut or filled with blanks on the
// right to exactly the width; the width is capped at 120.
std::string PadStrRight(std::size_t width, std::string_view s);
// As PadStrRight, but a text longer than the width comes back whole.
std::string PadStrRightNoCut(std::size_t width, std::string_view s);
// Right-justified: the text (at most 80 kept) is cut to the width, then
// filled with blanks on the left; the width is capped at 80.
std::string PadStrLeft(std::size_t width, std::string_view s);
// The text gets exactly `count` leading blanks.
void SetLeadingBlanks(std::size_t count, std::string& s);
// A text longer than the width becomes its first width - 2 characters and
// ".."; a width below 3 counts as 3.
std::string ShortenStr(std::size_t width, std::string_view s);

// Every byte of the variable, the length byte included, set to 0.
void ClearStr20(TShortStr<19>& s);
// Every byte of the variable, the length byte included, set to the code of
// c (the length byte therefore holds that code too; the text reads as at
// most 40 characters of c).
void FillStr40(char c, TShortStr<40>& s);

// " x" for true, "" for false: the tick column of lists.
std::string CheckMarkStr(bool checked);
// Does nothing: the callback where nothing is to happen.
void EmptyProc();

// ---- Quoting, bracketing and stripping -------------------------------------

std::string BracketStr(std::string_view s);
std::string DoubleQuoteStr(std::string_view s);
std::string SingleQuoteStr(std::string_view s);

// One leading `first` and one trailing `last` removed, each only where present.
std::string StripEnclosing(std::string_view s, char first, char last);
std::string StripDoubleQuotes(std::string_view s);
std::string StripSingleQuotes(std::string_view s);
std::string StripLeadingChar(std::string_view s, char c);
std::string StripTrailingChar(std::string_view s, char c);
// Leading occurrences of c removed while the text is longer than 1.
std::string StripLeadingChars(std::string_view s, char c);
// The last character deleted when it equals c.
std::string StripLastChar(std::string_view s, char c);

struct TTextAtPos {
    std::string text;
    std::size_t pos = 0;
};

// The text between the first and the second double quote (to the end when
// there is no second) and the position of the first; a text without a
// double quote comes back unchanged with position 0.
TTextAtPos UnquoteFirst(std::string_view s);
// UnquoteFirst until no double quote is left.
std::string UnquoteAll(std::string_view s);

std::string LeftStr(std::string_view s, std::size_t n);
// c appended unless the text ends with it or its length has reached the
// limit; the empty text always gets it.
std::string AppendCharIfMissing(std::string_view s, char c, std::size_t limit);
// A non-empty text gets a trailing "\" unless it has one (limit 255).
std::string AddBackslash(std::string_view s);

// ---- Searching and replacing -----------------------------------------------

bool CharInStr(std::string_view s, char c);
bool ContainsBlank(std::string_view s);

// Every `from` replaced by `to`.
void ReplaceChar(std::string& s, char from, char to);
// The same; equal characters leave the text as it is.
void ReplaceAllChar(std::string& s, char from, char to);
// The first `from` replaced by `to`; true when there was one.
bool ReplaceFirstChar(std::string& s, char from, char to);
// Every `from` replaced by `to`, the number of replacements added to
// `counter`; equal characters change nothing and add nothing.
void ReplaceCharCount(std::string& s, char from, char to, int& counter);
// The first "." turned into ",", or the first "," into ".".
void DotToComma(std::string& s);
void CommaToDot(std::string& s);
// The first occurrence of `search` replaced by `replacement`; an empty
// search text changes nothing.
void ReplaceFirstStr(std::string& s, std::string_view search, std::string_view replacement);
// c inserted after position pos (0: in front; beyond the end: appended).
void InsertCharAt(std::string& s, std::size_t pos, char c);
// The character at pos deleted (nothing outside 1..length).
void DeleteCharAt(std::string& s, std::size_t pos);
// Every c removed; returns the new length.
std::size_t DeleteAllChar(std::string& s, char c);
// The part from the first "#" up to, not including, the next blank removed
// (to the end when there is no blank).
void DeleteHashToken(std::string& s);

// The part before the first c; the whole text when c is absent or first.
std::string GetStrBeforeChar(std::string_view s, char c);
// The part after the first c; empty when c is absent.
std::string GetStrAfterChar(std::string_view s, char c);
// The part before the last c, passing over a c at the very end; the whole
// text when there is none at position 2 or later ("C:\A\B\" gives "C:\A").
std::string GetStrBeforeLastChar(std::string_view s, char c);
// Returns the part before the first c and leaves the part after it in s;
// without c the whole text is returned and s becomes empty.
std::string SplitAtFirstChar(std::string& s, char c);
// Returns the part after the last c and leaves the part before it in s;
// without c the result is empty and s stays whole.
std::string SplitAtLastChar(std::string& s, char c);
// The part after the last c; empty when c is absent.
std::string GetStrAfterLastChar(std::string_view s, char c);
// The part before the first c and the position of c; the empty text when c
// is absent (position 0) or first.
TTextAtPos PrefixBeforeChar(std::string_view s, char c);
// The position of the last c at or before `from` (0: from the end).
std::size_t LastPosOfChar(std::string_view s, char c, std::size_t from = 0);

// ---- Case and transliteration ----------------------------------------------

std::string UpperCaseStr(std::string_view s);
void UpperCaseInPlace(std::string& s);
void LowerCaseInPlace(std::string& s);
// Ä Ö Ü ä ö ü ß written as Ae Oe Ue ae oe ue ss (ReplaceUmlautsSz: ß as sz).
std::string ReplaceUmlauts(std::string_view s);
std::string ReplaceUmlautsSz(std::string_view s);

// ---- Whole-text tests and counts -------------------------------------------

// True for a non-empty text of digits only.
bool IsDigitStr(std::string_view s);
// True when no character is outside the letter class (the empty text passes).
bool IsLetterStr(std::string_view s);
bool HasLetterDigitOrSign(std::string_view s);
std::size_t CountLetters(std::string_view s);

struct TNonLetterCount {
    std::size_t count = 0;
    char last = '\0';     // the last character that is not a letter
    std::size_t pos = 0;  // and its position (0 when there is none)
};
TNonLetterCount CountNonLetters(std::string_view s);
std::size_t CountChar(std::string_view s, char c);

// The first run of digits at or after `start` (0 counts as 1); empty when
// no digit stands there.
std::string FirstDigitRun(std::string_view s, std::size_t start = 1);
// The digits at the end of the text and the position where they start
// (0 when the text does not end in a digit).
TTextAtPos TrailingDigits(std::string_view s);
// The value of the trailing digits; 0 when there are none. A value beyond
// the 32-bit range gives 2147483647.
std::int32_t TrailingNumber(std::string_view s);

struct TTrailingNumber {
    bool found = false;
    std::int32_t value = 0;
};
// Cuts the trailing digits off the text (the first character always stays).
TTrailingNumber SplitTrailingNumber(std::string& s);

// True when name a sorts after name b: text parts compared in upper case,
// equal text parts with numbers on both sides by the numbers' values
// ("Wert9" before "Wert10").
bool CompareNames(std::string_view a, std::string_view b);

struct TByteCompare {
    bool equal = true;
    std::size_t differing = 0;
};
// Compares two byte blocks of `length` bytes.
TByteCompare CompareBytes(const void* a, const void* b, std::uint16_t length);

}  // namespace valdoran
