#pragma once
// Our texts, colours and rectangles to Qt's and back, in one place.

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "foundation/drawing/colours.h"
#include "foundation/drawing/geometry.h"

namespace valdoran {

// Windows-1252 bytes to a Qt text and back; a character the code page
// lacks becomes "?".
QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);
// The same for a text of lines: each line end (CR LF, CR or LF) becomes
// Qt's line feed.
QString ToQStringLines(std::string_view cp1252);

// A debugging aid for texts converted twice: Windows-1252 text never holds
// "Ã" followed by a byte of 0x80..0xBF in German or English writing, but a
// UTF-8 literal that skipped Cp1252() does ("Ã¤" for "ä"). When set, ToQString
// calls this with each such text before converting it; with the environment
// variable VALDORAN_TEXT_CHECK set, each is written to stderr with the calling
// stack. Neither changes the text shown.
extern void (*AlreadyUtf8TextHook)(std::string_view cp1252);
// True for a text holding a multi-byte UTF-8 sequence (see above).
bool LooksAlreadyUtf8(std::string_view cp1252);

QColor ToQColor(TColorRef color);
TColorRef FromQColor(const QColor& color);

// Our rectangles leave out their right and bottom edges, as Qt's sizes do:
// TRect{0, 0, 10, 5} is QRect(0, 0, 10, 5).
QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);

}  // namespace valdoran
