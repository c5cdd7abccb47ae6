#pragma once
// The platform's choice dialogs answered by script: each file or folder
// answer a Linux path, each colour or font answer a value; none left for
// Cancel. Every request is kept.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace valdoran::testing_support {

class ScriptedFileDialogs : public IFileDialogs {
  public:
    std::deque<std::optional<std::string>> answers;  // none left: cancelled
    std::vector<TFileDialogRequest> asked;
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<TFolderDialogRequest> foldersAsked;
    std::deque<std::optional<TColorRef>> colourAnswers;
    std::vector<TColourDialogRequest> coloursAsked;
    std::deque<std::optional<TFont>> fontAnswers;
    std::vector<TFontDialogRequest> fontsAsked;

    std::optional<std::string> Choose(TWindow*, const TFileDialogRequest& request) override {
        asked.push_back(request);
        return Next(answers);
    }
    std::optional<std::string> ChooseFolder(TWindow*, const TFolderDialogRequest& request) override {
        foldersAsked.push_back(request);
        return Next(folderAnswers);
    }
    std::optional<TColorRef> ChooseColour(TWindow*, const TColourDialogRequest& request) override {
        coloursAsked.push_back(request);
        return Next(colourAnswers);
    }
    std::optional<TFont> ChooseFont(TWindow*, const TFontDialogRequest& request) override {
        fontsAsked.push_back(request);
        return Next(fontAnswers);
    }

  private:
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

// Installed for the time of one test.
class InstalledFileDialogs : public ScriptedFileDialogs {
  public:
    InstalledFileDialogs() { InstallFileDialogs(this); }
    ~InstalledFileDialogs() override { InstallFileDialogs(nullptr); }
    InstalledFileDialogs(const InstalledFileDialogs&) = delete;
    InstalledFileDialogs& operator=(const InstalledFileDialogs&) = delete;
};

}  // namespace valdoran::testing_support
