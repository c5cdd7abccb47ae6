/*
 * Builds the list of variables the other computer has to see and moves values between that list
 * and the project. A local builder appends the entries while BuildComVarList walks the settings
 * and the visualisation sets; the later functions only look entries up, or turn them back into
 * operand references for reading and assigning. Entry positions count from 1, which leaves 0 free
 * to mean "not found", while value spans count from 0.
 */
#include "project/link/com_vars.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "project/names/element_names.h"
#include "project/model/message_shortcuts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

namespace valdoran {

namespace {

constexpr int kLinkedProps = 15;

bool AlwaysListed(int n) {
    return std::find(std::begin(kComSysVars), std::end(kComSysVars), n) != std::end(kComSysVars);
}

// Copies the entry out of the raw element bytes, where a TVisuPropRec need not be aligned. The
// index is used as it comes; the caller keeps it within 1 to 15.
TVisuPropRec PropAt(const std::uint8_t* element, int i) {
    TVisuPropRec prop;
    std::memcpy(&prop, element + kVisuPropsAt + kVisuPropSize * static_cast<std::size_t>(i),
                sizeof prop);
    return prop;
}

// Starts the list empty and writes straight into it. Only AppendLinked looks at the limit; the
// other two rely on their callers to bound the number of entries.
class ListBuilder {
  public:
    ListBuilder(TComVarList& list, std::size_t limit) : list_(list), limit_(limit) {
        list_.count = 0;
    }

    void Append(int cls, int nr, int type) {
        list_.Entry(++list_.count) = {static_cast<std::uint16_t>(cls),
                                      static_cast<std::uint16_t>(nr),
                                      static_cast<std::uint16_t>(type)};
    }
    void AppendNew(const TOperandRef& ref) {
        if (FindComVar(list_, ref.operandClass, ref.number) == 0)
            list_.Entry(++list_.count) = {ref.operandClass, ref.number, ref.prozess};
    }
    void AppendLinked(ProjectModel& m, int cls, int nr) {
        // Tested before the duplicate search, so every candidate counts once the list is full.
        // With 399 entries and 3 more linked properties, overflow is 3 and the message shows 402,
        // even if those 3 name variables already listed.
        if (list_.count >= limit_) {
            ++overflow;
            return;
        }
        if (FindComVar(list_, cls, nr) != 0 || overflow != 0) return;
        Append(cls, nr, GetVariableType(m, cls, nr));
    }

    int overflow = 0;

  private:
    TComVarList& list_;
    std::size_t limit_;
};

void AddLinkedVariables(ProjectModel& m, const VisuGroup& group, int sets, ListBuilder& builder) {
    // The number of sets comes from the settings, so it is held to the sets that exist before it
    // is used as an index.
    const int usable = std::clamp(sets, 0, static_cast<int>(kVisuDatensaetze));
    for (int s = 1; s <= usable; ++s) {
        const auto slot = static_cast<std::size_t>(s - 1);
        const std::uint8_t* set = (*group.sets)[slot].data();
        const std::size_t count = std::min<std::size_t>(group.counts[slot], kMaxVisuElemente);
        for (std::size_t h = 1; h <= count; ++h) {
            // The element index starts at 1, so the record at offset 0 of the set is passed over.
            const std::uint8_t* element = set + h * kVisibobjektSize;
            for (int i = 1; i <= kLinkedProps; ++i) {
                const TVisuPropRec prop = PropAt(element, i);
                if (prop.linkActive <= 0 || prop.linkClass == kClassTextVar) continue;
                builder.AppendLinked(m, prop.linkClass, prop.linkNumber);
            }
        }
    }
}

std::string ValueText(Extended v) {
    return RealToStrDefault(v);
}

}  // namespace

std::uint16_t BuildComVarList(ProjectModel& m, TComVarList& list, int& overflow,
                              std::size_t limit) {
    ListBuilder builder(list, std::min(limit, kMaxComVars));
    // The table may hold fewer system variables than the highest number looked at; the smaller
    // figure keeps the index inside it.
    const int sysvars = std::min<int>(kComSysVarLast, static_cast<int>(m.sysvars.Count()));
    for (int n = 1; n <= sysvars; ++n) {
        // No duplicate search is needed here: the list is still empty at the start and each number
        // comes up once.
        const SYSVAR& var = m.sysvars[static_cast<std::size_t>(n)];
        if (AlwaysListed(n) || var.readFigure != 0 || var.writeFigure != 0)
            builder.Append(kClassSysVar, n, var.displayKind);
    }
    const int monitors = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int k = 0; k < monitors; ++k) builder.AppendNew(m.param.monitorVars[k]);
    const int graphics = std::min<int>(m.param.grafikVarZahl, kMaxGrafikVars);
    for (int k = 0; k < graphics; ++k) builder.AppendNew(m.param.grafikVars[k]);
    AddLinkedVariables(m, m.visu, m.param.visuDatensaetze, builder);
    AddLinkedVariables(m, m.bedfeld, m.param.bedienfeldDatensaetze, builder);

