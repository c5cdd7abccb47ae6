/*
 * Runs the dictionaries and the translation built on them against real files in a temporary
 * folder. The fixture writes pairs as record files, points the shared dictionary folder at them
 * and collects the messages, which many tests use to see what happened inside. The dictionary
 * tests work on a dictionary of their own, from opening and indexing to editing, export and
 * import. The translation tests add a small English dictionary, and go through the process-wide
 * translation state instead. That state outlives a test, so both fixtures undo what they set, in
 * an order that closes the files before the folder goes.
 */
#include "services/translation/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "services/translation/translation.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// A dictionary folder of its own for every test, with recorded boxes.
class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart, whether they run in one process or
        // in several.
        dir = fs::temp_directory_path() / ("dic_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        savedFolder = DictionaryFolder();
        DictionaryFolder() = dir.string() + "/";
        // The not-found lists go to the current folder: each test its own,
        // so that tests running side by side do not share them.
        savedCwd = fs::current_path();
        fs::current_path(dir);
        // The hook holds a pointer to this fixture, so TearDown has to clear it before the fixture
        // is gone.
        DicMessageHook() = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override {
        // Order matters here: the dictionaries are closed while their folder still exists, and the
        // current folder is set back before the one it pointed to is deleted.
        CloseDictionaries();
        CloseDictionary(dic);
        DicMessageHook() = nullptr;
        DictionaryFolder() = savedFolder;
        fs::current_path(savedCwd);
        fs::remove_all(dir);
    }
    // Writes record files of the kind for language 1 from the pairs.
    void WriteFiles(TDicKind kind, const std::vector<TDicPair>& pairs, std::size_t languageCount = ~0u) {
        // A record has a fixed length: one length byte and then 120 characters for sentences or 40
        // for the other kinds.
        const int cap = kind == TDicKind::Sentence ? 120 : 40;
        std::ofstream s(DicRecordFileName(kind, 0), std::ios::binary), l(DicRecordFileName(kind, 1), std::ios::binary);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto put = [cap](std::ofstream& o, const std::string& t) {
                std::string rec(std::size_t(cap + 1), '\0');
                // "Datei" becomes the byte 5, its five characters and 35 zero bytes. A longer text
                // is cut to the capacity, and the length byte is limited the same way, so the
                // record size stays 41 or 121 and later records keep their offsets.
                rec[0] = char(std::min<std::size_t>(t.size(), std::size_t(cap)));
                rec.replace(1, std::min<std::size_t>(t.size(), std::size_t(cap)), t.substr(0, std::size_t(cap)));
                o.write(rec.data(), std::streamsize(rec.size()));
            };
            put(s, pairs[i].source);
            // With three pairs and a languageCount of 2 the language file ends one record early.
            // The default is larger than any list used here, so the translations are written in
            // full.
            if (i < languageCount) put(l, pairs[i].translation);
        }
    }
    // Finds part of a message, so the tests depend on the telling words and not on the full
    // wording.
    bool Has(std::string_view text) const {
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path dir;
    std::string savedFolder;
    fs::path savedCwd;
    std::vector<std::string> messages;
    TDictionary dic;
};

TEST(DicKeyTest, KeysSortLikeUpperCasedFirstFourCharacters) {
    EXPECT_EQ(DicKey("Datei"), DicKey("DATEIEN"));
    // The characters fill the key from the top byte down and missing ones count as zero, so "ab"
    // gives 0x41420000. Comparing two keys as numbers therefore compares the texts.
    EXPECT_EQ(DicKey("ab"), std::int32_t(('A' << 24) | ('B' << 16)));
    EXPECT_EQ(DicKey("\xC4xyz") >> 24, 127);  // a first character from 128 up counts as 127
    EXPECT_EQ(DicKey("\x7Fxyz") >> 24, 127);
    EXPECT_LT(DicKey("Abend"), DicKey("Datei"));
    // Limiting the first character to 127 keeps the sign bit clear. A negative key would sort
    // before the plain letters.
    EXPECT_GE(DicKey("\xFF\xFF\xFF\xFF"), 0);
}

TEST(DicTextTest, CleaningRemovesBlanksAndTrailingPunctuation) {
    std::string t = "  Datei öffnen...: ";
    // The result is the number of characters removed: two blanks in front, then "...:" and one
    // blank at the end, which makes 7.
    EXPECT_EQ(CleanDicText(t), 7);
    EXPECT_EQ(t, "Datei öffnen");
}

