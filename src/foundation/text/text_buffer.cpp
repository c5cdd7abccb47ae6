/*
 * Reads, edits, wraps, searches and tokenizes texts in two forms: buffers whose content ends at
 * the first '\0', and short texts of which only the first kCap bytes count. Buffer routines look
 * at the content through Content, and the ones that edit in place first drop what lies behind the
 * terminator. Line and token readers keep no state: the caller holds pos, and each call moves it
 * on, so a text is walked by passing the same variable again. Reading positions in buffers count
 * from 0, while insertion positions and those in short texts count from 1.
 */
#include "foundation/text/text_buffer.h"

#include <algorithm>

#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

constexpr std::size_t kCap = kMaxShortStr;

// Characters after which an overlong line may be broken; the character stays at the end of the
// line it closes. CR and LF are missing here because the line routines look for them separately.
constexpr TCharSet kLineBreakSet(" ()*+,-/;[]");
constexpr TCharSet kDefaultSeparators("\n\r !()*+,-/:;<=>[]{}");

// The content of a buffer: up to its first '\0'.
std::string_view Content(std::string_view buf) {
    // Without a '\0' find gives npos and the whole buffer is content. The result is a view into
    // buf and ends with the next change to it.
    return buf.substr(0, buf.find('\0'));
}

// A buffer about to change keeps only its content.
void DropAfterTerminator(std::string& buf) {
    // Without this step, text appended to a buffer with a terminator inside would land behind the
    // '\0' and stay invisible to Content.
    buf.resize(Content(buf).size());
}

// The working copy of a text routine.
std::string_view Work(std::string_view s) {
    // Returns a view, not a copy, so a routine that changes its text has to build the result
    // separately and assign it last, as ReplaceCharByStr does.
    return s.substr(0, std::min(s.size(), kCap));
}

std::size_t AtLeastOne(std::size_t width) {
    // Widths are used as divisors when wrapped lines are counted, so 0 must not get through.
    return std::max<std::size_t>(width, 1);
}

}  // namespace

const TCharSet& LineBreakSet() {
    return kLineBreakSet;
}
const TCharSet& GetDefaultSeparators() {
    return kDefaultSeparators;
}

// ---- Zero-terminated buffers ----------------------------------------------

std::size_t PCharLenMax(std::string_view buf, std::size_t max) {
    return std::min(Content(buf).size(), max);
}

std::string PCharToStr(std::string_view buf, std::size_t n) {
    return CopyFromPChar(buf, 0, n);
}

std::string CopyFromPChar(std::string_view buf, std::size_t pos, std::size_t n) {
    const std::string_view content = Content(buf);
    // Has to come before substr, which throws for a start beyond the end. A pos behind the
    // terminator counts as beyond the end even if the buffer holds more bytes.
    if (pos >= content.size()) return {};
    return ClipText(content.substr(pos), std::min(n, kCap));
}

void CopyPCharToPChar(std::string_view src, std::size_t pos, std::size_t n, std::string& target) {
    const std::string_view content = Content(src);
    // Replaces the target instead of adding to it, and empties it when pos is at or past the end.
    // Here n is not held to kCap as in CopyFromPChar.
    target = pos >= content.size() ? std::string() : ClipText(content.substr(pos), n);
}

namespace {
// The 0-based index at which an insertion at a 1-based position lands.
std::size_t InsertIndex(std::size_t length, std::size_t pos) {
    // Brings pos into 1..length, and to 0 for an empty buffer. The insertion goes in front of the
    // character at pos: pos 2 in "abc" gives index 1, and pos 9 becomes 3, index 2, still in front
    // of the "c". Adding at the end is the job of the append routines.
    pos = std::min(std::max<std::size_t>(pos, 1), length);
    return pos == 0 ? 0 : pos - 1;
}
}  // namespace

