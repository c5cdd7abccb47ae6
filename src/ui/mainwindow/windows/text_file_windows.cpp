/*
 * Keeps the numbered text windows in an array of owning slots: window nr lives in slot nr - 1, and
 * an empty slot means the window does not exist. Create fills a slot and Destroy empties it. The
 * other calls go through Window or Edit, which turn a number out of range or an empty slot into
 * nullptr, so on a missing window they do nothing or return false or no lines. Text passes between
 * line vectors and the single string of the edit field, joined and split at '\n'.
 */
#include "ui/mainwindow/windows/text_file_windows.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/qt_convert.h"
#include "platform/window.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

// The program's default window size values.
constexpr int kDefaultWindowPlace = 400;

}  // namespace

// Owns the window; edit is a plain pointer that Qt deletes together with the client area, so it
// must not be used once window is gone.
struct TTextFileWindows::TTextWindow {
    std::unique_ptr<TWindow> window;
    QPlainTextEdit* edit = nullptr;  // a child of the window's client area
};

// Constructor and destructor are defined here because the array's unique_ptr can only destroy a
// TTextWindow where that type is complete.
TTextFileWindows::TTextFileWindows() = default;
TTextFileWindows::~TTextFileWindows() = default;

bool TTextFileWindows::Exists(int nr) const {
    return Window(nr) != nullptr;
}

void TTextFileWindows::Create(int nr, const std::string& caption, bool readOnly) {
    // An existing window keeps its text, caption and read-only state; Destroy must come first to
    // build it anew.
    if (nr < 1 || nr > kTextWindowCount || Exists(nr)) return;
    auto w = std::make_unique<TTextWindow>();
    w->window = std::make_unique<TWindow>(TWindow::FromRef(MessageOwner));
    w->window->SetCaption(caption);
    w->window->SetBounds(kDefaultWindowPlace, kDefaultWindowPlace, kDefaultWindowPlace,
                         kDefaultWindowPlace);
    QWidget* client = w->window->ClientWidget();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    w->edit = new QPlainTextEdit(client);
    // Both colours are set, so a dark system theme cannot put light text on the white background.
    QPalette palette = w->edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    w->edit->setPalette(palette);
    w->edit->setReadOnly(readOnly);
    w->edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    w->edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(w->edit);
    // The slot is filled last, so Window and Edit never see a half-built window.
    windows_[static_cast<std::size_t>(nr - 1)] = std::move(w);
}

void TTextFileWindows::Destroy(int nr) {
    // Exists also checks the range, which keeps the index nr - 1 valid.
    if (Exists(nr)) windows_[static_cast<std::size_t>(nr - 1)].reset();
}

bool TTextFileWindows::ReadOnly(int nr) const {
    return Edit(nr) != nullptr && Edit(nr)->isReadOnly();
}

std::vector<std::string> TTextFileWindows::Lines(int nr) const {
    std::vector<std::string> lines;
    if (Edit(nr) == nullptr) return lines;
    // "a\nb\n" splits into "a", "b" and "", and the last part is dropped below. An empty field
    // splits into one empty part and so gives no lines.
    const QStringList parts = Edit(nr)->toPlainText().split(QChar('\n'));
    for (const QString& part : parts) lines.push_back(FromQString(part));
    // An edit field ending with a line end holds no further line.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void TTextFileWindows::SetLines(int nr, const std::vector<std::string>& lines) {
    if (Edit(nr) == nullptr) return;
    QStringList parts;
    for (const std::string& line : lines) parts.push_back(ToQString(line));
    // No line end follows the last line, so {"a", ""} becomes "a\n", which Lines reads back as
    // just "a".
    Edit(nr)->setPlainText(parts.join(QChar('\n')));
}

bool TTextFileWindows::Modified(int nr) const {
    return Edit(nr) != nullptr && Edit(nr)->document()->isModified();
}

void TTextFileWindows::SetModified(int nr, bool modified) {
    if (Edit(nr) != nullptr) Edit(nr)->document()->setModified(modified);
}

void TTextFileWindows::SetCaption(int nr, const std::string& caption) {
    if (Window(nr) != nullptr) Window(nr)->SetCaption(caption);
}

void TTextFileWindows::Show(int nr, bool show) {
    if (Window(nr) == nullptr) return;
    if (show)
        Window(nr)->Show();
    else
        Window(nr)->Hide();
}

TWindow* TTextFileWindows::Window(int nr) const {
    if (nr < 1 || nr > kTextWindowCount) return nullptr;
    const auto& w = windows_[static_cast<std::size_t>(nr - 1)];
    return w ? w->window.get() : nullptr;
}

QPlainTextEdit* TTextFileWindows::Edit(int nr) const {
    if (Window(nr) == nullptr) return nullptr;
    return windows_[static_cast<std::size_t>(nr - 1)]->edit;
}

}  // namespace valdoran
