/*
 * Keeps translation pairs in two parallel files of fixed-length records and finds a text through
 * an in-memory table of ascending keys. Opening loads each table from its index file, or builds it
 * from the records when that file is absent or does not agree with them; lookups search the table
 * for a key, then read records to compare whole texts. Record writes go straight to the files,
 * while CloseDictionary saves the changed tables and so must run before the object is destroyed.
 * Reads move the shared file position, so two threads must not use one dictionary at once.
 */
#include "services/translation/dictionary.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/record_text.h"

namespace valdoran {

namespace {

// Follows the dictionary opened or imported into last; closing one does not set it back.
int gCurrentCapacity = kDicSentenceCapacity;

bool IsDicPunctuation(char c) {
    return c == '!' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';' || c == '?';
}

// Blanks alone are trimmed; tabs and line ends stay. A text of nothing but blanks gives an empty
// string, because the two bounds meet.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return std::string(s.substr(a, b - a));
}

std::string Clip(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// Record i starts at byte i * (capacity + 1): with 40 characters per record, record 3 begins at
// byte 123. A null file or a failed seek reads as an empty text, and the span handed on covers
// just the bytes that were read.
std::string ReadRecord(std::FILE* f, int capacity, int position) {
    if (!f) return {};
    if (std::fseek(f, long(position) * (capacity + 1), SEEK_SET) != 0) return {};
    std::vector<std::uint8_t> record(std::size_t(capacity + 1), 0);
    const std::size_t got = std::fread(record.data(), 1, record.size(), f);
    return ShortStrAt(std::span<const std::uint8_t>(record.data(), got), 0, std::size_t(capacity));
}

bool WriteRecord(std::FILE* f, int capacity, int position, std::string_view text) {
    // The buffer starts as zeros, so a short text leaves nothing behind of a longer one that stood
    // in the record before.
    std::vector<char> buf(std::size_t(capacity + 1), 0);
    const std::size_t n = std::min(text.size(), std::size_t(capacity));
    buf[0] = char(n);
    std::copy_n(text.begin(), n, buf.begin() + 1);
    if (std::fseek(f, long(position) * (capacity + 1), SEEK_SET) != 0) return false;
    const bool ok = std::fwrite(buf.data(), 1, buf.size(), f) == buf.size();
    // Flushed at once, so the record leaves the stream's buffer and can be read through another
    // handle on the same file.
    std::fflush(f);
    return ok;
}

// Binary mode keeps the bytes unchanged, so the CR of a CRLF line is taken off by hand. An
// unreadable file gives no lines; the ok flag tells it apart from an empty one.
std::vector<std::string> ReadLines(const std::string& fileName, bool* ok) {
    std::ifstream in(fileName, std::ios::binary);
    if (ok) *ok = bool(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Both pointers are null in a closed dictionary, so callers test dic.open before they come here.
const TDicIndex& IndexOf(const TDictionary& dic, bool reverse) {
    return reverse ? *dic.translationIndex : *dic.sourceIndex;
}

}  // namespace

// Closes the files without saving changed indexes. After CloseDictionary the handles are null and
// nothing is left to do.
TDictionary::~TDictionary() {
    if (sourceFile) std::fclose(sourceFile);
    if (languageFile) std::fclose(languageFile);
}

// A local static exists from the first call on, even when other static objects use it during
// start-up. Assigning to the returned reference installs the receiver.
TDicMessageHook& DicMessageHook() {
    static TDicMessageHook hook;
    return hook;
}

void DicMessage(std::string_view text) {
    if (DicMessageHook()) DicMessageHook()(text);
}

int CurrentDicCapacity() { return gCurrentCapacity; }

// File names are built by plain joining, so a folder set here has to end with a separator.
std::string& DictionaryFolder() {
    static std::string folder = "Dictionarys/";
    return folder;
}

std::string DicLanguageCode(int language) {
    static const char* codes[] = {"", "En", "Fr", "Po", "Sp", "It"};
    if (language >= 1 && language <= 5) return codes[language];
    return std::to_string(language);
}

// Language 0 adds no number and so names the source file that all languages of a kind share. In
// the default folder, Word with language 2 gives "Dictionarys/WDIC2.tad".
std::string DicRecordFileName(TDicKind kind, int language) {
    std::string base = kind == TDicKind::Sentence ? "ULVSDIC" : kind == TDicKind::Identifier ? "BDIC" : "WDIC";
    if (language > 0) base += std::to_string(language);
    return DictionaryFolder() + base + ".tad";
}

// Word with language 2 gives "Dictionarys/DeFrWDic" in the default folder; the index files add
// ".id1" and ".id2" to it.
std::string DicName(TDicKind kind, int language) {
    const char* k = kind == TDicKind::Word ? "WDic" : kind == TDicKind::Sentence ? "SDic" : "BDic";
    return DictionaryFolder() + "De" + DicLanguageCode(language) + k;
}

// Packs the first four bytes into one number, the first byte highest, so comparing keys compares
// the beginnings of texts: "ab" gives 0x41420000, with zeros for the missing characters. ASCII
// letters fold to upper case, other bytes stay as they are. Different texts can share a key, as
// "Haus" and "Haustest" do, so a key match has to be followed by a comparison of the texts.
std::int32_t DicKey(std::string_view text) {
    std::uint32_t key = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned c = i < int(text.size()) ? static_cast<unsigned char>(text[std::size_t(i)]) : 0u;
        if (c >= 'a' && c <= 'z') c -= 32;
        // A first byte above 127 would set the sign bit and make the key negative, which would
        // sort the text before all others. Capped at 127, it sorts at the upper end.
        if (i == 0 && c > 127) c = 127;
        key = (key << 8) | c;
    }
    return std::int32_t(key);
}

// " Hallo! " becomes "Hallo" and gives 3. A result of 0 tells BuildDicIndex that the record need
// not be written back.
int CleanDicText(std::string& text) {
    const std::size_t before = text.size();
    text = Trim(text);
    while (!text.empty() && IsDicPunctuation(text.back())) text.pop_back();
    return int(before - text.size());
}

// Divides the file size by the record length, so an incomplete record at the end is not counted:
// 100 bytes at 41 bytes per record make 2. The file position is left at the end, which is why
// reads and writes seek first.
int DicRecordCount(int capacity, std::FILE* file) {
    if (!file) return 0;
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(file);
    return size < 0 ? 0 : int(size / (capacity + 1));
}

int DicRecordCount(const TDictionary& dic) { return DicRecordCount(dic.capacity, dic.sourceFile); }

// The source file sets the valid range; a position outside it gives two empty texts.
TDicPair ReadDicPair(const TDictionary& dic, int position) {
    TDicPair pair;
    if (position < 0 || position >= DicRecordCount(dic)) return pair;
    pair.source = ReadRecord(dic.sourceFile, dic.capacity, position);
    // The language file may be shorter than the source file. A record beyond its end counts as
    // translated by its own source text.
    if (position < DicRecordCount(dic.capacity, dic.languageFile))
        pair.translation = ReadRecord(dic.languageFile, dic.capacity, position);
    else
        pair.translation = pair.source;
    return pair;
}

bool WriteDicPair(TDictionary& dic, int position, const TDicPair& pair) {
    if (position < 0 || position > kDicMaxPairs || !dic.sourceFile || !dic.languageFile) return false;
    bool ok = true;
    // A position equal to the count appends a record, which is how new pairs grow the file.
    // Anything further would leave a gap of records that were never written, so that file is
    // passed over.
    if (position <= DicRecordCount(dic.capacity, dic.sourceFile))
        ok = WriteRecord(dic.sourceFile, dic.capacity, position, pair.source) && ok;
    if (position <= DicRecordCount(dic.capacity, dic.languageFile))
        ok = WriteRecord(dic.languageFile, dic.capacity, position, pair.translation) && ok;
    // The number goes up on every write attempt, so code that keeps results can see that they may
    // be stale.
    ++dic.generation;
    return ok;
}

// A record with an empty source text is free, which is the state DeleteDicEntry leaves behind.
// When none is found the result is the count, a position at which WriteDicPair appends.
int FindFreeDicRecord(const TDictionary& dic, int* countOut) {
    const int count = DicRecordCount(dic);
    if (countOut) *countOut = count;
    for (int i = 0; i <= count - 2; ++i)
        if (ReadRecord(dic.sourceFile, dic.capacity, i).empty()) return i;
    return count;
}

// Keeps the table in ascending order by placing the entry before the first one whose key is not
// smaller; among equal keys the newest therefore comes first.
void InsertDicIndexEntry(TDicIndex& index, int record, std::int32_t key) {
    index.changed = 1;
    // A full table takes no further entry, although the caller's record is already in the file.
    if (index.count >= kDicIndexCapacity) return;
    int at = index.count + 1;
    for (int i = 1; i <= index.count; ++i)
        if (index.entries[std::size_t(i)].key >= key) {
            at = i;
            break;
        }
    // Moves the tail up from the end downwards, so no entry is overwritten before it has been
    // copied. The unused slot 0 gives the array 1001 places, so i + 1 stays inside it.
    for (int i = index.count; i >= at; --i) index.entries[std::size_t(i + 1)] = index.entries[std::size_t(i)];
    index.entries[std::size_t(at)] = TDicIndexRec{std::uint16_t(record), key};
    ++index.count;
}

// Changes the key in place and can break the ascending order, so SortDicIndex has to run before
// the next search. A record without an entry leaves the keys as they are.
void SetDicIndexKey(TDicIndex& index, int record, std::int32_t key) {
    index.changed = 1;
    for (int i = 1; i <= index.count; ++i)
        if (index.entries[std::size_t(i)].record == record) {
            index.entries[std::size_t(i)].key = key;
            return;
        }
}

// Selection sort over first to last, both included; a table of 0 or 1 entries passes through
// unchanged. Entries with equal keys may change their order.
void SortDicIndex(TDicIndex& index, int first, int last) {
    for (int i = first; i < last; ++i) {
        int best = i;
        for (int j = i + 1; j <= last; ++j)
            if (index.entries[std::size_t(j)].key < index.entries[std::size_t(best)].key) best = j;
        if (best != i) std::swap(index.entries[std::size_t(i)], index.entries[std::size_t(best)]);
    }
}

// Finds the first entry whose key is not smaller than the one sought. inRange says only that the
// key lies between the first and last keys, so the caller must still compare s.key. With keys 10,
// 20, 20, 30, 40 and 20 sought, the middle entry 3 becomes high, then low steps from 1 to 2, the
// first of the equal ones.
TDicSearch SearchDicIndexKey(const TDicIndex& index, std::int32_t key) {
    TDicSearch s;
    const auto& e = index.entries;
    if (index.count == 0 || key < e[1].key || key > e[index.count].key) return s;
    int low = 1, high = index.count;
    // Entries below low are smaller than the key and the one at high is not, so the halving cannot
    // skip the first match. It stops at a distance under 3 and leaves the rest to the stepping
    // loop; going on with low = middle would never end at a distance of 1.
    while (high - low >= 3) {
        const int middle = (low + high) / 2;
        if (e[std::size_t(middle)].key < key) low = middle;
        else high = middle;
    }
    while (e[std::size_t(low)].key < key && low < high) ++low;
    s.inRange = true;
    s.position = low;
    s.key = e[std::size_t(low)].key;
    s.record = e[std::size_t(low)].record;
    return s;
}

// At the last entry the search state stays as it was. Otherwise it moves on even when the key
// differs, so position, key and record then describe the next larger entry.
bool NextDicIndexEntry(const TDicIndex& index, TDicSearch& s, std::int32_t key) {
    if (s.position >= index.count) return false;
    ++s.position;
    s.key = index.entries[std::size_t(s.position)].key;
    s.record = index.entries[std::size_t(s.position)].record;
    return s.key == key;
}

// Reads every record, collects the entries in record order and sorts them once at the end. It also
// changes the record files, because cleaned texts are written back.
void BuildDicIndex(TDictionary& dic, int which, TDicIndex& index) {
    index.count = 0;
    index.changed = 1;
    const int count = DicRecordCount(dic);
    int skipped = 0;
    for (int i = 0; i < count; ++i) {
        TDicPair pair = ReadDicPair(dic, i);
        const int removed = CleanDicText(pair.source) + CleanDicText(pair.translation);
        // The stored text has to equal the cleaned one, since lookups compare whole texts and the
        // key is taken from the cleaned text.
        if (removed > 0) WriteDicPair(dic, i, pair);
        // Free records and those the filter refuses get no entry, so a lookup through the index
        // cannot find them.
        if (pair.source.empty() || (dic.filter && !dic.filter(pair.source))) continue;
        if (index.count >= kDicIndexCapacity) {
            // The loop goes on when the table is full, so later records are still cleaned and the
            // message can tell how many were left out.
            ++skipped;
            continue;
        }
        ++index.count;
        index.entries[index.count] =
            TDicIndexRec{std::uint16_t(i), DicKey(which == 1 ? pair.source : pair.translation)};
    }
    SortDicIndex(index, 1, index.count);
    ++dic.generation;
    if (skipped > 0)
        DicMessage("Index voll: " + std::to_string(skipped) + " Einträge nach 1000 nicht im Index"_cp);
}

// Tests that keys match the texts in the records and that no key is larger than its successor, the
// order the binary search relies on. One entry can count as two errors.
int CheckDicIndex(const TDictionary& dic, int which, const TDicIndex& index, std::string_view fileName) {
    int errors = 0;
    for (int i = 1; i < index.count; ++i) {
        const TDicIndexRec& e = index.entries[std::size_t(i)];
        const TDicPair pair = ReadDicPair(dic, e.record);
        if (e.key != DicKey(which == 1 ? pair.source : pair.translation)) ++errors;
        if (e.key > index.entries[std::size_t(i + 1)].key) ++errors;
    }
    if (errors != 0)
        DicMessage("Index:" + std::string(fileName) + " Fehler:" + std::to_string(errors) + "/" +
                   std::to_string(index.count));
    return errors;
}

void LoadDicIndex(TDictionary& dic, const std::string& fileName, int which, bool rebuild, TDicIndex& index) {
    bool good = false;
    if (!rebuild) {
        std::ifstream in(fileName, std::ios::binary);
        if (in) {
            index.count = 0;
            TDicIndexRec rec{};
            // The file holds bare 6-byte entries without a count, so the number of complete reads
            // becomes the count, up to 1000.
            while (index.count < kDicIndexCapacity &&
                   in.read(reinterpret_cast<char*>(&rec), sizeof rec)) {
                ++index.count;
                index.entries[index.count] = rec;
            }
            // A table that equals its file need not be saved at closing; BuildDicIndex sets the
            // mark again if the check fails.
            index.changed = 0;
            good = CheckDicIndex(dic, which, index, fileName) == 0;
        }
        if (!good) DicMessage(fileName + " fehlerhaft");
    }
    if (!good) {
        DicMessage("Index:" + fileName + " wird anglegt");
        BuildDicIndex(dic, which, index);
    }
}

// Writes to a temporary name and renames it, so a failed write leaves the former index file in
// place. The inner block closes the stream before the rename.
bool SaveDicIndex(const TDicIndex& index, const std::string& fileName) {
    const std::string temp = fileName + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        // Starts at entry 1, as slot 0 is unused. The entries are packed to 6 bytes, so memory and
        // file have the same layout.
        out.write(reinterpret_cast<const char*>(&index.entries[1]),
                  std::streamsize(sizeof(TDicIndexRec) * index.count));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, fileName, ec);
    return !ec;
}

// Both record files have to exist, as the mode "r+b" does not create them. If either fails to
// open, both handles end up null and the dictionary stays closed.
bool OpenDictionary(TDictionary& dic, const std::string& sourceFile, const std::string& languageFile,
                    int capacity, const std::string& name, bool rebuild, TDicFilter filter, bool withUsage) {
    // Saves the indexes of the former dictionary and releases its files before the fields are
    // overwritten.
    if (dic.open) CloseDictionary(dic);
    dic.sourceFile = std::fopen(sourceFile.c_str(), "r+b");
    if (!dic.sourceFile) DicMessage(sourceFile + " not opened");
    dic.languageFile = std::fopen(languageFile.c_str(), "r+b");
    if (!dic.languageFile) DicMessage(languageFile + " not opened");
    if (!dic.sourceFile || !dic.languageFile) {
        if (dic.sourceFile) std::fclose(dic.sourceFile);
        if (dic.languageFile) std::fclose(dic.languageFile);
        dic.sourceFile = dic.languageFile = nullptr;
        return false;
    }
    // Capacity and filter have to be in place before the indexes load, since reading records and
    // building a table depend on them.
    dic.capacity = capacity;
    dic.name = name;
    dic.filter = std::move(filter);
    dic.withUsage = withUsage;
    dic.sourceIndex = std::make_unique<TDicIndex>();
    dic.translationIndex = std::make_unique<TDicIndex>();
    dic.usage.assign(withUsage ? kDicMaxPairs : 0, 0);
    gCurrentCapacity = capacity;
    LoadDicIndex(dic, name + ".id1", 1, rebuild, *dic.sourceIndex);
    LoadDicIndex(dic, name + ".id2", 2, rebuild, *dic.translationIndex);
    dic.open = true;
    ++dic.generation;
    return true;
}

// The source file always comes from language 0; just the language file and the index names depend
// on the language. Identifier dictionaries get no usage flags.
bool OpenDictionary(TDictionary& dic, TDicKind kind, int language, bool rebuild, TDicFilter filter) {
    const int capacity = kind == TDicKind::Sentence ? kDicSentenceCapacity : kDicWordCapacity;
    return OpenDictionary(dic, DicRecordFileName(kind, 0), DicRecordFileName(kind, language), capacity,
                          DicName(kind, language), rebuild, std::move(filter), kind != TDicKind::Identifier);
}

// Saves just the tables marked as changed. Calling it on a closed dictionary does no harm to the
// files: the handles are null and the index step is passed over.
void CloseDictionary(TDictionary& dic) {
    if (dic.sourceFile) std::fclose(dic.sourceFile);
    if (dic.languageFile) std::fclose(dic.languageFile);
    dic.sourceFile = dic.languageFile = nullptr;
    if (dic.open) {
        if (dic.sourceIndex && dic.sourceIndex->changed) SaveDicIndex(*dic.sourceIndex, dic.name + ".id1");
        if (dic.translationIndex && dic.translationIndex->changed)
            SaveDicIndex(*dic.translationIndex, dic.name + ".id2");
    }
    dic.sourceIndex.reset();
    dic.translationIndex.reset();
    dic.usage.clear();
    dic.open = false;
    ++dic.generation;
}

// The new pair enters the source index alone, so a reverse lookup finds it once the translation
// index has been built anew.
int AddDicEntry(TDictionary& dic, TDicPair pair) {
    if (!dic.open) return -1;
    pair.source = Clip(pair.source, 120);
    pair.translation = Clip(pair.translation, 120);
    // The limit counts the records of the source file, cleared ones included, and is tested before
    // a free one is looked for.
    if (DicRecordCount(dic) >= kDicMaxEntries) {
        DicMessage("maxentryzahl erreicht");
        return -1;
    }
    const int at = FindFreeDicRecord(dic);
    if (!WriteDicPair(dic, at, pair)) return -1;
    InsertDicIndexEntry(*dic.sourceIndex, at, DicKey(pair.source));
    return at;
}

// Differs from AddDicEntry in that the pair can be found in both directions at once, and in that
// reaching the limit gives no message.
int AddDicEntryBoth(TDictionary& dic, TDicPair pair) {
    if (!dic.open) return -1;
    pair.source = Clip(pair.source, 120);
    pair.translation = Clip(pair.translation, 120);
    if (DicRecordCount(dic) >= kDicMaxEntries) return -1;
    const int at = FindFreeDicRecord(dic);
    if (!WriteDicPair(dic, at, pair)) return -1;
    InsertDicIndexEntry(*dic.sourceIndex, at, DicKey(pair.source));
    InsertDicIndexEntry(*dic.translationIndex, at, DicKey(pair.translation));
    return at;
}

// The record keeps its number while its index entries move to where the new keys belong. The keys
// may come from the unclipped texts, because they use just the first four characters.
int UpdateDicEntry(TDictionary& dic, int record, std::string_view source, std::string_view translation) {
    if (!dic.open) return 0;
    WriteDicPair(dic, record, TDicPair{Clip(source, 120), Clip(translation, 120)});
    TDicIndex& index = *dic.sourceIndex;
    SetDicIndexKey(index, record, DicKey(source));
    SortDicIndex(index, 1, index.count);
    SetDicIndexKey(*dic.translationIndex, record, DicKey(translation));
    SortDicIndex(*dic.translationIndex, 1, dic.translationIndex->count);
    // Sorting may have moved the entry, so its position is looked up again; 0 means the record has
    // no entry in the source index.
    for (int i = 1; i <= index.count; ++i)
        if (index.entries[std::size_t(i)].record == record) return i;
    return 0;
}

// Takes a position in the source index, not a record number. The record stays in the file with
// empty texts, so the other records keep their numbers and a later addition can fill it.
void DeleteDicEntry(TDictionary& dic, int position) {
    if (!dic.open) return;
    TDicIndex& index = *dic.sourceIndex;
    if (position < 1 || position > index.count) return;
    const int record = index.entries[std::size_t(position)].record;
    WriteDicPair(dic, record, TDicPair{});
    // Closes the gap from the front, each entry taking the place of the one before it, which keeps
    // the ascending order.
    for (int i = position; i < index.count; ++i) index.entries[std::size_t(i)] = index.entries[std::size_t(i + 1)];
    --index.count;
    index.changed = 1;
    ++dic.generation;
}

// Searches the index of the chosen direction for the key, then reads each record with that key
// until the whole text matches. The result starts as the text itself, so a caller can show it
// without testing found.
TDicLookup LookupDic(const TDictionary& dic, std::string_view textIn, bool reverse) {
    TDicLookup r;
    const std::string text = Clip(textIn, 120);
    r.result = text;
    if (!dic.open) return r;
    const TDicIndex& index = IndexOf(dic, reverse);
    const std::int32_t key = DicKey(text);
    TDicSearch s = SearchDicIndexKey(index, key);
    if (!s.inRange) return r;
    bool same = s.key == key;
    while (same) {
        const TDicPair pair = ReadDicPair(dic, s.record);
        // This comparison respects case although the keys do not: "haus" reaches the entry for
        // "Haus" but does not match it.
        if ((reverse ? pair.translation : pair.source) == text) {
            r.found = true;
            r.record = s.record;
            r.result = Trim(reverse ? pair.source : pair.translation);
            // An entry without a translation still counts as found and gives the text back.
            if (r.result.empty()) r.result = text;
            return r;
        }
        same = NextDicIndexEntry(index, s, key);
    }
    return r;
}

bool DicHoldsSource(const TDictionary& dic, std::string_view textIn) {
    if (!dic.open) return false;
    const std::string text = Clip(textIn, 120);
    const std::int32_t key = DicKey(text);
    TDicSearch s = SearchDicIndexKey(*dic.sourceIndex, key);
    if (!s.inRange) return false;
    bool same = s.key == key;
    // The counter runs from 0 to 500, so up to 501 records with the same key are read before the
    // search gives up.
    for (int n = 0; same && n <= 500; ++n) {
        if (ReadDicPair(dic, s.record).source == text) return true;
        same = NextDicIndexEntry(*dic.sourceIndex, s, key);
    }
    return false;
}

// Works on the record file without the index, so it also sees pairs that ImportDictionary has
// written but not yet indexed. A closed dictionary has no records and gives -1.
int FindDicSourceText(const TDictionary& dic, std::string_view textIn) {
    const std::string text = Clip(textIn, 120);
    const int count = DicRecordCount(dic);
    for (int i = 1; i < count; ++i)
        if (ReadRecord(dic.sourceFile, dic.capacity, i) == text) return i;
    return -1;
}

// Covers the records in the source index, not the whole file. A record beyond the end of the
// language file counts as identical, because ReadDicPair fills in the source text.
TDicStatistics ShowDicStatistics(const TDictionary& dic) {
    TDicStatistics st;
    if (!dic.open) return st;
    const TDicIndex& index = *dic.sourceIndex;
    st.entries = index.count;
    std::string previous;
    for (int i = 1; i <= index.count; ++i) {
        const TDicPair pair = ReadDicPair(dic, index.entries[std::size_t(i)].record);
        if (pair.translation.empty()) ++st.empty;
        if (pair.translation == pair.source) ++st.identical;
        // Just neighbours in index order are compared, so three equal texts in a row count as two
        // duplicates.
        if (i > 1 && pair.source == previous) ++st.duplicates;
        previous = pair.source;
    }
    DicMessage("Einträge:"_cp + std::to_string(st.entries) + "\r Übersetzung leer:"_cp + std::to_string(st.empty) +
               "\r Übersetzung identisch:"_cp + std::to_string(st.identical) + "\r  Doppelt:" +
               std::to_string(st.duplicates));
    return st;
}

// Writes to a temporary file and renames it once complete, so a failure leaves an existing export
// as it was.
int ExportDictionary(const TDictionary& dic, const std::string& fileName, int which, bool onlyUntranslated,
                     bool lineNumbers) {
    if (!dic.open) return -1;
    const std::string temp = fileName + ".tmp";
    int lines = 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return -1;
        const int count = DicRecordCount(dic);
        for (int i = 0; i < count; ++i) {
            const TDicPair pair = ReadDicPair(dic, i);
            const std::string text = Trim(which == 1 ? pair.source : pair.translation);
            const std::string translation = Trim(pair.translation);
            if (text.empty() || (onlyUntranslated && !translation.empty())) continue;
            // The number is the record number, not a running count, so skipped records leave gaps.
            // It lets a source export and a translation export be matched again line by line.
            if (lineNumbers) out << "(" << i << ") ";
            out << text << "\r\n";
            ++lines;
        }
        if (!out) return -1;
    }
    std::error_code ec;
    std::filesystem::rename(temp, fileName, ec);
    return ec ? -1 : lines;
}

