/*
 * Edits the description texts of project elements. The view type and a 1-based number select a
 * field, Edit asks for the text and stores it through FitDescription, and the change flag of the
 * element's project part is set. Visualisation and control panel elements take a separate route,
 * because their descriptions are read from and written to the raw bytes of the current data set.
 * Cancelling leaves both field and flags alone.
 */
#include "dialogs/descriptions/element_description.h"

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

// Input limits for the dialog, separate from the field's own capacity N, which FitDescription
// enforces afterwards.
constexpr int kVariableDescriptionInput = 80;
constexpr int kDescriptionInput = 255;

// The description field of element number of the view, with its part.
template <std::size_t N>
bool Edit(TWindowRef owner, ProjectModel& m, TShortStr<N>& field, int inputMax, TProjektPart part) {
    // The dialog works on a string copy, so the field is written only after OK.
    std::string text = field.str();
    if (!AskMultilineText(owner, "Beschreibung eingeben", "Beschreibung:", text, 60, inputMax, 0))
        return false;
    field = FitDescription(text, N);
    m.changeFlags[part] = kChangedByEditor;
    return true;
}

}  // namespace

bool HasElementDescription(int view) {
    // These view types must match the cases of EditElementDescription, which returns false for
    // other views.
    switch (view) {
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
        case 62: return true;
        default: return false;
    }
}

std::string FitDescription(std::string text, std::size_t capacity) {
    // A text that fits, including one of exactly capacity characters, comes back without a
    // message. With capacity 80, a text of 90 loses its last 10 and the user is told the limit of
    // 80.
    if (text.size() <= capacity) return text;
    text.resize(capacity);
    ShowMeldung("Beschreibung auf " + std::to_string(capacity) + " Zeichen gekürzt"_cp);
    return text;
}

bool EditElementDescription(TWindowRef owner, ProjectModel& m, int view, int number) {
    if (number < 1) return false;
    switch (view) {
        case 12:
        case 62: {
            // Process variables are a section of the system variable table: number 1 in view 62 is
            // entry kFirstPVarSysVar. The next check therefore limits n by the end of that section
            // as well as by the table's count.
            const int n = view == 62 ? number + kFirstPVarSysVar - 1 : number;
            if ((view == 62 && n > kLastPVarSysVar) || n > int(m.sysvars.Count())) return false;
            return Edit(owner, m, m.sysvars[std::size_t(n)].beschreibung, kDescriptionInput,
                        cfSysVars);
        }
        case 13:
            if (number > int(m.variablen.Count())) return false;
            return Edit(owner, m, m.variablen[std::size_t(number)].beschreibung,
                        kVariableDescriptionInput, cfVariablen);
        case 14:
            if (number > int(m.iovars.Count())) return false;
            return Edit(owner, m, m.iovars[std::size_t(number)].beschreibung,
                        kVariableDescriptionInput, cfIOVars);
        case 16:
        case 17: {
            TProcFuncTable& t = view == 17 ? *m.ufuncs : *m.uprocs;
            // The stored count is capped at the table's capacity, because the result of Find is
            // dereferenced below without a null test.
            if (number > std::min<int>(t.count, kProcFuncCapacity)) return false;
            return Edit(owner, m, t.Find(number)->head.helpText, kDescriptionInput,
                        view == 17 ? cfUfuncs : cfUprocs);
        }
        default: return false;
    }
}

}  // namespace valdoran

namespace valdoran {

bool EditVisuElementDescription(TWindowRef owner, ProjectModel& m, VisuDatasets& sets, int group,
                                int n) {
    if (group != 1 && group != 2) return false;
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set || n < 1 || n > int(sets.ElementCount(group)) || n > int(kMaxVisuElemente))
        return false;
    // Element n starts at n times the element size, with n from 1, so element 2 has its
    // description at 2 * kVisibobjektSize + 307. The range checks above keep this offset within
    // the elements in use.
    const std::size_t at = std::size_t(n) * kVisibobjektSize + kVisuDescriptionAt;
    TShortStr<kVisuDescriptionField> field = LoadAt<TShortStr<kVisuDescriptionField>>(set->data(), at);
    std::string text = field.str();
    // The input takes up to 140 characters but the field holds 80, so a longer entry is cut by
    // FitDescription with its message.
    if (!AskTextInput(owner, "Beschreibung eingeben", "Beschreibung", 0, 140, text)) return false;
    field = FitDescription(text, kVisuDescriptionField);
    StoreAt(set->data(), at, field);
    m.changeFlags[group == 1 ? cfVisu : cfBedienfelder] = kChangedByEditor;
    m.listChanged[lkVisuElemente] = 1;
    return true;
}

}  // namespace valdoran
