/*
 * Implements short-text routines as free functions that keep no state between calls, so they may
 * be called in any order. Input is cut to kCap before it is examined, either in a copy made by
 * Work or in the caller's string through Cut, and routines that can lengthen a text cut once more
 * at the end. Larger routines are built from smaller ones: CompareNames, for instance, splits off
 * numbers with SplitTrailingNumber, which reads them through DigitsValue. Positions handed out
 * count from 1 while std::string indices count from 0, so watch the +1 and -1 steps when changing
 * a search.
 */
#include "foundation/text/strings.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace valdoran {
namespace {

constexpr std::size_t kCap = kMaxShortStr;

// The working copy every routine starts from.
std::string Work(std::string_view s) {
    return ClipText(s, kCap);
}
// The in-place counterpart of Work. The size test matters: a bare resize(kCap) would pad shorter
// texts with '\0' up to the cap.
void Cut(std::string& s) {
    if (s.size() > kCap) s.resize(kCap);
}

// 1-based position of the first c, 0 when absent.
std::size_t PosOf(std::string_view s, char c) {
    const std::size_t i = s.find(c);
    return i == std::string_view::npos ? 0 : i + 1;
}

// Builds the result byte by byte, so one umlaut becomes two characters and the text can grow to
// twice its length before the final Cut. With "ss" as sharpS the bytes of "Größe" give "Groesse",
// with "sz" they give "Groesze".
std::string ReplaceUmlautsWith(std::string_view s, std::string_view sharpS) {
    std::string out;
    for (char c : Work(s)) {
        // Plain char may be signed, and 0xC4 would then arrive as a negative number and match no
        // case; the cast keeps the codes in 0..255.
        switch (static_cast<unsigned char>(c)) {
            case 0xC4:
                out += "Ae";
                break;
            case 0xD6:
                out += "Oe";
                break;
            case 0xDC:
                out += "Ue";
                break;
            case 0xE4:
                out += "ae";
                break;
            case 0xF6:
                out += "oe";
                break;
            case 0xFC:
                out += "ue";
                break;
            case 0xDF:
                out += sharpS;
                break;
            default:
                out += c;
        }
    }
    Cut(out);
    return out;
}

}  // namespace

// ---- Trimming, filling and shortening -------------------------------------

char LastChar(std::string_view s) {
    // Narrowing the view needs no copy. For a text beyond the cap the answer is therefore its
    // 255th character, the same one the other routines would see as last.
    s = s.substr(0, std::min(s.size(), kCap));
    return s.empty() ? '\0' : s.back();
}

std::size_t TrimRightCount(std::string& s) {
    Cut(s);
    // For "ab  " the last non-blank is at index 1, so keep is 2 and removed is 2. Blanks already
    // lost in Cut are not part of the count.
    const std::size_t keep = s.find_last_not_of(' ') + 1;  // npos + 1 == 0
    const std::size_t removed = s.size() - keep;
    s.resize(keep);
    return removed;
}

std::size_t TrimLeftCount(std::string& s) {
    Cut(s);
    // A text of blanks only gives npos here; min turns that into the full length, so everything is
    // erased and counted.
    const std::size_t first = std::min(s.find_first_not_of(' '), s.size());
    s.erase(0, first);
    return first;
}

void TrimRight(std::string& s) {
    TrimRightCount(s);
}
void TrimLeft(std::string& s) {
    TrimLeftCount(s);
}
void TrimStr(std::string& s) {
    TrimRight(s);
    TrimLeft(s);
}

std::string PadStrRight(std::size_t width, std::string_view s) {
    // The cap is applied to width first, because the resize below would otherwise fill beyond the
    // capacity.
    width = std::min(width, kPadRightCapacity);
    std::string out = ClipText(s, std::min(width, kPadRightCapacity));
    out.resize(width, ' ');
    return out;
}

