#pragma once
// The code editor view (523): an edit field over the window's client area
// that holds the code text file. What the user types goes back into the
// file before the file is read into the project and when the view is left;
// a file that cannot be written is reported and keeps its old content.

#include <string>

class QPlainTextEdit;

namespace valdoran {

class TACW;

// Loads the file into the window's edit field (made when missing); false
// with "Datei nicht gefunden " when it cannot be read.
bool OpenCodeEditor(TACW& window, const std::string& fileName);
// Writes a changed text back (lines ended by CR LF); true when there was
// nothing to write or it was written.
bool SaveCodeEditor(TACW& window);
// SaveCodeEditor, then the edit field goes.
void CloseCodeEditor(TACW& window);
// The window's edit field; nullptr without one.
QPlainTextEdit* CodeEditorOf(TACW& window);

}  // namespace valdoran
