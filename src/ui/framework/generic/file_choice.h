#pragma once
// Choosing a file to open or save through the platform's file dialog
// (IFileDialogs), with the system's conventions: a filter made from a
// suffix list (".BMP;.DBM" gives "Bitmap(*.BMP,*.DBM)"), the check that the
// chosen file has one of the suffixes (the dialog opens again when it has
// not), and one suffix given to a name without one. Names are in the
// stored Windows form; the working folder is the same afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

class TWindow;

struct TSuffixFilter {
    std::vector<std::string> entries;  // "*.BMP", ... upper case
    std::string text;                  // "Bitmap(*.BMP,*.DBM)|*.BMP;*.DBM"
    // The filter as the platform's dialog takes it: the label of the text
    // and the patterns in both letter cases.
    std::string DialogFilter() const;
    bool AcceptsAll() const { return entries.empty() || entries.front() == "*.*"; }
};

TSuffixFilter ParseSuffixList(std::string_view description, std::string_view suffixList);

// The chosen name on OK; the variable keeps its value otherwise. With
// mustExist a name that is no existing file is refused with a message and
// the dialog opens again; with createPrompt the dialog asks before it takes
// the name of a file that does not exist ("No" keeps it open).
bool AskFileName(TWindowRef owner, std::string_view description, std::string_view title,
                 std::string_view suffixList, std::string& fileName, bool open, bool mustExist,
                 bool createPrompt);
bool AskOpenFileName(TWindowRef owner, std::string_view description, std::string_view title,
                     std::string_view suffixList, std::string& fileName);
bool AskSaveFileName(TWindowRef owner, std::string_view description, std::string_view title,
                     std::string_view suffixList, std::string& fileName);
// The same owned by a form.
bool AskOpenFileNameForm(TWindow& owner, std::string_view description, std::string_view title,
                         std::string_view suffixList, std::string& fileName);
bool AskSaveFileNameForm(TWindow& owner, std::string_view description, std::string_view title,
                         std::string_view suffixList, std::string& fileName);
// A bitmap file by search kind: 0 the name typed in, 1 the open dialog
// (".BMP;.DBM"), 2 the file search from "C:\". Other kinds ask nothing.
bool AskBitmapFileName(TWindowRef owner, int searchKind, std::string_view caption,
                       std::string& fileName);
// Repeats the open choice until the file has the required name; Cancel
// leaves the variable as it was.
bool AskFileNameFixed(TWindowRef owner, std::string_view description, std::string_view title,
                      std::string_view requiredName, std::string_view suffixList,
                      std::string& fileName);
// The folder (without a trailing "\") of any file the user picks.
bool AskAnyFileDir(TWindowRef owner, std::string_view description, std::string_view caption,
                   std::string& path);

}  // namespace valdoran
