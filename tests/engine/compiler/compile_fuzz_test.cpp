// Random statement texts from a small alphabet: every text that does not
// compile says why.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_test_support.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// Keywords of both languages, names of the test project, operators,
// brackets, numbers, texts and the comment brackets.
const std::vector<std::string>& Alphabet() {
    // The semicolon is listed three times, so 3 of the 79 entries end a statement and random texts
    // get past their first one more often.
    static const std::vector<std::string> words = {
        "wenn",      "dann",     "sonst",   "wiederhole", "bis",      "solangebis", "mach",
        "von",       "beginne",  "ende",    "case",       "oder",     "und",        "exoder",
        "_not",      "div_",     "mod_",    "gdiv",       "pvar",     "avar",       "iovar",
        "sin",       "abs",      "zufall",  "waehle",     "machbis",  "wennsonst",  "x",
        "y",         "a",        "b",       "i",          "KonstV",   "SysA",       "SysKonst",
        "Motor",     "Schalter", "Meldung", "Messung",    "Holen",    "Ausgeben",   "Piep",
        "Setze",     "Warte",    "Jetzt",   "Max",        "MeinProc", "Doppel",     "Halb",
        "w",         "=",        "<",       ">",          "<=",       ">=",         "<>",
        "!",         "+",        "-",       "*",          "/",        "(",          ")",
        "[",         "]",        ",",       ";",          ";",        ";",          "{",
        "}",         "0",        "1",       "2",          "2.5",      "1E3",        "'t'",
        "\"LIB.V\"", "q"};
    return words;
}

// A text of up to 14 words, each followed by a blank or not.
std::string RandomText(std::mt19937& rng) {
    const std::vector<std::string>& words = Alphabet();
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> length(1, 14);
    // About three words in ten run into the next one, which makes new lexemes: < and > join to <>,
    // x and 1 to x1.
    std::bernoulli_distribution blank(0.7);
    std::string text;
    for (int n = length(rng); n > 0; --n) {
        text += words[pick(rng)];
        if (blank(rng)) text += ' ';
    }
    return text;
}

// A text that compiles, with one word dropped, doubled or replaced.
std::string MutatedText(std::mt19937& rng) {
    static const std::vector<std::string> good = {
        "x = 1;",
        "wenn (a<b) dann x = 1 sonst x = 2;",
        "wiederhole x = x + 1; bis (x>3);",
        "von i = 1 bis 10 mach x = x + i;",
        "beginne x = 1; y = 2; ende;",
        "Setze(x, 5, y, b);",
        "Meldung = 'abc';",
        "x = Max(a, b) * (y - 2);",
        "Warte((x<3), 2);",
        "case x 1 y = 1; 2 y = 2; ende;",
        "{ Kommentar } x = 1;",
        "pvar[1] = 2;",
    };
    std::string text = good[std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(rng)];
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        // Only blanks separate words, so (a<b) or Setze(x, is changed as a whole and brackets can
        // get lost with it.
        if (ch == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    // The last word has no blank behind it and would be lost without this.
    if (!word.empty()) words.push_back(word);
    // Each template has three words or more, so the upper bound cannot wrap below zero and a drop
    // still leaves some text.
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(rng);
    const std::vector<std::string>& alphabet = Alphabet();
    switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
        case 0:
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 1:
            // The inserted value is an element of the same vector; insert has to copy it correctly
            // even if the storage moves.
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(at), words[at]);
            break;
        default:
            words[at] =
                alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
            break;
    }
    std::string out;
    for (const std::string& w : words) out += w + ' ';
    return out;
}

TEST(CompileFuzz, EveryFailedCompileSaysWhy) {
    KeywordLanguageGuard guard;
    ResetMessageService();
    MessagesOn = 0;  // the information messages of case go to the status bar
    ASSERT_TRUE(SetKeywordLanguage(klGerman));
    const FakeCompileProject project = MakeTestProject();
    // The fixed seed makes a run repeatable, but the distributions are left to the standard
    // library, so another one may draw other texts.
    std::mt19937 rng(20240611);
    int failed = 0;
    for (int n = 0; n < 600000; ++n) {
        // Even n are random texts, odd n mutated ones. As 7 is odd, conditions come from both
        // kinds: n = 0 from the first, n = 7 from the second.
        const std::string text = n % 2 == 0 ? RandomText(rng) : MutatedText(rng);
        const bool condition = n % 7 == 0;
        // Shared tables would collect text constants from earlier texts, and a failure would then
        // depend on what ran before.
        TCompilerTables tables;
        TCompileContext ctx(project, tables);
        TCodeRec code;
        const bool ok =
            condition ? CompileBedingung(ctx, text, code) : CompileAnweisung(ctx, text, code).ok;
        // A mutated text may still compile, for instance when only the word inside the comment is
        // doubled.
        if (ok) continue;
        ++failed;
        EXPECT_FALSE(ctx.ErrorText().empty()) << (condition ? "condition: " : "") << text;
    }
    // The alphabet is meant to make most texts fail.
    EXPECT_GT(failed, 3000);
    ResetMessageService();
}

}  // namespace
}  // namespace valdoran