    overflow = builder.overflow;
    // The count is stored on overflow too: the list then stays usable with the entries that found
    // room.
    m.param.comVarZahl = static_cast<std::int16_t>(list.count);
    if (overflow != 0)
        ShowFehlerMeldung("zu viele ComVariable:" + LongToStr(list.count + overflow));
    return list.count;
}

std::uint16_t BuildProjektComVars(ProjectModel& m, int& overflow) {
    return BuildComVarList(m, m.comExchange.comVars, overflow);
}

void CopyMonitorVarsToComVars(ProjectModel& m) {
    TComVarList& list = m.comExchange.comVars;
    const int monitors = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    list.count = static_cast<std::uint16_t>(monitors);
    for (int k = 0; k < monitors; ++k) {
        const TOperandRef ref = m.param.monitorVars[k];
        list.entries[k] = {ref.operandClass, ref.number, ref.prozess};
    }
}

std::size_t FindComVar(const TComVarList& list, int operandClass, int number) {
    // The count is a stored field, so it is capped to keep the search inside the array even if it
    // is too large.
    const std::size_t count = std::min<std::size_t>(list.count, kComVarSlots);
    for (std::size_t k = 1; k <= count; ++k) {
        const TComVarEntry& e = list.Entry(k);
        if (e.operandClass == operandClass && e.number == number) return k;
    }
    return 0;
}

TOperandRef ComVarRef(const TComVarEntry& entry) {
    // The third word goes back as the process number. For monitor and graphic variables that
    // restores the stored reference; for system and linked variables it is the display kind.
    return {entry.operandClass, entry.number, entry.valueType};
}

void GetComVarValues(ProjectModel& m, const TComVarList& list, std::span<TReal6> values) {
    // Stops at the shorter of list and span; values beyond that are left as they were.
    const std::size_t count = std::min<std::size_t>({list.count, kComVarSlots, values.size()});
    for (std::size_t k = 1; k <= count; ++k)
        GetOperandValue(m, ComVarRef(list.Entry(k)), values[k - 1]);
}

void SetComVarValues(ProjectModel& m, std::size_t count, const TComVarList& list,
                     std::span<const TReal6> values) {
    // The list's own count is not consulted, so the caller must pass no more than the number of
    // filled entries.
    count = std::min({count, kComVarSlots, values.size()});
    for (std::size_t k = 1; k <= count; ++k) {
        const TOperandRef ref = ComVarRef(list.Entry(k));
        const TReal6 value = values[k - 1];
        TReal6 old;
        GetOperandValue(m, ref, old);
        // Only the log line depends on a difference; an equal value is still assigned below.
        if (!(old == value)) {
            m.protokoll.AddProtokollLineTime(
                "Slave->Master: " + GetOperandName(m, ref.operandClass, ref.number) +
                " Alt:" + ValueText(old.ToExtended()) + " Neu:" + ValueText(value.ToExtended()));
        }
        if (!SetOperandValue(m, ref, value)) {
            m.protokoll.AddProtokollLine("PUTCOM ERR:" + LongToStr(ref.operandClass) +
                                         LongToStrWidth(ref.number, 6));
        }
    }
}

void ClearReceiveBlock(std::span<std::uint8_t, 400> block) {
    std::fill(block.begin(), block.end(), std::uint8_t{0});
}

}  // namespace valdoran
