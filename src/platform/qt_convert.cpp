/*
 * Converts texts, colours and rectangles between the program's types and Qt's. Texts pass through
 * UTF-8 in both directions: Utf8() or Cp1252() does the code page step and QString the rest. On
 * the way to Qt a text can first be scanned for UTF-8 sequences, and a find goes to a hook, to
 * stderr or to both.
 */
#include "platform/qt_convert.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/text/cp1252.h"

namespace valdoran {

void (*AlreadyUtf8TextHook)(std::string_view cp1252) = nullptr;

bool LooksAlreadyUtf8(std::string_view text) {
    const auto cont = [&](std::size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The bytes C3 A4 match, while a lone E4 before a plain letter doesn't. cont() is false
        // past the end, so a sequence cut off by the end of the text doesn't count.
        if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) return true;
        if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) return true;
    }
    return false;
}

namespace {

void ReportAlreadyUtf8(std::string_view cp1252) {
    std::fprintf(stderr, "VALDORAN_TEXT_CHECK: text converted twice: \"%.*s\"\n",
                 int(cp1252.size()), cp1252.data());
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

void CheckAlreadyUtf8(std::string_view cp1252) {
    // Read once, at the first conversion; the hook is looked at on every call.
    static const bool fromEnvironment = std::getenv("VALDORAN_TEXT_CHECK") != nullptr;
    if (!AlreadyUtf8TextHook && !fromEnvironment) return;
    if (!LooksAlreadyUtf8(cp1252)) return;
    if (AlreadyUtf8TextHook) AlreadyUtf8TextHook(cp1252);
    if (fromEnvironment) ReportAlreadyUtf8(cp1252);
}

}  // namespace

QString ToQString(std::string_view cp1252) {
    CheckAlreadyUtf8(cp1252);
    const std::string utf8 = Utf8(cp1252);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString ToQStringLines(std::string_view cp1252) {
    QString text = ToQString(cp1252);
    // Pairs go first: replacing single CRs first would turn one CR LF into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Cp1252(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QColor ToQColor(TColorRef color) {
    return QColor(ColorRefRed(color), ColorRefGreen(color), ColorRefBlue(color));
}

TColorRef FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return MakeColorRef(std::uint8_t(rgb.red()), std::uint8_t(rgb.green()),
                        std::uint8_t(rgb.blue()));
}

QRect ToQRect(const TRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

TRect FromQRect(const QRect& r) {
    // QRect::right() is left + width - 1, so QRect(0, 0, 10, 5) would give 9 there instead of 10.
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace valdoran
