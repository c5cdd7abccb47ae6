/*
 * Records the values of a variable list over time in a state file and plays them back, either
 * record by record or interpolated between two records. A record is a time, a value count and the
 * values, all stored as reals, so its size follows from the list size. The list must therefore be
 * built before the file is opened, counted or read, and must keep its size while the file is in
 * use. I/O errors are caught here and end as a false result, a skipped sample or a closed file.
 */
#include "project/recording/state_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/cp1252.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "project/link/com_vars.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/program/program_clock.h"

namespace valdoran {

namespace {

constexpr std::int64_t kRealSize = sizeof(TReal6);

// A value count stored as a real; -1 when it is not a count at all.
int StoredCount(TReal6 r) {
    const Extended x = r.ToExtended();
    // The negated comparison also rejects NaN; a fraction such as 12.5 gives -1 as well.
    if (!(x >= 0) || x > kMaxZustandsWerte || x != std::floor(x)) return -1;
    return static_cast<int>(x);
}

}  // namespace

std::string ZustandsdateiName(const TProjektFileNameTable& names) {
    return ProjektFileName(ProjektBaseOf(names), ".ZST");
}

bool ZustandsDaten::RebuildList(ProjectModel& m) {
    bool ok;
    if (buildList) {
        ok = buildList(m, list_, kMaxZustandsWerte);
    } else {
        int overflow = 0;
        BuildComVarList(m, list_, overflow, kMaxZustandsWerte);
        ok = overflow == 0;
    }
    if (!ok || list_.count > kMaxZustandsWerte) {
        // A list that does not fit is emptied rather than cut, so no partial set of variables is
        // recorded.
        list_.count = 0;
        return false;
    }
    return true;
}

std::int32_t ZustandsDaten::CountRecords(int n) {
    // An incomplete record at the end is not counted: with n = 10 a record takes 12 reals, so 166
    // reals hold 13 records.
    const std::int64_t size = file_.Size() / kRealSize;
    return static_cast<std::int32_t>(std::min<std::int64_t>(size / (n + 2), INT32_MAX));
}

void ZustandsDaten::Save(ProjectModel& m, bool create) {
    // The list comes first because OpenZustandsdatei divides the file size by the record size it
    // implies.
    if (!RebuildList(m)) return;
    OpenZustandsdatei(create);
}

void ZustandsDaten::OpenZustandsdatei(bool create) {
    if (file_.IsOpen()) return;
    const std::string path = MapPath(fileName);
    if (!file_.Open(path, TFileMode::ReadWrite) && create) {
        TFile made;
        // Opening for append brings the missing file into being; it is then reopened for reading
        // and writing. A failed close is ignored because the reopening decides the outcome.
        if (made.Open(path, TFileMode::Append)) {
            try {
                made.Close();
            } catch (const RunTimeIOError&) {
            }
            file_.Open(path, TFileMode::ReadWrite);
        }
    }
    recordCount_ = 0;
    if (!file_.IsOpen()) return;
    try {
        recordCount_ = CountRecords(ListCount());
    } catch (const RunTimeIOError&) {
        // A file whose size cannot be read is dropped, so IsOpen turns false and later appends and
        // replays do nothing.
        file_.Discard();
    }
}

bool AppendZustandsRecord(TFile& file, TLinZeit time, std::span<const TReal6> values,
                          std::int32_t& count) {
    // Limits the copy to the fixed value array of the record.
    const std::size_t n = std::min<std::size_t>(values.size(), kMaxZustandsWerte);
    TZustandsRec record{};
    record.time = TReal6::From(static_cast<Extended>(time));
    record.count = TReal6::From(static_cast<Extended>(n));
    std::copy_n(values.begin(), n, record.values.begin());
    try {
        // Whole records only: a short file end left by a failed write is
        // overwritten by the next record.
        file.Seek(static_cast<std::int64_t>(count) * static_cast<std::int64_t>(ZustandsRecBytes(n)));
        // Writes just the used front part of the record. Its length must match the n + 2 reals
        // that CountRecords and ReadTime reckon with.
        file.Write(&record, ZustandsRecBytes(n));
        ++count;
        return true;
    } catch (const RunTimeIOError&) {
        // taken from the I/O result only; nothing is shown
        return false;
    }
}

void ZustandsDaten::Append(ProjectModel& m) {
    if (!file_.IsOpen()) return;
    std::array<TReal6, kMaxZustandsWerte> values{};
    const std::span<TReal6> current(values.data(), static_cast<std::size_t>(ListCount()));
    if (readValues)
        readValues(m, list_, current);
    else
        GetComVarValues(m, list_, current);
    // The result is not used: a failed write loses this sample, recordCount_ stays, and the next
    // call tries the same position.
    AppendZustandsRecord(file_, GetLinZeitNow(), current, recordCount_);
}

void ZustandsDaten::Close() {
    if (!file_.IsOpen()) return;
    try {
        file_.Close();
    } catch (const RunTimeIOError&) {
        file_.Discard();
    }
}

void ZustandsDaten::Delete() {
    // The file is closed first, since Windows normally refuses to delete a file that is open.
    Close();
    recordCount_ = 0;
    bool existed = false;
    if (DeleteFileIfExists(MapPath(fileName), existed) && existed)
        ShowMeldung("Zustandsdaten gelöscht"_cp);
}

bool ZustandsDaten::ReadTime(std::int32_t i, Extended& time) {
    TReal6 r;
    file_.Seek(static_cast<std::int64_t>(i) * (ListCount() + 2) * kRealSize);
    if (file_.Read(&r, sizeof r) != sizeof r) return false;
    time = r.ToExtended();
    return true;
}

bool ZustandsDaten::ReadRecord(std::int32_t i, Extended& time, int& valueCount,
                               std::span<TReal6> values) {
    TZustandsRec record{};
    const std::size_t size = ZustandsRecBytes(static_cast<std::size_t>(ListCount()));
    file_.Seek(static_cast<std::int64_t>(i) * static_cast<std::int64_t>(size));
    if (file_.Read(&record, size) != size) return false;
    time = record.time.ToExtended();
    valueCount = StoredCount(record.count);
    // Copies as many values as the list has, whatever count the record states, so callers must
    // compare valueCount with the list size before using them.
    std::copy_n(record.values.begin(), std::min<std::size_t>(values.size(), ListCount()),
                values.begin());
    return true;
}

bool ZustandsDaten::GetSpan(int n, Extended& firstTime, Extended& lastTime, std::int32_t& count) {
    count = 0;
    // Keeps the record size below positive, so the division is valid.
    if (n < 0 || n > kMaxZustandsWerte) return false;
    TFile reader;
    TFile* f = &file_;
    // Works without an open recording by reading through a local file. The caller passes n, so the
    // list need not be built either.
    if (!file_.IsOpen()) {
        if (!reader.Open(MapPath(fileName), TFileMode::Read)) return false;
        f = &reader;
    }
    try {
        const std::int64_t record = static_cast<std::int64_t>(n + 2) * kRealSize;
        count = static_cast<std::int32_t>(std::min<std::int64_t>(f->Size() / record, INT32_MAX));
        // An empty file is a success with count 0; both times are left untouched.
        if (count <= 0) return true;
        TReal6 r;
        f->Seek(0);
        if (f->Read(&r, sizeof r) != sizeof r) return false;
        firstTime = r.ToExtended();
        f->Seek((count - 1) * record);
        if (f->Read(&r, sizeof r) != sizeof r) return false;
        lastTime = r.ToExtended();
        return true;
    } catch (const RunTimeIOError&) {
        count = 0;
        return false;
    }
}

void ZustandsDaten::Assign(ProjectModel& m, std::span<const TReal6> values) {
    if (assignValues)
        assignValues(m, list_, values);
    else
        SetComVarValues(m, static_cast<std::size_t>(ListCount()), list_, values);
}

void ZustandsDaten::ReplayAt(ProjectModel& m, Extended t, std::int32_t& i, Extended& t1,
                             Extended& t2, bool& ok) {
    ok = file_.IsOpen();
    if (!ok) return;
    try {
        const std::int32_t count = CountRecords(ListCount());
        Extended time = 0;
        // i, t1 and t2 carry the bracket around t from call to call, so the file is searched only
        // when t has left it. Going forward, the search stops at the first record later than t.
        // With times 0, 100, 200, i = 0, t2 = 100 and t = 150 it stops at record 2, giving i = 1,
        // t1 = 100 and t2 = 200.
        if (t2 < t) {
            std::int32_t j = std::max<std::int32_t>(i, 0);
            while (j < count && ReadTime(j, time) && !(time > t)) ++j;
            if (j >= count) {
                ok = false;
            } else {
                t2 = time;
                // Covers a stop at record 0, which has no predecessor: the bracket has no width
                // and the interpolation refuses it.
                t1 = t2;
                if (j > 0) {
                    i = j - 1;
                    ReadTime(i, t1);
                }
            }
        } else if (t < t1) {
            // Going back, the search starts at the old lower record and stops at the first one
            // earlier than t. With the same times, i = 1 and t = 50, it gives i = 0, t1 = 0 and t2
            // = 100.
            std::int32_t j = std::min<std::int32_t>(i, count - 1);
            while (j >= 0 && ReadTime(j, time) && !(time < t)) --j;
            if (j < 0) {
                ok = false;
            } else {
                i = j;
                t1 = time;
                if (i + 1 < count) ReadTime(i + 1, t2);
            }
        }
        if (!ok) return;
        ok = InterpolateZustandsdaten(m, t, i, t1, t2, count);
    } catch (const RunTimeIOError&) {
        ok = false;
    }
}

bool ZustandsDaten::InterpolateZustandsdaten(ProjectModel& m, Extended t, std::int32_t i,
                                             Extended t1, Extended t2, std::int32_t count) {
    std::array<TReal6, kMaxZustandsWerte> a{};
    std::array<TReal6, kMaxZustandsWerte> b{};
    Extended ta = 0;
    Extended tb = 0;
    int na = -1;
    int nb = -1;
    if (i < 0 || i + 1 >= count || !ReadRecord(i, ta, na, a) || !ReadRecord(i + 1, tb, nb, b))
        return false;
    // Both records must fit the current list, and a bracket without width would divide by zero.
    if (na != ListCount() || nb != ListCount() || !(t2 - t1 > 0)) return false;
    const Extended w = (t - t1) / (t2 - t1);
    std::array<TReal6, kMaxZustandsWerte> values{};
    for (int k = 0; k < ListCount(); ++k) {
        // With w = 0.25, the values 10 and 20 give 12.5.
        const auto v = TReal6::TryFrom(a[k].ToExtended() * (1 - w) + b[k].ToExtended() * w);
        if (!v) return false;
        values[k] = *v;
    }
    // Assigned after the whole loop, so a value out of range leaves the variables as they were.
    Assign(m, std::span<const TReal6>(values.data(), ListCount()));
    return true;
}

void ZustandsDaten::ReplayRecord(ProjectModel& m, std::int32_t index, Extended& time,
                                 int& valueCount, bool& ok) {
    ok = false;
    if (!file_.IsOpen() || index < 0) return;
    try {
        if (index >= CountRecords(ListCount())) return;
        std::array<TReal6, kMaxZustandsWerte> values{};
        if (!ReadRecord(index, time, valueCount, values)) return;
        // A record of another list size does not match the list's variables.
        if (valueCount != ListCount()) return;
        // Set before Assign, so an I/O error raised there still turns it back to false.
        ok = true;
        Assign(m, std::span<const TReal6>(values.data(), ListCount()));
    } catch (const RunTimeIOError&) {
        ok = false;
    }
}

}  // namespace valdoran