TEST_F(DictionaryTest, OpensReadsPairsAndShortLanguageFilesCopyTheSource) {
    WriteFiles(TDicKind::Word, {{"Datei", "File"}, {"DATEIEN", "FILES"}, {"Ende", "End"}}, 2);
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    EXPECT_TRUE(Has("wird anglegt"));  // no index file yet: rebuilt
    EXPECT_EQ(DicRecordCount(dic), 3);
    // The language file has no record 2, so the German text stands in for the translation. A
    // record beyond the source file gives an empty pair.
    EXPECT_EQ(ReadDicPair(dic, 2).translation, "Ende");
    EXPECT_EQ(ReadDicPair(dic, 7).source, "");
    const TDicLookup r = LookupDic(dic, "Datei", false);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.record, 0);
    EXPECT_EQ(r.result, "File");
    EXPECT_EQ(LookupDic(dic, "DATEIEN", false).result, "FILES");
    // "Datei", "DATEIEN" and "datei" share one key, since it covers four upper-cased characters.
    // The lookup must go on to compare the whole text, where case counts.
    EXPECT_FALSE(LookupDic(dic, "datei", false).found);
    EXPECT_EQ(LookupDic(dic, "FILES", true).result, "DATEIEN");
}

TEST_F(DictionaryTest, MissingFilesAreReportedAndTheDictionaryStaysClosed) {
    EXPECT_FALSE(OpenDictionary(dic, TDicKind::Word, 1, false));
    EXPECT_FALSE(dic.open);
    // Source and language file are reported separately; the first failure does not hide the
    // second.
    EXPECT_TRUE(Has("WDIC.tad not opened"));
    EXPECT_TRUE(Has("WDIC1.tad not opened"));
}

TEST_F(DictionaryTest, AddEditDeleteKeepTheIndexSortedAndSurviveAReopen) {
    WriteFiles(TDicKind::Word, {{"Bahn", "Track"}, {"", ""}});
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    // The empty last record is not reused: the new entry is appended.
    EXPECT_EQ(AddDicEntry(dic, {"Zug", "Train"}), 2);
    // Now record 1 is no longer the last one: it is reused.
    EXPECT_EQ(AddDicEntry(dic, {std::string(45, 'x'), "long"}), 1);
    // The 45 characters are cut to the 40 that a word record holds.
    EXPECT_EQ(ReadDicPair(dic, 1).source, std::string(40, 'x'));
    const TDicIndex& index = *dic.sourceIndex;
    ASSERT_EQ(index.count, 3);
    // Index entries are counted from 1, so the last valid one is entries[count]. The lookup relies
    // on their ascending keys.
    for (int i = 1; i < index.count; ++i) EXPECT_LE(index.entries[i].key, index.entries[i + 1].key);
    EXPECT_EQ(index.entries[3].record, 2);  // largest key goes last
    // The update takes the record number, here 2, and returns the place in the index. "Auto" now
    // has the smallest key and moves from place 3 to 1.
    const int pos = UpdateDicEntry(dic, 2, "Auto", "Car");
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(LookupDic(dic, "Auto", false).result, "Car");
    // Unlike the update, the deletion takes the place in the index: place 1 is "Auto", and it is
    // record 2 that becomes empty.
    DeleteDicEntry(dic, 1);
    EXPECT_FALSE(LookupDic(dic, "Auto", false).found);
    EXPECT_EQ(ReadDicPair(dic, 2).source, "");
    CloseDictionary(dic);
    messages.clear();
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    // The saved index must still match the texts after all these changes, otherwise the reopening
    // would report it. The emptied record is no longer counted, so two entries remain.
    EXPECT_FALSE(Has("fehlerhaft"));
    EXPECT_EQ(dic.sourceIndex->count, 2);
    EXPECT_EQ(LookupDic(dic, "Bahn", false).result, "Track");
}

TEST_F(DictionaryTest, AnIndexThatNoLongerMatchesTheTextsIsReportedAndRebuilt) {
    WriteFiles(TDicKind::Word, {{"Bahn", "Track"}, {"Zug", "Train"}, {"Weg", "Way"}});
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    CloseDictionary(dic);
    // The number of records stays at three and one text changes, so a comparison of counts alone
    // would not notice it.
    WriteFiles(TDicKind::Word, {{"Ahorn", "Maple"}, {"Zug", "Train"}, {"Weg", "Way"}});
    messages.clear();
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    EXPECT_TRUE(Has("Fehler:"));
    EXPECT_TRUE(Has("fehlerhaft"));
    EXPECT_EQ(LookupDic(dic, "Ahorn", false).result, "Maple");
}

