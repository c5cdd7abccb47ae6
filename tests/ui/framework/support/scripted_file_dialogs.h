#pragma once
// The platform's file dialog answered by script: each answer a Linux path,
// none left for Cancel; every request is kept.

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
    std::optional<std::string> Choose(TWindow*, const TFileDialogRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace valdoran::testing_support
