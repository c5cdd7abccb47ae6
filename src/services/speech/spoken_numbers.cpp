/*
 * Puts numbers into words as a string of keys between blanks, and reads and cuts WAV files of
 * one-byte samples. NumberToPhrase rounds the value, has the integer part spelled in groups of
 * three digits and appends the decimals digit by digit; PhraseKeys splits such a phrase into its
 * keys again. GetPhraseTable lists keys with their descriptions and record numbers. The WAV
 * functions share one header layout and keep no state between calls.
 */
#include "services/speech/spoken_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "foundation/files/path_map.h"
#include "foundation/files/replace_file.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

// Samples are taken to start right behind a header of exactly this layout; the chunks of the file
// are not searched.
constexpr std::size_t kHeaderSize = sizeof(TWavHeaderRec);

struct TKeyEntry {
    const char* key;
    const char* description;  // null: the key itself
    std::int16_t record;
};

// Blanks on both sides leave two between neighbouring keys, which PhraseKeys skips.
void Add(std::string& phrase, const std::string& key) {
    phrase += " " + key + " ";
}

// The ones word of digit k in form f: 0 "1", 1 "ein", 2 and 3 "eine" (the
// feminine of "million" and "milliar").
std::string OnesWord(int k, int form) {
    if (k != 1) return std::to_string(k);
    return form == 0 ? "1" : form == 1 ? "ein" : "eine";
}

// A group 1..999 with its group index g.
void PhraseGroup(std::string& phrase, int v, int g) {
    const int h = v / 100, t = v / 10 % 10, o = v % 10;
    if (h > 0) {
        Add(phrase, OnesWord(h, 1));
        Add(phrase, "100");
    }
    // The numbers 10 to 19 are single keys, so the ones digit is used up here: 117 gives ein 100
    // 17.
    if (t == 1) {
        Add(phrase, "1" + std::to_string(o));
    } else if (t >= 2) {
        Add(phrase, std::to_string(t) + "0");
        if (o > 0) Add(phrase, OnesWord(o, 1));
    } else if (o > 0) {
        if (h > 0) Add(phrase, "und");
        Add(phrase, OnesWord(o, g));
    }
}

void PhraseInteger(std::string& phrase, std::int64_t n) {
    if (n == 0) {
        Add(phrase, "0");
        return;
    }
    // Lowest group first: 2000005 is stored as 5, 0, 2 and spoken from the top as 2 millios 5, the
    // empty thousands left out. Four groups suffice because NumberToPhrase refuses integers above
    // 2147483647.
    int groups[4] = {};
    int count = 0;
    for (std::int64_t rest = n; rest > 0; rest /= 1000) groups[count++] = static_cast<int>(rest % 1000);
    for (int g = count - 1; g >= 0; --g) {
        const int v = groups[g];
        if (v == 0) continue;
        PhraseGroup(phrase, v, g);
        if (g == 1) Add(phrase, "1000");
        if (g == 2) Add(phrase, v == 1 ? "million" : "millios");
        if (g == 3) Add(phrase, v == 1 ? "milliar" : "millias");
    }
}

bool OpenBinary(const std::string& path, std::ifstream& in) {
    in.open(MapPath(path), std::ios::binary);
    return in.is_open();
}

}  // namespace

int GetPhraseTable(TPhraseKeyTable& table) {
    table = TPhraseKeyTable{};
    std::vector<TKeyEntry> entries = {{"plus", nullptr, 188}, {"minus", nullptr, 189}};
    static const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int d = 0; d <= 9; ++d) entries.push_back({kDigits[d], nullptr, static_cast<std::int16_t>(168 + d)});
    static const char* kTens[] = {"10", "20", "30", "40", "50", "60", "70", "80", "90"};
    for (const char* k : kTens) entries.push_back({k, nullptr, 0});
    static const char* kTeens[] = {"11", "12", "13", "14", "15", "16", "17", "18", "19"};
    for (const char* k : kTeens) entries.push_back({k, nullptr, 0});
    const TKeyEntry rest[] = {
        {"100", nullptr, 0},          {"1000", nullptr, 0},       {"ein", "one (maskulin)", 0},
        {"eine", "one (feminin)", 0}, {"und", "and", 0},          {"turnr", "Turn Right", 0},
        {"turnl", "Turn Left", 183},  {"fwok", "Ok", 0},          {"fwzkl", "Too low", 185},
        {"fwzgr", "Too high", 186},   {"dose", "Can", 182},       {"zarge", "Blank", 181},
        {"prozent", "Percent", 187},  {"komma", "Point", 187},
    };
    entries.insert(entries.end(), std::begin(rest), std::end(rest));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table.keys[i] = entries[i].key;
        table.descriptions[i] = entries[i].description != nullptr ? entries[i].description : entries[i].key;
        table.records[i] = entries[i].record;
    }
    // The result is the index of the last entry, not the number of entries: 43 for the 44 filled
    // here.
    return static_cast<int>(entries.size()) - 1;
}