TEST_F(DictionaryTest, TheThousandEntryLimitAndTheBoundedIndex) {
    std::vector<TDicPair> pairs;
    for (int i = 0; i < 1005; ++i) pairs.push_back({"W" + std::to_string(i), "T" + std::to_string(i)});
    WriteFiles(TDicKind::Word, pairs);
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    // The index stops at 1000 entries. The other five stay in the record files and are reported.
    EXPECT_EQ(dic.sourceIndex->count, 1000);
    EXPECT_TRUE(Has("nach 1000 nicht im Index"));
    messages.clear();
    EXPECT_EQ(AddDicEntry(dic, {"Neu", "New"}), -1);
    EXPECT_TRUE(Has("maxentryzahl erreicht"));
    // The refused entry must not have been appended to the files either.
    EXPECT_EQ(DicRecordCount(dic), 1005);
    EXPECT_EQ(AddDicEntryBoth(dic, {"Neu", "New"}), -1);
}

TEST_F(DictionaryTest, ExportAndImportRoundTrip) {
    WriteFiles(TDicKind::Word, {{"Bahn", "Track"}, {"Zug", ""}, {"Weg", "Way"}});
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    const std::string q = (dir / "q.txt").string(), z = (dir / "z.txt").string();
    EXPECT_EQ(ExportDictionary(dic, q, 1, false, true), 3);
    // Side 2 writes the translations, and "Zug" has none, so two lines come out of three records.
    EXPECT_EQ(ExportDictionary(dic, z, 2, false, true), 2);
    // With the two flags the other way round the export holds just the untranslated texts and
    // leaves out the numbers.
    EXPECT_EQ(ExportDictionary(dic, (dir / "u.txt").string(), 1, true, false), 1);
    std::ifstream u(dir / "u.txt");
    std::string line;
    std::getline(u, line);
    // Lines end in CR and LF. getline takes away the LF, and the CR stays in the text.
    EXPECT_EQ(line, "Zug\r");
    CloseDictionary(dic);
    // A fresh dictionary with one placeholder record takes the exported pairs.
    WriteFiles(TDicKind::Word, {{"-", "-"}});
    // These index files belong to the records just replaced. Without them the next opening builds
    // new ones.
    fs::remove(DicName(TDicKind::Word, 1) + ".id1");
    fs::remove(DicName(TDicKind::Word, 1) + ".id2");
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    { std::ofstream bad(z, std::ios::app); bad << "kein nummer\r\n"; }
    messages.clear();
    // Lines are paired by their numbers. "Zug" has no partner in the second file and the added
    // line has no number, so two of the three are imported.
    EXPECT_EQ(ImportDictionary(q, z, dic), 2);
    EXPECT_TRUE(Has("importiert:2"));
    EXPECT_TRUE(Has("Eintrag nicht gefunden:kein nummer"));
    EXPECT_EQ(LookupDic(dic, "Bahn", false).result, "Track");
    EXPECT_EQ(LookupDic(dic, "Way", true).result, "Weg");
    // The placeholder was cleaned to a free record and reused by the import.
    EXPECT_EQ(ShowDicStatistics(dic).entries, 2);
    EXPECT_TRUE(Has("Doppelt:0"));
}

