/*
 * Holds the program's one current keyword table and answers every lookup between a written word
 * and its token number. A table is built in layers: all entries are cleared, the common operators
 * are written, then one language part, and for language 3 each entry is finally passed through the
 * dictionary. Lookups and the name functions read whatever table was built last, so a change of
 * language changes both what is recognised and what is printed. Options count only at the next
 * build.
 */
#include "engine/language/keywords.h"

#include <algorithm>

#include "engine/language/tokens.h"
#include "foundation/text/strings.h"
#include "project/names/identifier_dictionary.h"

namespace valdoran {

namespace {

struct Entry {
    int token;
    const char* text;
};

// Operators and punctuation, alike in every language.
constexpr Entry kCommonPart[] = {
    {tkPlus, "+"},      {tkMinus, "-"},        {tkTimes, "*"},        {tkDivide, "/"},
    {tkMod, "mod_"},    {tkDiv, "div_"},       {tkEqual, "="},        {tkComma, ","},
    {tkOpenParen, "("}, {tkCloseParen, ")"},   {tkSemicolon, ";"},    {tkLess, "<"},
    {tkGreater, ">"},   {tkNotEqualBang, "!"}, {tkLessEqual, "<="},   {tkGreaterEqual, ">="},
    {tkNotEqual, "<>"}, {tkCommentOpen, "{"},  {tkCommentClose, "}"}, {tkLineEnd, "\r"},
    {tkIndexOpen, "["}, {tkIndexClose, "]"},
};

// The language part fills 7..12, 18..33, 40..52, 55, 56 and 60..62.
struct LanguageEntry {
    int token;
    const char* german;
    const char* english;
};

// Each row carries its own token, so the order of rows does not matter. An entry holds at most 10
// characters, which "wiederhole" and "solangebis" fill exactly. German writes tkUntil and tkTo
// both as "bis", which is why lookups from the front and from the back can differ.
constexpr LanguageEntry kLanguagePart[] = {
    {tkNot, "_not", "_not"},
    {tkOr, "oder", "or"},
    {tkAnd, "und", "and"},
    {tkXor, "exoder", "xor"},
    {tkShl, "schiebl", "shl"},
    {tkShr, "schiebr", "shr"},
    {tkAbs, "abs", "abs"},
    {tkArcSin, "arcsin", "arcsin"},
    {tkCos, "cos", "cos"},
    {tkExp, "exp", "exp"},
    {tkFrac, "frac", "frac"},
    {tkInt, "int", "trunc"},
    {tkLn, "ln", "ln"},
    {tkTan, "tan", "tan"},
    {tkRound, "round", "round"},
    {tkSin, "sin", "sin"},
    {tkZufall, "zufall", "zufall"},
    {tkArcusTan, "arcustan", "arcustan"},
    {tkSqr, "sqr", "sqr"},
    {tkSqrt, "sqrt", "sqrt"},
    {tkGDiv, "gdiv", "gdiv"},
    {tkModulo, "modulo", "modulo"},
    {tkWaehle, "waehle", "select"},
    {tkMachBis, "machbis", "whiledo"},
    {tkWennSonst, "wennsonst", "ifelse"},
    {tkIf, "wenn", "if"},
    {tkElse, "sonst", "else"},
    {tkThen, "dann", "then"},
    {tkCase, "case", "case"},
    {tkWhile, "solangebis", "while"},
    {tkDo, "mach", "do"},
    {tkRepeat, "wiederhole", "repeat"},
    {tkUntil, "bis", "until"},
    {tkFor, "von", "for"},
    {tkTo, "bis", "to"},
    {tkBegin, "beginne", "begin"},
    {tkEnd, "ende", "end"},
    {tkPVar, "pvar", "pvar"},
    {tkAVar, "avar", "avar"},
    {tkIOVar, "iovar", "iovar"},
};

void WriteLanguagePart(TKeywordTable& table, bool german) {
    for (const LanguageEntry& e : kLanguagePart) {
        table.entries[e.token] = german ? e.german : e.english;
    }
}

// Clearing comes first so that no word of the previous language survives in an entry that the new
// one does not fill. With the integer operators off, "mod_" and "div_" are overwritten and no
// longer match as words.
void BuildCommonPart(TKeywordTable& table) {
    for (auto& entry : table.entries) entry.clear();
    for (const Entry& e : kCommonPart) table.entries[e.token] = e.text;
    if (KeywordOptions().integerOperatorsOff) {
        table.entries[tkMod] = "___";
        table.entries[tkDiv] = "___";
    }
}

struct ProgramKeywords {
    TKeywordTable table;
    int language = klEnglish;

