#include "engine/language/name_replace.h"

#include <string>

#include "engine/compiler/source_edit.h"
#include "foundation/text/short_string.h"
#include "project/model/project_hooks.h"

namespace valdoran {

namespace {

int ReplaceInField(char (&field)[kRoutineTextField], std::string_view oldName,
                   std::string_view newName) {
    std::string text = RoutineText(field);
    const int n = ReplaceTextInSource(oldName, newName, text);
    if (n > 0) SetRoutineText(field, text);
    return n;
}

int ReplaceInProcFuncs(TProcFuncTable& table, std::string_view oldName, std::string_view newName) {
    int count = 0;
    for (int k = 1; k <= table.count && k <= kProcFuncCapacity; ++k) {
        count += ReplaceInField(table.Find(k)->text, oldName, newName);
    }
    return count;
}

}  // namespace

int ReplaceNameInCode(ProjectModel& model, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return 0;
    int total = 0;

    int n = 0;
    TAnweisungTable& statements = *model.anweisungen;
    for (int k = 1; k <= statements.count && k <= kMaxAnweisungIndex; ++k) {
        n += ReplaceInField(statements.items[k].text, oldName, newName);
    }
    if (n > 0) model.changeFlags[cfAnweisungen] = kChangedByEditor;
    total += n;

    n = 0;
    TBedingungTable& conditions = *model.bedingungen;
    for (int k = 2; k <= conditions.count && k < kBedingungSlots; ++k) {
        std::string text = conditions.items[k].text.str();
        const int hits = ReplaceTextInSource(oldName, newName, text);
        if (hits == 0) continue;
        if (text.size() > decltype(bedingung::text)::capacity) {
            // Cutting would lose the end of the condition: it keeps its text.
            ReportProjectMessage("Bedingung " + conditions.items[k].name.str() +
                                 ": Text zu lang, " + std::string(oldName) + " nicht ersetzt");
            continue;
        }
        conditions.items[k].text = text;
        n += hits;
    }
    if (n > 0) model.changeFlags[cfBedingungen] = kChangedByEditor;
    total += n;

    n = ReplaceInProcFuncs(*model.uprocs, oldName, newName);
    if (n > 0) model.changeFlags[cfUprocs] = kChangedByEditor;
    total += n;

    n = ReplaceInProcFuncs(*model.ufuncs, oldName, newName);
    if (n > 0) model.changeFlags[cfUfuncs] = kChangedByEditor;
    total += n;
    return total;
}

}  // namespace valdoran