std::string PadStrRightNoCut(std::size_t width, std::string_view s) {
    width = std::min(width, kPadRightCapacity);
    std::string out = ClipText(s, kPadRightCapacity);
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

std::string PadStrLeft(std::size_t width, std::string_view s) {
    width = std::min(width, kPadLeftCapacity);
    // The text must be cut to width before the fill: width - out.size() is unsigned and would wrap
    // to a huge count if the text were longer. Width 5 with "abc" inserts 5 - 3 = 2 blanks.
    std::string out = ClipText(ClipText(s, kPadLeftCapacity), width);
    out.insert(0, width - out.size(), ' ');
    return out;
}

void SetLeadingBlanks(std::size_t count, std::string& s) {
    // Existing blanks go first, so count is the final number and not an addition: count 3 on " ab"
    // gives three blanks and "ab". Characters pushed beyond the cap are lost at the right end.
    TrimLeft(s);
    s.insert(0, std::min(count, kCap), ' ');
    Cut(s);
}

std::string ShortenStr(std::size_t width, std::string_view s) {
    std::string out = Work(s);
    // With at least 3, width - 2 leaves one character in front of the dots. Width 6 turns
    // "abcdefgh" into "abcd..", again 6 long.
    width = std::max<std::size_t>(width, 3);
    if (out.size() > width) out = out.substr(0, width - 2) + "..";
    return out;
}

void ClearStr20(TShortStr<19>& s) {
    s.clear();
}

void FillStr40(char c, TShortStr<40>& s) {
    // The length byte takes the character's code, not a count: a blank stores 32. The memset
    // covers only the character array, so both statements are needed to set the whole variable.
    s.len = static_cast<std::uint8_t>(c);
    std::memset(s.chars, static_cast<unsigned char>(c), sizeof s.chars);
}

std::string CheckMarkStr(bool checked) {
    return checked ? " x" : "";
}

void EmptyProc() {}

// ---- Quoting, bracketing and stripping -------------------------------------

std::string BracketStr(std::string_view s) {
    // The clip runs after the wrapping, so from 254 characters on the closing bracket falls off
    // the end. The two quoting routines below behave the same way.
    return ClipText("(" + Work(s) + ")", kCap);
}
std::string DoubleQuoteStr(std::string_view s) {
    return ClipText("\"" + Work(s) + "\"", kCap);
}
std::string SingleQuoteStr(std::string_view s) {
    return ClipText("'" + Work(s) + "'", kCap);
}

std::string StripEnclosing(std::string_view s, char first, char last) {
    std::string out = Work(s);
    if (!out.empty() && out.front() == first) out.erase(0, 1);
    // Tests the text as the first step left it, hence the second empty check. A text that is a
    // single quote loses it once and is then empty.
    if (!out.empty() && out.back() == last) out.pop_back();
    return out;
}

std::string StripDoubleQuotes(std::string_view s) {
    return StripEnclosing(s, '"', '"');
}
std::string StripSingleQuotes(std::string_view s) {
    return StripEnclosing(s, '\'', '\'');
}

std::string StripLeadingChar(std::string_view s, char c) {
    std::string out = Work(s);
    if (!out.empty() && out.front() == c) out.erase(0, 1);
    return out;
}

std::string StripTrailingChar(std::string_view s, char c) {
    std::string out = Work(s);
    if (!out.empty() && out.back() == c) out.pop_back();
    return out;
}

std::string StripLeadingChars(std::string_view s, char c) {
    std::string out = Work(s);
    // The loop stops with one character left, even if that is c, so "000" without its leading
    // zeros is "0" and "007" is "7". An empty text never enters it.
    std::size_t n = 0;
    while (out.size() - n > 1 && out[n] == c) ++n;
    out.erase(0, n);
    return out;
}

std::string StripLastChar(std::string_view s, char c) {
    return StripTrailingChar(s, c);
}

TTextAtPos UnquoteFirst(std::string_view s) {
    const std::string w = Work(s);
    const std::size_t first = w.find('"');
    if (first == std::string::npos) return {w, 0};
    // In ab"cd"ef the quotes are at indices 2 and 5, giving the text cd and position 3; what
    // stands outside the pair is dropped. If the first quote is the last character, this search
    // starts at the end, finds nothing, and the result is empty with a non-zero position.
    const std::size_t second = w.find('"', first + 1);
    const std::size_t end = second == std::string::npos ? w.size() : second;
    return {w.substr(first + 1, end - first - 1), first + 1};
}

std::string UnquoteAll(std::string_view s) {
    // The text UnquoteFirst returns stops at the next quote or at the end, so it holds no quote
    // and one pass is enough: a"b"c"d" gives b.
    std::string out = Work(s);
    while (out.find('"') != std::string::npos) out = UnquoteFirst(out).text;
    return out;
}

std::string LeftStr(std::string_view s, std::size_t n) {
    return ClipText(Work(s), n);
}

std::string AppendCharIfMissing(std::string_view s, char c, std::size_t limit) {
    std::string out = Work(s);
    // The empty test comes first because back() on an empty string is undefined. It also means
    // that limit does not hold back the first character.
    if (out.empty() || (out.back() != c && out.size() < limit)) out += c;
    Cut(out);
    return out;
}

std::string AddBackslash(std::string_view s) {
    // Without this exit an empty path would come back as a lone "\", since AppendCharIfMissing
    // gives the empty text its character.
    if (s.empty()) return {};
    return AppendCharIfMissing(s, '\\', kCap);
}

// ---- Searching and replacing -----------------------------------------------

bool CharInStr(std::string_view s, char c) {
    return PosOf(ClipText(s, kCap), c) != 0;
}
bool ContainsBlank(std::string_view s) {
    return CharInStr(s, ' ');
}

void ReplaceChar(std::string& s, char from, char to) {
    Cut(s);
    std::replace(s.begin(), s.end(), from, to);
}

void ReplaceAllChar(std::string& s, char from, char to) {
    if (from == to) {
        Cut(s);
        return;
    }
    ReplaceChar(s, from, to);
}

bool ReplaceFirstChar(std::string& s, char from, char to) {
    Cut(s);
    const std::size_t i = s.find(from);
    if (i == std::string::npos) return false;
    s[i] = to;
    return true;
}

void ReplaceCharCount(std::string& s, char from, char to, int& counter) {
    Cut(s);
    // Leaves before the loop, as replacing a character by itself would still raise counter. The
    // counter is added to and not reset, so the caller sets its start value.
    if (from == to) return;
    for (char& ch : s) {
        if (ch == from) {
            ch = to;
            ++counter;
        }
    }
}

void DotToComma(std::string& s) {
    ReplaceFirstChar(s, '.', ',');
}
void CommaToDot(std::string& s) {
    ReplaceFirstChar(s, ',', '.');
}

void ReplaceFirstStr(std::string& s, std::string_view search, std::string_view replacement) {
    Cut(s);
    const std::string what = Work(search);
    // find reports an empty search text at index 0, which would put the replacement in front of
    // the text.
    if (what.empty()) return;
    const std::size_t i = s.find(what);
    if (i == std::string::npos) return;
    s.replace(i, what.size(), Work(replacement));
    Cut(s);
}

void InsertCharAt(std::string& s, std::size_t pos, char c) {
    Cut(s);
    // pos is the number of characters that stay in front, which serves directly as the 0-based
    // index: pos 1 on "abc" gives "axbc" for x. In a full text the last character is pushed out by
    // the Cut below.
    s.insert(std::min(pos, s.size()), 1, c);
    Cut(s);
}

void DeleteCharAt(std::string& s, std::size_t pos) {
    Cut(s);
    // The lower bound keeps pos - 1 from wrapping at 0, the upper one keeps erase from throwing.
    if (pos >= 1 && pos <= s.size()) s.erase(pos - 1, 1);
}

std::size_t DeleteAllChar(std::string& s, char c) {
    Cut(s);
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s.size();
}

void DeleteHashToken(std::string& s) {
    Cut(s);
    const std::size_t hash = s.find('#');
    if (hash == std::string::npos) return;
    const std::size_t blank = s.find(' ', hash + 1);
    // The blank itself stays, so "ab #12 cd" keeps both blanks between "ab" and "cd".
    s.erase(hash, blank == std::string::npos ? std::string::npos : blank - hash);
}

std::string GetStrBeforeChar(std::string_view s, char c) {
    const std::string w = Work(s);
    const std::size_t p = PosOf(w, c);
    // The test joins two cases, absent (0) and first (1), and both return the whole text: "a=b"
    // gives "a", but "=b" stays "=b". PrefixBeforeChar returns an empty text in the same two
    // cases.
    return p <= 1 ? w : w.substr(0, p - 1);
}

std::string GetStrAfterChar(std::string_view s, char c) {
    const std::string w = Work(s);
    const std::size_t p = PosOf(w, c);
    // The 1-based position of c is also the 0-based index of the character after it, so substr(p)
    // starts just behind c; with c at the end it yields an empty text.
    return p == 0 ? std::string() : w.substr(p);
}

// The search starts one before the end, which passes over a closing c, and the start value is
// guarded because size() - 1 would wrap for an empty text. For "C:\A\B\" it begins at position 6,
// meets "\" at 5 and returns the first 4 characters.
std::string GetStrBeforeLastChar(std::string_view s, char c) {
    const std::string w = Work(s);
    // Search from the last but one character down to position 2.
    for (std::size_t p = w.size() - (w.empty() ? 0 : 1); p >= 2; --p) {
        if (w[p - 1] == c) return w.substr(0, p - 1);
    }
    return w;
}

std::string SplitAtFirstChar(std::string& s, char c) {
    Cut(s);
    const std::size_t p = PosOf(s, c);
    std::string before;
    if (p == 0) {
        // The swap hands over the whole text and leaves s empty, so repeated calls take a list
        // apart field by field: "a;b;c" gives "a", "b", "c". An s left empty does not tell whether
        // the text ended in c.
        before.swap(s);
    } else {
        before = s.substr(0, p - 1);
        s.erase(0, p);
    }
    return before;
}

std::string SplitAtLastChar(std::string& s, char c) {
    Cut(s);
    const std::size_t i = s.rfind(c);
    if (i == std::string::npos) return {};
    // Must be taken before the resize, which discards the part after c together with c.
    std::string after = s.substr(i + 1);
    s.resize(i);
    return after;
}

std::string GetStrAfterLastChar(std::string_view s, char c) {
    const std::string w = Work(s);
    const std::size_t i = w.rfind(c);
    return i == std::string::npos ? std::string() : w.substr(i + 1);
}

TTextAtPos PrefixBeforeChar(std::string_view s, char c) {
    const std::string w = Work(s);
    const std::size_t p = PosOf(w, c);
    return {p <= 1 ? std::string() : w.substr(0, p - 1), p};
}

std::size_t LastPosOfChar(std::string_view s, char c, std::size_t from) {
    s = s.substr(0, std::min(s.size(), kCap));
    // 0 and values beyond the text both mean the end. With an empty text from becomes 0 and the
    // loop is not entered.
    if (from == 0 || from > s.size()) from = s.size();
    for (std::size_t p = from; p >= 1; --p) {
        if (s[p - 1] == c) return p;
    }
    return 0;
}

// ---- Case and transliteration ----------------------------------------------

void UpperCaseInPlace(std::string& s) {
    Cut(s);
    for (char& c : s) c = ToUpperChar(c);
}

void LowerCaseInPlace(std::string& s) {
    Cut(s);
    for (char& c : s) c = ToLowerChar(c);
}

std::string UpperCaseStr(std::string_view s) {
    std::string out = Work(s);
    UpperCaseInPlace(out);
    return out;
}

std::string ReplaceUmlauts(std::string_view s) {
    return ReplaceUmlautsWith(s, "ss");
}
std::string ReplaceUmlautsSz(std::string_view s) {
    return ReplaceUmlautsWith(s, "sz");
}

// ---- Whole-text tests and counts -------------------------------------------

bool IsDigitStr(std::string_view s) {
    const std::string w = Work(s);
    // The empty check is needed because all_of holds for an empty range; IsLetterStr below goes
    // without it and accepts the empty text.
    return !w.empty() && std::all_of(w.begin(), w.end(), IsDigitChar);
}

bool IsLetterStr(std::string_view s) {
    const std::string w = Work(s);
    return std::all_of(w.begin(), w.end(), IsLetterChar);
}

bool HasLetterDigitOrSign(std::string_view s) {
    const std::string w = Work(s);
    return std::any_of(w.begin(), w.end(), IsLetterDigitOrSign);
}

std::size_t CountLetters(std::string_view s) {
    const std::string w = Work(s);
    return static_cast<std::size_t>(std::count_if(w.begin(), w.end(), IsLetterChar));
}

TNonLetterCount CountNonLetters(std::string_view s) {
    const std::string w = Work(s);
    TNonLetterCount r;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!IsLetterChar(w[i])) {
            // Count grows while last and pos are overwritten at each hit, so after the loop they
            // describe the hit furthest to the right.
            ++r.count;
            r.last = w[i];
            r.pos = i + 1;
        }
    }
    return r;
}

