/*
 * Changes the language of system names and of keywords, both in the lookup tables and in the
 * project's source texts. For system names the two are separate steps: SwitchSystemNameLanguage
 * rewrites the texts and leaves German names in the tables, and ApplyLanguageNames then gives the
 * tables their new names. SwitchKeywordLanguage does both itself. Each switch goes through pairs
 * of old and new names and adds up the replacements.
 */
#include "engine/language/language_switch.h"

#include <algorithm>

#include "engine/language/keywords.h"
#include "engine/language/name_replace.h"

namespace valdoran {

bool SystemNameTranslationBusy = false;

void BuildSystemTables(SysRoutineTables& tables, TSysVarTable& sysvars) {
    tables.BuildSysProcedureTable();
    tables.BuildSysFunctionTable();
    InitSysVarTable(sysvars);
}

void RefillSystemTables(SysRoutineTables& tables, TSysVarTable& sysvars) {
    tables.FillSysProcedureTable();
    tables.FillSysFunctionTable();
    // The smaller of the two counts keeps the loop inside a shorter table; entries past
    // kSysVarsUsed keep their names.
    const int used = static_cast<int>(std::min<std::size_t>(sysvars.Count(), kSysVarsUsed));
    for (int n = 1; n <= used; ++n)
        sysvars[static_cast<std::size_t>(n)].name = GetSysVarGermanName(n);
}

void ApplySystemNameLanguage(SysRoutineTables& tables, TSysVarTable& sysvars, int language) {
    ApplySysVarLanguage(language, sysvars);
    tables.ApplyNameLanguage(language);
}

void ApplyLanguageNames(SysRoutineTables& tables, TSysVarTable& sysvars, int language) {
    // Refilling first matters because a language may have no name for an entry. That entry then
    // shows its German name, not the one left from the language before.
    RefillSystemTables(tables, sysvars);
    if (language != 0) ApplySystemNameLanguage(tables, sysvars, language);
}

std::string SysVarNameIn(int language, int n) {
    return language == 0 ? GetSysVarGermanName(n) : GetSysVarLanguageName(language, n);
}

namespace {

int ReplacePair(ProjectModel& model, const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || from == to) return 0;
    return ReplaceNameInCode(model, from, to);
}

// Clears the busy mark however the switch ends.
struct BusyMark {
    // The mark is a plain flag, not a counter: a second BusyMark inside the first would clear it
    // while the outer switch still runs.
    BusyMark() { SystemNameTranslationBusy = true; }
    ~BusyMark() { SystemNameTranslationBusy = false; }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;
};

}  // namespace

int SwitchSystemNameLanguage(ProjectModel& model, SysRoutineTables& tables, TSysVarTable& sysvars,
                             int a, int b) {
    BusyMark busy;
    int count = 0;
    RefillSystemTables(tables, sysvars);
    for (int n = 1; n <= kLastColourSysVar; ++n)
        count += ReplacePair(model, SysVarNameIn(a, n), SysVarNameIn(b, n));
    // The loop stops at the built-in count, so add-in routine names are not translated.
    for (int i = 1; i <= tables.BuiltinProcedureCount(); ++i)
        count += ReplacePair(model, tables.GetSysProcedureNameIn(a, i),
                             tables.GetSysProcedureNameIn(b, i));
    for (int i = 1; i <= tables.BuiltinFunctionCount(); ++i)
        count += ReplacePair(model, tables.GetSysFunctionNameIn(a, i),
                             tables.GetSysFunctionNameIn(b, i));
    return count;
}

int SwitchKeywordLanguage(ProjectModel& model, int a, int b, bool& ok) {
    TKeywordTable from{};
    TKeywordTable to{};
    // Both tables are built aside before any text is touched, so a failure leaves the project and
    // the current table as they were.
    ok = BuildKeywordTable(a, from) && BuildKeywordTable(b, to);
    if (!ok) return 0;
    int count = 0;
    TKeywordTable& current = CurrentKeywordTable();
    for (int t = 1; t <= 62; ++t) {
        const std::string oldWord(from.Entry(t));
        const std::string newWord(to.Entry(t));
        if (oldWord.empty() || newWord.empty() || oldWord == newWord) continue;
        count += ReplaceNameInCode(model, oldWord, newWord);
        // The current table follows the texts word by word. From German to English, "wenn" becomes
        // "if" in the texts and then in this entry, while "abs" is skipped as equal.
        current.entries[t] = newWord;
    }
    model.param.pascalBezeichnerSprache = static_cast<std::uint8_t>(b);
    SetKeywordLanguage(b);
    return count;
}

}  // namespace valdoran
