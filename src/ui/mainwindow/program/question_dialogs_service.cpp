/*
 * Lets the engine ask the operator through the window framework's input dialogs. One adapter
 * object implements the engine's interface and passes each question on to the framework function
 * of the same name, with no owner window; installing and removing only set or clear the engine's
 * pointer to it.
 */
#include "ui/mainwindow/program/question_dialogs_service.h"

#include "engine/routines/question_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

class TFrameworkQuestionDialogs : public IQuestionDialogs {
  public:
    bool AskTextInput(const std::string& caption, const std::string& prompt, std::string& text,
                      std::size_t maxLength) override {
        // The dialog edits a copy, so a cancelled question leaves the caller's text unchanged.
        std::string edited = text;
        if (!valdoran::AskTextInput(nullptr, caption, prompt, 0, int(maxLength), edited))
            return false;
        text = edited;
        return true;
    }
    bool AskRealValue(const std::string& caption, const std::string& prompt, Extended& value,
                      Extended lower, Extended upper, int decimals) override {
        // Value and limits are converted to TReal6 for the dialog. A confirmed value comes back
        // through that type even if the operator changed nothing; a cancelled one stays as it was.
        TReal6 edited = TReal6::From(value);
        if (!valdoran::AskRealValue(nullptr, caption, prompt, decimals, TReal6::From(lower),
                                    TReal6::From(upper), edited))
            return false;
        value = edited.ToExtended();
        return true;
    }
};

TFrameworkQuestionDialogs& Dialogs() {
    // One object for the whole program, so its address can tell whether this service is the
    // installed one.
    static TFrameworkQuestionDialogs dialogs;
    return dialogs;
}

}  // namespace

void InstallQuestionDialogsService() {
    InstallQuestionDialogs(&Dialogs());
}

void RemoveQuestionDialogsService() {
    // Dialogs installed by others, such as a test's, are kept.
    if (QuestionDialogs() == &Dialogs()) InstallQuestionDialogs(nullptr);
}

}  // namespace valdoran