// "(12) Haus" and "Haus (12)" both give 12 and "Haus". The first pair of brackets counts, so "(3)
// Tor (alt)" keeps "(alt)" in its text. On false, number is unchanged but text may already have
// been overwritten.
bool ParseNumberedLine(std::string_view lineIn, int& number, std::string& text) {
    const std::string line = Trim(lineIn);
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return false;
    std::string digits = line.substr(open + 1, close - open - 1);
    if (open == 0) {
        text = line.substr(close + 1);
    } else {
        text = line.substr(0, open);
        // Two characters and a blank may stand before a number at the end: "Haus (En 12)" gives
        // 12.
        if (digits.size() >= 3 && digits[2] == ' ') digits = digits.substr(3);
    }
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (digits.empty() || digits.size() > 5) return false;
    long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // Five digits reach 99999, so the 16-bit range needs a test of its own.
    if (n > 65535) return false;
    number = int(n);
    text = Trim(text);
    return true;
}

// Pairs the lines of both files by their numbers, which need not be the record numbers the pairs
// receive. Lines without a valid number or without a source text are reported and passed over.
int ImportDictionary(const std::string& sourceTextFile, const std::string& translationTextFile,
                     TDictionary& dic, const std::function<void(std::string_view)>& status) {
    if (!dic.open) return -1;
    bool okSource = false, okTranslation = false;
    const std::vector<std::string> sources = ReadLines(sourceTextFile, &okSource);
    const std::vector<std::string> translations = ReadLines(translationTextFile, &okTranslation);
    if (!okSource || !okTranslation) return -1;
    gCurrentCapacity = dic.capacity;
    int imported = 0;
    for (const std::string& line : translations) {
        if (Trim(line).empty()) continue;
        int number = 0;
        std::string translation;
        if (!ParseNumberedLine(line, number, translation)) {
            DicMessage("Eintrag nicht gefunden:" + line);
            continue;
        }
        if (status) status(std::to_string(number) + ":" + translation);
        std::string source;
        // The first source line with the number wins. The source lines are parsed again for each
        // translation, so the time grows with the product of both line counts.
        for (const std::string& s : sources) {
            int n = 0;
            std::string t;
            if (ParseNumberedLine(s, n, t) && n == number) {
                source = t;
                break;
            }
        }
        if (source.empty()) {
            DicMessage("quelle=leer:" + translation);
            continue;
        }
        // A source text found among the records is left alone, so an import does not replace its
        // translation.
        if (FindDicSourceText(dic, source) < 0 && DicRecordCount(dic) < kDicMaxEntries) {
            if (WriteDicPair(dic, FindFreeDicRecord(dic), TDicPair{Clip(source, 120), Clip(translation, 120)}))
                ++imported;
        }
    }
    DicMessage("importiert:" + std::to_string(imported));
    DicMessage("Index:" + dic.name + ".id1 wird anglegt");
    // The loop above writes records without touching the indexes, so both are built here in one
    // go, even when nothing was imported.
    BuildDicIndex(dic, 1, *dic.sourceIndex);
    DicMessage("Index:" + dic.name + ".id2 wird anglegt");
    BuildDicIndex(dic, 2, *dic.translationIndex);
    return imported;
}