// A dictionary made anew from numbered text files: the old records are
// gone, the indexes are written, the standard names open it.
TEST_F(DictionaryTest, AMadeDictionaryTakesTheNumberedPairsInPlaceOfTheOldFiles) {
    WriteFiles(TDicKind::Word, {{"Alt", "Old"}});
    const std::string q = (dir / "q.txt").string(), z = (dir / "z.txt").string();
    // Number 2 has no line in the translation file, so "Zug" is not taken over and two pairs are
    // made.
    std::ofstream(q, std::ios::binary) << "(0) Datei\r\n(1) Ende\r\n(2) Zug\r\n";
    std::ofstream(z, std::ios::binary) << "(0) File\r\n(1) End\r\n";
    EXPECT_EQ(MakeDictionary(TDicKind::Word, 1, q, z), 2);
    EXPECT_TRUE(fs::exists(DicName(TDicKind::Word, 1) + ".id1"));
    EXPECT_TRUE(fs::exists(DicName(TDicKind::Word, 1) + ".id2"));
    messages.clear();
    ASSERT_TRUE(OpenDictionary(dic, TDicKind::Word, 1, false));
    // The stream part is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages.empty()) << messages.front();  // the indexes match the texts
    const struct {
        const char* text;
        bool reverse, found;
        const char* result;
    } lookups[] = {{"Datei", false, true, "File"}, {"Ende", false, true, "End"}, {"End", true, true, "Ende"},
                   {"Zug", false, false, "Zug"}, {"Alt", false, false, "Alt"}};
    // A text that is not found comes back unchanged as the result, so callers need the found flag
    // to tell the two cases apart. "Alt" shows that the old records are gone.
    for (const auto& l : lookups) {
        const TDicLookup r = LookupDic(dic, l.text, l.reverse);
        EXPECT_EQ(r.found, l.found) << l.text;
        EXPECT_EQ(r.result, l.result) << l.text;
    }
    CloseDictionary(dic);
    // Without its translation file nothing is made.
    EXPECT_EQ(MakeDictionary(TDicKind::Sentence, 1, q, (dir / "fehlt.txt").string()), -1);
}

TEST(DicNumberedLineTest, BothFormsAndBadNumbers) {
    int n = 0;
    std::string t;
    // The number may stand in brackets before the text, or after it with a language name in front
    // of the number. Both forms give the bare text.
    ASSERT_TRUE(ParseNumberedLine(" (12) Datei ", n, t));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(t, "Datei");
    ASSERT_TRUE(ParseNumberedLine("File (En 7)", n, t));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(t, "File");
    // A number that is too large fails the line, just as a missing one does.
    EXPECT_FALSE(ParseNumberedLine("x (70000)", n, t));
    EXPECT_FALSE(ParseNumberedLine("ohne", n, t));
}

TEST_F(DictionaryTest, ExtraLanguagesAreFoundByTheNamesTheyAreWrittenUnder) {
    WriteFiles(TDicKind::Word, {{"Datei", "File"}});
    WriteFiles(TDicKind::Sentence, {{"Datei öffnen"_cp, "Open file"}});
    // Word and sentence files of language 1 count as one language. Language 2 has no files and
    // gets a label that says so.
    EXPECT_EQ(ScanDictionaryLanguages(), 1);
    EXPECT_TRUE(IsLanguageAvailable(1));
    EXPECT_FALSE(IsLanguageAvailable(2));
    EXPECT_NE(GetLanguageLabel(2).find("Kein"), std::string::npos);
}

// A small English dictionary for the translation tests.
class TranslationTest : public DictionaryTest {
protected:
    // The files have to exist before the scan can find the language, and the dictionaries are
    // selected before translation is switched on.
    void SetUp() override {
        DictionaryTest::SetUp();
        WriteFiles(TDicKind::Word, {{"Datei", "File"}, {"öffnen"_cp, "open"}, {"Ende", "End"}, {"Wert", "Value"}});
        WriteFiles(TDicKind::Sentence, {{"Projekt laden"_cp, "Load project"}, {"Alle Werte", "All values"}});
        ScanDictionaryLanguages();
        SelectLanguageDictionaries(1, false, true);
        SwitchTranslationOn();
    }
    // Modes, question hook and not-found lists belong to the process. The hook may refer to a
    // local variable of the test that has just ended, so it must not stay set. The base class
    // comes last because it closes the dictionaries and deletes their folder.
    void TearDown() override {
        SwitchTranslationOff();
        Translation().testMode = 0;
        Translation().updateMode = 0;
        Translation().reverse = false;
        UpdateQuestionHook() = nullptr;
        ClearNotFoundLists();
        DictionaryTest::TearDown();
    }
};