void InsertCharInPChar(std::string& buf, std::size_t pos, char c) {
    DropAfterTerminator(buf);
    buf.insert(InsertIndex(buf.size(), pos), 1, c);
    DropAfterTerminator(buf);  // an inserted '\0' ends the content
}

void InsertStrInPChar(std::string& buf, std::size_t pos, std::string_view s) {
    DropAfterTerminator(buf);
    buf.insert(InsertIndex(buf.size(), pos), s);
    // A '\0' inside s ends the content there, and the old text behind the insertion point goes
    // with it. The append routines avoid this by taking only the content of s.
    DropAfterTerminator(buf);
}

void AppendStrToPChar(std::string& buf, std::string_view s) {
    DropAfterTerminator(buf);
    buf += Content(s);
}

void AppendLineToPChar(std::string& buf, std::string_view s) {
    DropAfterTerminator(buf);
    buf += Content(s);
    buf += "\r\n";
}

TBufferHit FindCharInPChar(std::string_view buf, std::size_t pos, char c) {
    const std::string_view content = Content(buf);
    // A miss reports the content length, which is the index of the terminator, so the position can
    // be used as an end mark. Searching for '\0' itself is a miss as well, as the content excludes
    // it.
    if (pos >= content.size()) return {content.size(), false};
    const std::size_t i = content.find(c, pos);
    if (i == std::string_view::npos) return {content.size(), false};
    return {i, true};
}

// ---- Lines of a buffer ------------------------------------------------------

std::string TakePCharLine(std::size_t width, std::string_view buf, std::size_t& pos) {
    // pos advances by the raw piece, line break included. "ab\r\ncd" at width 80 gives "ab\r" and
    // pos 3, then "\ncd" plus '\0' and pos 7, one past the content; the LF opens the second piece
    // because only the CR ends one.
    const std::size_t w = std::min(AtLeastOne(width), kCap);
    const std::string_view content = Content(buf);
    const std::size_t length = content.size();
    if (pos >= length) {
        // pos moves on even with nothing left to read, so the empty result here is told from an
        // empty line by comparing pos with the content length.
        pos += 10;
        return {};
    }
    // Up to and including the next CR; without one, the rest and the terminator.
    const std::size_t cr = content.find(kCR, pos);
    std::size_t n = cr == std::string_view::npos ? length - pos + 1 : cr - pos + 1;
    if (n > w) {
        if (w <= 20) {
            n = w;
        } else {
            // The piece ends at the last break character among positions 21 to w; if there is
            // none, it is 20 long. With width 30 and the only break character at 25 the piece has
            // 25 characters. Index pos + k - 1 stays inside the content because n > w means at
            // least w characters are left.
            n = 20;
            for (std::size_t k = w; k >= 21; --k) {
                if (kLineBreakSet.Contains(content[pos + k - 1])) {
                    n = k;
                    break;
                }
            }
        }
    }
    std::string line(content.substr(pos, n));
    // The piece can be shorter than n only when n counted the terminator, which is one past the
    // content.
    if (line.size() < n) line += '\0';  // the terminator taken with the last line
    pos += n;
    return line;
}

std::string GetNextPCharLine(std::size_t width, std::string_view buf, std::size_t& pos) {
    std::string line = TakePCharLine(width, buf, pos);
    // Removes the break characters wherever they stand, so the LF left at the start of a piece by
    // TakePCharLine vanishes too. The line can thus be shorter than the step pos has made; do not
    // compute positions from its length.
    line.erase(
        std::remove_if(line.begin(), line.end(), [](char c) { return c == kCR || c == kLF; }),
        line.end());
    if (!line.empty() && line.back() == '\0') line.pop_back();
    return line;
}

