/*
 * Turns text files into files of 81-byte text records, reads single records back, and rewrites
 * text files line by line. Lines come in through TTextFile, and targets are opened for replacing,
 * so they take effect only at Close. The conversions catch RunTimeIOError and report failure,
 * leaving the unclosed target to its destructor. Both line rewriters run through CopyTextLines and
 * differ only in their rule.
 */
#include "foundation/files/text_records.h"

#include <functional>

#include "foundation/text/char_codes.h"
#include "foundation/files/io_error.h"
#include "foundation/numbers/number_text.h"
#include "foundation/files/path_map.h"
#include "foundation/text/strings.h"
#include "foundation/files/text_file.h"

namespace valdoran {
namespace {

constexpr std::size_t kText80Capacity = TText80::capacity;

// Writes the full 81 bytes however short the text is, so record k starts at byte 81 * k.
void WriteText80(TFile& file, std::string_view text) {
    const TText80 record(text);
    file.Write(&record, sizeof record);
}

// The cut comes before the trim, so leading blanks count towards the 80 characters.
std::string Cut80Trimmed(std::string_view line) {
    std::string s = ClipText(line, kText80Capacity);
    TrimStr(s);
    return s;
}

// Copies a text file line by line through a rule; the target replaces its
// old content only when it was written whole.
bool CopyTextLines(std::string_view sourcePath, std::string_view targetPath,
                   const std::function<std::string(std::size_t, const std::string&)>& rule) {
    TTextFile source, target;
    if (!OpenTextRead(source, sourcePath)) return false;
    if (!OpenTextWrite(target, targetPath)) return false;
    try {
        std::string line;
        // The rule gets the line number from 0, which lets it treat the first line differently.
        for (std::size_t n = 0; source.ReadLine(line); ++n) target.WriteLine(rule(n, line));
        source.Close();
        target.Close();
    } catch (const RunTimeIOError&) {
        return false;
    }
    return true;
}

}  // namespace

bool OpenText80File(TRecordFile& file, std::string_view path) {
    return file.Open(path, sizeof(TText80));
}

bool ReadText80Record(std::string_view path, std::size_t k, TText80& record) {
    TRecordFile file;
    if (!OpenText80File(file, path)) return false;
    // Read into a local first, so a failed read leaves the caller's record alone.
    TText80 r;
    const bool ok = file.ReadRecord(k, &r);
    file.Close();
    if (ok) record = r;  // a damaged length byte is cut by the text itself
    return ok;
}

bool TextToText80File(std::string_view textPath, std::string_view recordPath) {
    TTextFile text;
    TFile records;
    if (!OpenTextRead(text, textPath)) return false;
    if (!records.Open(MapPath(recordPath), TFileMode::Replace)) return false;
    try {
        std::string line;
        // The body runs before Eof is asked. For an empty text ReadLine fails, the line is cleared
        // and one empty record is written.
        do {
            if (!text.ReadLine(line)) line.clear();
            WriteText80(records, Cut80Trimmed(line));
        } while (!text.Eof());
        text.Close();
        records.Close();
    } catch (const RunTimeIOError&) {
        return false;
    }
    return true;
}

TSettingRecordsResult TextToSettingRecords(std::string_view textPath, std::string_view recordPath) {
    TSettingRecordsResult result;
    TTextFile text;
    TFile records;
    if (!OpenTextRead(text, textPath)) return result;
    if (!records.Open(MapPath(recordPath), TFileMode::Replace)) return result;
    try {
        std::string line;
        // The result is not needed: ReadLine clears the line, so an empty text gives an empty
        // header record.
        text.ReadLine(line);
        // Taken back out of the record type, so the result holds the same text that record 0 gets.
        result.header = TText80(line).str();
        WriteText80(records, result.header);
        // The 1 stands for the header, so at most 2000 values follow it. The limit is tested
        // first, so no further line is read once it is reached.
        while (result.count + 1 < kMaxSettingLines && text.ReadLine(line)) {
            const TCharCodesText value = ParseSettingValue(line);
            result.bad += value.bad;
            WriteText80(records, value.text);
            ++result.count;
        }
        text.Close();
        records.Close();
    } catch (const RunTimeIOError&) {
        // Drops the header and counts gathered before the error.
        return TSettingRecordsResult{};
    }
    result.ok = true;
    return result;
}

bool NumberTextLines(std::string_view sourcePath, std::string_view targetPath) {
    return CopyTextLines(sourcePath, targetPath, [](std::size_t n, const std::string& line) {
        // The first line passes through uncut and untrimmed; the second has n = 1 and so gets
        // number 1.
        if (n == 0) return line;
        return LongToStrWidth(static_cast<std::int32_t>(n), 3) + "=" + Cut80Trimmed(line);
    });
}

bool StripTextLineKeys(std::string_view sourcePath, std::string_view targetPath) {
    return CopyTextLines(sourcePath, targetPath, [](std::size_t, const std::string& line) {
        // The cut comes first, so an "=" beyond the 80th character is not seen.
        return ValueAfterEquals(ClipText(line, kText80Capacity));
    });
}

}  // namespace valdoran
