/*
 * Lays a plain text editor over a window's client area and moves one code file between the disk
 * and that editor. The widget carries the state itself: its object name is how later calls find
 * it, a dynamic property holds the file name, and the document's modified flag decides whether a
 * save writes. Loading drops carriage returns and saving puts CR LF back.
 */
#include "ui/mainwindow/windows/code_editor.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QVariant>

#include "editing/code/code_text_file.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "platform/qt_convert.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr const char* kEditorName = "codeEditor";
constexpr const char* kFileProperty = "codeFile";

bool ReadWholeFile(const std::string& fileName, std::string& text) {
    TFile file;
    try {
        if (!file.Open(MapPath(fileName), TFileMode::Read)) return false;
        text.resize(std::size_t(file.Size()));
        // Cuts the buffer to the length Read returns, which may be less than the size asked for.
        text.resize(file.Read(text.data(), text.size()));
        file.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

QPlainTextEdit* CodeEditorOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->findChild<QPlainTextEdit*>(kEditorName) : nullptr;
}

bool OpenCodeEditor(TACW& window, const std::string& fileName) {
    std::string text;
    // Reading comes first, so a failed read leaves an open editor and its text as they were.
    if (!ReadWholeFile(fileName, text)) {
        ShowMeldung("Datei nicht gefunden " + fileName);
        return false;
    }
    QPlainTextEdit* editor = CodeEditorOf(window);
    if (!editor) {
        QWidget* client = window.ClientWidget();
        editor = new QPlainTextEdit(client);
        editor->setObjectName(kEditorName);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* layout = client->layout() ? client->layout() : new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
    }
    // An editor that is already open is reused and its old text replaced without a save; callers
    // that want to keep it call SaveCodeEditor first.
    editor->setProperty(kFileProperty, ToQString(fileName));
    editor->setPlainText(ToQString(WithoutCarriageReturns(text)));
    editor->document()->setModified(false);
    editor->show();
    editor->setFocus();
    return true;
}

bool SaveCodeEditor(TACW& window) {
    QPlainTextEdit* editor = CodeEditorOf(window);
    if (!editor || !editor->document()->isModified()) return true;
    const std::string fileName = FromQString(editor->property(kFileProperty).toString());
    // After a failed write the modified flag stays set, so the next save tries again.
    if (!WriteCodeFileText(WithCrLf(FromQString(editor->toPlainText())), fileName)) return false;
    editor->document()->setModified(false);
    return true;
}

void CloseCodeEditor(TACW& window) {
    SaveCodeEditor(window);
    if (QPlainTextEdit* editor = CodeEditorOf(window)) {
        editor->hide();
        // The widget lives on until the event loop deletes it; the rename keeps CodeEditorOf from
        // finding it meanwhile.
        editor->deleteLater();
        editor->setObjectName("");
    }
}

}  // namespace valdoran
