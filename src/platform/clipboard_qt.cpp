/*
 * Carries text and private formats between the foundation and Qt's clipboard. SetText stores the
 * data and then reads it back through GetText, so both must use the same type name, which
 * FormatType builds from the format number.
 */
#include "platform/clipboard_qt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt_convert.h"

namespace valdoran {

namespace {

// Format 5, for example, becomes "application/x-valdoran-format-5".
QString FormatType(std::uint32_t format) {
    return QStringLiteral("application/x-valdoran-format-%1").arg(format);
}

}  // namespace

bool TQtClipboard::SetText(TWindowRef, std::uint32_t format, const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    if (format == CF_TEXT)
        data->setText(ToQString(text));
    else
        data->setData(FormatType(format), QByteArray(text.data(), qsizetype(text.size())));
    // Ownership passes here, so data must not be deleted or used afterwards.
    clipboard->setMimeData(data);  // the clipboard owns it now
    // The clipboard may refuse silently: what counts is what it holds.
    const std::optional<std::string> held = GetText(format);
    // Plain text has been through both conversions by now, so text that they change also counts as
    // refused. The clipboard is then cleared instead of keeping something different.
    if (held && *held == text) return true;
    clipboard->clear();
    return false;
}

std::optional<std::string> TQtClipboard::GetText(std::uint32_t format) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    if (!data) return std::nullopt;
    if (format == CF_TEXT) {
        if (!data->hasText()) return std::nullopt;
        return FromQString(data->text());
    }
    if (!data->hasFormat(FormatType(format))) return std::nullopt;
    const QByteArray bytes = data->data(FormatType(format));
    // Built with an explicit length, so zero bytes inside the data survive.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace valdoran
