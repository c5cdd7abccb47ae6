/*
 * Checks how system error codes become text and when the last error is shown in a box or on the
 * status bar. The text cases compare codes with their messages, and errno is then set and read
 * back through a snapshot. The report cases depend on global switches, errno and the list of
 * headless boxes, so the fixture prepares that state before each test and cleans up after it.
 */
#include "foundation/messages/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

// The text is the code, a blank and the message with its CR LF. Code 0 gives an empty text, while
// an unknown code keeps its number and the blank but gets no line break.
TEST(SystemErrorText, CodeBlankMessageWithItsLineBreak) {
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {0, ""},           {2, "2 No such file or directory\r\n"}, {13, "13 Permission denied\r\n"},
        {99999, "99999 "},  // unknown to the system: an empty message
        {-5, "-5 "},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemErrorText(c.code), c.text) << c.code;
    EXPECT_EQ(SystemErrorMessage(99999), "");
    errno = ENOENT;
    const TSystemErrorText last = GetSystemErrorText();
    EXPECT_EQ(last.code, ENOENT);
    EXPECT_EQ(last.text, SystemErrorText(ENOENT));
}

class SystemErrorBoxes : public testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        UseWindowsMessageBoxes();  // system boxes show their captions
    }
    void TearDown() override {
        HeadlessBoxes().Clear();
        ResetMessageService();
    }
};

TEST_F(SystemErrorBoxes, ReportOnlyWhenTheLastCodeIsSet) {
    struct Case {
        const char* name;
        int code;
        bool showSystemErrors;
        // A plain function pointer lets one table hold the different reporters. Lambdas without
        // captures convert to it and fix the extra bool argument of the two that take one.
        void (*report)(std::string_view);
        const char* caption;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {"check", ENOENT, true, CheckSystemError, "Systemfehlermeldung"},
        {"check switched off", ENOENT, false, CheckSystemError, nullptr},
        {"check without error", 0, true, CheckSystemError, nullptr},
        {"last error", ENOENT, true, [](std::string_view t) { ReportLastError(true, t); },
         "Systemfehlermeldung"},
        {"last error not asked", ENOENT, true,
         [](std::string_view t) { ReportLastError(false, t); }, nullptr},
        {"box whatever the switch", ENOENT, false,
         [](std::string_view t) { ReportSystemErrorBox(true, t); }, "Systemfehler"},
        {"box without error", 0, true, [](std::string_view t) { ReportSystemErrorBox(true, t); },
         nullptr},
        {"box not asked", ENOENT, true, [](std::string_view t) { ReportSystemErrorBox(false, t); },
         nullptr},
    };
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        ShowSystemErrors = c.showSystemErrors;
        // Set last before the call, because clearing the boxes or other library work in between
        // could change errno.
        errno = c.code;
        c.report("open a.txt");
        if (!c.caption) {
            EXPECT_TRUE(HeadlessBoxes().shown.empty()) << c.name;
            continue;
        }
        // ASSERT rather than EXPECT, since the next line reads element 0 and must not run on an
        // empty list.
        ASSERT_EQ(HeadlessBoxes().shown.size(), 1u) << c.name;
        const TShownBox& box = HeadlessBoxes().shown[0];
        EXPECT_EQ(box.caption, c.caption) << c.name;
        EXPECT_EQ(box.flags, MB_ICONHAND | MB_TASKMODAL) << c.name;
        EXPECT_EQ(box.text, "open a.txt: 2 No such file or directory\r\n") << c.name;
    }
}

TEST_F(SystemErrorBoxes, LongTextIsCutAndSilentModeUsesTheStatusBar) {
    errno = ENOENT;
    // The 300 letters alone pass the limit of 255 characters, so nothing of the error text that
    // would follow is left.
    CheckSystemError(std::string(300, 'a'));
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, std::string(255, 'a'));

    struct Bar : IStatusBar {
        std::string text;
        int PanelCount() const override { return 4; }
        void SetPanelText(int, std::string_view t) override { text = t; }
        void Repaint() override {}
    } bar;
    CurrentStatusBar = &bar;
    MessagesOn = 0;
    errno = EACCES;
    CheckSystemError("write");
    // The status bar text starts with a blank that the box text does not have.
    EXPECT_EQ(bar.text, " write: 13 Permission denied\r\n");
    // The one box is still that of the first call, so silent mode added none.
    EXPECT_EQ(HeadlessBoxes().shown.size(), 1u);
}

}  // namespace
}  // namespace valdoran