// The phrase is built in a local string and handed over at the end, so a failure (not finite, or
// too large) leaves the caller's phrase empty. Without decimals a half goes to the even neighbour
// in the default rounding mode: 2.5 is spoken as 2.
bool NumberToPhrase(std::uint8_t decimals, Extended value, std::string& phrase) {
    phrase.clear();
    if (!std::isfinite(static_cast<double>(value))) return false;
    std::string out;
    if (value < 0) {
        Add(out, "minus");
        value = -value;
    }
    Extended integer = 0;
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    if (decimals > 0) {
        // The limit stops the scale at 10 to the power of 18; one more step would overflow 64
        // bits.
        for (int i = 0; i < decimals && scale <= std::numeric_limits<std::int64_t>::max() / 10; ++i) scale *= 10;
        integer = std::trunc(value);
        fraction = static_cast<std::int64_t>(std::nearbyint((value - integer) * scale));
        // A fraction that rounds up to a whole one carries into the integer.
        if (fraction >= scale) {
            fraction -= scale;
            integer += 1;
        }
    } else {
        integer = std::nearbyint(value);
    }
    if (integer > std::numeric_limits<std::int32_t>::max()) return false;
    PhraseInteger(out, static_cast<std::int64_t>(integer));
    // A fraction that rounds to 0 is not spoken at all: 3.001 with two decimals is just 3.
    if (fraction > 0) {
        Add(out, "komma");
        std::string digits = std::to_string(fraction);
        // The number has lost its leading zeros: 3.05 with two decimals gives the fraction 5,
        // padded to 05 and spoken as 3 komma 0 5.
        digits.insert(0, decimals > digits.size() ? decimals - digits.size() : 0, '0');
        for (const char c : digits) Add(out, std::string(1, c));
    }
    phrase = std::move(out);
    return true;
}

std::string NumberToPhrase(std::uint8_t decimals, Extended value) {
    std::string phrase;
    NumberToPhrase(decimals, value, phrase);
    return phrase;
}

std::vector<std::string> PhraseKeys(const std::string& phrase) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    // After a last key without a trailing blank, at is npos; searching from there finds nothing
    // and ends the loop.
    while ((at = phrase.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = phrase.find(' ', at);
        keys.push_back(phrase.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    return keys;
}

bool ReadWavHeader(const std::string& path, TWavHeaderRec& header) {
    // Cleared first, so that a file that is missing or too short leaves a header of zeros.
    std::memset(&header, 0, sizeof header);
    std::ifstream in;
    if (!OpenBinary(path, in)) return false;
    TWavHeaderRec h;
    if (!in.read(reinterpret_cast<char*>(&h), kHeaderSize)) return false;
    header = h;
    return true;
}

// On entry count is the most samples wanted and step the distance between them in bytes, 0 or less
// to have it chosen; on return both hold what was used. When the file does not open, the
// parameters stay as they were.
bool ReadWavSamples(const std::string& path, std::int32_t& step, std::int32_t& dataSize,
                    std::vector<TReal6>& samples, std::int32_t& count) {
    std::ifstream in;
    if (!OpenBinary(path, in)) {
        ShowMeldung("not opened:" + path);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::int64_t size = static_cast<std::int64_t>(in.tellg());
    const std::int32_t data = static_cast<std::int32_t>(std::max<std::int64_t>(size - kHeaderSize, 0));
    std::int32_t s = step;
    // Rounded up past the quotient so that the picks span the data: 1000 bytes and a count of 100
    // give step 11 and 90 samples. It is at least 1, which keeps the division below from dividing
    // by zero.
    if (s <= 0) s = data / std::max<std::int32_t>(count, 1) + 1;
    const std::int32_t n = std::max<std::int32_t>(0, std::min(count, data / s));
    std::vector<char> bytes(static_cast<std::size_t>(data));
    in.seekg(static_cast<std::streamoff>(kHeaderSize));
    in.read(bytes.data(), data);
    samples.assign(static_cast<std::size_t>(n), TReal6{});
    // Samples are unsigned bytes with silence at 128; subtracting it gives -128 to 127. Since n is
    // at most data / s, the index stays inside the data.
    for (std::int32_t i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] =
            TReal6::From(Extended(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i) * s]) - 128));
    step = s;
    dataSize = data;
    count = n;
    return true;
}

// Both first and last are byte positions in the sample data, and last is included: 100 to 199
// copies 100 bytes. A range that runs past the end of the file fails before the target is touched.
bool CutWavFile(const std::string& source, const std::string& target, std::int32_t first,
                std::int32_t last) {
    if (first < 0 || last < first) return false;
    std::ifstream in;
    if (!OpenBinary(source, in)) return false;
    TWavHeaderRec header;
    if (!in.read(reinterpret_cast<char*>(&header), kHeaderSize)) return false;
    const std::uint32_t n = static_cast<std::uint32_t>(last - first);
    std::vector<char> samples(n + 1);
    in.seekg(static_cast<std::streamoff>(kHeaderSize) + first);
    if (!in.read(samples.data(), static_cast<std::streamsize>(samples.size()))) return false;
    // Only the length fields change; the rest of the header is the source's. For 100 to 199, n is
    // 99, so the sizes are 150 for RIFF and 100 for the data.
    header.riffSize = n + 51;
    header.factSamples = n + 1;
    header.dataSize = n + 1;
    std::string bytes(reinterpret_cast<const char*>(&header), kHeaderSize);
    bytes.append(samples.data(), samples.size());
    return WriteFileReplacing(target, bytes);
}

}  // namespace valdoran
