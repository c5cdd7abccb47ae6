/*
 * Answers questions about speech output, optional services and profile memories straight from the
 * records passed in, and writes one text file. SysParamOf relies on IsSpeechOutputActive, so both
 * give the same verdict on speech. The file writer reads the routine tables through their 1-based
 * index and turns a write error into false.
 */
#include "engine/tables/sys_routine_helpers.h"

#include <string>

#include "foundation/files/io_error.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/text_file.h"
#include "project/code/routine_codes.h"

namespace valdoran {

namespace {

std::string SysNameLine(int index, const TSysRoutineRec& rec) {
    return LongToStrWidth(index, 2) + " " + rec.name.str() + " " + LongToStr(rec.isFunction) + " " +
           LongToStr(rec.category) + " " + LongToStr(rec.paramCount);
}

}  // namespace

bool IsSpeechOutputActive(std::uint8_t programSpeechOutputOn, const TProjektParamRec& settings) {
    return programSpeechOutputOn != 0 && settings.verbaleSteuerung != 0;
}

int SysParamOf(const TProgParamRec& program, const TProjektParamRec& projekt, int art) {
    switch (art) {
        case 1:
            if (!IsSpeechOutputActive(program.speechOutputOn, projekt)) return 0;
            return program.speechEngine != 0 ? 1 : 2;
        case 3:
            return projekt.kollisionserkennung != 0 ? 1 : 0;
        case 4:
            return projekt.openGl != 0 && program.openGlOn != 0 ? 1 : 0;
        default:
            return 0;
    }
}

bool ProfileMemories::GetProfileOfMemory(int memory, int& profile) const {
    // An index outside 1..15 leaves this 1 in place. An empty memory overwrites it with 0, and the
    // result is false in both cases.
    profile = 1;
    if (memory < 1 || memory > kProfileMemoryCount) return false;
    profile = profileOf[static_cast<std::size_t>(memory - 1)];
    return profile > 0;
}

bool WriteSysNameFile(const SysRoutineTables& tables, std::string_view fileName) {
    TTextFile file;
    if (!OpenTextWrite(file, fileName)) return false;
    try {
        for (int i = 1; i <= tables.ProcedureCount(); ++i) {
            // The counts never pass the table capacity, so the record pointer is not null here.
            const TSysRoutineRec& rec = *tables.Procedure(i);
            if (rec.category == rcKinetra) file.WriteLine(SysNameLine(i, rec));
        }
        for (int i = 1; i <= tables.FunctionCount(); ++i) {
            const TSysRoutineRec& rec = *tables.Function(i);
            if (rec.category == rcKinetra) file.WriteLine(SysNameLine(i, rec));
        }
        // Closing inside the try lets a RunTimeIOError raised while finishing the file also end in
        // Discard and false.
        file.Close();
    } catch (const RunTimeIOError&) {
        file.Discard();  // the old file stays as it was
        return false;
    }
    return true;
}

}  // namespace valdoran