    // The starting table is English, in step with the initial value of language.
    ProgramKeywords() { BuildKeywordTable(klEnglish, table); }
};

// The table is built on the first call, not at program start. KeywordOptions must therefore be set
// before that call, or the table built again afterwards, to take effect.
ProgramKeywords& Program() {
    static ProgramKeywords keywords;
    return keywords;
}

}  // namespace

TKeywordOptions& KeywordOptions() {
    static TKeywordOptions options;
    return options;
}

// The view points into the table's own storage; copy it before the table is rebuilt if the old
// word is still needed.
std::string_view TKeywordTable::Entry(int t) const {
    return t >= 0 && t < kKeywordEntries ? entries[t].view() : std::string_view();
}

int TKeywordTable::Lookup(std::string_view word) const {
    // Unused entries are empty, so without this test an empty word would match the first of them
    // instead of giving 0.
    if (word.empty()) return 0;
    const std::string upper = UpperCaseStr(word);
    for (int t = kFirstToken; t <= kLastToken; ++t) {
        if (UpperCaseStr(entries[t].view()) == upper) return t;
    }
    return 0;
}

// Searching from the back matters only where two entries are written alike: German "bis" gives 52
// here, but 50 from Lookup.
int TKeywordTable::LookupLast(std::string_view text) const {
    if (text.empty()) return 0;
    const std::string upper = UpperCaseStr(text);
    for (int t = kLastToken; t >= kFirstToken; --t) {
        if (UpperCaseStr(entries[t].view()) == upper) return t;
    }
    return 0;
}

bool BuildKeywordTable(int language, TKeywordTable& table) {
    BuildCommonPart(table);
    if (language == klEnglish) {
        WriteLanguagePart(table, false);
        return true;
    }
    WriteLanguagePart(table, true);
    if (language != klGermanTranslated) return true;
    // The German words are already in the table at this point, so a refusal still leaves a
    // complete German table behind the false result.
    if (!ProgramInDictionaryLanguage() || !IdentifierDictionaryOpen()) return false;
    for (int t = kFirstToken; t <= kLastToken; ++t) {
        std::string word = TranslateIdentifier(table.entries[t].view());
        // Blanks are removed so that a translation of several words becomes a single keyword.
        std::erase(word, ' ');
        table.entries[t] = word;
    }
    return true;
}

TKeywordTable& CurrentKeywordTable() {
    return Program().table;
}

int KeywordLanguage() {
    return Program().language;
}

bool SetKeywordLanguage(int language) {
    if (!BuildKeywordTable(language, Program().table)) return false;
    Program().language = language;
    return true;
}

int LookupKeyword(std::string_view word) {
    return CurrentKeywordTable().Lookup(word);
}

bool IsCountingLoopBound(int t) {
    if (t == tkTo) return true;
    if (t != tkUntil) return false;
    const TKeywordTable& table = CurrentKeywordTable();
    // Looks up the written form of tkTo and sees whether the first match is tkUntil. In German
    // "bis" is found at 50, so token 50 counts as a bound; in English "to" is found at 52, so it
    // does not.
    return !table.Entry(tkTo).empty() && table.Lookup(table.Entry(tkTo)) == tkUntil;
}

TKeywordHit FindKeywordToken(std::string_view text) {
    const int t = CurrentKeywordTable().LookupLast(text);
    return t == 0 ? TKeywordHit{} : TKeywordHit{kKeywordHitKind, t};
}

std::string GetTokenName(int t) {
    if (!IsKeywordToken(t)) return "??";
    return std::string(CurrentKeywordTable().Entry(t));
}

std::string GetTokenMessageName(int t) {
    return ClipText(GetTokenName(t), 20);
}

// The blanks keep keywords apart from their neighbours when pieces are joined. In German tkThen
// gives " dann ", tkElse " sonst" and tkIf "wenn ". The "!" form of not-equal is printed as "<>".
std::string GetTokenDisplayText(int t) {
    if (!IsKeywordToken(t)) return "??";
    const bool blankBefore = t == tkElse || t == tkThen || t == tkDo;
    const bool blankAfter = (t >= tkWaehle && t <= tkIf) || t == tkThen || t == tkCase || t == tkDo;
    std::string text(blankBefore ? " " : "");
    text += GetTokenName(t == tkNotEqualBang ? tkNotEqual : t);
    if (blankAfter) text += ' ';
    return text;
}

std::string GetRoutineTokenName(int i) {
    if (i < 1) return "??";
    return GetTokenName(i <= 16 ? i + 17 : i + 23);
}

}  // namespace valdoran
