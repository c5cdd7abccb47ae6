/*
 * Checks the copying of text to the clipboard through the replaceable IClipboard. InstallClipboard
 * chooses who receives the text, and a null pointer brings back the headless clipboard, whose
 * content the tests read. That instance is shared, so the fixture empties it before each test.
 */
#include "foundation/messages/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace valdoran {
namespace {

// Stands for a clipboard that cannot be written, and counts the attempts.
class RefusingClipboard : public IClipboard {
  public:
    int calls = 0;
    bool SetText(TWindowRef, std::uint32_t, const std::string&) override {
        ++calls;
        return false;
    }
    std::optional<std::string> GetText(std::uint32_t) override { return std::nullopt; }
};

class ClipboardCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallClipboard(nullptr);
        HeadlessClipboardInstance().texts.clear();
    }
    void TearDown() override { InstallClipboard(nullptr); }
    std::optional<std::string> Text() { return Clipboard().GetText(CF_TEXT); }
};

// The limit includes the terminating zero: 5 bytes leave room for "abcd". One byte still succeeds
// with an empty text, while 0 has no room even for the terminator and fails.
TEST_F(ClipboardCopy, TheBlockSizeBoundsTheText) {
    const struct {
        std::size_t maxBytes;
        std::string text;
        bool ok;
        std::string onClipboard;
    } cases[] = {
        {10, "kurz", true, "kurz"},
        {5, "abcdefgh", true, "abcd"},  // room for the terminator
        {1, "abc", true, ""},
        {0, "abc", false, ""},
        {10, std::string("ab\0cd", 5), true, "ab"},  // the text ends at its zero byte
    };
    for (const auto& c : cases) {
        HeadlessClipboardInstance().texts.clear();
        EXPECT_EQ(CopyTextToClipboard(nullptr, c.maxBytes, c.text), c.ok) << c.maxBytes;
        EXPECT_EQ(Text().value_or(""), c.onClipboard);
    }
}

TEST_F(ClipboardCopy, AShortTextGoesWhole) {
    const std::string full(255, 'x');
    EXPECT_TRUE(CopyStrToClipboard(nullptr, full + "beyond"));
    EXPECT_EQ(Text(), full);
}

TEST_F(ClipboardCopy, TheInstalledClipboardDecides) {
    RefusingClipboard refusing;
    InstallClipboard(&refusing);
    EXPECT_FALSE(CopyStrToClipboard(nullptr, "x"));
    EXPECT_EQ(refusing.calls, 1);
    InstallClipboard(nullptr);
    // The refused text must not have landed in the headless clipboard as a substitute.
    EXPECT_FALSE(Text().has_value());
}

}  // namespace
}  // namespace valdoran
