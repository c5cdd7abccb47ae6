/*
 * Combines the header and row functions into work on whole measurement files: copying ranges,
 * joining two files, searching times and finding column ranges. The functions that take names read
 * the header first, because its column count is needed to locate rows, and then open the file for
 * the rows. The time functions work on a file already open and read cell 0 of one row after
 * another. AppendMessdatei relies on them to compare the end of the target with the start of the
 * source before it copies.
 */
#include "measure/files/measurement_file_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "measure/files/data_file.h"
#include "foundation/time/date_text.h"
#include "foundation/numbers/number_helpers.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

// An unreadable cell counts as time 0, so callers cannot tell it from a real 0.
Extended TimeOf(TMessdateiFile& file, int n, std::int32_t index, std::int32_t count) {
    TReal6 v;
    return ReadMessdateiWert(n, index, count, file, v, 0) ? v.ToExtended() : 0;
}

// Copies source rows first..last to target rows at + 0.. of an open target.
std::int32_t CopyRows(TMessdateiFile& source, TMessdateiFile& target, int n, std::int32_t first,
                      std::int32_t last, std::int32_t& targetCount) {
    std::int32_t copied = 0;
    TMessdateiDatensatzRec row{};
    std::uint8_t state = 0;
    for (std::int32_t r = first; r <= last; ++r) {
        // The first failed read or append ends the copy; rows appended until then stay in the
        // target and are in the result. Each append updates targetCount.
        if (!ReadMessdateiDatensatz(n, r, row, source) ||
            !AppendMessdateiDatensatz(n, targetCount, row, state, target))
            break;
        ++copied;
    }
    return copied;
}

}  // namespace

bool GetMessdateiInfo(const std::string& name, std::int32_t& rowCount, std::int32_t& openCount) {
    TMessdateiHeaderRec header{};
    if (!ReadMessdateiHeader(name, header, rowCount)) return false;
    TMessdateiFile file;
    if (!OpenMessdatei(name, header.spaltenzahl, file, openCount)) return false;
    return file.Close();
}

bool CopyMessdateiRange(std::int32_t first, std::int32_t last, const std::string& source,
                        const std::string& target) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(source, header, rows)) return false;
    const int n = header.spaltenzahl;
    TMessdateiFile in;
    std::int32_t count = 0;
    if (!OpenMessdatei(source, n, in, count)) return false;
    // Limits the range to existing rows: −3..99 on a file of 10 rows becomes 0..9. A range that
    // ends up empty still produces a file, consisting of the header area alone.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    // The new file is built whole and then replaces the target in one step:
    // a row that cannot be read, or a file that cannot be written, leaves an
    // existing target as it was.
    const std::size_t rowBytes = static_cast<std::size_t>(n + 1) * sizeof(TReal6);
    // The vector starts zeroed, so the bytes between the header and the first row are zeros, as in
    // a newly created file.
    std::vector<std::uint8_t> bytes(kMessdateiHeaderAreaBytes);
    std::memcpy(bytes.data(), &header, sizeof header);
    TMessdateiDatensatzRec row{};
    bool ok = true;
    for (std::int32_t r = first; r <= last && ok; ++r) {
        ok = ReadMessdateiDatensatz(n, r, row, in);
        if (ok) {
            const auto* cells = reinterpret_cast<const std::uint8_t*>(row.data());
            bytes.insert(bytes.end(), cells, cells + rowBytes);
        }
    }
    // Close comes first so that the source is closed even after a failed row, and before the
    // target is replaced.
    ok = in.Close() && ok;
    return ok && DataFiles().Create(MessdateiName(target), bytes.data(), bytes.size());
}

