// The tables a list box of a selection field shows for field kind 2 (a
// profile) and any other kind but 1 (a storage process's measurement
// file): a header line, then one line per row, each cell padded to its
// width and kept whole when it is longer.

#include <algorithm>
#include <memory>

#include "engine/program/program_startup.h"
#include "foundation/text/strings.h"
#include "measure/install_measurement_files.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_table.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/recording/storage_process_run.h"
#include "project/variables/variable_reads.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"

namespace valdoran {

namespace {

// The operand's variable type picks the text form, so the same number can read differently from
// one column to the next.
std::string Cell(ProjectModel& m, int cls, int number, Extended v) {
    return PadStrRightNoCut(8, ValueToStrTrim(GetVariableType(m, cls, number), v));
}

}  // namespace

// Profile numbers count from 1 and must stay within both the project's count and kMaxProfile. A
// number outside that, missing profile parameters or a profile file that does not load gives an
// empty list, without even the header.
std::vector<std::string> VisuProfileTable(ValdoranProgram& program, int p) {
    ProjectModel& m = program.Model();
    if (p < 1 || p > int(m.param.profilZahl) || p > int(kMaxProfile) || !m.profilparam) return {};
    TProfilparamRec d = LoadProfilparam(m, p);
    auto t = std::make_unique<TProfilDaten>();
    if (!LoadProfilDaten(GetProfilFileName(program.Session().base, p), p, d, *t)) return {};
    // The stored count is clamped before it serves as an index bound, so a count of 0 still shows
    // the first column.
    const int columns = std::clamp<int>(d.spaltenzahl, 1, kProfilMaxSpalten);
    // Column 1 has this fixed heading, so the operand names start at column 2. The sources count
    // from 0: column 2 reads quellen[1].
    std::string header = PadStrRightNoCut(8, "Sel");
    for (int c = 2; c <= columns; ++c)
        header += PadStrRightNoCut(8, GetOperandText(m, d.quellen[c - 1].operandClass,
                                                      d.quellen[c - 1].number));
    std::vector<std::string> lines{header};
    // letzterDs is the last row itself, not a count: 2 gives the rows 0, 1 and 2. The product ends
    // the loop early once it reaches kProfilMaxWerte.
    for (int r = 0; r <= d.letzterDs && r * columns < kProfilMaxWerte; ++r) {
        std::string line;
        for (int c = 1; c <= columns; ++c)
            line += Cell(m, d.quellen[c - 1].operandClass, d.quellen[c - 1].number,
                         GetProfilValue(r, c, columns, *t));
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> VisuStorageTable(ValdoranProgram& program, int s) {
    ProjectModel& m = program.Model();
    if (!IsSpeicherprozessNrValid(m, s)) return {};
    TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(s)];
    // Unlike a profile, a storage process may have 0 columns here; its lines then hold only the
    // time cell.
    const int columns = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
    std::string header = PadStrRightNoCut(20, "Zeit");
    for (int k = 0; k < columns; ++k)
        header += PadStrRightNoCut(8, GetOperandText(m, rec.spalten[k].operandClass,
                                                      rec.spalten[k].number));
    std::vector<std::string> lines{header};
    // Without installed measurement files the header alone is returned, which differs from the
    // empty list of an invalid number.
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    if (!files) return lines;
    // When the process records by cycles, the first cell is written as a plain value instead of a
    // time.
    const bool relative = SpeicherprozessRun(rec).ByCycles();
    const std::int32_t count = files->GetSpeicherprozessDatensatzCount(s);
    for (std::int32_t i = 0; i < count; ++i) {
        TMessdateiDatensatzRec row{};
        // The first failed read ends the table, and the rows gathered so far are kept.
        if (!files->ReadSpeicherprozessDatensatzOrLastOpen(i == count - 1, i, s, row)) break;
        std::string line = PadStrRightNoCut(
            20, ValueToStrTrim(relative ? kKindValue : kKindLinZeit, row[0].ToExtended()));
        // row[0] went into the first cell, so the value of column k lies at k + 1.
        for (int k = 0; k < columns; ++k)
            line += Cell(m, rec.spalten[k].operandClass, rec.spalten[k].number,
                         row[std::size_t(k + 1)].ToExtended());
        lines.push_back(line);
    }
    return lines;
}

// Both hooks keep the address of the program, so it must outlive them; RemoveVisuValueEntry clears
// them.
void InstallVisuListTables(ValdoranProgram& program) {
    VisuProfileTableHook = [p = &program](int n) { return VisuProfileTable(*p, n); };
    VisuStorageTableHook = [p = &program](int n) { return VisuStorageTable(*p, n); };
}

}  // namespace valdoran
