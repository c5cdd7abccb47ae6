/*
 * Fixes the words of the token table in German and English and checks the ways between number and
 * word: names, display texts, the two lookups and the routine numbers used in messages.
 * BuildKeywordTable fills a table of the caller's, while SetKeywordLanguage changes the
 * program-wide one that GetTokenName and LookupKeyword read. The keyword options and the
 * identifier dictionary are shared as well and take effect when a table is built, so a test sets
 * them first. KeywordTest puts this shared state back after each test.
 */
#include "engine/language/keywords.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "project/names/identifier_dictionary.h"

namespace valdoran {
namespace {

// Token numbers are stored in compiled code inside project files: this list
// is the file format and must never change.
struct Golden {
    int token;
    const char* german;
    const char* english;
};

// German has the word "bis" twice, at 50 and 52, where English has "until" and "to". The tests of
// the two lookups and of the counting loop rest on this pair.
constexpr Golden kGolden[] = {
    {1, "+", "+"},
    {2, "-", "-"},
    {3, "*", "*"},
    {4, "/", "/"},
    {5, "mod_", "mod_"},
    {6, "div_", "div_"},
    {7, "_not", "_not"},
    {8, "oder", "or"},
    {9, "und", "and"},
    {10, "exoder", "xor"},
    {11, "schiebl", "shl"},
    {12, "schiebr", "shr"},
    {13, "=", "="},
    {14, ",", ","},
    {15, "(", "("},
    {16, ")", ")"},
    {17, ";", ";"},
    {18, "abs", "abs"},
    {19, "arcsin", "arcsin"},
    {20, "cos", "cos"},
    {21, "exp", "exp"},
    {22, "frac", "frac"},
    {23, "int", "trunc"},
    {24, "ln", "ln"},
    {25, "tan", "tan"},
    {26, "round", "round"},
    {27, "sin", "sin"},
    {28, "zufall", "zufall"},
    {29, "arcustan", "arcustan"},
    {30, "sqr", "sqr"},
    {31, "sqrt", "sqrt"},
    {32, "gdiv", "gdiv"},
    {33, "modulo", "modulo"},
    {34, "<", "<"},
    {35, ">", ">"},
    {36, "!", "!"},
    {37, "<=", "<="},
    {38, ">=", ">="},
    {39, "<>", "<>"},
    {40, "waehle", "select"},
    {41, "machbis", "whiledo"},
    {42, "wennsonst", "ifelse"},
    {43, "wenn", "if"},
    {44, "sonst", "else"},
    {45, "dann", "then"},
    {46, "case", "case"},
    {47, "solangebis", "while"},
    {48, "mach", "do"},
    {49, "wiederhole", "repeat"},
    {50, "bis", "until"},
    {51, "von", "for"},
    {52, "bis", "to"},
    {53, "{", "{"},
    {54, "}", "}"},
    {55, "beginne", "begin"},
    {56, "ende", "end"},
    {57, "\r", "\r"},
    {58, "[", "["},
    {59, "]", "]"},
    {60, "pvar", "pvar"},
    {61, "avar", "avar"},
    {62, "iovar", "iovar"},
};

// The golden test walks this list, so an entry that dropped out would go unchecked without any
// failure; the count prevents that.
static_assert(std::size(kGolden) == 62);

// Restores the program's table and options after every test.
class KeywordTest : public testing::Test {
  protected:
    void TearDown() override {
        // Options and dictionary go back first, because the SetKeywordLanguage at the end builds
        // the table from them. In the other order the words of the test just run could stay in the
        // table.
        KeywordOptions() = {};
        ResetIdentifierDictionary();
        ASSERT_TRUE(SetKeywordLanguage(klEnglish));
    }
};

TEST_F(KeywordTest, GoldenTableOfEveryTokenInBothLanguages) {
    // Two tables of the test's own, so both languages can be compared side by side while the
    // program's current table stays as it is.
    TKeywordTable german;
    TKeywordTable english;
    ASSERT_TRUE(BuildKeywordTable(klGerman, german));
    ASSERT_TRUE(BuildKeywordTable(klEnglish, english));
    for (const Golden& g : kGolden) {
        EXPECT_EQ(german.Entry(g.token), g.german) << g.token;
        EXPECT_EQ(english.Entry(g.token), g.english) << g.token;
    }
    // Numbers without a word give an empty text. The two checks after the loop go one step beyond
    // each end, to -1 and 81, and ask for the same answer in place of an access outside the table.
    for (int t : {0, 63, 64, 70, 80}) {
        EXPECT_EQ(german.Entry(t), "") << t;
        EXPECT_EQ(english.Entry(t), "") << t;
    }
    EXPECT_EQ(german.Entry(-1), "");
    EXPECT_EQ(german.Entry(81), "");
}

TEST_F(KeywordTest, TheProgramStartsWithTheEnglishTable) {
    // Depending on the order of the tests this sees the start value or what TearDown has left;
    // both have to be English.
    EXPECT_EQ(KeywordLanguage(), klEnglish);
    EXPECT_EQ(GetTokenName(tkBegin), "begin");
    EXPECT_EQ(LookupKeyword("begin"), tkBegin);
}

TEST_F(KeywordTest, LanguageSwitchChangesTheCurrentTable) {
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    EXPECT_EQ(KeywordLanguage(), klGerman);
    EXPECT_EQ(GetTokenName(tkBegin), "beginne");
    EXPECT_EQ(LookupKeyword("beginne"), tkBegin);
    // Only the words of the current language are found, so after the switch "begin" is an unknown
    // word and gives 0.
    EXPECT_EQ(LookupKeyword("begin"), 0);
    // Numbers other than 1 and 3 build German too.
    ASSERT_TRUE(SetKeywordLanguage(0));
    EXPECT_EQ(GetTokenName(tkIf), "wenn");
    ASSERT_TRUE(SetKeywordLanguage(klEnglish));
    EXPECT_EQ(GetTokenName(tkIf), "if");
}

TEST_F(KeywordTest, LookupIgnoresCaseAndTakesTheFirstMatch) {
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    struct Case {
        const char* word;
        int token;
    };
    // Whole words are compared: "wen" and "wennx" both miss "wenn". The empty word gives 0 too,
    // and so does "until", which belongs to the English table.
    const Case cases[] = {
        {"bis", tkUntil}, {"BIS", tkUntil}, {"Bis", tkUntil},  // never 52
        {"WENN", tkIf},   {"mod_", tkMod},  {"<>", tkNotEqual}, {"\r", tkLineEnd},
        {"", 0},          {"until", 0},     {"wen", 0},         {"wennx", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupKeyword(c.word), c.token) << c.word;
}

TEST_F(KeywordTest, CountingLoopBoundIsFoundInBothLanguages) {
    struct Case {
        int language;
        int token;
        bool bound;
    };
    // In German the word lookup turns each "bis" into tkUntil, the first match, so a loop bound
    // arrives under that number and has to be accepted beside tkTo. In English "to" has a word of
    // its own, and tkUntil is no bound.
    const Case cases[] = {
        {klGerman, tkTo, true},  {klGerman, tkUntil, true},   {klGerman, tkDo, false},
        {klEnglish, tkTo, true}, {klEnglish, tkUntil, false}, {klEnglish, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetKeywordLanguage(c.language));
        EXPECT_EQ(IsCountingLoopBound(c.token), c.bound) << c.language << " " << c.token;
    }
}

TEST_F(KeywordTest, DefinitionListLookupTakesTheLastMatch) {
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    // The same word gives 52 here and 50 through LookupKeyword, so the two lookups cannot replace
    // each other for "bis".
    EXPECT_EQ(FindKeywordToken("BIS").token, tkTo);
    EXPECT_EQ(FindKeywordToken("BIS").kind, kKeywordHitKind);
    EXPECT_EQ(FindKeywordToken("sonst").token, tkElse);
    // A name that is no keyword gives 0 for the kind as well as for the token.
    EXPECT_EQ(FindKeywordToken("Pumpe").kind, 0);
    EXPECT_EQ(FindKeywordToken("Pumpe").token, 0);
    EXPECT_EQ(FindKeywordToken("").token, 0);
}

TEST_F(KeywordTest, IntegerOperatorsCanBeSwitchedOff) {
    // Set before the tables are built, since the option decides which words are entered.
    KeywordOptions().integerOperatorsOff = true;
    for (int language : {klEnglish, klGerman}) {
        TKeywordTable table;
        ASSERT_TRUE(BuildKeywordTable(language, table));
        EXPECT_EQ(table.Entry(tkMod), "___");
        EXPECT_EQ(table.Entry(tkDiv), "___");
        EXPECT_EQ(table.Lookup("mod_"), 0);
        // Both operators now have the same placeholder, so a search for it ends at the first of
        // the two, tkMod.
        EXPECT_EQ(table.Lookup("___"), tkMod);
    }
}

TEST_F(KeywordTest, TranslatedLanguageNeedsAnOpenDictionaryInADictionaryLanguage) {
    struct Case {
        bool open;
        bool dictionaryLanguage;
    };
    // The three ways in which at least one of the two conditions is missing; the test after this
    // one has both.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        // c is captured by value because the dictionary keeps the function beyond this round of
        // the loop.
        IdentifierDictionary().isOpen = [c] { return c.open; };
        IdentifierDictionary().programInDictionaryLanguage = [c] { return c.dictionaryLanguage; };
        // Answers "X" to every word, so a single translated entry would show up in the checks
        // below.
        IdentifierDictionary().translate = [](std::string_view) { return std::string("X"); };
        // Each round needs this fresh start: the refused switch keeps the language number but
        // leaves German words in the table, so number and words differ until the next successful
        // call.
        ASSERT_TRUE(SetKeywordLanguage(klEnglish));
        EXPECT_FALSE(SetKeywordLanguage(klGermanTranslated));
        EXPECT_EQ(KeywordLanguage(), klEnglish);
        // The table stays German.
        EXPECT_EQ(GetTokenName(tkIf), "wenn");
        EXPECT_EQ(GetTokenName(tkPlus), "+");
    }
}

TEST_F(KeywordTest, TranslatedLanguagePassesEveryEntryThroughTheDictionary) {
    IdentifierDictionary().isOpen = [] { return true; };
    IdentifierDictionary().programInDictionaryLanguage = [] { return true; };
    // The answers are chosen for how an entry is tidied. Blanks are dropped, at the end of "si "
    // and inside "al ors", and "repetir(x)" loses everything from the bracket on. The blanks go
    // before the cut to 10 characters: "mientras que y mas" becomes "mientrasqueymas" and then
    // "mientrasqu". The return type is spelled out because the branches return different types.
    IdentifierDictionary().translate = [](std::string_view word) -> std::string {
        if (word == "wenn") return "si ";
        if (word == "dann") return "al ors";
        if (word == "wiederhole") return "repetir(x)";
        if (word == "solangebis") return "mientras que y mas";
        if (word == "sonst") return Cp1252("ärger");
        return std::string(word);
    };
    ASSERT_TRUE(SetKeywordLanguage(klGermanTranslated));
    EXPECT_EQ(KeywordLanguage(), klGermanTranslated);
    EXPECT_EQ(GetTokenName(tkIf), "si");
    EXPECT_EQ(GetTokenName(tkThen), "alors");
    EXPECT_EQ(GetTokenName(tkRepeat), "repetir");
    EXPECT_EQ(GetTokenName(tkWhile), "mientrasqu");  // cut to the entry's 10 characters
    EXPECT_EQ(GetTokenName(tkElse), Cp1252("ärger"));
    EXPECT_EQ(LookupKeyword(Cp1252("ÄRGER")), tkElse);  // letter case of umlauts too
    // The translation returns this word as it came, so the German word stays in the table.
    EXPECT_EQ(GetTokenName(tkEnd), "ende");
    EXPECT_EQ(GetTokenName(tkPlus), "+");
    EXPECT_EQ(LookupKeyword("SI"), tkIf);
}

TEST_F(KeywordTest, TokenNamesAndDisplayTexts) {
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    struct Case {
        int token;
        const char* name;
        const char* display;
    };
    const Case cases[] = {
        {tkPlus, "+", "+"},
        {tkNotEqualBang, "!", "<>"},
        {tkWaehle, "waehle", "waehle "},
        {tkMachBis, "machbis", "machbis "},
        {tkWennSonst, "wennsonst", "wennsonst "},
        {tkIf, "wenn", "wenn "},
        {tkElse, "sonst", " sonst"},
        {tkThen, "dann", " dann "},
        {tkCase, "case", "case "},
        {tkWhile, "solangebis", "solangebis"},
        {tkDo, "mach", " mach "},
        {tkIOVar, "iovar", "iovar"},
        {0, "??", "??"},
        {63, "??", "??"},
        {-5, "??", "??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTokenName(c.token), c.name) << c.token;
        EXPECT_EQ(GetTokenMessageName(c.token), c.name) << c.token;
        EXPECT_EQ(GetTokenDisplayText(c.token), c.display) << c.token;
    }
}

TEST_F(KeywordTest, RoutineNumbersOfMessages) {
    struct Case {
        int i;
        const char* name;
    };
    const Case cases[] = {{1, "abs"}, {6, "trunc"},  {16, "modulo"}, {17, "select"},
                          {20, "if"}, {39, "iovar"}, {40, "??"},     {0, "??"}};
    for (const Case& c : cases) EXPECT_EQ(GetRoutineTokenName(c.i), c.name) << c.i;
}

}  // namespace
}  // namespace valdoran
