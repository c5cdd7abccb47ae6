#pragma once
// The file search dialog: the files with a suffix below a start directory
// in a sorted drop-down list; "Info" (and the list's context menu) shows a
// bitmap, plays a wave file or hands any other file to the caller's
// callback; "Speichern" writes the list to "FILES.TXT" in the current
// directory; OK returns the chosen file with the start directory in front.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/generic/file_search.h"

class QLabel;

namespace valdoran {

// Gets (0, 0, the full path) of an entry that is no bitmap and no wave file.
using TFileInfoCallback = std::function<void(int, int, const std::string& path)>;

class Tfilesuchdlg : public Tvxdialog {
  public:
    Tfilesuchdlg(TWindowRef owner, TFileInfoCallback callback, bool trace, std::string_view caption,
                 std::string_view description, std::string_view startDir,
                 std::string_view suffix, std::string& fileName);
    ~Tfilesuchdlg() override;
    void SetupWindow() override;
    bool canclose() override;

    void ShowEntry();
    void SaveList();

    const TFileSearchResult& Result() const { return result_; }
    // The preview window (none before the first bitmap) and its zoom.
    QWidget* Preview() const;
    int zoom = 1;

  private:
    std::string SelectedPath() const;  // relative; empty without a selection

    TFileInfoCallback callback_;
    bool trace_;
    std::string startDir_;
    std::string suffix_;
    std::string& fileName_;
    TFileSearchResult result_;
    std::map<std::string, std::string> pathOfEntry_;
    std::unique_ptr<QLabel> preview_;
};

// The dialog alone; true with a chosen file in the variable (unchanged
// otherwise).
bool RunFileSearchDlg(TWindowRef owner, TFileInfoCallback callback, bool trace,
                      std::string_view caption, std::string_view description,
                      std::string_view startDir, std::string_view suffix, std::string& fileName);
// First the start directory (any file in it, preset with startDir), then the
// search; a chosen file that does not exist is reported and refused.
bool AskProjectFile(TWindowRef owner, TFileInfoCallback callback, bool trace,
                    std::string_view caption, std::string_view description,
                    std::string_view startDir, std::string_view suffix, std::string& fileName);

}  // namespace valdoran
