/*
 * Brings statements, conditions, variables and process records from another project into this one.
 * The statement and condition imports fill a map indexed by the other project's numbers;
 * MapActionStatements and MapInputConditions then rewrite a process's references through it, so
 * the imports have to run first. MapWaitLinks needs no map: it resolves variables by name and
 * appends missing ones as it goes. Name indexes are sorted once after all appending, and tables
 * that grew are marked in the model's change flags. InsertProzessAt places a process record among
 * the existing ones and moves the later ones up.
 */
#include "editing/elements/element_import.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "project/model/change_marks.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"
#include "project/names/sorted_indexes.h"
#include "project/variables/reference_renumbering.h"
#include "project/variables/variable_access.h"

namespace valdoran {

int ImportAnweisungen(ProjectModel& m, const TAnweisungTable& other, TAnweisungMap& map) {
    map.fill(0);
    TAnweisungTable& t = *m.anweisungen;
    // The search covers just the entries present before the import, so two identical entries of
    // the other project do not match each other and each gets its own slot.
    const int before = std::min<int>(t.count, kMaxAnweisungIndex);
    int appended = 0;
    for (int i = 1; i <= std::min<int>(other.count, kMaxAnweisungIndex); ++i) {
        const anweisung& a = other.items[i];
        for (int n = 1; n <= before && map[std::size_t(i)] == 0; ++n)
            if (t.items[n].name.view() == a.name.view() && RoutineText(t.items[n].text) == RoutineText(a.text))
                map[std::size_t(i)] = std::uint16_t(n);
        // A full table skips this entry but does not end the loop, because later entries can still
        // match existing ones. The skipped number stays 0 in the map.
        if (map[std::size_t(i)] != 0 || t.count >= kMaxAnweisungIndex) continue;
        const int n = ++t.count;
        t.items[n] = a;
        // The copied count describes use in the other project, so the new entry starts at zero.
        t.items[n].usageCount = 0;
        map[std::size_t(i)] = std::uint16_t(n);
        ++appended;
    }
    if (appended > 0) {
        ShowMeldung(std::to_string(appended) + " Anweisungen importiert");
        SortAnweisungIndex(m);
        m.changeFlags[cfAnweisungen] = kChangedByEditor;
    }
    return appended;
}

int ImportBedingungen(ProjectModel& m, const TBedingungTable& other, TBedingungMap& map) {
    map.fill(0);
    // Condition 1 keeps its number without being compared, and 0 stays 0; matching and appending
    // begin at 2.
    map[1] = 1;
    TBedingungTable& t = *m.bedingungen;
    const int before = std::min<int>(t.count, kBedingungSlots - 1);
    int appended = 0;
    for (int i = 2; i <= std::min<int>(other.count, kBedingungSlots - 1); ++i) {
        const bedingung& b = other.items[i];
        for (int n = 2; n <= before && map[std::size_t(i)] == 0; ++n)
            if (t.items[n].name.view() == b.name.view() && t.items[n].text.view() == b.text.view())
                map[std::size_t(i)] = std::uint16_t(n);
        if (map[std::size_t(i)] != 0 || t.count >= kBedingungSlots - 1) continue;
        // An import is not put into slot 1: with count 0 the first condition goes to 2 and count
        // becomes 2, with count 5 it goes to 6.
        const int n = std::max<int>(t.count + 1, 2);
        t.items[n] = b;
        t.items[n].usageCount = 0;
        t.count = std::uint16_t(n);
        map[std::size_t(i)] = std::uint16_t(n);
        ++appended;
    }
    if (appended > 0) {
        ShowMeldung(std::to_string(appended) + " Bedingungen importiert");
        SortBedingungIndex(m);
        m.changeFlags[cfBedingungen] = kChangedByEditor;
    }
    return appended;
}

namespace {

// The texts and table of one variable kind.
struct TVariableImportKind {
    const char* question;  // "# importieren?"
    const char* refused;   // "Name # bereits vorhanden." + ...
    const char* result;    // count + ...
    TProjektPart part;
};

// The number of the variable of the same name (in any case) here; 0 when
// there is none.
template <class Rec, std::size_t N>
std::size_t SameNamed(const FixedTable<Rec, N>& own, const Rec& v) {
    const std::string upper = UpperCaseStr(v.name.view());
    for (std::size_t n = 1; n <= own.Count(); ++n)
        if (UpperCaseStr(own[n].name.view()) == upper) return n;
    return 0;
}

// Whether the other project's variable may come over: the table has room
// and no element of another kind has its name (refused with a message).
template <class Rec, std::size_t N>
bool MayAppend(const ProjectModel& m, const FixedTable<Rec, N>& own, const Rec& v,
               const TVariableImportKind& kind) {
    // A full table refuses without a message; the name clash below is reported.
    if (own.Full()) return false;
    if (!FindIdentifierText(m, v.name.view()).found) return true;
    ShowFehlerMeldung(InsertTextArg(Cp1252(kind.refused), v.name.view()));
    return false;
}

// Appends the other project's variable without its use counts; its number.
template <class Rec, std::size_t N>
std::size_t AppendVariable(FixedTable<Rec, N>& own, const Rec& v) {
    Rec rec = v;
    rec.readCount = rec.writeCount = 0;
    own.Append(rec);
    return own.Count();
}

constexpr TVariableImportKind kVariableKind = {
    "Variable # importieren?", "Name # bereits vorhanden. Import nicht möglich",
    " Variable importiert", cfVariablen};
constexpr TVariableImportKind kIOVariableKind = {
    "IO-Variable # importieren?", "Name # bereits vorhanden. Import nicht möglich",
    " IO-Variable importiert", cfIOVars};

template <class Rec, std::size_t N>
int ImportVariableTable(ProjectModel& m, FixedTable<Rec, N>& own, const FixedTable<Rec, N>& other,
                        bool singly, const TVariableImportKind& kind) {
    int taken = 0;
    for (const Rec& v : other.Used()) {
        if (v.readCount + v.writeCount == 0) continue;
        // The search sees entries appended earlier in this loop, so a second variable whose name
        // differs just in case is skipped. MayAppend comes before the question, so the user is not
        // asked about a variable that cannot be taken.
        if (SameNamed(own, v) != 0 || !MayAppend(m, own, v, kind)) continue;
        if (singly && !AskFrage(InsertTextArg(kind.question, v.name.view()))) continue;
        AppendVariable(own, v);
        ++taken;
    }
    // Unlike the statement and condition imports, this reports the result even when it is 0.
    ShowMeldung(std::to_string(taken) + kind.result);
    if (taken > 0) m.changeFlags[kind.part] = kChangedByEditor;
    return taken;
}

}  // namespace

int ImportVariablen(ProjectModel& m, const FixedTable<AVAR, kMaxVariablen>& other, bool singly) {
    const int taken = ImportVariableTable(m, m.variablen, other, singly, kVariableKind);
    if (taken > 0) SortVariableIndex(m);
    return taken;
}

int ImportIOVariablen(ProjectModel& m, const FixedTable<IOVAR, kMaxIOVars>& other, bool singly) {
    const int taken = ImportVariableTable(m, m.iovars, other, singly, kIOVariableKind);
    if (taken > 0) SortIOVariableIndex(m);
    return taken;
}

namespace {

// The number here of variable n of the other project's table: the one of
// the same name, else the other's appended; 0 when neither can be.
template <class Rec, std::size_t N>
int MapVariable(ProjectModel& m, FixedTable<Rec, N>& own, const FixedTable<Rec, N>& other, int n,
                const TVariableImportKind& kind, int& appended) {
    if (n < 1 || std::size_t(n) > other.Count()) return 0;
    const Rec& v = other[std::size_t(n)];
    // A variable appended for an earlier step is found here by its name, so several steps that
    // wait on the same variable append it once.
    if (const std::size_t same = SameNamed(own, v)) return int(same);
    if (!MayAppend(m, own, v, kind)) return 0;
    ++appended;
    m.changeFlags[kind.part] = kChangedByEditor;
    return int(AppendVariable(own, v));
}

}  // namespace

void MapWaitLinks(ProjectModel& m, Prozess& p, const FixedTable<AVAR, kMaxVariablen>& variables,
                  const FixedTable<IOVAR, kMaxIOVars>& ioVariables) {
    int appendedVars = 0, appendedIOVars = 0;
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        TLogikblockRec& b = p.Logikblock(s);
        if (b.waitLinkNr <= 0) continue;
        const int cls = NormalizeOperandClass(b.waitLinkClass);
        if (cls == kClassSysVar) continue;  // the same table in every project
        int n = 0;
        if (cls == kClassVar)
            n = MapVariable(m, m.variablen, variables, b.waitLinkNr, kVariableKind, appendedVars);
        else if (cls == kClassIOVar)
            n = MapVariable(m, m.iovars, ioVariables, b.waitLinkNr, kIOVariableKind, appendedIOVars);
        // With n at 0 both fields are cleared, which also happens for a class that is neither
        // variable nor IO variable. A successful match changes the number and keeps the stored
        // class.
        b.waitLinkNr = std::int16_t(n);
        if (n == 0) b.waitLinkClass = 0;
    }
    if (appendedVars > 0) SortVariableIndex(m);
    if (appendedIOVars > 0) SortIOVariableIndex(m);
}