std::size_t CountChar(std::string_view s, char c) {
    const std::string w = Work(s);
    return static_cast<std::size_t>(std::count(w.begin(), w.end(), c));
}

std::string FirstDigitRun(std::string_view s, std::size_t start) {
    const std::string w = Work(s);
    // A start inside a run returns only the rest of that run: in "ab12c3" start 1 gives "12",
    // start 4 gives "2". A start beyond the text fails both loops and yields an empty text.
    std::size_t i = std::max<std::size_t>(start, 1) - 1;
    while (i < w.size() && !IsDigitChar(w[i])) ++i;
    std::size_t end = i;
    while (end < w.size() && IsDigitChar(w[end])) ++end;
    return i < w.size() ? w.substr(i, end - i) : std::string();
}

TTextAtPos TrailingDigits(std::string_view s) {
    const std::string w = Work(s);
    // Walks back from the end: "Wert10" stops at index 4 and returns "10" with position 5.
    std::size_t start = w.size();
    while (start > 0 && IsDigitChar(w[start - 1])) --start;
    if (start == w.size()) return {"", 0};
    return {w.substr(start), start + 1};
}

namespace {
// The value of a run of digits, held at the 32-bit limit.
std::int32_t DigitsValue(std::string_view digits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t v = 0;
    // Clamping at each digit, not once at the end, keeps v * 10 + 9 far inside 64 bits however
    // long the run is. Expects digits only, which both callers ensure.
    for (char c : digits) v = std::min(v * 10 + (c - '0'), kMax);
    return static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t TrailingNumber(std::string_view s) {
    return DigitsValue(TrailingDigits(s).text);
}

// Unlike TrailingNumber, which reads "123" as 123, this leaves "1" in s and returns 23, because a
// name must not lose all its text. found separates a number 0 from no number.
TTrailingNumber SplitTrailingNumber(std::string& s) {
    Cut(s);
    std::size_t start = s.size();
    while (start > 1 && IsDigitChar(s[start - 1])) --start;  // the first character stays
    if (start == s.size()) return {};
    // The value is read through a view into s, so it has to be computed before the resize.
    const std::int32_t value = DigitsValue(std::string_view(s).substr(start));
    s.resize(start);
    return {true, value};
}

// Answers "does a come strictly after b", so two equal names give false both ways. For "wert10"
// and "Wert9" both text parts become "WERT" and 10 > 9 decides, although '1' sorts before '9' as a
// character.
bool CompareNames(std::string_view a, std::string_view b) {
    std::string textA = Work(a);
    std::string textB = Work(b);
    const TTrailingNumber numA = SplitTrailingNumber(textA);
    const TTrailingNumber numB = SplitTrailingNumber(textB);
    UpperCaseInPlace(textA);
    UpperCaseInPlace(textB);
    if (textA == textB && numA.found && numB.found) return numA.value > numB.value;
    // std::string compares its bytes as unsigned char: by character codes.
    return textA > textB;
}

TByteCompare CompareBytes(const void* a, const void* b, std::uint16_t length) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    TByteCompare r;
    // Runs through the whole block without an early exit, because the number of differing bytes is
    // wanted too. Length 0 reads neither pointer and counts as equal.
    for (std::size_t i = 0; i < length; ++i) {
        if (pa[i] != pb[i]) ++r.differing;
    }
    r.equal = r.differing == 0;
    return r;
}

}  // namespace valdoran
