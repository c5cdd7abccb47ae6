/*
 * Turns operands and routines into display titles, finds them again from typed text, and fills
 * list controls with those titles. The searches go through the kinds in a fixed order and return
 * class and number of the hit. The fill functions append to a control and may skip elements, so a
 * position in the list is not an element number; an operand is therefore selected again by its
 * title.
 */
#include "dialogs/names/name_lists.h"

#include <algorithm>

#include "engine/language/keywords.h"
#include "foundation/drawing/colours.h"
#include "foundation/text/char_class.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "project/code/sys_routine_view.h"
#include "project/names/element_names.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kParentNames = 3;
constexpr int kFirstRoutineKeyword = 18;
constexpr int kLastRoutineKeyword = 42;
// Names and titles are compared on their first 80 characters only.
constexpr std::size_t kTitleCut = 80;
constexpr std::size_t kRoutineTitleMax = 30;

// The last of 1..count whose text the name designates; 0 when none.
template <class TextOf>
int LastMatch(std::string_view name, int count, TextOf text) {
    // The loop runs on after a hit, so the highest number wins: if elements 2 and 5 both match,
    // the result is 5.
    int hit = 0;
    for (int n = 1; n <= count; ++n)
        if (NameMatchesTitle(name, text(n))) hit = n;
    return hit;
}

// Two separate tests: all lifts only the user release, while mode still limits the access value.
// Mode 0 takes access 0, mode 1 takes 0 and 1, and other modes take every value.
bool ReleasedSysVar(const SYSVAR& v, int mode, bool all) {
    if (!all && v.anwenderzugaenglich == 0) return false;
    if (mode == 0) return v.access == 0;
    if (mode == 1) return v.access <= 1;
    return true;
}

const TSysRoutineRec* SysRoutine(bool functions, int n) {
    return SysRoutineView().Routine(
        functions ? TSysRoutineTable::Functions : TSysRoutineTable::Procedures, n);
}

int SysRoutineCount(bool functions) {
    return SysRoutineView().Count(functions ? TSysRoutineTable::Functions
                                            : TSysRoutineTable::Procedures);
}

}  // namespace

std::string ParentElementName(int number) {
    return ClipText("Parent E" + std::to_string(number), 20);
}

// Number 0 and unknown classes give the empty title. FillVariableChoice puts the same text first
// in its list, so SelectOperandTitle can find it for "no operand".
std::string GetOperandTitle(const ProjectModel& m, int cls, int number) {
    if (number == 0) return std::string(kEmptyTitle);
    switch (cls) {
        case ncSysVar: return GetSysVarTitle(m, number);
        case ncUserVar: return GetVariableKindText(m, number);
        case ncIOVar: return GetIOVariableTitle(m, number);
        case ncParent: return ParentElementName(number);
        case ncTextVar: return GetTextVarTitle(m, number);
        default: return std::string(kEmptyTitle);
    }
}

// Case is ignored, and the name may also be just the start of the title if no letter or digit
// follows there. "druck" matches "Druck (bar)" but not "Druck2". A name longer than the title does
// not match.
bool NameMatchesTitle(std::string_view name, std::string_view title) {
    name = name.substr(0, std::min(name.size(), kTitleCut));
    title = title.substr(0, std::min(title.size(), kTitleCut));
    if (name == title) return true;
    const std::string upperName = UpperCaseStr(name);
    const std::string upperTitle = UpperCaseStr(title);
    if (upperName == upperTitle) return true;
    if (name.size() < title.size() && !IsLetterOrDigit(title[name.size()]))
        return upperTitle.compare(0, upperName.size(), upperName) == 0;
    return false;
}

TNameHit FindVariableByTitle(const ProjectModel& m, std::string_view text) {
    struct Kind {
        int cls;
        int count;
        std::string (*title)(const ProjectModel&, int);
    };
    // The order is a precedence: a hit among the system variables hides user, IO and text
    // variables that match as well. The parent names are tried after all of these.
    const Kind kinds[] = {
        {ncSysVar, int(m.sysvars.Count()), &GetSysVarTitle},
        {ncUserVar, int(m.variablen.Count()), &GetVariableKindText},
        {ncIOVar, int(m.iovars.Count()), &GetIOVariableTitle},
        {ncTextVar, int(m.textvars.Count()), &GetTextVarTitle},
    };
    for (const Kind& k : kinds) {
        const int n = LastMatch(text, k.count, [&](int i) { return k.title(m, i); });
        if (n != 0) return {k.cls, n, true};
    }
    const int parent = LastMatch(text, kParentNames, [](int i) { return ParentElementName(i); });
    if (parent != 0) return {ncParent, parent, true};
    return {};
}

TNameHit FindRoutineByName(const ProjectModel& m, std::string_view text) {
    int hit = 0;
    // For a keyword the number returned is its index in the keyword table, not a count from 1.
    // Keywords come before all routines, so a routine of the same name is not reached.
    for (int t = kFirstRoutineKeyword; t <= kLastRoutineKeyword; ++t)
        if (NameMatchesTitle(text, CurrentKeywordTable().Entry(t))) hit = t;
    if (hit != 0) return {ncKeyword, hit, true};
    // Procedures are searched before functions here, whereas the user routines below are searched
    // functions first.
    for (bool functions : {false, true}) {
        const int n = LastMatch(text, SysRoutineCount(functions), [&](int i) {
            // A missing record counts as an empty name, so the search can go on to the next
            // number.
            const TSysRoutineRec* r = SysRoutine(functions, i);
            return r ? r->name.str() : std::string();
        });
        if (n != 0) return {functions ? ncSysFunc : ncSysProc, n, true};
    }
    const int f = LastMatch(text, m.ufuncs->count, [&](int i) { return GetUfuncName(m, i); });
    if (f != 0) return {ncUserFunc, f, true};
    const int p = LastMatch(text, m.uprocs->count, [&](int i) { return GetUprocName(m, i); });
    if (p != 0) return {ncUserProc, p, true};
    return {};
}

