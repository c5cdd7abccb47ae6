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

namespace valdoran {

int ImportAnweisungen(ProjectModel& m, const TAnweisungTable& other, TAnweisungMap& map) {
    map.fill(0);
    TAnweisungTable& t = *m.anweisungen;
    const int before = std::min<int>(t.count, kMaxAnweisungIndex);
    int appended = 0;
    for (int i = 1; i <= std::min<int>(other.count, kMaxAnweisungIndex); ++i) {
        const anweisung& a = other.items[i];
        for (int n = 1; n <= before && map[std::size_t(i)] == 0; ++n)
            if (t.items[n].name.view() == a.name.view() && RoutineText(t.items[n].text) == RoutineText(a.text))
                map[std::size_t(i)] = std::uint16_t(n);
        if (map[std::size_t(i)] != 0 || t.count >= kMaxAnweisungIndex) continue;
        const int n = ++t.count;
        t.items[n] = a;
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

template <class Rec, std::size_t N>
int ImportVariableTable(ProjectModel& m, FixedTable<Rec, N>& own, const FixedTable<Rec, N>& other,
                        bool singly, const TVariableImportKind& kind) {
    int taken = 0;
    for (const Rec& v : other.Used()) {
        if (v.readCount + v.writeCount == 0) continue;
        const std::string upper = UpperCaseStr(v.name.view());
        bool same = false;
        for (const Rec& mine : own.Used()) same |= UpperCaseStr(mine.name.view()) == upper;
        if (same || own.Full()) continue;
        if (FindIdentifierText(m, v.name.view()).found) {
            ShowFehlerMeldung(InsertTextArg(Cp1252(kind.refused), v.name.view()));
            continue;
        }
        if (singly && !AskFrage(InsertTextArg(kind.question, v.name.view()))) continue;
        Rec rec = v;
        rec.readCount = rec.writeCount = 0;
        own.Append(rec);
        ++taken;
    }
    ShowMeldung(std::to_string(taken) + kind.result);
    if (taken > 0) m.changeFlags[kind.part] = kChangedByEditor;
    return taken;
}

}  // namespace

int ImportVariablen(ProjectModel& m, const FixedTable<AVAR, kMaxVariablen>& other, bool singly) {
    const int taken = ImportVariableTable(
        m, m.variablen, other, singly,
        {"Variable # importieren?", "Name # bereits vorhanden. Import nicht möglich",
         " Variable importiert", cfVariablen});
    if (taken > 0) SortVariableIndex(m);
    return taken;
}

int ImportIOVariablen(ProjectModel& m, const FixedTable<IOVAR, kMaxIOVars>& other, bool singly) {
    const int taken = ImportVariableTable(
        m, m.iovars, other, singly,
        {"IO-Variable # importieren?", "Name # bereits vorhanden. Import nicht möglich",
         " IO-Variable importiert", cfIOVars});
    if (taken > 0) SortIOVariableIndex(m);
    return taken;
}

void MapActionStatements(Prozess& p, const TAnweisungMap& statements) {
    for (int s = 1; s <= p.UsedSteps(); ++s)
        for (TAktionRec& a : p.Schritt(s).actions)
            if (a.statementNr >= 0 && a.statementNr <= kMaxAnweisungIndex)
                a.statementNr = std::int16_t(statements[std::size_t(a.statementNr)]);
}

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
    MarkCurrentProzessChanged(m);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    for (int k = count; k >= position; --k) {
        m.prozesse[k + 1] = m.prozesse[k];
        m.prozesse[k + 1].nummer = std::int16_t(k + 1);
        m.changeFlags.Prozess(k + 1) = m.changeFlags.Prozess(k);
    }
    m.prozesse[position] = rec;
    m.prozesse[position].nummer = std::int16_t(position);
    m.changeFlags.Prozess(position) = kChangedByEditor;
    m.param.prozessZahl = std::uint8_t(count + 1);
    m.prozesse.SelectCurrent(position);
    if (position <= count) InsertProzessReferences(m, sets, position);
    return true;
}

}  // namespace valdoran