// Run this once per process: with statements[3] = 7, a second run would look up 7 as if it were
// still a number of the other project. An action whose statement could not be taken over ends up
// with 0, and 0 itself stays 0.
void MapActionStatements(Prozess& p, const TAnweisungMap& statements) {
    for (int s = 1; s <= p.UsedSteps(); ++s)
        for (TAktionRec& a : p.Schritt(s).actions)
            if (a.statementNr >= 0 && a.statementNr <= kMaxAnweisungIndex)
                a.statementNr = std::int16_t(statements[std::size_t(a.statementNr)]);
}

// Like MapActionStatements, this replaces numbers in place and must not run twice on the same
// process. A map from ImportBedingungen leaves sources 0 and 1 unchanged.
void MapInputConditions(Prozess& p, const TBedingungMap& conditions) {
    for (int s = 1; s <= p.UsedSteps(); ++s)
        for (TLogikbausteinRec& g : p.Logikblock(s).gates)
            for (TLBEingangRec& in : g.inputs)
                if (in.source >= 0 && in.source < kBedingungSlots)
                    in.source = std::int16_t(conditions[std::size_t(in.source)]);
}

bool InsertProzessAt(ProjectModel& m, VisuDatasets& sets, int position, const Prozess& rec) {
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    if (count >= kMaxProzesse || position < 1 || position > count + 1) return false;
    // This has to come before the move, while the current process still sits at its old position.
    MarkCurrentProzessChanged(m);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    // Moving from the top down keeps a record from being overwritten before it is copied: with
    // count 3 and position 2, 3 goes to 4, then 2 goes to 3, and slot 2 is free for the new
    // record.
    for (int k = count; k >= position; --k) {
        m.prozesse[k + 1] = m.prozesse[k];
        m.prozesse[k + 1].nummer = std::int16_t(k + 1);
        m.changeFlags.Prozess(k + 1) = m.changeFlags.Prozess(k);
    }
    // The record is read after the move, so rec must not refer to a table slot above position.
    m.prozesse[position] = rec;
    m.prozesse[position].nummer = std::int16_t(position);
    m.changeFlags.Prozess(position) = kChangedByEditor;
    m.param.prozessZahl = std::uint8_t(count + 1);
    m.prozesse.SelectCurrent(position);
    // An insertion at count + 1 moves no process, so no stored reference has to be raised.
    if (position <= count) InsertProzessReferences(m, sets, position);
    return true;
}

}  // namespace valdoran
