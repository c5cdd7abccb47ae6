/*
 * Prepares a function set for the project's graph variables, one curve for each up to nine, with
 * seconds or cycles as the X axis. Names and units come from the model, and the index range is put
 * back to 0 while valueCount is kept.
 */
#include "measure/graphs/grafikvariable_graph.h"

#include <algorithm>

#include "foundation/text/strings.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

void SetupGrafikvariableGraph(const ProjectModel& m, const TProgParamRec& program, bool timeAxis,
                              const TProjektParamRec& project, TFunktionsgrafikRec& set,
                              Extended samplingIntervalMs) {
    const int count = std::clamp<int>(project.grafikVarZahl, 0, kMaxGrafikVars);
    // Without variables last is still 0, so one curve remains with its default name; the loop's
    // test against count keeps it from reading a variable.
    const std::uint8_t last = std::uint8_t(std::clamp(count - 1, 0, kFunktionsreihen - 1));
    // The curve settings first, so that the fields set below stay.
    set.SetDefaults(last, set.valueCount);
    set.xName = "Zeit";
    set.scaleRounding = program.further166[171 - 166];
    set.legendVisibleOnly = 0;
    set.xLabelKind = 0;
    set.firstCurve = 0;
    if (timeAxis) {
        // Milliseconds to seconds: an interval of 250 gives a step of 0.25.
        set.xStep = TReal6::From(samplingIntervalMs / 1000);
        set.xUnit = "s";
    } else {
        set.xStep = TReal6::From(1);
        set.xUnit = "Takte";
    }
    set.xStart = TReal6::From(0);
    for (int k = 0; k <= last && k < count; ++k) {
        const TOperandRef& ref = project.grafikVars[k];
        set.curveName[std::size_t(k)] = ClipText(GetOperandLongText(m, ref.operandClass, ref.number), 40);
        set.curveUnit[std::size_t(k)] = ClipText(GetVarUnitByClass(m, ref.operandClass, ref.number), 10);
    }
    for (auto& line : set.description) line = "";
    set.firstIndex = set.lastIndex = set.lastValid = 0;
    set.firstLoadedRow = set.lastLoadedRow = 0;
}

}  // namespace valdoran