// Keywords and unknown names give 0, so 0 does not tell whether the routine exists. For user
// routines the call goes to the overload that takes a number and a table, not back to this
// function.
int GetRoutineParamCount(const ProjectModel& m, std::string_view name) {
    const TNameHit hit = FindRoutineByName(m, name);
    switch (hit.cls) {
        case ncSysProc:
        case ncSysFunc: {
            const TSysRoutineRec* r = SysRoutine(hit.cls == ncSysFunc, hit.number);
            return r ? r->paramCount : 0;
        }
        case ncUserFunc: return GetRoutineParamCount(hit.number, m.ufuncs->count, *m.ufuncs);
        case ncUserProc: return GetRoutineParamCount(hit.number, m.uprocs->count, *m.uprocs);
        default: return 0;
    }
}

void AddSysVarTitles(const ProjectModel& m, int mode, bool all, QWidget* control) {
    for (std::size_t n = 1; n <= m.sysvars.Count(); ++n)
        if (ReleasedSysVar(m.sysvars[n], mode, all))
            AddControlString(control, GetSysVarTitle(m, int(n)));
}

void AddUserVarTitles(const ProjectModel& m, int mode, bool all, QWidget* control) {
    for (std::size_t n = 1; n <= m.variablen.Count(); ++n) {
        const AVAR& v = m.variablen[n];
        if (!all && v.anwenderzugaenglich == 0) continue;
        // Mode 0 leaves out constants, even when all is set; in the other modes they are listed.
        if (mode == 0 && v.istKonstante != 0) continue;
        AddControlString(control, GetVariableKindText(m, int(n)));
    }
}

void AddIOVarTitles(const ProjectModel& m, bool all, QWidget* control) {
    for (std::size_t n = 1; n <= m.iovars.Count(); ++n)
        if (all || m.iovars[n].anwenderzugaenglich != 0)
            AddControlString(control, GetIOVariableTitle(m, int(n)));
}

void AddTextVarTitles(const ProjectModel& m, QWidget* control) {
    for (std::size_t n = 1; n <= m.textvars.Count(); ++n)
        AddControlString(control, GetTextVarTitle(m, int(n)));
}

void AddVariableTitles(const ProjectModel& m, int mode, bool all, bool withTextVars,
                       QWidget* control) {
    AddSysVarTitles(m, mode, all, control);
    AddUserVarTitles(m, mode, all, control);
    AddIOVarTitles(m, all, control);
    if (withTextVars) AddTextVarTitles(m, control);
}

// Mode 2 sets no access limit and keeps constants, so only all decides what is left out. The empty
// title goes in first as the choice of no variable.
void FillVariableChoice(const ProjectModel& m, bool all, bool withTextVars, QWidget* control) {
    AddControlString(control, kEmptyTitle);
    AddVariableTitles(m, 2, all, withTextVars, control);
}

// The title is cut to 30 characters before width applies. Either suffix takes 11, so names of up
// to 19 characters keep it whole, while a 25-character function name ends in " (Fun". A negative
// width counts as 0.
std::string UserRoutineTitle(std::string_view name, bool isFunction, int width) {
    const std::string title =
        ClipText(std::string(name) + (isFunction ? " (Funktion)" : " (Prozedur)"), kRoutineTitleMax);
    return ClipText(title, std::size_t(std::max(width, 0)));
}

void AddUfuncTitles(const ProjectModel& m, QWidget* control, int width) {
    for (int n = 1; n <= m.ufuncs->count; ++n)
        AddControlString(control, UserRoutineTitle(GetUfuncName(m, n), true, width));
}

void AddUprocTitles(const ProjectModel& m, QWidget* control, int width) {
    for (int n = 1; n <= m.uprocs->count; ++n)
        AddControlString(control, UserRoutineTitle(GetUprocName(m, n), false, width));
}

void AddUserRoutineTitles(const ProjectModel& m, QWidget* control, int width) {
    AddUfuncTitles(m, control, width);
    AddUprocTitles(m, control, width);
}

// selected is used as a list position, so the control must be empty beforehand for it to hit the
// right colour. A value outside the list, such as -1, leaves the selection alone.
void AddColourNames(QWidget* control, int selected) {
    TColorNameTable names;
    // This is the last valid index, not the number of names, hence the <= in the loop and in the
    // check.
    const int last = GetColorNameList(names);
    for (int i = 0; i <= last; ++i) AddControlString(control, names[std::size_t(i)].view());
    if (selected >= 0 && selected <= last) SetControlItemIndex(control, selected);
}

// As with the colours, the control must start empty: 0 to 2 are positions in this list of three.
void AddFigureKindNames(QWidget* control, int selected) {
    for (std::string_view kind : {"Mann", "Frau", "Hosenfrau"}) AddControlString(control, kind);
    if (selected >= 0 && selected <= 2) SetControlItemIndex(control, selected);
}

// The control must already be filled. If the operand's title is not in it, for example because the
// variable was left out as not released, the selection stays as it was.
void SelectOperandTitle(const ProjectModel& m, QWidget* control, int cls, int number) {
    const int at = FindComboStringExact(control, GetOperandTitle(m, cls, number));
    if (at >= 0) SetControlItemIndex(control, at);
}

}  // namespace valdoran
