#pragma once
// The input dialogs through which Frage asks the operator for a value.
//
// The window layer installs its dialogs (InstallQuestionDialogs) at start-up;
// tests install scripted fakes. Without dialogs Frage cannot ask: the call
// fails with its routine error line and leaves the variable as it was. Yes/no
// questions go through the message service (AskYesNo), not through here.
//
// Texts are Windows-1252. Both calls are modal and owned by the main window;
// they return false when the operator cancels.

#include <cstddef>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

class IQuestionDialogs {
  public:
    virtual ~IQuestionDialogs() = default;
    // A text to edit, at most maxLength characters, starting with text.
    virtual bool AskTextInput(const std::string& caption, const std::string& prompt,
                              std::string& text, std::size_t maxLength) = 0;
    // A number within lower..upper, starting with value, shown with the
    // decimals.
    virtual bool AskRealValue(const std::string& caption, const std::string& prompt,
                              Extended& value, Extended lower, Extended upper, int decimals) = 0;
};

// nullptr: no dialogs (the default). The service does not own the object.
void InstallQuestionDialogs(IQuestionDialogs* dialogs);
IQuestionDialogs* QuestionDialogs();

}  // namespace valdoran
