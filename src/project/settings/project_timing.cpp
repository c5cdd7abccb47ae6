/*
 * Turns the project's times into counts of base cycles and stores them in the model. The report
 * path runs the plain calculation first and then copies its results, so both paths leave the same
 * run counts and process timing behind. Only the report path also updates the graph and storage
 * process counts.
 */
#include "project/settings/project_timing.h"

#include <algorithm>

#include "foundation/numbers/number_helpers.h"
#include "project/settings/process_timing.h"
#include "project/records/storage_process.h"

namespace valdoran {

void CalcProjektTiming(ProjectModel& model) {
    TProjektParamRec& p = model.param;
    const Extended base = p.basistaktMs.ToExtended();
    model.timing.monitorTakte = CycleCount(p.monitorTaktzeitMs, base);
    model.timing.visuTakte = CycleCount(p.visuTaktzeitMs, base);
    model.timing.slaveTakte = CycleCount(p.slaveTaktzeitMs, base);
    // The stored count is bounded before it serves as an array index.
    const int count = std::clamp<int>(p.prozessZahl, 0, kMaxProzesse);
    for (int k = 1; k <= count; ++k) CalcProzessTiming(model.prozesse[k], base);
    // The spacing is scaled by 1000 to ms: 2 at a base of 10 ms gives 2000 / 10 = 200 cycles.
    p.zustandTakte = CycleCount(static_cast<Extended>(p.zustandAbstandS) * 1000, base);
}

ProjektTimingReport CalcProjektTimingReport(ProjectModel& model) {
    CalcProjektTiming(model);
    TProjektParamRec& p = model.param;
    const Extended base = p.basistaktMs.ToExtended();
    ProjektTimingReport report;
    report.counts = model.timing;
    const int count = std::clamp<int>(p.prozessZahl, 0, kMaxProzesse);
    // Dividers above the process count stay 0 in the report.
    for (int k = 1; k <= count; ++k) report.dividers[k] = model.prozesse[k].cycleDivider;
    // A base that is not positive gives 1 without dividing; a quotient that converts to 0 is
    // raised to 1 below.
    const std::int32_t graph = base > 0 ? RealToLong(p.grafikIntervallMs.ToExtended() / base) : 1;
    p.grafikTakte = graph == 0 ? 1 : graph;
    const std::size_t sp = std::min<std::size_t>(p.speicherprozZahl, kMaxSpeicherprozesse);
    for (std::size_t k = 1; k <= sp; ++k) {
        TSpeicherprozRec& rec = model.speicherprozesse[k];
        rec.intervallTakte = CalcSpeicherprozessTakt(rec, base);
    }
    return report;
}

}  // namespace valdoran