TLineCount CountWrappedLinesMax(std::string_view buf, std::size_t maxLen, std::size_t width) {
    const std::size_t w = AtLeastOne(width);
    const std::string_view content = Content(buf).substr(0, PCharLenMax(buf, maxLen));
    TLineCount r;
    std::size_t last = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != kCR) continue;
        // Distance from the previous CR, or from the start for the first one. A segment of 25 at
        // width 10 counts 25 / 10 + 1 = 3 lines and a widest of 10. Only a CR closes a segment, so
        // text behind the last CR adds nothing to the result.
        const std::size_t segment = i - last;
        const std::size_t lines = segment / w + 1;
        r.lines += lines;
        r.widest = std::max(r.widest, lines > 1 ? w : segment);
        last = i;
    }
    return r;
}

std::size_t CountWrappedLines(std::string_view buf, std::size_t maxLen, std::size_t width) {
    return CountWrappedLinesMax(buf, maxLen, width).lines;
}

// ---- Lines of a text ---------------------------------------------------------

std::string SplitFirstLine(std::size_t width, std::string& text) {
    if (text.size() > kCap) text.resize(kCap);
    if (text.empty()) return {};
    const std::size_t w = AtLeastOne(width);
    const std::size_t cr = text.find(kCR);
    std::string line;
    std::size_t restStart;
    if (cr == std::string::npos) {
        line = text;
        restStart = text.size();
    } else {
        line = text.substr(0, cr);
        restStart = cr + 1;
        // Takes CR and LF as one break, so the rest does not begin with a stray LF.
        if (restStart < text.size() && text[restStart] == kLF) ++restStart;
    }
    if (line.size() > w) {
        // Looks for a break character from w down to position 11 and falls back to 10 characters;
        // widths up to 10 cut hard. "alpha beta gamma" at width 12 has its blank at 11, so the
        // line is "alpha beta " and "gamma" remains.
        std::size_t cut = w <= 10 ? w : 10;
        for (std::size_t k = w; k >= 11; --k) {
            if (kLineBreakSet.Contains(line[k - 1])) {
                cut = k;
                break;
            }
        }
        line.resize(cut);
        // Overrides the start found at the CR: after a wrap the remainder of the line, with its
        // CR, must stay in text for the next call.
        restStart = cut;
    }
    text.erase(0, restStart);
    return line;
}

std::string GetNextLine(std::size_t width, std::string_view text, std::size_t& pos) {
    const std::string_view t = Work(text);
    const std::size_t p = std::max<std::size_t>(pos, 1);
    // SplitFirstLine eats from the string it is given, so it gets a copy and the caller's text
    // stays whole.
    std::string rest = p <= t.size() ? std::string(t.substr(p - 1)) : std::string();
    std::string line = SplitFirstLine(width, rest);
    // Moves at least one position even for an empty line; without that the loop in
    // CountLinesMaxWidth would not end.
    pos = p + std::max<std::size_t>(line.size(), 1);
    return line;
}

TLineCount CountLinesMaxWidth(std::size_t width, std::string_view text) {
    const std::string_view t = Work(text);
    TLineCount r;
    std::size_t pos = 1;
    while (pos < t.size()) {
        r.widest = std::max(r.widest, GetNextLine(width, t, pos).size());
        ++r.lines;
    }
    return r;
}

std::size_t MaxLineLength(std::string_view text) {
    const std::string_view t = Work(text);
    std::size_t longest = 0;
    // Starting at 1 makes the first distance the number of characters before the CR: with the CR
    // at position 4 it is 4 - 1 = 3.
    std::size_t last = 1;
    for (std::size_t p = 1; p <= t.size(); ++p) {
        if (t[p - 1] != kCR) continue;
        longest = std::max(longest, p - last);
        last = p;
    }
    return longest;
}

