#pragma once
// Zero-terminated text buffers and the display lines of longer texts.
//
// A buffer is held in a std::string; its content ends at the first byte
// with code 0 or at the end of the string, and the terminator after the
// content reads as '\0'. Positions in a buffer count from 0 unless a
// routine says otherwise. Texts taken out of a buffer hold at most 255
// characters. Routines that change a buffer first drop anything after its
// terminator.
//
// Longer texts with embedded CR (13) and LF (10) are cut into lines of a
// width by SplitFirstLine/GetNextLine (text positions count from 1). The
// routines on texts work on a copy of at most 255 characters.

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text/char_class.h"

namespace valdoran {

inline constexpr char kCR = '\r';
inline constexpr char kLF = '\n';

// The characters after which a long line may be broken:
// blank ( ) * + , - / ; [ ]
const TCharSet& LineBreakSet();

// ---- Zero-terminated buffers ----------------------------------------------

// The length of the buffer's content, counting at most `max`.
std::size_t PCharLenMax(std::string_view buf, std::size_t max);
// At most n characters (n capped at 255) from the start of the buffer.
std::string PCharToStr(std::string_view buf, std::size_t n);
// From the 0-based position, at most n characters (at most 255), not
// beyond the terminator.
std::string CopyFromPChar(std::string_view buf, std::size_t pos, std::size_t n);
// From the 0-based position, at most n characters of src (stopping at its
// terminator) become the content of target.
void CopyPCharToPChar(std::string_view src, std::size_t pos, std::size_t n, std::string& target);
// Inserts at a 1-based position: 0 counts as 1, a position beyond the
// length counts as the length (the character lands before the last one).
void InsertCharInPChar(std::string& buf, std::size_t pos, char c);
void InsertStrInPChar(std::string& buf, std::size_t pos, std::string_view s);
void AppendStrToPChar(std::string& buf, std::string_view s);
// Appends the text and CR LF.
void AppendLineToPChar(std::string& buf, std::string_view s);

struct TBufferHit {
    std::size_t pos = 0;  // the hit, or the terminator's position
    bool found = false;
};
// Searches forward from the 0-based position for c.
TBufferHit FindCharInPChar(std::string_view buf, std::size_t pos, char c);

// ---- Lines of a buffer ------------------------------------------------------

// The next display line of at most `width` characters from the running
// 0-based position, which advances past it. A line ends after a CR, or,
// when longer than the width, after the last line-break character at
// position 21 or later (at 20 when there is none). Past the end the
// position advances by 10 and the line is empty. A width below 1 counts
// as 1, one above 255 as 255.
std::string TakePCharLine(std::size_t width, std::string_view buf, std::size_t& pos);
// TakePCharLine with every CR and LF removed and a trailing '\0' dropped.
std::string GetNextPCharLine(std::size_t width, std::string_view buf, std::size_t& pos);

struct TLineCount {
    std::size_t lines = 0;
    std::size_t widest = 0;
};
// For each CR-ended segment of the first maxLen characters: its length
// (counted from the previous CR) div width + 1 lines. Text after the last
// CR is not counted. A width below 1 counts as 1.
std::size_t CountWrappedLines(std::string_view buf, std::size_t maxLen, std::size_t width);
// The same count, and the widest line: the width when a segment needs more
// than one line, else the longest segment.
TLineCount CountWrappedLinesMax(std::string_view buf, std::size_t maxLen, std::size_t width);

// ---- Lines of a text ---------------------------------------------------------

// Cuts the first line off the text, which keeps the rest. The line ends
// before a CR (the CR and a following LF are dropped); a line longer than
// the width is cut after its last line-break character from the width
// down to position 11, else after position 10 (after the width itself when
// it is 10 or less). A width below 1 counts as 1.
std::string SplitFirstLine(std::size_t width, std::string& text);
// SplitFirstLine on the rest of the text from the running 1-based
// position, which advances by the length of the line, at least 1: the CR
// that ended a line comes back as an empty line at the next call.
std::string GetNextLine(std::size_t width, std::string_view text, std::size_t& pos);
// GetNextLine from position 1 while the position is below the length: the
// number of calls and the longest line.
TLineCount CountLinesMaxWidth(std::size_t width, std::string_view text);
// The longest distance between consecutive CRs (the first measured from
// position 1, later ones counting the preceding CR); text after the last
// CR is not measured.
std::size_t MaxLineLength(std::string_view text);
// For each CR, (distance from the previous CR) div width + 1 lines, and the
// same for the text after the last CR. A width below 1 counts as 1.
std::size_t CountTextLines(std::string_view text, std::size_t width);
// Every CR written as "<cr>" and every LF as "<lf>".
std::string ShowCrLfMarks(std::string_view text);
// Every c replaced by the text; a c inside the replacement is not
// replaced again.
void ReplaceCharByStr(std::string& text, char c, std::string_view replacement);

// ---- Searching with positions and sets (1-based) ---------------------------

// The first position in start..end-1 whose character is in the set; end
// when there is none.
std::size_t FindSetCharForward(std::string_view s, const TCharSet& set, std::size_t start,
                               std::size_t end);
// The last position in low+1..high whose character is in the set; low when
// there is none.
std::size_t FindSetCharBackward(std::string_view s, const TCharSet& set, std::size_t high,
                                std::size_t low);
// The nearest position before pos (0: the last position counts too) whose
// character is in the set; 0 when there is none.
std::size_t FindSetCharBefore(std::string_view s, const TCharSet& set, std::size_t pos);
std::size_t FindCharBefore(std::string_view s, char c, std::size_t pos);
// As FindCharBefore, but pos 0 gives the first occurrence.
std::size_t FindCharBeforeOrFirst(std::string_view s, char c, std::size_t pos);

struct TTextHit {
    std::size_t pos = 0;  // 0 when not found
    bool found = false;
};
// The first c at or after pos (0 counts as 1).
TTextHit FindCharFrom(std::string_view s, char c, std::size_t pos);
// The first c after pos.
TTextHit FindCharAfter(std::string_view s, char c, std::size_t pos);

struct TNthHit {
    std::size_t pos = 0;    // the n-th c, 0 when there are fewer
    std::size_t found = 0;  // how many were found (at most n)
};
// The n-th c from position `from` on (0 counts as 1).
TNthHit FindNthChar(std::string_view s, char c, std::size_t n, std::size_t from);
// The nearest c at or before pos (beyond the end counts as the end).
TTextHit FindCharBackFrom(std::string_view s, char c, std::size_t pos);
TTextHit FindLastChar(std::string_view s, char c);
// The last blank at or before the width.
TTextHit FindWrapBlank(std::string_view s, std::size_t width);
// All leading occurrences of c removed (the text may become empty).
std::string StripLeadingCharsAll(std::string_view s, char c);

// ---- Tokens ---------------------------------------------------------------

// LF CR blank ! ( ) * + , - / : ; < = > [ ] { }
const TCharSet& GetDefaultSeparators();

struct TToken {
    std::string text;
    bool separator = false;
};
// The token at the running 1-based position (0 counts as 1): a separator,
// or the character at the last position, is a token of its own; otherwise
// the token runs up to the next separator, which NextToken steps over (it
// is lost) and NextTokenKeepSep leaves for the next call. Past the end the
// token is empty and the position is length + 1.
TToken NextToken(const TCharSet& separators, std::size_t& pos, std::string_view s);
TToken NextTokenKeepSep(const TCharSet& separators, std::size_t& pos, std::string_view s);
// NextToken while the token is a separator and text is left.
TToken SkipSeparatorTokens(const TCharSet& separators, std::size_t& pos, std::string_view s);

}  // namespace valdoran
