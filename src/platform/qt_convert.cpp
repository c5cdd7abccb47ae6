#include "platform/qt_convert.h"

#include "foundation/text/cp1252.h"

namespace valdoran {

QString ToQString(std::string_view cp1252) {
    const std::string utf8 = Utf8(cp1252);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString ToQStringLines(std::string_view cp1252) {
    QString text = ToQString(cp1252);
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
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace valdoran