std::int32_t AppendMessdatei(const std::string& target, const std::string& source) {
    TMessdateiHeaderRec th{}, sh{};
    std::int32_t targetRows = 0, sourceRows = 0;
    if (!ReadMessdateiHeader(target, th, targetRows) ||
        !ReadMessdateiHeader(source, sh, sourceRows))
        return 0;
    bool ok = true;
    CompareMessdateiHeaders(th, sh, ok);
    if (!ok) return 0;
    const int n = th.spaltenzahl;
    TMessdateiFile out, in;
    std::int32_t targetCount = 0, sourceCount = 0;
    if (!OpenMessdatei(target, n, out, targetCount) || !OpenMessdatei(source, n, in, sourceCount))
        return 0;
    const std::int32_t last = GetMessdateiZeit(out, n, -1);
    // Both sides use −1 for "no rows". An empty target therefore accepts a source starting at time
    // 0, while two empty files compare as equal and are refused.
    const std::int32_t first = sourceCount > 0 ? RealToLong(TimeOf(in, n, 0, sourceCount)) : -1;
    const std::string times = LinZeitToStr(last) + " erster:" + LinZeitToStr(first);
    std::int32_t appended = 0;
    // Equal times are refused as well: a target ending at 500 needs a source starting at 501 or
    // later.
    if (last >= first) {
        ShowMeldung("Chronologie falsch: letzter:" + times);
    } else if (AskFrage(Cp1252("letzter:") + times + Cp1252(" Ausführen?"))) {
        appended = CopyRows(in, out, n, 0, sourceCount - 1, targetCount);
    }
    in.Close();
    out.Close();
    // Skipped after the chronology message, so a refusal is reported once. Answering no to the
    // question leaves appended at 0 and shows the second text.
    if (last < first)
        ShowMeldung(appended > 0 ? std::to_string(appended) + Cp1252(" Datensätze angehängt.")
                                 : Cp1252("Keine Datensätze angehängt!"));
    return appended;
}

std::int32_t GetMessdateiZeit(TMessdateiFile& file, int n, std::int32_t index) {
    bool ok = true;
    const std::int32_t count = GetMessdateiDatensatzCount(n, file, ok);
    if (!ok || count <= 0) return -1;
    // Every negative index, not just −1, selects the last row.
    if (index < 0 || index >= count) index = count - 1;
    return RealToLong(TimeOf(file, n, index, count));
}

// The maximum starts at 0, so the result is 0 for no rows or for negative times alone, and an
// unreadable row cannot raise it. The rows need not be in time order.
std::int32_t GetMessdateiMaxZeit(TMessdateiFile& file, int n, std::int32_t count) {
    Extended most = 0;
    for (std::int32_t r = 0; r < count; ++r) most = std::max(most, TimeOf(file, n, r, count));
    return RealToLong(most);
}

void FindMessdateiZeit(TMessdateiFile& file, int n, std::int32_t threshold, std::int32_t& index,
                       std::int32_t& time, std::int32_t count) {
    index = -1;
    // Scans from the start and stops at the first time strictly above the threshold: times 0, 500,
    // 1000 with threshold 500 give index 2 and time 1000. With count 0 the loop does not run and
    // time keeps the caller's value.
    for (std::int32_t r = 0; r < count; ++r) {
        time = RealToLong(TimeOf(file, n, r, count));
        if (time > threshold) {
            index = r;
            return;
        }
    }
}

bool GetMessdateiMinMax(const std::string& name, std::vector<Extended>& minimum,
                        std::vector<Extended>& maximum, int& n) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(name, header, rows)) return false;
    n = std::min<int>(header.spaltenzahl, kMessdateiMaxSpalten);
    // The start values are the wrong way round on purpose, so that the first row replaces both for
    // values within these bounds. A file without rows keeps a minimum above its maximum, which
    // callers can use to recognise it.
    minimum.assign(static_cast<std::size_t>(n) + 1, 2147483647.0L);
    maximum.assign(static_cast<std::size_t>(n) + 1, -2147483647.0L);
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(name, n, file, count)) return false;
    TMessdateiDatensatzRec row{};
    for (std::int32_t r = 0; r < count; ++r) {
        if (!ReadMessdateiDatensatz(n, r, row, file)) break;
        for (std::size_t k = 0; k <= static_cast<std::size_t>(n); ++k) {
            minimum[k] = std::min(minimum[k], row[k].ToExtended());
            maximum[k] = std::max(maximum[k], row[k].ToExtended());
        }
    }
    return file.Close();
}

void ReadMessdateiRange(const std::string& name, int& n, std::vector<Extended>& minimum,
                        std::vector<Extended>& maximum, bool& ok) {
    // When ok is false, n and both vectors may already have been set, since they are filled once
    // the header has been read and before the rows are opened.
    ok = GetMessdateiMinMax(name, minimum, maximum, n);
}

}  // namespace valdoran
