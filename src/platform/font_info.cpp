/*
 * Measures a font through Qt and writes the result as German text lines. GetFontInfo fills a
 * TFontInfo from the request, the face Qt resolved it to and that font's metrics; FontInfoLines
 * only formats such a record and asks Qt nothing.
 */
#include "platform/font_info.h"

#include <QFontInfo>
#include <QFontMetrics>

#include "foundation/text/cp1252.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"

namespace valdoran {

TFontInfo GetFontInfo(const TFont& font) {
    const QFont q = QtCanvas::MakeQFont(font);
    // QFontInfo describes the face Qt really found, so family, size, pitch and weight can differ
    // from those in the request.
    const QFontInfo shown(q);
    const QFontMetrics metrics(q);
    TFontInfo info;
    info.requestedName = font.name;
    info.drawnFamily = FromQString(shown.family());
    info.pixels = shown.pixelSize();
    // Points are derived from the resolved pixel size, so both sizes describe the drawn font.
    info.points = FontSizeForHeight(info.pixels);
    info.ascent = metrics.ascent();
    info.descent = metrics.descent();
    info.leading = metrics.leading();
    info.lineSpacing = metrics.lineSpacing();
    info.averageWidth = metrics.averageCharWidth();
    info.maxWidth = metrics.maxWidth();
    info.widthOfM = metrics.horizontalAdvance(QChar('M'));
    info.fixedPitch = shown.fixedPitch();
    info.bold = shown.bold();
    info.italic = shown.italic();
    info.underline = shown.underline();
    // The character set is copied from the request, like the name, and says nothing about the
    // drawn face.
    info.charset = font.charset;
    return info;
}

std::vector<std::string> FontInfoLines(const TFontInfo& i) {
    const auto n = [](int v) { return std::to_string(v); };
    std::string style;
    if (i.bold) style += "fett ";
    if (i.italic) style += "kursiv ";
    if (i.underline) style += "unterstrichen ";
    // Each style word brings its own trailing space, so bold and italic give "fett kursiv ";
    // "normal" stands only when no flag is set.
    if (style.empty()) style = "normal";
    return {
        "Name: " + i.requestedName,
        Cp1252("Dargestellt mit: ") + i.drawnFamily,
        Cp1252("Größe: ") + n(i.points) + " pt, " + n(i.pixels) + " Pixel",
        "Stil: " + style,
        "Zeichensatz: " + n(i.charset),
        "Feste Zeichenbreite: " + std::string(i.fixedPitch ? "ja" : "nein"),
        Cp1252("Oberlänge: ") + n(i.ascent),
        Cp1252("Unterlänge: ") + n(i.descent),
        "Zeilenzwischenraum: " + n(i.leading),
        "Zeilenabstand: " + n(i.lineSpacing),
        "Mittlere Zeichenbreite: " + n(i.averageWidth),
        Cp1252("Größte Zeichenbreite: ") + n(i.maxWidth),
        "Breite von M: " + n(i.widthOfM),
    };
}

}  // namespace valdoran
