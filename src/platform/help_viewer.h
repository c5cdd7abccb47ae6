#pragma once
// The program's help system: a window that shows a help file (an HTML or a
// plain text file) at its contents or at a keyword, and closes it again.
//
// TApplication installs it as the drawing layer's HelpSystemHook. A missing
// file, or one in a binary help format this viewer cannot read, is
// reported with a message.

#include <QPointer>
#include <QTextBrowser>
#include <cstdint>
#include <string>

namespace valdoran {

class THelpViewer {
  public:
    THelpViewer() = default;
    ~THelpViewer();
    THelpViewer(const THelpViewer&) = delete;
    THelpViewer& operator=(const THelpViewer&) = delete;

    // A call of the help system (commands of environment.h).
    void Call(const std::string& file, std::uint32_t command, const std::string& keyword);

    bool Showing() const;
    // The file shown (as the caller named it); empty when none.
    const std::string& ShownFile() const { return file_; }
    // The text selected at the keyword (Windows-1252); empty when none.
    std::string SelectedText() const;
    QTextBrowser* Browser() { return browser_; }

  private:
    bool Open(const std::string& file);
    void Close();

    QPointer<QTextBrowser> browser_;
    std::string file_;
};

}  // namespace valdoran
