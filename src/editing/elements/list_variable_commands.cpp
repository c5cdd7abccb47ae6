// "Neu", "Neu vor", "Neu hinter" and "Ändern.." in the three short lists of
// variable references: the graphic variables (view 8, positions from 0),
// the monitor variables (view 9, from 1) and the variables of the chosen
// storage process (view 34, from 1). The variable is picked in the variable
// choice; a full list takes nothing and says nothing.

#include <algorithm>

#include "editing/elements/element_clipboard.h"
#include "editing/elements/element_commands.h"
#include "editing/elements/variable_lists.h"
#include "editing/usage/element_use.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/recording/storage_process_run.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

constexpr const char* kGrafikCaption = "Grafikvariable auswählen";
constexpr const char* kMonitorCaption = "Monitorvariable auswählen";
constexpr const char* kSpeicherCaption = "Speicherprozessvariable eingeben";

// ChangeListVariable uses this to tell a confirmed but unchanged storage variable from a new one;
// class, number and process must all agree.
bool SameRef(const TOperandRef& a, const TOperandRef& b) {
    return a.operandClass == b.operandClass && a.number == b.number && a.prozess == b.prozess;
}

// The place of a new entry in a list of count entries numbered from first:
// appended, or at / behind the current entry when it lies in the list.
int InsertPosition(int mode, int current, int count, int first) {
    // The result lies between first and first + count, so it is a valid place even for an empty
    // list. With count 3 and first 1, current 2 gives 3 for nmBehind and 2 for inserting before,
    // while current 0 or 4 gives the end, 4.
    const int end = first + count;
    if (mode == nmAppend || current < first || current >= end) return end;
    return mode == nmBehind ? current + 1 : current;
}

}  // namespace

bool ElementCommands::ChooseVariable(const char* caption, TOperandRef& ref) {
    // A missing dialog is reported and then counts as cancelled, so callers handle one failure.
    // ref carries the preset in and the choice out; callers pass a copy and store it after
    // success, which leaves the list untouched on a cancel.
    if (!dialogs_.variableChoice) {
        ShowMeldung("Die Variablenwahl ist noch nicht verfügbar"_cp);
        return false;
    }
    return dialogs_.variableChoice(Cp1252(caption), ref);
}

bool ElementCommands::ChooseGraphicVariable(bool withoutCheck, TOperandRef& ref) {
    // The check concerns the variable passed in, before the dialog opens. New entries skip it
    // because their ref is just a preset. Marking the project and counting use are left to the
    // callers, unlike in ChooseMonitorVariable.
    if (!withoutCheck && !CheckOperandReleased(m_, ref)) return false;
    return ChooseVariable(kGrafikCaption, ref);
}

bool ElementCommands::ChooseMonitorVariable(bool withoutCheck, TOperandRef& ref) {
    if (!withoutCheck && !IsUserAccessible(m_, ref.operandClass, ref.number)) {
        ShowMeldung("nicht zugänglich"_cp);
        return false;
    }
    if (!ChooseVariable(kMonitorCaption, ref)) return false;
    m_.changeFlags[cfProjekt] = kChangedByEditor;
    // This runs before the caller has stored ref, so the list still holds its previous entries at
    // this point.
    ElementUseAnalysis(m_).CountVariableUse(true);
    return true;
}

bool ElementCommands::ChooseStorageVariable(bool withoutCheck, TOperandRef& ref) {
    if (!withoutCheck && !CheckOperandReleased(m_, ref)) return false;
    if (!ChooseVariable(kSpeicherCaption, ref)) return false;
    // This sets the mark just when there is none, so an existing kChangedByEditor is not replaced
    // by kChangedByLoader.
    if (m_.changeFlags[cfSpeicherproz] == 0) m_.changeFlags[cfSpeicherproz] = kChangedByLoader;
    return true;
}

bool ElementCommands::PasteTextVariable(int position) {
    TElementClipboard& za = ElementClipboard();
    if (!za.textVariableFilled) {
        ShowMeldung("Kein Element im Speicher"_cp);
        return false;
    }
    const int count = int(m_.textvars.Count());
    // position may be count + 1, which appends. A refused position or a full table returns before
    // the clipboard is touched, so the element can still be pasted elsewhere.
    if (position < 1 || position > count + 1 || count >= int(kMaxTextVars)) return false;
    InsertTextVariableAt(position, za.textVariable);
    // The clipboard is emptied after the insertion has read it, so a copied element can be pasted
    // once.
    za.textVariable = TTextVarRec{};
    za.textVariableFilled = false;
    return true;
}

bool ElementCommands::InsertListEntryByView(int view, int storage, int position) {
    switch (view) {
        case evMonitorVariablen: {
            const int count = std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars);
            // The position must name an existing entry, since that entry is the preset for the
            // dialog. An empty list therefore takes nothing here, and appending goes through
            // NewListVariable.
            if (position < 1 || position > count || count >= kMaxMonitorVars) return false;
            TOperandRef ref = m_.param.monitorVars[position - 1];
            return ChooseMonitorVariable(true, ref) &&
                   VariableLists(m_).InsertMonitorVariable(position, ref);
        }
        case evTextVariablen: return PasteTextVariable(position);
        case evSpeicherVariablen: {
            // The storage process comes from the argument here, whereas NewListVariable and
            // ChangeListVariable use the member speicherprozess.
            if (storage < 1 || storage > int(m_.speicherprozesse.Count())) return false;
            const TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(storage)];
            const int count = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
            if (position < 1 || position > count || count >= kSpeicherprozSpalten) return false;
            TOperandRef ref = rec.spalten[position - 1];
            return ChooseStorageVariable(true, ref) &&
                   VariableLists(m_).InsertStorageVariable(storage, position, ref);
        }
        default: return false;
    }
}

