/*
 * Keeps the recordings and language texts of the speech target together: text files become files
 * of fixed-size records, and those records are joined with the headers of the WAV files into the
 * rows of the phrase list. The index of a text line is also its record number, so the converters
 * keep the order and the empty lines. Picking a row writes the chosen paths into the one shared
 * state. Its folder has to be set before a row is selected or a number spoken, since both read it
 * there, while the list takes its folder as an argument.
 */
#include "services/speech/ulvar_resources.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/numbers/real_text.h"
#include "foundation/files/path_map.h"
#include "foundation/files/replace_file.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/record_text.h"
#include "services/media/media_player.h"
#include "services/speech/spoken_numbers.h"

namespace valdoran {

namespace {

// Both conversions use this fixed rate of 11025 samples a second, whatever rate a recording's
// header gives.
constexpr double kSamplesPerMs = 11.025;

std::string Trimmed(std::string s) {
    TrimStr(s);
    return s;
}

// A dot counts as the start of an extension only after the last slash. "a.b\text" therefore
// becomes "a.b\text.LNG" and is not cut inside the folder name.
std::string WithExtension(const std::string& path, const char* ext) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, cut) + ext;
}

// The file is read in binary, so the carriage return of each line end is taken off by hand. Lines
// are appended to the vector, and a file that cannot be opened leaves it as it was.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(MapPath(path), std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool WriteThroughTemp(const std::string& path, const std::string& bytes) {
    return WriteFileReplacing(path, bytes);
}

// One record is a length byte, up to 80 text bytes and zeros to the full size: "AB" gives the byte
// 2, the two letters and 78 zeros. Longer text is cut.
std::string Record(const std::string& text) {
    std::string r(kLngRecordSize, '\0');
    const std::size_t n = std::min<std::size_t>(text.size(), kLngRecordSize - 1);
    r[0] = static_cast<char>(n);
    text.copy(&r[1], n);
    return r;
}

}  // namespace

TUlvarState& UlvarState() {
    static TUlvarState state;
    return state;
}

// The folder must end in its separator, which is the character dropped: "wav1\" gives "wav1-raw\".
// The test for an empty folder keeps size() - 1 from wrapping round.
std::string UlvarRawFolder(const std::string& folder) {
    if (folder.empty()) return "-raw\\";
    return folder.substr(0, folder.size() - 1) + "-raw\\";
}

// 100 ms is 1102.5 samples and gives 1102, which SamplesToMs turns back into 100. The other way
// loses detail: 5 samples are 0.45 ms and give 0.
std::int32_t MsToSamples(std::int32_t ms) {
    return static_cast<std::int32_t>(std::nearbyint(ms * kSamplesPerMs));
}

std::int32_t SamplesToMs(std::int32_t samples) {
    return static_cast<std::int32_t>(std::nearbyint(samples / kSamplesPerMs));
}

std::string RecordingFormatText(const std::string& pathWithoutExtension) {
    TWavHeaderRec h;
    if (!ReadWavHeader(pathWithoutExtension + ".WAV", h)) return "exist=no";
    const std::uint16_t rate = static_cast<std::uint16_t>(h.samplesPerSecond);
    // A sample is one byte, so the data size divided by the rate is the length in seconds: 4410
    // bytes at 11025 give 0.4. A rate of 0 gives 0.0 instead of a division by zero.
    const double seconds = rate > 0 ? static_cast<double>(h.dataSize) / rate : 0.0;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", seconds);
    return std::to_string(h.channels) + " Channels  " + std::to_string(rate) + " Samples/sec Length:" +
           length + " s";
}

