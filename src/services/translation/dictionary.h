#pragma once
// Dictionaries: pairs of record files in which record i of the German source
// file and record i of a language file hold a text and its translation, with
// a sorted index over the first four characters of the texts. Texts are
// Windows-1252.
//
// Hook declared here: DicMessageHook() takes the information boxes of the
// dictionary operations; the window program installs a box, tests a
// recorder. Without it the texts go nowhere.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/records.h"

namespace valdoran {

// One entry of an index file: the pair's record number and the text's key.
struct VALDORAN_PACKED TDicIndexRec {
    std::uint16_t record;
    std::int32_t key;
};
// A record of the word dictionary: length byte and 40 characters.
struct VALDORAN_PACKED TDicWordRec {
    std::uint8_t length;
    char text[40];
};
// A record of the sentence dictionary: length byte and 120 characters.
struct VALDORAN_PACKED TDicSentenceRec {
    std::uint8_t length;
    char text[120];
};
static_assert(sizeof(TDicIndexRec) == 6);
static_assert(offsetof(TDicIndexRec, key) == 2);
static_assert(sizeof(TDicWordRec) == 41);
static_assert(sizeof(TDicSentenceRec) == 121);

constexpr int kDicIndexCapacity = 1000;
constexpr int kDicMaxEntries = 1000;
constexpr int kDicMaxPairs = 10000;
constexpr int kDicWordCapacity = 40;
constexpr int kDicSentenceCapacity = 120;

// The index table: entries numbered 1..count, sorted by ascending key.
struct TDicIndex {
    std::uint16_t count = 0;
    std::uint8_t changed = 0;
    std::array<TDicIndexRec, kDicIndexCapacity + 1> entries{};  // [0] unused
};

struct TDicPair {
    std::string source;
    std::string translation;
};

using TDicFilter = std::function<bool(std::string_view source)>;

struct TDictionary {
    int capacity = kDicWordCapacity;
    std::FILE* sourceFile = nullptr;
    std::FILE* languageFile = nullptr;
    std::unique_ptr<TDicIndex> sourceIndex;
    std::unique_ptr<TDicIndex> translationIndex;
    std::vector<std::uint8_t> usage;  // one flag per record 0..9999
    bool withUsage = true;
    bool open = false;
    std::string name;  // the dictionary name; index files are name + ".id1"/".id2"
    TDicFilter filter;
    std::uint32_t generation = 0;  // counts every change of the texts or indexes

