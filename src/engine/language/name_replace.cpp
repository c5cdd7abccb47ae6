/*
 * Replaces an identifier throughout the project's source texts, one table after another:
 * statements, conditions, procedures, functions. Each text is edited in a working copy and written
 * back only when there were hits and the result fits its field, so a text is replaced completely
 * or not at all. The hits of each table are summed separately first, because that sum decides
 * whether the table's change flag is set.
 */
#include "engine/language/name_replace.h"

#include <string>

#include "engine/compiler/source_edit.h"
#include "foundation/text/short_string.h"
#include "project/model/project_hooks.h"

namespace valdoran {

namespace {

// The length of a text of size characters after hits replacements (the
// replacement itself stops at the source capacity).
long long GrownSize(std::size_t size, int hits, std::string_view oldName, std::string_view newName) {
    // Signed arithmetic, since a shorter new name makes the difference negative. Example: 990
    // characters, 3 hits, a name growing from 3 to 8 characters: 990 + 3 * 5 = 1005.
    return static_cast<long long>(size) +
           hits * (static_cast<long long>(newName.size()) - static_cast<long long>(oldName.size()));
}

// A text that would no longer fit its field keeps its old text and is
// reported: cutting would lose its end.
bool FitsOrReported(long long size, std::size_t capacity, std::string_view kind,
                    std::string_view name, std::string_view oldName) {
    if (size <= static_cast<long long>(capacity)) return true;
    ReportProjectMessage(std::string(kind) + " " + std::string(name) + ": Text zu lang, " +
                         std::string(oldName) + " nicht ersetzt");
    return false;
}

int ReplaceInField(char (&field)[kRoutineTextField], std::string_view kind, std::string_view name,
                   std::string_view oldName, std::string_view newName) {
    std::string text = RoutineText(field);
    // Taken before the call, because ReplaceTextInSource edits text in place and its size
    // afterwards may already be cut at the source capacity.
    const std::size_t before = text.size();
    const int n = ReplaceTextInSource(oldName, newName, text);
    // No hits is tested first, so an untouched text is never reported. The limit is one less than
    // the array size. Returning 0 for a rejected text keeps its hits out of the total and out of
    // the change flag.
    if (n == 0 || !FitsOrReported(GrownSize(before, n, oldName, newName), kRoutineTextField - 1,
                                  kind, name, oldName))
        return 0;
    SetRoutineText(field, text);
    return n;
}

int ReplaceInProcFuncs(TProcFuncTable& table, std::string_view kind, std::string_view oldName,
                       std::string_view newName) {
    int count = 0;
    for (int k = 1; k <= table.count && k <= kProcFuncCapacity; ++k) {
        procfunctyp& r = *table.Find(k);
        count += ReplaceInField(r.text, kind, r.head.name.view(), oldName, newName);
    }
    return count;
}

}  // namespace

int ReplaceNameInCode(ProjectModel& model, std::string_view oldName, std::string_view newName) {
    // An empty search name matches no identifier; leaving here keeps every text and flag
    // untouched.
    if (oldName.empty()) return 0;
    int total = 0;

    int n = 0;
    TAnweisungTable& statements = *model.anweisungen;
    for (int k = 1; k <= statements.count && k <= kMaxAnweisungIndex; ++k) {
        n += ReplaceInField(statements.items[k].text, "Anweisung", statements.items[k].name.view(),
                            oldName, newName);
    }
    if (n > 0) model.changeFlags[cfAnweisungen] = kChangedByEditor;
    total += n;

    n = 0;
    TBedingungTable& conditions = *model.bedingungen;
    // Conditions are processed from slot 2, unlike the statements and routines, which start at 1.
    // Their text is a string type with its own capacity, not a routine text array, so the steps of
    // ReplaceInField are repeated here with that limit.
    for (int k = 2; k <= conditions.count && k < kBedingungSlots; ++k) {
        std::string text = conditions.items[k].text.str();
        const std::size_t before = text.size();
        const int hits = ReplaceTextInSource(oldName, newName, text);
        if (hits == 0) continue;
        if (!FitsOrReported(GrownSize(before, hits, oldName, newName), decltype(bedingung::text)::capacity, "Bedingung",
                            conditions.items[k].name.view(), oldName))
            continue;
        conditions.items[k].text = text;
        n += hits;
    }
    if (n > 0) model.changeFlags[cfBedingungen] = kChangedByEditor;
    total += n;

    n = ReplaceInProcFuncs(*model.uprocs, "Prozedur", oldName, newName);
    if (n > 0) model.changeFlags[cfUprocs] = kChangedByEditor;
    total += n;

    n = ReplaceInProcFuncs(*model.ufuncs, "Funktion", oldName, newName);
    if (n > 0) model.changeFlags[cfUfuncs] = kChangedByEditor;
    total += n;
    return total;
}

}  // namespace valdoran
