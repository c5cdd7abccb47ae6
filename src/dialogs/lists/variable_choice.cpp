/*
 * Treats the project's variables and IO variables as one run of entries counted from 0 and lets
 * the user pick one from a drop-down list. Asking turns the current reference into an entry, shows
 * the list and turns the picked entry back into a reference. Installing hands this to the element
 * commands as a callback that fetches the model anew on each call.
 */
#include "dialogs/lists/variable_choice.h"

#include "editing/elements/element_commands.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "ui/framework/generic/choice_dialogs.h"

namespace valdoran {

namespace {

constexpr int kClassVariable = 1;
constexpr int kClassIOVariable = 2;
constexpr int kLabelWidth = 10;
constexpr int kListWidth = 40;

}  // namespace

int VariableChoiceCount(const ProjectModel& m) {
    return int(m.variablen.Count() + m.iovars.Count());
}

// Entries count from 0, reference numbers from 1 within their class. With 3 variables, entry 2
// gives variable 3 and entry 3 gives IO variable 1.
TOperandRef VariableChoiceRef(const ProjectModel& m, int entry) {
    TOperandRef ref;
    const int variables = int(m.variablen.Count());
    ref.operandClass = entry < variables ? kClassVariable : kClassIOVariable;
    ref.number = std::uint16_t(entry < variables ? entry + 1 : entry - variables + 1);
    return ref;
}

std::string VariableChoiceText(const ProjectModel& m, int entry) {
    const TOperandRef ref = VariableChoiceRef(m, entry);
    const char* kind = ref.operandClass == kClassVariable ? "Variable " : "IO-Variable ";
    return ClipText(kind + GetOperandLongText(m, ref.operandClass, ref.number), 80);
}

// Reverses VariableChoiceRef: with 3 variables, IO variable 2 gives 3 + 2 - 1 = 4. Number 0, a
// number past the count or another class gives -1.
int VariableChoiceEntry(const ProjectModel& m, const TOperandRef& ref) {
    const int variables = int(m.variablen.Count());
    if (ref.operandClass == kClassVariable && ref.number >= 1 && ref.number <= variables)
        return ref.number - 1;
    if (ref.operandClass == kClassIOVariable && ref.number >= 1 &&
        ref.number <= int(m.iovars.Count()))
        return variables + ref.number - 1;
    return -1;
}

bool AskListVariable(const ProjectModel& m, const std::string& caption, TOperandRef& ref) {
    const int count = VariableChoiceCount(m);
    if (count == 0) {
        ShowMeldung("Keine Variable");
        return false;
    }
    std::int16_t index = std::int16_t(VariableChoiceEntry(m, ref));
    const bool ok = AskChoiceComboFilled(
        nullptr, kLabelWidth, kListWidth, caption, "Variable:", 0, count - 1,
        [&m](int entry, std::string& text) { text = VariableChoiceText(m, entry); }, {}, index);
    // The caller's reference stays as it was on cancel, and also when index names no entry.
    if (!ok || index < 0 || index >= count) return false;
    ref = VariableChoiceRef(m, index);
    return true;
}

void InstallVariableChoice(std::function<ProjectModel&()> model) {
    ElementDialogs().variableChoice = [model](const std::string& caption, TOperandRef& ref) {
        return AskListVariable(model(), caption, ref);
    };
}

}  // namespace valdoran