std::vector<TUlvarRow> FillUlvarPhraseList(const std::string& folder, const std::string& languageFile) {
    TPhraseKeyTable table;
    const int last = GetPhraseTable(table);
    const std::string raw = UlvarRawFolder(folder);
    const std::string lng = languageFile.empty() ? std::string() : WithExtension(languageFile, ".LNG");
    std::vector<TUlvarRow> rows;
    // GetPhraseTable returns the index of the last entry, not a count, hence the "<=".
    for (int i = 0; i <= last; ++i) {
        const std::string& key = table.keys[i];
        TUlvarRow row;
        row[0] = (folder + key).substr(0, 80);
        // Record number 0 means the key has no text record, so its description is shown. Without a
        // language file the record reads as empty and only the key in brackets remains.
        row[1] = table.records[i] != 0 ? "(" + key + ") " + ReadLngRecord(lng, table.records[i])
                                       : table.descriptions[i];
        row[2] = RecordingFormatText(folder + key);
        row[3] = raw + key;
        row[4] = RecordingFormatText(raw + key);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only the name is taken from the row; the folder comes from the shared state. That state must
// therefore still hold the folder the list was filled for.
void SelectUlvarPhrase(const TUlvarRow& row) {
    TUlvarState& s = UlvarState();
    const std::string first = row[0].substr(0, row[0].find(' '));
    const std::size_t slash = first.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? first : first.substr(slash + 1);
    s.rawPath = UlvarRawFolder(s.folder) + name + ".WAV";
    s.finalName = s.folder + name;
    s.finalPath = s.finalName + ".WAV";
}

bool ParseLanguageLine(const std::string& line, std::string& name, std::uint16_t& charset,
                       std::uint16_t& verbalization) {
    const std::string t = Trimmed(line);
    const std::size_t blank = t.find(' ');
    name = Trimmed(t.substr(0, std::min<std::size_t>(blank, 40)));
    std::string rest = blank == std::string::npos ? std::string() : Trimmed(t.substr(blank + 1));
    // Takes the next word off the rest and trims what remains, so several blanks between words
    // count as one. An exhausted rest gives an empty word.
    auto word = [&rest]() {
        const std::size_t b = rest.find(' ');
        std::string w = rest.substr(0, b);
        rest = b == std::string::npos ? std::string() : Trimmed(rest.substr(b + 1));
        return w;
    };
    // Five digits at most keep stol in range, and the later test refuses 65536 to 99999. On
    // failure the output keeps the caller's value.
    auto number = [](const std::string& w, std::uint16_t& out) {
        if (w.empty() || w.size() > 5 || w.find_first_not_of("0123456789") != std::string::npos) return false;
        const long v = std::stol(w);
        if (v > 65535) return false;
        out = static_cast<std::uint16_t>(v);
        return true;
    };
    // A bad second word does not fail the line; the charset is then left unchanged.
    number(word(), charset);
    return number(word(), verbalization);
}

// "12=Hello ; note" gives "Hello " with its blank kept, and "5=#72#105" gives "Hi". A line that
// holds "#" anywhere but at the start of its text comes back with only the number removed, its ";"
// included.
std::string DecodeLanguageLine(const std::string& line, int& errors) {
    std::string rest = line;
    const std::size_t eq = rest.find('=');
    if (eq != std::string::npos) rest.erase(0, eq + 1);
    if (rest.find('#') == std::string::npos) {
        const std::size_t semi = rest.find(';');
        if (semi != std::string::npos) rest.erase(semi);
        return rest;
    }
    const std::string t = Trimmed(rest);
    if (t.empty() || t[0] != '#') return rest;
    std::string out;
    std::size_t at = 0;
    while (at < t.size() && t[at] == '#') {
        const std::size_t next = t.find('#', at + 1);
        const std::string code = Trimmed(t.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        int value = -1;
        if (!code.empty() && code.size() <= 3 && code.find_first_not_of("0123456789") == std::string::npos)
            value = std::stoi(code);
        // A code that is empty, not a number or above 255 still yields one character, so "#65#300"
        // gives "A" and a zero byte, with one error counted.
        if (value < 0 || value > 255) {
            ++errors;
            value = 0;
        }
        out += static_cast<char>(value);
        at = next == std::string::npos ? t.size() : next;
    }
    return out;
}

bool BuildLngFile(const std::string& textFile) {
    std::vector<std::string> lines;
    if (!ReadLines(textFile, lines)) return false;
    std::string bytes;
    int errors = 0;
    for (std::size_t n = 0; n < lines.size() && n < kLngMaxRecords; ++n) {
        std::string line = lines[n].substr(0, 80);
        bytes += Record(n == 0 ? line : DecodeLanguageLine(line, errors));
    }
    return WriteThroughTemp(WithExtension(textFile, ".LNG"), bytes);
}

std::string ReadLngRecord(const std::string& lngFile, int n) {
    if (lngFile.empty() || n < 0) return {};
    std::ifstream in(MapPath(lngFile), std::ios::binary);
    if (!in) return {};
    char r[kLngRecordSize];
    // Fixed sizes let a record be found without reading the others: record 3 starts at byte 243. A
    // number past the end makes the read fail.
    in.seekg(static_cast<std::streamoff>(n) * kLngRecordSize);
    if (!in.read(r, kLngRecordSize)) return {};
    return ShortStrOf(r);
}

int BuildLngFilesInFolder(const std::string& folder) {
    int count = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and the count 0
    // instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(MapPath(folder), ec)) {
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e.is_regular_file() && ext == ".txt" && BuildLngFile(Cp1252(e.path().string()))) ++count;
    }
    return count;
}

bool RemoveLineNumbers(const std::string& source, const std::string& target) {
    std::vector<std::string> lines;
    if (!ReadLines(source, lines)) return false;
    std::string out;
    for (std::string& l : lines) {
        const std::size_t eq = l.find('=');
        if (eq != std::string::npos) l.erase(0, eq + 1);
        out += l + "\r\n";
    }
    return WriteThroughTemp(target, out);
}

bool AddLineNumbers(const std::string& source, const std::string& target) {
    std::vector<std::string> lines;
    if (!ReadLines(source, lines)) return false;
    std::string out;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == 0) {
            out += lines[n] + "\r\n";
            continue;
        }
        std::string number = std::to_string(n);
        if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
        out += (number + "=" + lines[n]).substr(0, 80) + "\r\n";
    }
    return WriteThroughTemp(target, out);
}

std::string SpeakNumberByWav(std::uint8_t decimals, Extended value) {
    const std::string phrase = NumberToPhrase(decimals, value);
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", static_cast<int>(decimals), static_cast<double>(value));
    // The phrase begins with a blank: its recordings are taken from the
    // current recording folder.
    PlayWavPhrase(UlvarState().folder, phrase);
    return std::string(number) + ":" + phrase;
}

}  // namespace valdoran