// Empties the files, imports into them and checks the result by the index files, since
// CloseDictionary returns no status.
int MakeDictionary(TDicKind kind, int language, const std::string& sourceTextFile,
                   const std::string& translationTextFile) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(DictionaryFolder()), ec);
    // OpenDictionary opens existing files alone, so both are created here, or cut to length 0.
    // That includes the source file, which other languages of the kind share.
    for (const std::string& file : {DicRecordFileName(kind, 0), DicRecordFileName(kind, language)}) {
        std::ofstream empty(file, std::ios::binary | std::ios::trunc);
        if (!empty) return -1;
    }
    const std::string name = DicName(kind, language);
    // With the old index files gone, finding them after closing shows that they were written anew.
    std::filesystem::remove(name + ".id1", ec);
    std::filesystem::remove(name + ".id2", ec);
    TDictionary dic;
    if (!OpenDictionary(dic, kind, language, true)) return -1;
    const int imported = ImportDictionary(sourceTextFile, translationTextFile, dic);
    CloseDictionary(dic);
    if (imported < 0) return -1;
    for (const char* ext : {".id1", ".id2"})
        if (!std::filesystem::exists(name + ext, ec)) return -1;
    return imported;
}

// Gathers all texts in memory before it writes, so an early failure leaves the language file
// untouched. languageFile should name the file the dictionary has open, as its handle is replaced
// by one on that name.
int TakeOverTranslations(TDictionary& dic, const std::string& languageFile, const std::string& fromLanguageFile,
                         const std::string& translationTextFile, TDicTakeOver* result) {
    if (!dic.open) return -1;
    bool readable = false;
    const std::vector<std::string> lines = ReadLines(translationTextFile, &readable);
    std::FILE* from = std::fopen(fromLanguageFile.c_str(), "rb");
    if (!readable || !from) {
        if (from) std::fclose(from);
        return -1;
    }
    const int count = DicRecordCount(dic);
    const int fromCount = DicRecordCount(dic.capacity, from);
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        texts[std::size_t(i)] = i < fromCount ? ReadRecord(from, dic.capacity, i) : ReadRecord(dic.sourceFile, dic.capacity, i);
    std::fclose(from);
    TDicTakeOver r;
    for (const std::string& line : lines) {
        if (Trim(line).empty()) continue;
        int number = 0;
        std::string text;
        // Records count from 0, so a number equal to count is already beyond the end.
        if (!ParseNumberedLine(line, number, text) || number >= count) {
            ++r.unmatched;
            continue;
        }
        // Clipped to the capacity so that the text fits the record built below. If a number
        // appears twice, the later line wins, yet both count as imported.
        texts[std::size_t(number)] = Clip(text, std::size_t(dic.capacity));
        ++r.imported;
    }
    std::string bytes;
    bytes.reserve(std::size_t(count) * std::size_t(dic.capacity + 1));
    for (const std::string& text : texts) {
        // The record has its full length from the start, and replacing as many bytes as the text
        // has keeps it, so every record begins at a multiple of capacity + 1.
        std::string record(std::size_t(dic.capacity + 1), '\0');
        record[0] = char(text.size());
        record.replace(1, text.size(), text);
        bytes += record;
    }
    // Replaced before the old handle is closed, so after a failure the dictionary goes on with its
    // former file.
    if (!ReplaceFileContent(languageFile, bytes)) return -2;
    // The old handle does not belong to the new content, so the file is opened again before the
    // index reads from it.
    if (dic.languageFile) std::fclose(dic.languageFile);
    dic.languageFile = std::fopen(languageFile.c_str(), "r+b");
    if (!dic.languageFile) DicMessage(languageFile + " not opened");
    BuildDicIndex(dic, 2, *dic.translationIndex);
    if (result) *result = r;
    return r.imported;
}

// Lines are numbered from 1 here, unlike in ExportDictionary: record 0 appears as "(1)". Empty
// records are written too, so the line count equals the record count.
int DumpString40File(const std::string& recordFile, const std::string& textFile) {
    std::FILE* f = std::fopen(recordFile.c_str(), "rb");
    if (!f) return -1;
    const int count = DicRecordCount(kDicWordCapacity, f);
    std::ofstream out(textFile, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i)
        out << "(" << (i + 1) << ") " << ReadRecord(f, kDicWordCapacity, i) << "\r\n";
    std::fclose(f);
    return out ? count : -1;
}

}  // namespace valdoran