bool ElementCommands::NewListVariable(int view, int mode, int& current) {
    VariableLists lists(m_);
    TOperandRef ref;
    // This preset remains when the new entry goes to the end; otherwise the entry now at the
    // insertion place replaces it. In all three lists current changes just after the insertion has
    // succeeded.
    ref.operandClass = 1;
    switch (view) {
        case evGrafikVariablen: {
            const int count = std::clamp<int>(m_.param.grafikVarZahl, 0, kMaxGrafikVars);
            if (count >= kMaxGrafikVars) return false;
            const int at = InsertPosition(mode, current, count, 0);
            // Graphic positions start at 0 and index the array directly; the other two lists start
            // at 1 and subtract 1.
            if (at < count) ref = m_.param.grafikVars[at];
            if (!ChooseGraphicVariable(true, ref) || !lists.InsertGraphicVariable(at, ref))
                return false;
            ElementUseAnalysis(m_).CountVariableUse(true);
            current = at;
            return true;
        }
        case evMonitorVariablen: {
            const int count = std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars);
            if (count >= kMaxMonitorVars) return false;
            const int at = InsertPosition(mode, current, count, 1);
            if (at <= count) ref = m_.param.monitorVars[at - 1];
            if (!ChooseMonitorVariable(true, ref) || !lists.InsertMonitorVariable(at, ref))
                return false;
            current = at;
            return true;
        }
        case evSpeicherVariablen: {
            const int s = speicherprozess;
            if (s < 1 || s > int(m_.speicherprozesse.Count())) return false;
            const TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(s)];
            const int count = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
            if (count >= kSpeicherprozSpalten) return false;
            int at = count + 1;
            if (mode != nmAppend) {
                // Unlike InsertPosition, a current entry outside the list is pulled to its nearest
                // end instead of meaning append: with count 5 and current 0, inserting before
                // gives 1 and behind gives 2. The inner max keeps the upper bound of clamp from
                // falling below 1 for an empty list, where the following min brings the place back
                // to 1.
                at = std::clamp(current, 1, std::max(count, 1)) + (mode == nmBehind ? 1 : 0);
                at = std::min(at, count + 1);
            }
            if (at <= count) ref = rec.spalten[at - 1];
            if (!ChooseStorageVariable(true, ref) || !lists.InsertStorageVariable(s, at, ref))
                return false;
            current = at;
            return true;
        }
        default: return false;
    }
}

bool ElementCommands::ChangeListVariable(int view, int n) {
    switch (view) {
        case evGrafikVariablen: {
            if (n < 0 || n >= std::min<int>(m_.param.grafikVarZahl, kMaxGrafikVars)) return false;
            TOperandRef ref = m_.param.grafikVars[n];
            // The existing variable is checked before the dialog opens, so an entry whose variable
            // is not released cannot be exchanged.
            if (!ChooseGraphicVariable(false, ref)) return false;
            m_.param.grafikVars[n] = ref;
            m_.changeFlags[cfProjekt] = kChangedByEditor;
            ElementUseAnalysis(m_).CountVariableUse(true);
            return true;
        }
        case evMonitorVariablen: {
            if (n < 1 || n > std::min<int>(m_.param.monitorVarZahl, kMaxMonitorVars)) return false;
            TOperandRef ref = m_.param.monitorVars[n - 1];
            if (!ChooseMonitorVariable(false, ref)) return false;
            m_.param.monitorVars[n - 1] = ref;
            // Counted again because ChooseMonitorVariable counted while the old reference was
            // still in the list. It has already set the project's change mark, so none is set
            // here.
            ElementUseAnalysis(m_).CountVariableUse(true);
            return true;
        }
        case evSpeicherVariablen: {
            const int s = speicherprozess;
            if (s < 1 || s > int(m_.speicherprozesse.Count())) return false;
            TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(s)];
            if (n < 1 || n > std::min<int>(rec.spaltenzahl, kSpeicherprozSpalten)) return false;
            TOperandRef ref = rec.spalten[n - 1];
            if (!ChooseStorageVariable(false, ref)) return false;
            // Confirming the same variable reports no change and leaves the definition mark alone.
            // The graphic and monitor lists make no such comparison and treat a confirmed dialog
            // as a change.
            if (SameRef(ref, rec.spalten[n - 1])) return false;
            rec.spalten[n - 1] = ref;
            SpeicherprozessRun(rec).SetDefinitionChanged(true);
            // Replaces the kChangedByLoader mark that ChooseStorageVariable may have set, now that
            // the column really differs.
            m_.changeFlags[cfSpeicherproz] = kChangedByEditor;
            return true;
        }
        default: return false;
    }
}

}  // namespace valdoran
