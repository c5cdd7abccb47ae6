/*
 * Shows a read-only text in an extra window of the main window, found again by its caption.
 * ShowTextWindow builds the window if needed, then replaces its text and brings it up;
 * TextWindowText reads the text back. Both reach the edit field through EditorOf.
 */
#include "ui/mainwindow/windows/text_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt_convert.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// The object name marks a text window; a window without such a child gives nullptr.
QPlainTextEdit* EditorOf(TWindow& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->findChild<QPlainTextEdit*>("textWindowText") : nullptr;
}

}  // namespace

TWindow& ShowTextWindow(TAW& main, std::string_view caption, std::string_view text) {
    TWindow* window = main.ExtraWindow(caption);
    if (!window || !EditorOf(*window)) {
        auto made = std::make_unique<TWindow>(&main);
        made->SetCaption(caption);
        made->SetBounds(80, 80, 640, 400);
        auto* editor = new QPlainTextEdit(made->ClientWidget());
        editor->setObjectName("textWindowText");
        editor->setReadOnly(true);
        auto* layout = new QVBoxLayout(made->ClientWidget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
        // The pointer is taken before the move; the window stays at the same address, owned by
        // extraWindows from then on.
        window = made.get();
        main.extraWindows.push_back(std::move(made));
    }
    // CR is dropped and LF alone ends a line: "a\r\nb" becomes "a\nb", and TextWindowText returns
    // it that way.
    std::string lines(text);
    std::string plain;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != '\r') plain += lines[i];
    EditorOf(*window)->setPlainText(ToQString(plain));
    window->Show();
    window->Activate();
    return *window;
}

std::string TextWindowText(TWindow& window) {
    QPlainTextEdit* editor = EditorOf(window);
    return editor ? FromQString(editor->toPlainText()) : std::string();
}

}  // namespace valdoran