    TDictionary() = default;
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;
    ~TDictionary();
};

using TDicMessageHook = std::function<void(std::string_view)>;
TDicMessageHook& DicMessageHook();
void DicMessage(std::string_view text);

// The capacity of the dictionary opened last (40 or 120, at first 120).
int CurrentDicCapacity();

// --- file names (one builder for every caller) ---
enum class TDicKind : std::uint8_t { Word, Sentence, Identifier };
// The folder of the dictionary files, "Dictionarys/" below the current folder
// unless set.
std::string& DictionaryFolder();
// The code of a language in dictionary names: En, Fr, Po, Sp, It, else the number.
std::string DicLanguageCode(int language);
// Source file (language 0) or language file (language n) of a kind.
std::string DicRecordFileName(TDicKind kind, int language);
// "De" + language code + "WDic"/"SDic"/"BDic", in the dictionary folder.
std::string DicName(TDicKind kind, int language);

// --- keys and texts ---
std::int32_t DicKey(std::string_view text);
// Removes leading and trailing blanks and then trailing punctuation; the count removed.
int CleanDicText(std::string& text);

// --- records ---
int DicRecordCount(int capacity, std::FILE* file);
int DicRecordCount(const TDictionary& dic);
TDicPair ReadDicPair(const TDictionary& dic, int position);
bool WriteDicPair(TDictionary& dic, int position, const TDicPair& pair);
// The first free record among 0..count-2, else count; count is returned too.
int FindFreeDicRecord(const TDictionary& dic, int* count = nullptr);

// --- the index ---
void InsertDicIndexEntry(TDicIndex& index, int record, std::int32_t key);
void SetDicIndexKey(TDicIndex& index, int record, std::int32_t key);
void SortDicIndex(TDicIndex& index, int first, int last);
struct TDicSearch {
    bool inRange = false;
    int position = 0;
    std::int32_t key = 0;
    int record = 0;
};
TDicSearch SearchDicIndexKey(const TDicIndex& index, std::int32_t key);
// Steps to the next entry; true while its key still equals the key sought.
bool NextDicIndexEntry(const TDicIndex& index, TDicSearch& search, std::int32_t key);
// which: 1 source keys, 2 translation keys.
void BuildDicIndex(TDictionary& dic, int which, TDicIndex& index);
int CheckDicIndex(const TDictionary& dic, int which, const TDicIndex& index,
                  std::string_view fileName);
void LoadDicIndex(TDictionary& dic, const std::string& fileName, int which, bool rebuild,
                  TDicIndex& index);
bool SaveDicIndex(const TDicIndex& index, const std::string& fileName);

// --- the dictionary ---
bool OpenDictionary(TDictionary& dic, const std::string& sourceFile,
                    const std::string& languageFile, int capacity, const std::string& name,
                    bool rebuild, TDicFilter filter = {}, bool withUsage = true);
// Opens the dictionary of a kind and language by the standard names.
bool OpenDictionary(TDictionary& dic, TDicKind kind, int language, bool rebuild,
                    TDicFilter filter = {});
void CloseDictionary(TDictionary& dic);

// Adds by command: "maxentryzahl erreicht" at 1000 records. The record written, or -1.
int AddDicEntry(TDictionary& dic, TDicPair pair);
// Adds a project text to both indexes; nothing, silently, at 1000 records.
int AddDicEntryBoth(TDictionary& dic, TDicPair pair);
// Stores new texts for the record; the entry's new index position.
int UpdateDicEntry(TDictionary& dic, int record, std::string_view source,
                   std::string_view translation);
void DeleteDicEntry(TDictionary& dic, int position);

struct TDicLookup {
    bool found = false;
    int record = -1;
    std::string result;
};
TDicLookup LookupDic(const TDictionary& dic, std::string_view text, bool reverse);
// Source-key lookup of an equal source text, giving up after 500 equal keys.
bool DicHoldsSource(const TDictionary& dic, std::string_view text);
// Linear search of records 1..count-1 for the source text; the record or -1.
int FindDicSourceText(const TDictionary& dic, std::string_view text);

struct TDicStatistics {
    int entries = 0, empty = 0, identical = 0, duplicates = 0;
};
TDicStatistics ShowDicStatistics(const TDictionary& dic);

// Writes the texts (which 1 source, 2 translation); the lines written, or -1.
int ExportDictionary(const TDictionary& dic, const std::string& fileName, int which,
                     bool onlyUntranslated, bool lineNumbers);
// A numbered line "(n) text" or "text (n)"; false when it has no valid number.
bool ParseNumberedLine(std::string_view line, int& number, std::string& text);
// The pairs imported, or -1 when a file cannot be read.
int ImportDictionary(const std::string& sourceTextFile, const std::string& translationTextFile,
                     TDictionary& dic, const std::function<void(std::string_view)>& status = {});
// Makes the dictionary of a kind for a language anew in the dictionary
// folder: empty record files, the pairs of a numbered source text file and
// its numbered translation file (the lines "(n) text" the export writes)
// imported, both indexes written. The pairs imported, or -1 when a file could
// not be read or written.
int MakeDictionary(TDicKind kind, int language, const std::string& sourceTextFile,
                   const std::string& translationTextFile);
// The translations of another language taken over into an open
// dictionary: every record of its language file becomes the record of the
// same number in fromLanguageFile (the source text where that file is
// shorter), then each numbered line "(n) text" of the translation text
// file (as the export with line numbers writes them) replaces record n.
// The language file is written whole through a temporary file and renamed;
// the translation index is built anew. The lines imported, -1 when a file
// could not be read (nothing changed), -2 when the language file could not
// be written (nothing changed); unmatched counts the lines without a
// number or with a number beyond the records.
struct TDicTakeOver {
    int imported = 0;
    int unmatched = 0;
};
int TakeOverTranslations(TDictionary& dic, const std::string& languageFile, const std::string& fromLanguageFile,
                         const std::string& translationTextFile, TDicTakeOver* result = nullptr);
int DumpString40File(const std::string& recordFile, const std::string& textFile);

}  // namespace valdoran
