#include "editing/elements/element_import.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"
#include "project/names/sorted_indexes.h"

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

int ImportVariablen(ProjectModel& m, const FixedTable<AVAR, kMaxVariablen>& other, bool singly) {
    int taken = 0;
    for (const AVAR& v : other.Used()) {
        if (v.readCount + v.writeCount == 0) continue;
        const std::string upper = UpperCaseStr(v.name.view());
        bool same = false;
        for (const AVAR& own : m.variablen.Used()) same |= UpperCaseStr(own.name.view()) == upper;
        if (same || m.variablen.Full()) continue;
        if (FindIdentifierText(m, v.name.view()).found) {
            ShowFehlerMeldung(InsertTextArg("Name # bereits vorhanden.", v.name.view()) +
                              " Import nicht möglich"_cp);
            continue;
        }
        if (singly && !AskFrage(InsertTextArg("Variable # importieren?", v.name.view()))) continue;
        AVAR rec = v;
        rec.readCount = rec.writeCount = 0;
        m.variablen.Append(rec);
        ++taken;
    }
    ShowMeldung(std::to_string(taken) + " Variable importiert");
    if (taken > 0) {
        SortVariableIndex(m);
        m.changeFlags[cfVariablen] = kChangedByEditor;
    }
    return taken;
}

void MapProzess(Prozess& p, const TAnweisungMap& statements, const TBedingungMap& conditions) {
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        for (TAktionRec& a : p.Schritt(s).actions)
            if (a.statementNr >= 0 && a.statementNr <= kMaxAnweisungIndex)
                a.statementNr = std::int16_t(statements[std::size_t(a.statementNr)]);
        for (TLogikbausteinRec& g : p.Logikblock(s).gates)
            for (TLBEingangRec& in : g.inputs)
                if (in.source >= 0 && in.source < kBedingungSlots)
                    in.source = std::int16_t(conditions[std::size_t(in.source)]);
    }
}

}  // namespace valdoran
