// The desktop clipboard behind the foundation's clipboard service.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "foundation/messages/clipboard.h"
#include "foundation/text/cp1252.h"
#include "platform/application.h"

namespace valdoran {
namespace {

TEST(ClipboardTest, TextsGoToTheDesktopClipboardConverted) {
    TApplication app;
    // The last text holds bytes at the edges of the code page: 0x80 is the euro sign, 0x81 has no
    // character assigned in Windows-1252, and 0xFF is the highest byte. All must survive the way
    // to Unicode and back.
    const std::string texts[] = {"Übernehmen"_cp, "Zeile 1\r\nZeile 2", "", "\x80 \x81 \xFF"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(CopyStrToClipboard(nullptr, text)) << text;
        EXPECT_EQ(Clipboard().GetText(CF_TEXT), text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(Utf8(text).c_str()));
    }
    // The other direction: a text set through Qt comes back in the code page.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("von außen"));
    EXPECT_EQ(Clipboard().GetText(CF_TEXT), "von außen"_cp);
}

TEST(ClipboardTest, OtherFormatsKeepTheirBytesAndATextReplacesThem) {
    TApplication app;
    // The length is given because the zero byte would otherwise end the string after one byte.
    const std::string bytes("\x01\x00\x02", 3);
    ASSERT_TRUE(Clipboard().SetText(nullptr, 49152, bytes));
    EXPECT_EQ(Clipboard().GetText(49152), bytes);
    EXPECT_FALSE(Clipboard().GetText(CF_TEXT));
    ASSERT_TRUE(Clipboard().SetText(nullptr, CF_TEXT, "neu"));
    EXPECT_FALSE(Clipboard().GetText(49152)) << "the clipboard was emptied first";
}

}  // namespace
}  // namespace valdoran
