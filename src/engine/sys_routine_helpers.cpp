/*
 * Holds small helpers around the system routines: the speech output test, the lookup in the
 * profile memories and the export of routine names to a text file. The export collects its lines
 * in memory first, and only then touches the file.
 */
#include "engine/sys_routine_helpers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/numtext.h"
#include "foundation/pathmap.h"
#include "project/routine_codes.h"

namespace valdoran {

namespace {

std::string SysNameLine(int index, const TSysRoutineRec& rec) {
    return LongToStrWidth(index, 2) + " " + rec.name.str() + " " + LongToStr(rec.isFunction) + " " +
           LongToStr(rec.category) + " " + LongToStr(rec.paramCount);
}

// Writes the text lines (CR LF after each) to a Linux path through a
// partial file renamed over the target.
bool WriteLinesReplacing(const std::string& path, const std::vector<std::string>& lines) {
    // The partial file lies beside the target, so the rename stays within one directory, and a
    // failed write leaves the old target as it was.
    const std::string partial = path + ".valdoran-write~";
    std::FILE* f = std::fopen(partial.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = true;
    for (const std::string& line : lines) {
        // After the first short write ok stays false and the remaining lines are skipped.
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size() &&
             std::fwrite("\r\n", 1, 2, f) == 2;
    }
    // fclose stands first so that the file is closed even after a failed write; it can also report
    // an error of buffered data.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(partial.c_str());
    return ok;
}

}  // namespace

bool IsSpeechOutputActive(std::uint8_t programSpeechOutputOn, const TProjektParamRec& settings) {
    return programSpeechOutputOn != 0 && settings.verbaleSteuerung != 0;
}

bool ProfileMemories::GetProfileOfMemory(int memory, int& profile) const {
    // A memory number out of range leaves 1 here, while a valid memory holding 0 returns false
    // with profile 0.
    profile = 1;
    if (memory < 1 || memory > kProfileMemoryCount) return false;
    profile = profileOf[static_cast<std::size_t>(memory - 1)];
    return profile > 0;
}

bool WriteSysNameFile(const SysRoutineTables& tables, std::string_view fileName) {
    std::vector<std::string> lines;
    for (int i = 1; i <= tables.ProcedureCount(); ++i) {
        const TSysRoutineRec& rec = *tables.Procedure(i);
        // Skipped records leave holes in the numbering, because each line carries the table index
        // and not a running number.
        if (rec.category == rcKinetra) lines.push_back(SysNameLine(i, rec));
    }
    for (int i = 1; i <= tables.FunctionCount(); ++i) {
        const TSysRoutineRec& rec = *tables.Function(i);
        if (rec.category == rcKinetra) lines.push_back(SysNameLine(i, rec));
    }
    return WriteLinesReplacing(MapPath(fileName), lines);
}

}  // namespace valdoran
