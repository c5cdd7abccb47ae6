/*
 * Fetches measurement records from the slave into a temporary file beside the master's file and
 * puts that file in its place by a rename. The full read-out starts from an empty file and
 * replaces the master's only when every announced record arrived. The update starts from a copy,
 * appends the records from the first new one on, and keeps what arrived even after an abort or a
 * line error. Both read block by block, publish their counts after each block and leave code,
 * flags and counts in the caller's structure, from which the summary functions build their text.
 */
#include "ui/mainwindow/commands/slave_readout.h"

#include <algorithm>
#include <cstdio>

#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/time/date_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "measure/files/measurement_file.h"

namespace valdoran {

TSlaveReadOut& CurrentSlaveReadOut() {
    static TSlaveReadOut r;
    return r;
}

TReadOutProgress& ReadOutProgress() {
    static TReadOutProgress p;
    return p;
}

namespace {
void Publish(std::int32_t count, std::int32_t next, std::int32_t read) {
    ReadOutProgress().slaveCount = count;
    ReadOutProgress().nextIndex = next;
    ReadOutProgress().recordsRead = read;
}
}  // namespace

// The caller fills in masterFile, header, columns and storageProcess beforehand. The results are
// reset here, so one structure can serve several runs.
void ReadOutSlaveMessdateiOnLine(TSlaveReadOut& r) {
    Publish(0, 0, 0);
    r.code = ceOk;
    r.aborted = false;
    r.replaced = false;
    r.recordsRead = r.nextIndex = r.slaveCount = 0;
    r.message.clear();
    // The temporary file lies in the master's folder, so the final rename need not cross to
    // another volume.
    const std::string temp = r.masterFile + ".tmp~";
    if (!CreateMessdatei(temp, r.header)) {
        r.code = ceRecFileNotCreated;
        r.message = "Messdatei nicht anlegbar: " + temp;
        return;
    }
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(temp, r.columns, file, count)) {
        std::remove(MapPath(temp).c_str());
        r.code = ceRecFileNotCreated;
        r.message = "Messdatei nicht anlegbar: " + temp;
        return;
    }
    r.nextIndex = count;  // 0: the new file holds no record
    ReadSlaveDatensatzCount(r.storageProcess, r.slaveCount, r.code);
    if (r.code != ceOk) {
        r.message = Cp1252("Fehler beim Empfang der Dateigröße der Slavedatei");
    } else {
        bool writeFailed = false;
        // Called for the received rows. Cells beyond the record's size are dropped, and cells the
        // slave did not send keep their initial value.
        const TSlaveRecordWriter write = [&](const TReal6* row, int cells) {
            TMessdateiDatensatzRec rec{};
            for (int k = 0; k < cells && k < int(rec.size()); ++k) rec[std::size_t(k)] = row[k];
            std::uint8_t state = 0;
            const bool ok = AppendMessdateiDatensatz(r.columns, count, rec, state, file);
            // The failure is also noted outside the callback, so that the loop can tell a failed
            // write from a line that reported no error.
            if (!ok) writeFailed = true;
            return ok;
        };
        while (r.nextIndex < r.slaveCount) {
            int got = 0;
            ReadSlaveDatensaetze(r.storageProcess, r.nextIndex, kSlaveRecordBlock, r.columns, r.code, write, got);
            // Advances by the records really received. If a block held 100 records, 250 would be
            // read from 0, 100 and 200, the last call giving 50.
            r.nextIndex += got;
            r.recordsRead += got;
            Publish(r.slaveCount, r.nextIndex, r.recordsRead);
            // An error already reported by the line is kept; the write error only fills in for
            // ceOk.
            if (writeFailed && r.code == ceOk) r.code = ceWriteFailed;
            if (r.code != ceOk) break;
            // The abort is looked at between blocks, after the finished block has been counted and
            // published.
            if (LineAbortRequest()) {
                r.aborted = true;
                break;
            }
            // A short block ends the reading. Without this a slave that delivers nothing more
            // would keep the loop running at the same index.
            if (got < kSlaveRecordBlock) break;
        }
    }
    const bool closed = file.Close();
    // With 250 records announced and 249 read the file is not complete, and the master's file
    // stays as it was.
    const bool complete = r.code == ceOk && !r.aborted && closed && r.recordsRead == r.slaveCount;
    if (complete && std::rename(MapPath(temp).c_str(), MapPath(r.masterFile).c_str()) == 0) {
        r.replaced = true;
        return;
    }
    // Without a line error or an abort, a short count, a failed close or a failed rename ends here
    // as ceWriteFailed.
    if (r.code == ceOk && !r.aborted) r.code = ceWriteFailed;
    std::remove(MapPath(temp).c_str());
}

