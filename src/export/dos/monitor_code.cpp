/*
 * Writes the Pascal that lets the target notice changed values, show the monitor variables and
 * collect input. The list from CollectVisuVariables ties the change detection together: its size
 * belongs in WriteVisuChangeDecl, the list itself in WriteVisuChangeProcs, and entry k of the list
 * is slot k+1 of visuvaralt. The declaration has to stand ahead of the procedures in the generated
 * source, since Pascal wants a name declared before it is used. WriteZeigwerte and
 * WriteAllVisuInput do not depend on that list.
 */
#include "export/dos/monitor_code.h"

#include <algorithm>

#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "export/dos/visu_code.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

constexpr std::size_t kMaxWatched = 399;
constexpr int kClassTextVar = 63;

std::string Num(long v) {
    return std::to_string(v);
}

}  // namespace

std::vector<TOperandRef> CollectVisuVariables(std::span<const visibobjekt> elements) {
    std::vector<TOperandRef> vars;
    for (const visibobjekt& e : elements) {
        if (!IsExportedElementDisplayed(e) || IsVisuControlKind(e.kind)) continue;
        for (int k = 0; k < 15; ++k) {
            const TVisuPropRec p = e.props[k];
            // Old values are kept in an array of real, which has no place for a text.
            if (p.linkActive <= 0 || p.linkClass == kClassTextVar) continue;
            const bool seen = std::any_of(vars.begin(), vars.end(), [&p](const TOperandRef& r) {
                return r.operandClass == static_cast<std::uint16_t>(p.linkClass) && r.number == p.linkNumber;
            });
            if (seen) continue;
            // Duplicates are dropped before this test, so a full list ends the search only when a
            // 400th distinct variable turns up.
            if (vars.size() >= kMaxWatched) return vars;
            TOperandRef r;
            r.operandClass = static_cast<std::uint16_t>(p.linkClass);
            r.number = p.linkNumber;
            vars.push_back(r);
        }
    }
    return vars;
}

// Classes other than system, user and IO variable give the constant "0", which keeps the generated
// comparison valid Pascal.
std::string VariableValueText(const ProjectModel& m, const TOperandRef& r) {
    const ModelElementDirectory dir(m);
    switch (r.operandClass) {
        case kRefSysVar: return "sysvar(" + Num(r.number) + ")";
        case kRefUserVar: return dir.UserVarName(r.number);
        case kRefIOVar: return dir.IOVarName(r.number);
        default: return "0";
    }
}

// For a count of 0 the bounds would read "1..0", which Pascal rejects. WriteVisuChangeProcs then
// writes no line that names visuvaralt either. The variable is a pointer, so the target has to
// allocate the array before visuchanged runs.
void WriteVisuChangeDecl(TSourceFile& f, std::size_t count) {
    if (count == 0) return;
    f.Empty();
    f.Code("type visuvararray=array[1.." + Num(long(count)) + "] of real;");
    f.Empty();
    f.Code("var  visuvaralt:^visuvararray;");
    f.Empty();
}

void WriteVisuChangeProcs(const ProjectModel& m, TSourceFile& f, const std::vector<TOperandRef>& vars) {
    f.Empty();
    // alt is a var parameter: the new value replaces the stored one at once, so a change is
    // reported by one call and not again by the next.
    f.Code("procedure visuvarchanged(var alt:real;neu:real;var cha:byte);");
    f.Code("begin");
    f.Raw("if alt<>neu then");
    f.Begin();
    f.Code("cha:=1;");
    f.Code("alt:=neu;");
    f.End();
    f.Code("end;");
    f.Empty();
    f.Empty();
    f.Code("procedure visuchanged(var cha:byte);");
    f.Code("begin");
    // cha is cleared once and the calls can only raise it to 1. None of them is skipped after a
    // hit, so the old values are brought up to date together.
    f.Raw("cha:=0;");
    for (std::size_t k = 0; k < vars.size(); ++k)
        f.Code("visuvarchanged(visuvaralt^[" + Num(long(k + 1)) + "]," + VariableValueText(m, vars[k]) + ",cha);");
    f.Code("end;");
    f.Empty();
}

void WriteZeigwerte(const ProjectModel& m, TSourceFile& f, bool farFlag) {
    f.Code(farFlag ? "Procedure Zeigwerte; far;" : "Procedure Zeigwerte;");
    f.Code("begin");
    const ModelElementDirectory dir(m);
    const int count = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int k = 0; k < count; ++k) {
        const TOperandRef r = m.param.monitorVars[k];
        std::string name, unit;
        int type = 0;
        switch (r.operandClass) {
            case kRefSysVar:
                name = dir.SysVarName(r.number);
                // The tables count from 1. A number outside the table leaves the unit empty and
                // the type 0, but the line is still written with the name the directory gives.
                if (r.number >= 1 && r.number <= static_cast<int>(m.sysvars.Count())) {
                    unit = m.sysvars[r.number].einheit.str();
                    type = m.sysvars[r.number].displayKind;
                }
                break;
            case kRefUserVar:
                name = dir.UserVarName(r.number);
                if (r.number >= 1 && r.number <= static_cast<int>(m.variablen.Count())) {
                    unit = m.variablen[r.number].einheit.str();
                    type = m.variablen[r.number].displayKind;
                }
                break;
            case kRefIOVar:
                name = dir.IOVarName(r.number);
                if (r.number >= 1 && r.number <= static_cast<int>(m.iovars.Count())) {
                    unit = m.iovars[r.number].einheit.str();
                    type = m.iovars[r.number].displayKind;
                }
                break;
            default: name = "?"; break;
        }
        f.Long("zeigwert('" + ClipText(name, 40) + "','" + ClipText(unit, 20) + "'," + Num(type) + "," +
               VariableValueText(m, r) + ");");
    }
    f.Code("end;");
    f.Empty();
}

void WriteZeigwerteEmpty(TSourceFile& f) {
    f.Code("Procedure Zeigwerte; far;");
    f.Code("begin");
    f.Code("end;");
    f.Empty();
}

// The numbers are positions in the element list, so 3 and 7 give the calls VisuInput3 and
// VisuInput7 and the result 2. Those procedures must already stand in the source.
int WriteAllVisuInput(bool farFlag, TSourceFile& f, std::span<const int> controlElements) {
    f.Code(std::string("Procedure AllVisuInput(m:word;var nr:word);") + (farFlag ? "far;" : ""));
    f.Code("begin");
    if (!controlElements.empty()) {
        f.Code("Visugetinputdata(inputch);");
        f.Code("if inputch<>#0 then");
        f.Begin();
        for (int index : controlElements) f.Code("VisuInput" + Num(index) + ";");
        f.End();
    }
    f.Code("end;");
    f.Empty();
    return static_cast<int>(controlElements.size());
}

}  // namespace valdoran