std::size_t CountTextLines(std::string_view text, std::size_t width) {
    const std::string_view t = Work(text);
    const std::size_t w = AtLeastOne(width);
    std::size_t lines = 0;
    std::size_t last = 1;  // distances measured as MaxLineLength measures them
    for (std::size_t p = 1; p <= t.size(); ++p) {
        if (t[p - 1] != kCR) continue;
        // At width 10, "abc", a CR and 25 more characters add 3 / 10 + 1 = 1 here and 25 / 10 + 1
        // = 3 in the return line, 4 in all. The comparison there keeps t.size() - last from
        // wrapping for an empty text, where last is 1.
        lines += (p - last) / w + 1;
        last = p;
    }
    // The empty text still needs its one line.
    return lines + (t.size() > last ? t.size() - last : 0) / w + 1;
}

std::string ShowCrLfMarks(std::string_view text) {
    std::string out;
    for (char c : Work(text)) {
        if (c == kCR) {
            out += "<cr>";
        } else if (c == kLF) {
            out += "<lf>";
        } else {
            out += c;
        }
    }
    // A mark takes four characters, so the clip may fall inside one.
    return ClipText(out, kCap);
}

void ReplaceCharByStr(std::string& text, char c, std::string_view replacement) {
    std::string out;
    for (char ch : Work(text)) {
        if (ch == c) {
            // The inserted text is not scanned again, so it may contain c itself; an empty
            // replacement deletes each c.
            out += replacement;
        } else {
            out += ch;
        }
        // Stops a long replacement from growing out far beyond the part the clip keeps.
        if (out.size() >= kCap) break;
    }
    text = ClipText(out, kCap);
}

// ---- Searching with positions and sets (1-based) ---------------------------

std::size_t FindSetCharForward(std::string_view s, const TCharSet& set, std::size_t start,
                               std::size_t end) {
    const std::string_view t = Work(s);
    // end is exclusive and doubles as the answer for "none", so it is returned unchanged even when
    // it lies beyond the text; only the scan is held to the text.
    const std::size_t stop = std::min(end, t.size() + 1);
    for (std::size_t p = std::max<std::size_t>(start, 1); p < stop; ++p) {
        if (set.Contains(t[p - 1])) return p;
    }
    return end;
}

std::size_t FindSetCharBackward(std::string_view s, const TCharSet& set, std::size_t high,
                                std::size_t low) {
    const std::string_view t = Work(s);
    // Mirror of the forward search: high is tested, low is not. A result equal to low therefore
    // means that nothing was found.
    for (std::size_t p = std::min(high, t.size()); p > low; --p) {
        if (set.Contains(t[p - 1])) return p;
    }
    return low;
}

namespace {
template <class Match>
std::size_t FindBefore(std::string_view t, std::size_t pos, Match match) {
    // The search begins one before pos, so the character at pos is not tested; 0 or a value too
    // large means the whole text. With pos 1 nothing lies before it and the result is 0.
    if (pos == 0 || pos > t.size() + 1) pos = t.size() + 1;
    for (std::size_t p = pos - 1; p >= 1; --p) {
        if (match(t[p - 1])) return p;
    }
    return 0;
}
}  // namespace

std::size_t FindSetCharBefore(std::string_view s, const TCharSet& set, std::size_t pos) {
    return FindBefore(Work(s), pos, [&](char ch) { return set.Contains(ch); });
}

std::size_t FindCharBefore(std::string_view s, char c, std::size_t pos) {
    return FindBefore(Work(s), pos, [c](char ch) { return ch == c; });
}

std::size_t FindCharBeforeOrFirst(std::string_view s, char c, std::size_t pos) {
    // Here 0 asks for the first occurrence, whereas FindCharBefore takes 0 as "from the end". For
    // "." in "a.b.c", pos 0 gives 2 here but 4 there; pos 4 gives 2 in both.
    if (pos != 0) return FindCharBefore(s, c, pos);
    const std::size_t i = Work(s).find(c);
    return i == std::string_view::npos ? 0 : i + 1;
}

TTextHit FindCharFrom(std::string_view s, char c, std::size_t pos) {
    const std::string_view t = Work(s);
    const std::size_t from = std::max<std::size_t>(pos, 1) - 1;
    if (from >= t.size()) return {};
    const std::size_t i = t.find(c, from);
    if (i == std::string_view::npos) return {};
    return {i + 1, true};
}