// An abort takes precedence over an error code. After a run without either the text begins with
// the colon, as in ":250" for 250 records.
std::string ReadOutSummaryText(const TSlaveReadOut& r) {
    std::string text;
    if (r.aborted)
        text = ApplyTranslateHook("Abbruch durch Benutzer");
    else if (r.code != ceOk)
        text = ComErrorText(r.code);
    text += ":" + std::to_string(r.recordsRead) + ApplyTranslateHook(Cp1252(" Datensätze gelesen! DS-Nr=")) +
            std::to_string(r.nextIndex);
    if (!r.replaced) text += Cp1252(" (Master-Messdatei unverändert)");
    return text;
}

}  // namespace valdoran

namespace valdoran {

// Works on the same terms as the full read-out, but needs the header only when the master's file
// does not exist yet.
void UpdateSlaveMessdateiOnLine(TSlaveUpdate& u) {
    Publish(0, 0, 0);
    u.code = ceOk;
    u.aborted = u.noNewRecords = false;
    u.recordsRead = 0;
    u.message.clear();
    const std::string temp = u.masterFile + ".tmp~";
    const bool existed = FileExists(u.masterFile);
    if (existed ? !CopyMessdatei(u.masterFile, temp) : !CreateMessdatei(temp, u.header)) {
        u.code = ceRecFileNotCreated;
        u.message = "Messdatei nicht anlegbar: " + temp;
        return;
    }
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(temp, u.columns, file, count)) {
        std::remove(MapPath(temp).c_str());
        u.code = ceRecFileNotCreated;
        u.message = "Messdatei nicht anlegbar: " + temp;
        return;
    }
    // the largest record time of the master's file
    Extended largest = 0;
    // All rows are searched, so the file need not be in time order. Unreadable rows are passed
    // over, and an empty file leaves 0.
    for (std::int32_t i = 0; i < count; ++i) {
        TMessdateiDatensatzRec row{};
        if (ReadMessdateiDatensatz(u.columns, i, row, file)) largest = std::max(largest, row[0].ToExtended());
    }
    // The fraction is cut off before the slave is asked: 1000.7 becomes 1000.
    u.largestTime = std::int32_t(largest);
    // Kept because it is the index at which the first appended record will stand.
    const std::int32_t before = count;
    ReadSlaveMessdateiInfo(u.storageProcess, u.largestTime, u.firstNew, u.slaveCount, u.code);
    if (u.code != ceOk) {
        u.message = "Fehler beim Empfang der Slavedatei-Informationen";
    } else if (u.firstNew < 0 || u.firstNew >= u.slaveCount) {
        // With 40 records on the slave only 0 to 39 can be a first new index; a negative one or 40
        // means there is nothing to fetch.
        u.noNewRecords = true;
    } else {
        const TSlaveRecordWriter write = [&](const TReal6* row, int cells) {
            TMessdateiDatensatzRec rec{};
            for (int k = 0; k < cells && k < int(rec.size()); ++k) rec[std::size_t(k)] = row[k];
            std::uint8_t state = 0;
            return AppendMessdateiDatensatz(u.columns, count, rec, state, file);
        };
        // Starts at the slave's index, not the master's: with 120 records there and 100 as the
        // first new one, 20 are fetched.
        std::int32_t next = u.firstNew;
        while (next < u.slaveCount) {
            int got = 0;
            ReadSlaveDatensaetze(u.storageProcess, next, kSlaveRecordBlock, u.columns, u.code, write, got);
            next += got;
            u.recordsRead += got;
            Publish(u.slaveCount, next, u.recordsRead);
            if (u.code != ceOk) break;
            if (LineAbortRequest()) {
                u.aborted = true;
                break;
            }
            if (got < kSlaveRecordBlock) break;
        }
        // The times are read back from the file, also after a stopped transfer. With 80 old and 20
        // appended records these are rows 80 and 99.
        TMessdateiDatensatzRec row{};
        if (u.recordsRead > 0 && ReadMessdateiDatensatz(u.columns, before, row, file))
            u.firstNewTime = row[0].ToExtended();
        if (count > 0 && ReadMessdateiDatensatz(u.columns, count - 1, row, file)) u.lastTime = row[0].ToExtended();
    }
    const bool closed = file.Close();
    // whole records only: the records that arrived stay, the master's file
    // is replaced in one step
    if (u.recordsRead > 0 && closed && std::rename(MapPath(temp).c_str(), MapPath(u.masterFile).c_str()) == 0) return;
    // Reached when no record came or the file could not be closed or renamed; the master's file is
    // then unchanged.
    std::remove(MapPath(temp).c_str());
    // Having nothing new is no error, and a line error is not overwritten.
    if (u.recordsRead > 0 && u.code == ceOk) u.code = ceWriteFailed;
}

// The reason comes first and is empty after an undisturbed run; the count and the time of the
// first new record follow in each case.
std::string UpdateSummaryText(const TSlaveUpdate& u) {
    std::string text;
    if (u.aborted)
        text = ApplyTranslateHook("Abbruch durch Benutzer");
    else if (u.code != ceOk)
        text = ComErrorText(u.code);
    return text + Cp1252(" Datensätze:") + std::to_string(u.recordsRead) + "; " + LinZeitToStr(TLinZeit(u.firstNewTime));
}

}  // namespace valdoran