TEST_F(TranslationTest, DecorationIsKeptAroundTheTranslation) {
    EXPECT_EQ(Translation().dictionaryState, 2);
    // A menu caption keeps its accelerator: on the marked letter where the
    // translation has it, else on its first letter.
    EXPECT_EQ(TranslateText("&Datei"), "&File");
    EXPECT_EQ(TranslateText("E&nde"), "E&nd");
    EXPECT_EQ(TranslateText("&Projekt laden"), "Load &project");
    EXPECT_EQ(TranslateText("&Unbekannt"), "&Unbekannt");
    // This text is not in the sentence dictionary, so it is translated word by word. The blanks,
    // the punctuation and the bracketed number are set aside and put back around "File open".
    EXPECT_EQ(TranslateText("  Datei öffnen...: (12)  "_cp), "  File open...: (12)  ");
    EXPECT_EQ(TranslateText("Projekt laden"), "Load project");
    // Without letters there is nothing to look up.
    EXPECT_EQ(TranslateText("12 + 3"), "12 + 3");
    EXPECT_EQ(TranslateText("Ende."), "End.");
    EXPECT_EQ(TranslateText("Unbekannt"), "Unbekannt");
    bool hasText = false, found = false;
    TranslateTextEx("Wert", hasText, found);
    EXPECT_TRUE(hasText);
    EXPECT_TRUE(found);
    TranslateTextEx("Xyz", hasText, found);
    EXPECT_FALSE(found);
}

TEST_F(TranslationTest, TestModeMarksHowATextWasTranslated) {
    Translation().testMode = 1;
    // Angle brackets mark a text that was found and curly ones a text that was not. Mode 1 shows
    // the source text inside them and mode 2 the translation.
    EXPECT_EQ(TranslateText("Datei"), "[<Datei>]");
    EXPECT_EQ(TranslateText("Nix"), "[{Nix}]");
    Translation().testMode = 2;
    EXPECT_EQ(TranslateText("Datei"), "[<File>]");
}

TEST_F(TranslationTest, TextsGoToEnglishAndBackAndTheCacheFollowsChanges) {
    const std::vector<std::string> texts = {"Datei", "Projekt laden", "Ende", "Alle Werte"};
    std::vector<std::string> english;
    for (const auto& t : texts) english.push_back(TranslateText(t));
    EXPECT_EQ(english[1], "Load project");
    Translation().reverse = true;
    // The same English texts must lead back to the German ones, for words and for sentences.
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(TranslateText(english[i]), texts[i]) << english[i];
    Translation().reverse = false;
    // This puts "File" into the cache again. The update below must make the cached text invalid,
    // or the old translation would be returned.
    EXPECT_EQ(TranslateText("Datei"), "File");
    UpdateDicEntry(Translation().word, 0, "Datei", "Document");
    EXPECT_EQ(TranslateText("Datei"), "Document");
    SwitchTranslationOff();
    EXPECT_EQ(TranslateText("Datei"), "Datei");
}

TEST_F(TranslationTest, UpdateModeAsksOnceAndWaitsWhilePainting) {
    int asked = 0;
    // The first question is answered with no and the later ones with yes, so one test covers both
    // outcomes.
    UpdateQuestionHook() = [&](std::string_view, std::string_view) { return ++asked == 1 ? false : true; };
    Translation().updateMode = 1;
    // A question in the middle of painting would get in its way. The text is remembered and asked
    // about when painting ends.
    BeginTranslationPaint();
    EXPECT_EQ(TranslateText("Neuwort"), "Neuwort");
    EXPECT_EQ(asked, 0);  // deferred during painting
    EndTranslationPaint();
    EXPECT_EQ(asked, 1);  // answered no: listed
    TranslateText("Neuwort");
    EXPECT_EQ(asked, 1);  // on the not-found list: not asked again
    EXPECT_EQ(Translation().counters.listed, 1);
    TranslateText("Zweitwort");
    EXPECT_EQ(asked, 2);
    // Answered with yes, the text goes into the word dictionary and can be looked up at once.
    EXPECT_EQ(Translation().counters.added, 1);
    EXPECT_TRUE(LookupDic(Translation().word, "Zweitwort", false).found);
}

TEST_F(TranslationTest, GermanNeedsNoDictionaryAndMissingOnesAreReported) {
    CloseDictionaries();
    // Closing the dictionaries also ends the translation, so no caller reaches closed files.
    EXPECT_FALSE(TranslationActive && TranslateHook);
    messages.clear();
    SelectLanguageDictionaries(3, false, true);
    EXPECT_TRUE(Has("1 nicht vorhanden!"));
    EXPECT_EQ(Translation().dictionaryState, 0);
    // Selecting a language without files leaves the state at 0, and texts come back in German.
    EXPECT_EQ(TranslateText("Datei"), "Datei");
}

}  // namespace
}  // namespace valdoran
