#include "dialogs/process/wait_variable_field.h"

#include <algorithm>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/text/char_class.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kClasses[] = {kClassSysVar, kClassVar, kClassIOVar};

int CountOf(const ProjectModel& m, int cls) {
    switch (cls) {
        case kClassSysVar:
            return int(m.sysvars.Count());
        case kClassVar:
            return int(m.variablen.Count());
        case kClassIOVar:
            return int(m.iovars.Count());
        default:
            return 0;
    }
}

}  // namespace

std::string WaitVariableTitle(const ProjectModel& m, int cls, int number) {
    if (number < 1 || number > CountOf(m, cls)) return std::string(kNoVariableTitle);
    switch (cls) {
        case kClassSysVar:
            return GetSysVarTitle(m, number);
        case kClassVar:
            return GetVariableKindText(m, number);
        case kClassIOVar:
            return GetIOVariableTitle(m, number);
        default:
            return std::string(kNoVariableTitle);
    }
}

bool NameDesignatesTitle(std::string_view nameIn, std::string_view titleIn) {
    const std::string name = ClipText(nameIn, 80);
    const std::string title = ClipText(titleIn, 80);
    if (name == title) return true;
    const std::string upperName = UpperCaseStr(name);
    const std::string upperTitle = UpperCaseStr(title);
    if (upperName == upperTitle) return true;
    if (name.empty() || name.size() >= title.size()) return false;
    if (IsLetterOrDigit(title[name.size()])) return false;
    return upperTitle.compare(0, upperName.size(), upperName) == 0;
}

void FillWaitVariableChoice(Tvxdialog& d, int id, const ProjectModel& m) {
    AddDlgComboString(d, id, kNoVariableTitle);
    for (int cls : kClasses)
        for (int n = 1; n <= CountOf(m, cls); ++n)
            AddDlgComboString(d, id, WaitVariableTitle(m, cls, n));
}

void SelectWaitVariable(Tvxdialog& d, int id, const ProjectModel& m, int cls, int number) {
    const int index = FindComboStringExact(d.FindControl(id), WaitVariableTitle(m, cls, number));
    if (index >= 0) SetDlgComboSel(d, id, index);
}

bool ReadWaitVariableField(Tvxdialog& d, int id, ProjectModel& m, int& cls, int& number) {
    std::string text;
    ReadComboTextSel(d, id, text);
    TrimStr(text);
    cls = 0;
    number = 0;
    if (text == kNeueVariable) {
        int created = 0;
        if (!CreateNewVariable(d.Owner(), m, created)) return false;
        cls = kClassVar;
        number = created;
        SetDlgItemStr(d, id, WaitVariableTitle(m, cls, number));
        return true;
    }
    // Within a kind the last match wins; the next kind only when none did.
    for (int k : kClasses) {
        for (int n = 1; n <= CountOf(m, k); ++n) {
            if (NameDesignatesTitle(text, WaitVariableTitle(m, k, n))) {
                cls = k;
                number = n;
            }
        }
        if (number != 0) return true;
    }
    return true;
}

}  // namespace valdoran
