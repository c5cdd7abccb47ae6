#include "platform/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextCursor>
#include <fstream>
#include <iterator>

#include "foundation/drawing/environment.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

constexpr std::size_t kProbeBytes = 4096;

bool LooksBinary(const std::string& bytes) {
    return bytes.substr(0, kProbeBytes).find('\0') != std::string::npos;
}

// The bytes of a help file: a file of the file system, or one the program
// carries built in (a name beginning ":/"); false when it cannot be read.
bool ReadHelpFile(const std::string& file, std::string& bytes) {
    if (file.empty()) return false;
    if (file.rfind(":/", 0) == 0) {
        QFile builtIn(QString::fromStdString(file));
        if (!builtIn.open(QIODevice::ReadOnly)) return false;
        const QByteArray data = builtIn.readAll();
        bytes.assign(data.constData(), std::size_t(data.size()));
        return true;
    }
    std::ifstream in(MapPath(file), std::ios::binary);
    if (!in) return false;
    bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad();
}

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString Decode(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    return utf8.hasError() ? ToQString(bytes) : text;
}

}  // namespace

THelpViewer::~THelpViewer() {
    Close();
}

void THelpViewer::Call(const std::string& file, std::uint32_t command, const std::string& keyword) {
    if (command == HELP_QUIT) {
        if (Showing() && UpperCaseStr(file) == UpperCaseStr(file_)) Close();
        return;
    }
    if (command != kHelpContents && command != HELP_KEY) return;
    if (!Open(file)) return;
    if (command == HELP_KEY && !keyword.empty()) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(ToQString(keyword));
    }
}

bool THelpViewer::Open(const std::string& file) {
    std::string bytes;
    if (!ReadHelpFile(file, bytes)) {
        ShowMessageText("Hilfedatei nicht gefunden: " + file);
        return false;
    }
    if (LooksBinary(bytes)) {
        ShowMessageText("Hilfedatei kann nicht angezeigt werden: " + file);
        return false;
    }
    // Asked from a running dialog, the page belongs to that dialog: a window
    // of its own would be blocked by it and hidden under it.
    QWidget* modal = QApplication::activeModalWidget();
    if (browser_ && browser_->parentWidget() != modal) Close();
    if (!browser_) {
        browser_ = new QTextBrowser(modal);
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        // Above the program's windows, which stay on top themselves: else
        // the page opens hidden behind the window it explains.
        browser_->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        browser_->resize(640, 480);
    }
    const QString suffix = QFileInfo(QString::fromStdString(file)).suffix().toLower();
    const QString text = Decode(bytes);
    if (suffix == "htm" || suffix == "html")
        browser_->setHtml(text);
    else
        browser_->setPlainText(text);
    file_ = file;
    // A page's own title names it; a plain text by its file name.
    const QString title = browser_->documentTitle();
    browser_->setWindowTitle(title.isEmpty() ? ToQString("Hilfe - " + GetFileName(file))
                                             : ToQString("Hilfe - ") + title);
    browser_->show();
    browser_->raise();
    return true;
}

void THelpViewer::Close() {
    if (browser_) delete browser_.data();
    file_.clear();
}

bool THelpViewer::Showing() const {
    return browser_ && browser_->isVisible();
}

std::string THelpViewer::SelectedText() const {
    if (!browser_) return {};
    return FromQString(browser_->textCursor().selectedText());
}

}  // namespace valdoran