TTextHit FindCharAfter(std::string_view s, char c, std::size_t pos) {
    // Leaves out the character at pos, so passing the position of the last hit finds the next one.
    return FindCharFrom(s, c, pos + 1);
}

TNthHit FindNthChar(std::string_view s, char c, std::size_t n, std::size_t from) {
    TNthHit r;
    if (n == 0) return r;
    std::size_t p = std::max<std::size_t>(from, 1);
    while (r.found < n) {
        const TTextHit hit = FindCharFrom(s, c, p);
        // With too few occurrences the position is 0, but the hits met are still reported: in
        // "a;b;c" the second ";" gives position 4, while asking for a third gives 0 with 2 found.
        if (!hit.found) return {0, r.found};
        ++r.found;
        r.pos = hit.pos;
        p = hit.pos + 1;
    }
    return r;
}

TTextHit FindCharBackFrom(std::string_view s, char c, std::size_t pos) {
    const std::string_view t = Work(s);
    // Unlike FindBefore, this tests the character at pos too, and 0 finds nothing instead of
    // meaning the end. FindLastChar therefore passes kCap to start at the end.
    for (std::size_t p = std::min(pos, t.size()); p >= 1; --p) {
        if (t[p - 1] == c) return {p, true};
    }
    return {};
}

TTextHit FindLastChar(std::string_view s, char c) {
    return FindCharBackFrom(s, c, kCap);
}

TTextHit FindWrapBlank(std::string_view s, std::size_t width) {
    return FindCharBackFrom(s, ' ', width);
}

std::string StripLeadingCharsAll(std::string_view s, char c) {
    const std::string_view t = Work(s);
    const std::size_t first = t.find_first_not_of(c);
    // Removes c completely, so "000" becomes empty, where StripLeadingChars would keep one "0".
    return first == std::string_view::npos ? std::string() : std::string(t.substr(first));
}

// ---- Tokens ---------------------------------------------------------------

namespace {
// Shared core of the token readers: a separator at pos is a token of its own with the flag set,
// otherwise the token runs up to the next separator. For "ab,c" with "," as separator both modes
// return "ab" first; stepping over moves pos to 4 and "c" comes next, without it pos is 3 and ","
// comes next.
TToken TakeToken(const TCharSet& separators, std::size_t& pos, std::string_view s,
                 bool stepOverSeparator) {
    const std::string_view t = Work(s);
    pos = std::max<std::size_t>(pos, 1);
    if (pos > t.size()) {
        // Pins pos to one past the end, so repeated calls keep returning an empty token and pos
        // stays put.
        pos = t.size() + 1;
        return {};
    }
    const char first = t[pos - 1];
    if (separators.Contains(first) || pos == t.size()) {
        ++pos;
        return {std::string(1, first), separators.Contains(first)};
    }
    std::size_t end = pos;  // 1-based position of the next separator, or length + 1
    while (end <= t.size() && !separators.Contains(t[end - 1])) ++end;
    TToken token{std::string(t.substr(pos - 1, end - pos)), false};
    // Steps over a separator only if one was found, so pos does not pass length + 1.
    pos = stepOverSeparator && end <= t.size() ? end + 1 : end;
    return token;
}
}  // namespace

TToken NextToken(const TCharSet& separators, std::size_t& pos, std::string_view s) {
    return TakeToken(separators, pos, s, true);
}

TToken NextTokenKeepSep(const TCharSet& separators, std::size_t& pos, std::string_view s) {
    return TakeToken(separators, pos, s, false);
}

TToken SkipSeparatorTokens(const TCharSet& separators, std::size_t& pos, std::string_view s) {
    TToken token = NextToken(separators, pos, s);
    while (token.separator && pos <= Work(s).size()) token = NextToken(separators, pos, s);
    return token;
}

}  // namespace valdoran
