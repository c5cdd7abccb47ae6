/*
 * Checks how arguments are put into message texts at "#" marks, with an optional translation
 * beforehand, and how diagnostic lines reach an installed writer. The message goes through the
 * translator first, and the arguments then fill the marks of its answer, with 255 characters as
 * the limit. The hooks and the TranslationActive flag are shared by the whole program, so the
 * fixture resets them around each test.
 */
#include "foundation/text/text_hooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace valdoran {
namespace {

class TextHooksTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetTextHooks(); }
    // The hooks set below capture locals of a test body by reference, so they must not outlive the
    // test.
    void TearDown() override { ResetTextHooks(); }
};

// An argument goes in with a blank on each side, whatever surrounds the mark; an empty one
// therefore leaves two blanks.
TEST_F(TextHooksTest, HashInsertion) {
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {InsertTextArg("Die Variable # wird benutzt!!", "x1"), "Die Variable  x1  wird benutzt!!"},
        {InsertTextArg("# und #", "a"), " a  und #"},  // only the first one
        {InsertTextArg("ohne Zeichen", "a"), "ohne Zeichen"},
        {InsertTextArg("#", ""), "  "},
        {InsertTextArgs(" # im Quellcode durch # ersetzen?", "alt", "neu"),
         "  alt  im Quellcode durch  neu  ersetzen?"},
        // A "#" inside the first argument stays text; the second "#" of the
        // message takes the second argument.
        {InsertTextArgs("# -> #", "a#b", "c"), " a#b  ->  c "},
        {InsertTextArgs("nur #", "a", "b"), "nur  a "},
        {InsertTextArgs("keins", "a", "b"), "keins"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(TextHooksTest, InsertionCutsAt255) {
    const std::string longArg(300, 'a');
    // "x" and the leading blank use 2 of the 255 characters, which leaves 253 for the argument;
    // the closing blank and "y" are cut.
    EXPECT_EQ(InsertTextArg("x#y", longArg), "x " + std::string(253, 'a'));
    // 1 + 250 + 4 characters make exactly 255, so only the blank after "b" is lost.
    EXPECT_EQ(InsertTextArgs("#y#", std::string(250, 'a'), "b"),
              " " + std::string(250, 'a') + " y b");
    // The mark is character 256, beyond the limit, so nothing is inserted.
    EXPECT_EQ(InsertTextArg(std::string(255, 'm') + "#", "a"), std::string(255, 'm'));
}

TEST_F(TextHooksTest, TranslationOnlyWhileActive) {
    std::vector<std::string> asked;
    TranslateHook = [&](std::string_view text) {
        asked.emplace_back(text);
        return std::string("The file # is missing (#)");
    };
    EXPECT_EQ(InsertTextArg("Die Datei # fehlt", "a.txt"), "Die Datei  a.txt  fehlt");
    EXPECT_TRUE(asked.empty());
    TranslationActive = true;
    EXPECT_EQ(InsertTextArg("Die Datei # fehlt", "a.txt"), "The file  a.txt  is missing (#)");
    EXPECT_EQ(InsertTextArgs("Die Datei # fehlt", "a#", "2"), "The file  a#  is missing ( 2 )");
    // Each insertion asks once, with the message as it was before any argument went in.
    EXPECT_EQ(asked, (std::vector<std::string>{"Die Datei # fehlt", "Die Datei # fehlt"}));
    // The translator sees at most 255 characters, and its answer is cut to 255.
    TranslateHook = [](std::string_view text) { return std::string(text) + std::string(300, 'x'); };
    // 255 characters go in and 555 come back, so the cut removes every "x".
    EXPECT_EQ(ApplyTranslateHook(std::string(400, 'm')), std::string(255, 'm'));
    TranslateHook = nullptr;  // an empty hook copies the text
    EXPECT_EQ(InsertTextArg("Datei #", "a"), "Datei  a ");
}

TEST_F(TextHooksTest, DiagnosticLinesGoToTheInstalledWriterOnly) {
    WriteDiagnosticLine("vor Schritt 1");  // no writer yet: nothing happens
    std::vector<std::string> lines;
    DiagnosticLineHook = [&](std::string_view line) { lines.emplace_back(line); };
    WriteDiagnosticLine("nach Schritt 1");
    EXPECT_EQ(lines, std::vector<std::string>{"nach Schritt 1"});
    ResetTextHooks();
    WriteDiagnosticLine("vor Schritt 2");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace valdoran
