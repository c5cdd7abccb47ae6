/*
 * Names, reads and writes the data files that belong to the program rather than to a project.
 * SetProgramDataFileNames has to fill the name table first; the readers and writers then take such
 * a name as a plain string. Record files are copied as bytes in the layout of their packed
 * structs, while the last project is a text file read line by line. The history is edited in
 * memory only and reaches the disk through WriteProjektHistory. None of the read, write or history
 * functions touches the changed flags, so marking a file as changed is left to the caller.
 */
#include "project/program/program_data_files.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/io_error.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/record_file.h"
#include "foundation/text/strings.h"
#include "foundation/files/text_file.h"
#include "project/files/derived_file_names.h"
#include "project/files/project_files.h"

namespace valdoran {

void TProgramDataFiles::Clear() {
    for (auto& n : names) n.clear();
    changed.fill(0);
}

std::string ProgramFolderOf(std::string_view programLinuxPath) {
    if (programLinuxPath.empty()) return {};
    return GetFileDir(WindowsPathOf(programLinuxPath));
}

namespace {

struct TDataFileName {
    TProgramDataFile file;
    std::string_view extension;
    bool inProgramFolder;  // else relative to the current folder
};

constexpr TDataFileName kDataFileNames[] = {
    {pdParam, ".PAR", true},          {pdAddIns, ".ADI", true},
    {pdTreiber, ".DRV", true},        {pdSysObjekte, ".VST", true},
    {pdSysObjekteAlt1, ".VSS", true}, {pdSysObjekteAlt2, ".VZS", true},
    {pdLastProjekt, ".PRX", true},    {pdAutoplay, ".APL", true},
    {pdProcs, ".PR0", false},         {pdFuncs, ".FN0", false},
    {pdAnweisungen, ".AN0", false},   {pdHistory, ".hst", false},
    {pdTips, ".tip", false},          {pdEvo, ".EVO", true},
};

}  // namespace

void SetProgramDataFileNames(TProgramDataFiles& files, std::string_view programFolder) {
    // An empty folder gets no backslash, so the names become relative to the current folder
    // instead of the root.
    const std::string folder = programFolder.empty() ? std::string() : AddBackslash(programFolder);
    for (const TDataFileName& d : kDataFileNames) {
        const std::string base =
            (d.inProgramFolder ? folder : std::string()) + std::string(kProgramDataBase);
        // The enum value selects the slot, so the order of kDataFileNames does not matter. With
        // the folder "C:\VAL" the settings become "C:\VAL\Valdoran.PAR". Slots without an entry in
        // kDataFileNames keep their content.
        files.names.at(d.file) = ProjektFileName(base, d.extension);
    }
}

// ---- history ------------------------------------------------------------------

bool ReadProjektHistory(std::string_view name, TProjektHistoryRec& rec) {
    // Reading into a copy of rec keeps the caller's bytes where a shorter file supplies none, and
    // leaves rec untouched when the read fails.
    TProjektHistoryRec read = rec;
    const TRecordTableRead r = ReadSingleRecordBytes(name, &read, sizeof read, kAnyPrefix);
    if (!r.ok) return false;
    ReportRecordFileCut(r);
    // The count comes from the file and later serves as an index into the arrays, so it is bounded
    // before rec takes it over.
    read.count = std::min<std::uint8_t>(read.count, kHistoryEntries);
    rec = read;
    return true;
}

bool WriteProjektHistory(std::string_view name, const TProjektHistoryRec& rec) {
    return WriteRecordTableBytes(name, sizeof rec, &rec, 1);
}

std::string HistoryBase(const TProjektHistoryRec& rec, int k) {
    // The count is bounded again because a record need not have come through ReadProjektHistory.
    if (k < 1 || k > std::min<int>(rec.count, kHistoryEntries)) return {};
    return rec.bases[k - 1].str();
}

void AddToProjektHistory(TProjektHistoryRec& rec, std::string_view name, std::string_view title) {
    int count = std::min<int>(rec.count, kHistoryEntries);
    int found = 0;
    for (int k = 1; k <= count && found == 0; ++k)
        if (UpperCaseStr(rec.bases[k - 1].str()) == UpperCaseStr(name)) found = k;
    // Overwrites entry from and closes the gap; entry last then stands there twice until the
    // caller overwrites it.
    const auto moveForward = [&rec](int from, int last) {
        for (int k = from; k < last; ++k) {
            rec.bases[k - 1] = rec.bases[k];
            rec.texts[k - 1] = rec.texts[k];
        }
    };
    if (found > 0) {
        // With A, B, C stored and "b" added, found is 2: C moves to place 2 and "b" is written to
        // place 3, so the count stays 3.
        moveForward(found, count);
    } else if (count < kHistoryEntries) {
        ++count;
    } else {
        // In a full list entry 1 is dropped and entries 2..8 move to 1..7, which frees place 8.
        moveForward(1, count);
    }
    rec.count = std::uint8_t(count);
    // Each branch above has left place count free for the new entry. A known project also takes
    // over the new spelling and title here.
    rec.bases[count - 1] = name;
    rec.texts[count - 1] = title;
}

bool RemoveFromProjektHistory(TProjektHistoryRec& rec, int k) {
    const int count = std::min<int>(rec.count, kHistoryEntries);
    if (k < 1 || k > count) return false;
    for (int i = k; i < count; ++i) {
        rec.bases[i - 1] = rec.bases[i];
        rec.texts[i - 1] = rec.texts[i];
    }
    // The shift leaves the old last entry in place, and the whole record goes to the file, so the
    // entry is emptied before the count drops.
    rec.bases[count - 1] = TShortStr<120>{};
    rec.texts[count - 1] = TShortStr<255>{};
    rec.count = std::uint8_t(count - 1);
    return true;
}

// ---- autoplay, tips --------------------------------------------------------------

bool ReadAutoplayParam(std::string_view name, TAutoplayParamBytes& rec) {
    // The bytes go straight into rec, without the copy that ReadProjektHistory makes.
    const TRecordTableRead r = ReadSingleRecordBytes(name, rec.data(), rec.size(), kAnyPrefix);
    if (r.ok) ReportRecordFileCut(r);
    return r.ok;
}

bool WriteAutoplayParam(std::string_view name, const TAutoplayParamBytes& rec) {
    return WriteRecordTableBytes(name, rec.size(), rec.data(), 1);
}

std::int16_t ReadTipSwitch(std::string_view name) {
    std::uint8_t bytes[2] = {};
    const TRecordTableRead r = ReadSingleRecordBytes(name, bytes, sizeof bytes);
    if (!r.ok || r.records != 1) return 1;
    std::int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// ---- last project ------------------------------------------------------------------

namespace {

int NumberLine(TTextFile& file) {
    std::string line;
    // A file that ends early also gives 1, so a base line alone is enough for ReadLastProjekt to
    // succeed.
    if (!file.ReadLine(line, 255)) return 1;
    TrimStr(line);
    std::int32_t value = 0;
    if (line.empty() || ReadInteger(line, value) != 0) return 1;
    return value;
}

}  // namespace

bool ReadLastProjekt(std::string_view name, TLastProjekt& last) {
    // The defaults are set before opening, so a file that cannot be opened already leaves them in
    // last.
    last = TLastProjekt{};
    TTextFile file;
    if (!OpenTextRead(file, name)) return false;
    std::string base;
    bool ok = false;
    try {
        if (file.ReadLine(base, 255)) {
            TrimStr(base);
            ok = !base.empty();
        }
        if (ok) {
            last.base = ClipText(base, kProjektFileNameLen);
            // Each call consumes one line, so these two must stay in the order of the file.
            last.firstNumber = NumberLine(file);
            last.prozessNumber = NumberLine(file);
        }
        file.Close();
    } catch (const RunTimeIOError&) {
        ok = false;
    }
    // An IO error can arrive after the base or a number was stored; the reset keeps a half-read
    // project from reaching the caller.
    if (!ok) last = TLastProjekt{};
    return ok;
}

bool WriteLastProjekt(std::string_view name, std::string_view base) {
    TTextFile file;
    if (!OpenTextWrite(file, name)) return false;
    try {
        file.WriteLine(ClipText(base, kProjektFileNameLen));
        file.WriteLine("1");
        file.WriteLine("1");
        // Closing inside the try turns an error raised at that point into false as well.
        file.Close();
    } catch (const RunTimeIOError&) {
        file.Discard();
        return false;
    }
    return true;
}

// ---- program tables ------------------------------------------------------------------

namespace {

// FindTreiber completes the driver paths again through ExpandProjektDir, so it needs the same
// project names that were used here.
void MakeRelative(const TProjektFileNameTable& projektNames, TShortStr<80>& path) {
    std::string p = path.str();
    MakeProjektRelativePath(projektNames, p);
    path = p;
}

}  // namespace

bool ReadAddInTable(std::string_view name, const TProjektFileNameTable& projektNames,
                    FixedTable<TAddInRec, kMaxAddIns>& table) {
    // Emptying the table first keeps entries of an earlier read from surviving a failed one.
    table.SetCount(0);
    if (!ReadTableFile(name, table)) return false;
    for (std::size_t k = 1; k <= table.Count(); ++k) MakeRelative(projektNames, table[k].pfad);
    return true;
}

bool ReadTreiberTable(std::string_view name, const TProjektFileNameTable& projektNames,
                      FixedTable<TTreiberRec, kMaxTreiber>& table) {
    table.SetCount(0);
    const bool ok = ReadTableFile(name, table);
    // Unlike in ReadAddInTable the loop also runs after a failed read, so entries the table may
    // then hold are treated the same way.
    for (std::size_t k = 1; k <= table.Count(); ++k) {
        MakeRelative(projektNames, table[k].text1);
        // A loaded flag stored in the file says nothing about the current run.
        table[k].flag = 0;
    }
    return ok;
}

}  // namespace valdoran
