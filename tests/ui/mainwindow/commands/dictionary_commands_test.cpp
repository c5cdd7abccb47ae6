// The program language and the dictionary views in the program that main()
// starts: a switch to English rebuilds the menus in English and back, a
// language without dictionary leaves translation off, the word dictionary
// view shows its entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/text_hooks.h"
#include "platform/file_dialogs.h"
#include "platform/menus.h"
#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "project/model/change_flags.h"
#include "project/model/model.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_record.h"
#include "visu/editing/visu_element_commands.h"
#include "project/names/identifier_dictionary.h"
#include "project/run/system_variables.h"
#include "services/settings/settings_store.h"
#include "services/translation/translation.h"
#include "ui/mainwindow/commands/dictionary_commands.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/framework/menu_builder.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/menus/program_menu_state.h"
#include "ui/mainwindow/menus/program_texts.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class DictionaryCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void TearDown() override {
        RemoveTranslationService();
        ResetMenuState();
        ProgramLanguage = 0;
        StoreProgramLanguage(0);
        ConnectedProgramTest::TearDown();
    }
    // Record files of a kind for a language (cwd is the program's folder).
    static void WriteDictionary(TDicKind kind, const std::vector<TDicPair>& pairs, int language = 1) {
        std::filesystem::create_directories(DictionaryFolder());
        const std::size_t cap = kind == TDicKind::Sentence ? 120 : 40;
        std::ofstream s(DicRecordFileName(kind, 0), std::ios::binary);
        std::ofstream l(DicRecordFileName(kind, language), std::ios::binary);
        for (const TDicPair& p : pairs)
            for (auto [out, text] : {std::pair{&s, p.source}, std::pair{&l, p.translation}}) {
                std::string rec(cap + 1, '\0');
                rec[0] = char(text.size());
                rec.replace(1, text.size(), text);
                out->write(rec.data(), std::streamsize(rec.size()));
            }
    }
    static std::string StripAmp(std::string s) {
        const auto at = s.find('&');
        if (at != std::string::npos) s.erase(at, 1);
        return s;
    }
    // A word and a sentence dictionary of one entry each.
    static void WriteSmallDictionaries() {
        WriteDictionary(TDicKind::Word, {{"Datei", "File"}});
        WriteDictionary(TDicKind::Sentence, {{"Alle Werte", "All values"}});
        ScanDictionaryLanguages();
    }
    std::vector<std::string> TopCaptions() {
        std::vector<std::string> captions;
        for (int i = 0; i < TopMenu().Count(); ++i) captions.push_back(TopMenu().Item(i).Caption());
        return captions;
    }
    // Back in German: translation off, the menu bar as it was.
    void ExpectGermanAgain(const std::vector<std::string>& german) {
        EXPECT_EQ(ProgramLanguage, 0);
        EXPECT_FALSE(TranslationActive);
        EXPECT_EQ(TopCaptions(), german);
    }
    TACW& Main() { return *WindowTable[0]; }
    TMenuItem& TopMenu() { return Main().Menu()->Items(); }
};

TEST_F(DictionaryCommandsTest, ASwitchToEnglishRebuildsTheMenusAndBackToGerman) {
    ApplyProgramLanguage(Main(), 0, false);  // the window's menu in German
    ASSERT_NE(Main().Menu(), nullptr);
    ASSERT_GT(TopMenu().Count(), 1);
    const std::vector<std::string> german = TopCaptions();
    // Every top-level caption gets an English entry "EN-" + the caption.
    std::vector<TDicPair> pairs;
    for (const std::string& c : german) {
        // The caption as the menu holds it and as Windows-1252 text: the
        // catalogue hands the hook the latter.
        for (std::string plain : {StripAmp(c), Cp1252(StripAmp(c))}) {
            while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
            if (plain.find(' ') == std::string::npos && !plain.empty()) pairs.push_back({plain, "EN-X"});
        }
    }
    ASSERT_FALSE(pairs.empty());
    WriteDictionary(TDicKind::Word, pairs);
    WriteDictionary(TDicKind::Sentence, {{"Sprache des Programms ist nun", "Program language is now"}});
    ScanDictionaryLanguages();
    ASSERT_TRUE(IsLanguageAvailable(1));

    ApplyProgramLanguage(Main(), 1, false);
    EXPECT_TRUE(BoxShown("Program language is now Englisch")) << LastBox();
    EXPECT_EQ(ProgramLanguage, 1);
    EXPECT_TRUE(TranslationActive);
    int english = 0;
    for (int i = 0; i < TopMenu().Count(); ++i) {
        const std::string caption = TopMenu().Item(i).Caption();
        if (StripAmp(caption).rfind("EN-", 0) != 0) continue;
        ++english;
        // The accelerator of the German caption stays on the translation.
        if (german[std::size_t(i)].find('&') != std::string::npos)
            EXPECT_NE(caption.find('&'), std::string::npos) << german[std::size_t(i)] << " -> " << caption;
    }
    EXPECT_EQ(english, int(pairs.size()) / 2);

    ApplyProgramLanguage(Main(), 0, false);
    ExpectGermanAgain(german);
}

TEST_F(DictionaryCommandsTest, TheProgramLanguageIsKeptAcrossStarts) {
    WriteSmallDictionaries();
    ApplyProgramLanguage(Main(), 1, false);
    TSettingsStore onDisk(TSettingsStore::Program().File());
    ASSERT_TRUE(onDisk.Load());
    const TRegValue* stored = onDisk.Value("HKEY_CURRENT_USER\\Software\\Valdoran\\Programm", "Programmsprache");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->number, 1);
    // The next start takes it up.
    RemoveTranslationService();
    ProgramLanguage = 0;
    InstallTranslationService();
    EXPECT_EQ(ProgramLanguage, 1);
    EXPECT_TRUE(TranslationActive);
    ApplyProgramLanguage(Main(), 0, false);
    EXPECT_EQ(StoredProgramLanguage(), 0);
}

TEST_F(DictionaryCommandsTest, ALanguageWithoutDictionaryLeavesTranslationOff) {
    ScanDictionaryLanguages();
    ApplyProgramLanguage(Main(), 2, false);
    EXPECT_FALSE(TranslationActive);
    EXPECT_TRUE(BoxShown("Wörterbuch 1 nicht vorhanden! Wörterbuch 2 nicht vorhanden!"_cp)) << LastBox();
    EXPECT_TRUE(BoxShown("Sprache des Programms ist nun Französisch"_cp)) << LastBox();
}

// A fresh program folder: the program and the dictionaries the build puts
// beside it, nothing else. The language is switched by mouse through
// "&Programmsprache" and the menus come in English, and back in German.
TEST_F(DictionaryCommandsTest, AFreshProgramFolderSwitchesToEnglishWithTheShippedDictionaries) {
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path();
    std::filesystem::copy(VALDORAN_SHIPPED_DICTIONARIES, folder / "Dictionarys",
                          std::filesystem::copy_options::recursive);
    RemoveTranslationService();
    InstallTranslationService(exe);
    InstallProgramMenuState(*core);  // the menus follow the program, as main() makes them
    ASSERT_TRUE(IsLanguageAvailable(1));
    EXPECT_FALSE(IsLanguageAvailable(2));
    ApplyProgramLanguage(Main(), 0, false);
    const std::vector<std::string> german = TopCaptions();

    const auto chooseLanguage = [this](int index) {
        TMenuItem* option = FindMenuItemByCode(Main().Menu(), 831);
        ASSERT_NE(option, nullptr) << "no \"Programmsprache wählen..\"";
        testing_support::TScriptedDialogs dialogs;
        dialogs.Then([index](testing_support::TDialogDriver& d) {
            d.Select(300, index);
            d.Press(kIdOk);
        });
        HeadlessBoxes().Clear();
        option->Click();
    };
    chooseLanguage(1);
    EXPECT_EQ(ProgramLanguage, 1);
    EXPECT_TRUE(TranslationActive);
    EXPECT_TRUE(BoxShown("Program language is now English")) << LastBox();
    std::vector<std::string> english;
    for (int i = 0; i < TopMenu().Count(); ++i) {
        std::string caption = StripAmp(TopMenu().Item(i).Caption());
        if (caption.ends_with("»"_cp)) caption.pop_back();  // the submenu mark
        english.push_back(caption);
    }
    for (const char* caption : {"Project", "Project data", "View", "Process", "Project elements", "System data",
                                "Program language"})
        EXPECT_NE(std::find(english.begin(), english.end(), caption), english.end())
            << caption << " not in " << testing::PrintToString(english);
    // Texts of the menus below and of the language switch.
    const struct {
        const char* german;
        const char* english;
    } texts[] = {{"&Speichern unter..", "&Save as.."},
                 {"Wörterbuch wählen", "Choose dictionary"},
                 {"&Programmsprache wählen..", "Choose &program language.."},
                 {"Kein Wörterbuch!", "No dictionary!"},
                 {"Englisch", "English"}};
    for (const auto& t : texts) EXPECT_EQ(TranslateText(Cp1252(t.german)), t.english) << t.german;
    // The dictionary options, named by the open English dictionaries.
    RebuildMenu(Main());
    const TMenuItem* wordDictionary = FindMenuItemByCode(Main().Menu(), 370);
    ASSERT_NE(wordDictionary, nullptr);
    EXPECT_EQ(wordDictionary->Caption(), "Edit English word dictionary");
    // Every program text the dictionaries were made from has its translation.
    for (auto [file, dictionary] : {std::pair{"/Deutsch_Wort.txt", &Translation().word},
                                    std::pair{"/Deutsch_Satz.txt", &Translation().sentence}}) {
        std::ifstream in(std::string(VALDORAN_DICTIONARY_TEXTS) + file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines) {
            if (line.ends_with('\r')) line.pop_back();
            int number = 0;
            std::string german;
            ASSERT_TRUE(ParseNumberedLine(line, number, german)) << line;
            const TDicLookup found = LookupDic(*dictionary, german, false);
            EXPECT_TRUE(found.found && !ReadDicPair(*dictionary, found.record).translation.empty()) << german;
        }
        EXPECT_GT(lines, 90) << file;
    }

    chooseLanguage(0);
    ExpectGermanAgain(german);
}

// Every caption and hint of the menus the main menu bar opens, and the
// texts of the language switch, come in English with the shipped
// dictionaries: none is left German.
TEST_F(DictionaryCommandsTest, EveryMenuTextHasItsShippedEnglishTranslation) {
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path();
    std::filesystem::copy(VALDORAN_SHIPPED_DICTIONARIES, folder / "Dictionarys",
                          std::filesystem::copy_options::recursive);
    RemoveTranslationService();
    InstallTranslationService(exe);
    const std::vector<std::string> texts = ShippedDictionaryTexts();  // while German
    ASSERT_GT(texts.size(), 200u);
    SelectLanguageDictionaries(1, false, false);
    ASSERT_EQ(Translation().dictionaryState, 2);
    std::vector<std::string> untranslated;
    for (const std::string& text : texts) {
        bool hasText = false, found = false;
        TranslateTextEx(text, hasText, found);
        if (hasText && !found) untranslated.push_back(Utf8(text));
    }
    EXPECT_TRUE(untranslated.empty()) << testing::PrintToString(untranslated);
}

// "Systemdaten" leads to the dictionaries; their options reach their
// commands.
TEST_F(DictionaryCommandsTest, TheSystemMenuLeadsToTheDictionaries) {
    WriteSmallDictionaries();
    InstallProgramMenuState(*core);
    RebuildMenu(Main());
    TMenuItem* system = nullptr;
    for (int i = 0; i < TopMenu().Count(); ++i)
        if (TopMenu().Item(i).Caption().starts_with("Systemdaten")) system = &TopMenu().Item(i);
    ASSERT_NE(system, nullptr);
    TMenuItem* dictionaries = nullptr;
    for (int i = 0; i < system->Count(); ++i)
        if (system->Item(i).Caption().starts_with("&Wörterbücher"_cp)) dictionaries = &system->Item(i);
    ASSERT_NE(dictionaries, nullptr);
    for (int code : {914, 370, 371, 374, 841}) EXPECT_NE(FindMenuItemByCode(*dictionaries, code), nullptr) << code;
    EXPECT_EQ(FindMenuItemByCode(*dictionaries, 370)->Caption(), "Deutsch Wort-Wörterbuch bearbeiten"_cp);
    FindMenuItemByCode(*dictionaries, 370)->Click();
    bool shown = false;
    for (std::size_t i = 1; i < WindowTable.size(); ++i)
        if (WindowTable[i] && WindowTable[i]->viewType == 79) shown = true;
    EXPECT_TRUE(shown) << "the word dictionary is shown in no window";
    EXPECT_TRUE(Translation().word.open);
    // The options name the language of the open dictionaries.
    RebuildMenu(Main());
    for (auto [code, caption] : {std::pair{370, " Wort-Wörterbuch bearbeiten"}, std::pair{371, " Satz-Wörterbuch bearbeiten"},
                                 std::pair{374, " System-Wörterbuch bearbeiten"}}) {
        const TMenuItem* option = FindMenuItemByCode(Main().Menu(), code);
        ASSERT_NE(option, nullptr) << code;
        EXPECT_EQ(option->Caption(), "Englisch"_cp + Cp1252(caption)) << code;
    }
}

TEST_F(DictionaryCommandsTest, TheWordDictionaryViewOpensFromItsCommand) {
    WriteDictionary(TDicKind::Word, {{"Datei", "File"}, {"Ende", "End"}});
    WriteDictionary(TDicKind::Sentence, {{"Alle Werte", "All values"}});
    ScanDictionaryLanguages();
    TACW& w = *WindowTable[1];
    ExecChildWindowCommand(w, 370);
    EXPECT_EQ(w.viewType, 79);
    EXPECT_TRUE(Translation().word.open);
    ExecChildWindowCommand(w, 371);
    EXPECT_EQ(w.viewType, 80);
    // Deleting the entry at the cursor after "Eintrag löschen?".
    ExecChildWindowCommand(w, 370);
    w.currentLine = 1;
    HeadlessBoxes().answers.push_back(true);
    ExecChildWindowCommand(w, 380);
    EXPECT_EQ(Translation().word.sourceIndex->count, 1);
    EXPECT_FALSE(LookupDic(Translation().word, "Datei", false).found);
    EXPECT_TRUE(LookupDic(Translation().word, "Ende", false).found);
    CloseDictionaries();
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 371);
    EXPECT_TRUE(BoxShown("zuerst Wörterbuch öffnen"_cp)) << LastBox();
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 594);
    EXPECT_TRUE(BoxShown("zuerst Wörterbuch öffnen"_cp)) << LastBox();
}

TEST_F(DictionaryCommandsTest, AProjectTranslatedToEnglishAndBackGivesItsTextsAgain) {
    WriteDictionary(TDicKind::Word, {{"Temperatur", "Temperature"}, {"Druck", "Pressure"}});
    WriteDictionary(TDicKind::Sentence, {{"Ofen ist heiss", "Oven is hot"}});
    ScanDictionaryLanguages();
    SelectLanguageDictionaries(1, false, true);
    ProjectModel& m = core->Model();
    const std::vector<std::string> texts = {"Temperatur", "Ofen ist heiss", "Druck!", "C:\\daten\\bild.bmp", "Unbekannt"};
    m.textvars.SetCount(0);
    for (const std::string& t : texts) {
        TTextVarRec v{};
        v.text = std::string_view(t);
        ASSERT_NE(m.textvars.Append(v), 0u);
    }
    TProjectTranslationStats st = TranslateProjectTexts(m, nullptr, true);
    EXPECT_EQ(st.elements, 4);  // the file name is left alone, as is a text with ":"
    EXPECT_EQ(st.translated, 3);
    EXPECT_EQ(st.notFound, 1);
    EXPECT_EQ(m.textvars[1].text.str(), "Temperature");
    EXPECT_EQ(m.textvars[2].text.str(), "Oven is hot");
    EXPECT_EQ(m.textvars[3].text.str(), "Pressure!");
    EXPECT_EQ(m.textvars[4].text.str(), texts[3]);
    EXPECT_NE(ProjectTranslationStatisticsText(st).find("Projekt zu   75 % "), std::string::npos)
        << ProjectTranslationStatisticsText(st);
    Translation().reverse = true;
    TranslateProjectTexts(m, nullptr, true);
    Translation().reverse = false;
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(m.textvars[i + 1].text.str(), texts[i]);
    // A project without a translatable text divides by nothing.
    m.textvars.SetCount(0);
    st = TranslateProjectTexts(m, nullptr, false);
    EXPECT_EQ(st.Percentage(), 100);
    EXPECT_NE(ProjectTranslationStatisticsText(st).find("Elemente: 0"), std::string::npos);
}

// A project translation reaches every text the project shows: the captions
// of the visualisation's and the control panel's fields (not those with
// "_" first, not those of other kinds), the project description and the
// display names; the parts changed are marked.
TEST_F(DictionaryCommandsTest, AProjectTranslationReachesCaptionsDescriptionAndDisplayNames) {
    WriteDictionary(TDicKind::Word, {{"Temperatur", "Temperature"}, {"Druck", "Pressure"}, {"Start", "Go"}});
    WriteDictionary(TDicKind::Sentence, {{"Ofen ist heiss", "Oven is hot"}});
    ScanDictionaryLanguages();
    SelectLanguageDictionaries(1, false, true);
    ProjectModel& m = core->Model();
    m.textvars.SetCount(0);
    m.param.visuDatensaetze = std::max<std::uint8_t>(m.param.visuDatensaetze, 1);
    m.param.bedienfeldDatensaetze = std::max<std::uint8_t>(m.param.bedienfeldDatensaetze, 1);
    VisuDatasets& sets = core->VisuSets();
    const struct {
        int group;
        std::uint8_t kind;
        const char* caption;
        const char* translated;
    } elements[] = {
        {1, 1, "Temperatur", "Temperature"},  // an input field
        {1, 8, "Druck", "Pressure"},          // an output field
        {1, 1, "_Druck", "_Druck"},           // "_" first: kept
        {1, 9, "Druck", "Druck"},             // a kind without a translated caption
        {2, 17, "Start", "Go"},               // a control-panel button
    };
    for (int group : {1, 2}) {
        sets.SelectDatensatz(group, 1);
        sets.SetElementCount(group, 0);
    }
    for (const auto& e : elements) {
        sets.SetElementCount(e.group, std::uint16_t(sets.ElementCount(e.group) + 1));
        VisuRecordSpan r = VisuRecord(*sets.Current(e.group), sets.ElementCount(e.group));
        r[kVisuKindAt] = e.kind;
        SetVisuObjectOwnName(r, e.caption);
    }
    m.param.beschreibung = "Ofen ist heiss";
    AVAR v{};
    v.anwendername = "Druck";
    m.variablen.SetCount(0);
    ASSERT_NE(m.variablen.Append(v), 0u);
    for (std::size_t part : {std::size_t(cfVisu), std::size_t(cfBedienfelder), std::size_t(cfProjekt),
                             std::size_t(cfVariablen)})
        m.changeFlags[part] = 0;

    const TProjectTranslationStats st = TranslateProjectTexts(m, &sets, true);
    EXPECT_EQ(st.translated, 5);
    std::size_t n[3] = {0, 0, 0};
    for (const auto& e : elements)
        EXPECT_EQ(GetVisuObjectOwnName(VisuRecord(*sets.Current(e.group), ++n[e.group])), e.translated) << e.caption;
    EXPECT_EQ(m.param.beschreibung.str(), "Oven is hot");
    EXPECT_EQ(m.variablen[1].anwendername.str(), "Pressure");
    for (std::size_t part : {std::size_t(cfVisu), std::size_t(cfBedienfelder), std::size_t(cfProjekt),
                             std::size_t(cfVariablen)})
        EXPECT_NE(m.changeFlags[part], 0) << part;
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

class DictionaryToolsTest : public DictionaryCommandsTest {};

// "Engl. WB kopieren, Übers. importieren.." in the dictionaries menu
// of a program with a third language: the English translations take the
// place of the current (French) ones, the numbered lines of the translation
// file come over them; a cancelled step or an unreadable file changes
// nothing.
TEST_F(DictionaryToolsTest, TheEnglishDictionaryIsCopiedOntoTheCurrentOneAndATranslationImported) {
    const std::vector<std::string> german = {"Datei", "Ende", "Hilfe"};
    const std::vector<std::string> english = {"File", "End", "Help"};
    const auto write = [&] {
        std::vector<TDicPair> en, fr;
        for (std::size_t i = 0; i < german.size(); ++i) {
            en.push_back({german[i], english[i]});
            fr.push_back({german[i], i == 0 ? "Fichier" : ""});
        }
        WriteDictionary(TDicKind::Word, en, 1);
        WriteDictionary(TDicKind::Word, fr, 2);
        WriteDictionary(TDicKind::Sentence, {{"Alle Werte", "All values"}}, 1);
        WriteDictionary(TDicKind::Sentence, {{"Alle Werte", "Toutes les valeurs"}}, 2);
        CloseDictionaries();
        ScanDictionaryLanguages();
        ApplyProgramLanguage(Main(), 2, false);
    };
    const auto frenchFile = [] {
        std::ifstream in(DicRecordFileName(TDicKind::Word, 2), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    {
        std::ofstream("Fr.txt", std::ios::binary) << "(1) Fin\r\nsans numero\r\n(7) trop loin\r\n";
    }
    const std::string translationFile = std::filesystem::absolute("Fr.txt").string();
    testing_support::ScriptedFileDialogs files;
    InstallFileDialogs(&files);
    InstallProgramMenuState(*core);

    // The boxes and dialogs the command showed: true when one's text begins so.
    const auto showed = [](const testing_support::TScriptedDialogs& dialogs, const std::string& text) {
        return std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                           [&text](const testing_support::TRunDialog& d) { return d.text.starts_with(text); });
    };
    // Yes or no to the question, the word file chosen or the choice
    // cancelled, the file dialog's answer.
    const auto run826 = [&files](testing_support::TScriptedDialogs& dialogs, bool yes, bool kindChosen,
                                 std::optional<std::string> file) {
        dialogs.ThenPress(yes ? kIdYes : kIdNo);
        dialogs.Then([kindChosen](testing_support::TDialogDriver& d) {
            d.SetChecked(300, true);
            d.Press(kindChosen ? kIdOk : kIdCancel);
        });
        dialogs.ThenPress(kIdOk);  // the box of the result
        files.answers = {std::move(file)};
    };

    // A cancelled step, or no English dictionary, leaves the French file as it was.
    const struct {
        const char* what;
        bool yes;
        bool kindChosen;
        std::optional<std::string> file;
        const char* box;
    } cancelled[] = {
        {"no to the question", false, false, std::nullopt, nullptr},
        {"the kind cancelled", true, false, std::nullopt, nullptr},
        {"the file dialog cancelled", true, true, std::nullopt, nullptr},
        {"no English dictionary", true, true, translationFile, "Englisches Wörterbuch nicht vorhanden"},
    };
    for (const auto& c : cancelled) {
        write();
        if (c.box) std::filesystem::remove(DicRecordFileName(TDicKind::Word, 1));
        const std::string before = frenchFile();
        testing_support::TScriptedDialogs dialogs;
        run826(dialogs, c.yes, c.kindChosen, c.file);
        ExecChildWindowCommand(Main(), 826);
        EXPECT_EQ(frenchFile(), before) << c.what;
        if (c.box) EXPECT_TRUE(showed(dialogs, Cp1252(c.box))) << c.what;
        EXPECT_EQ(LookupDic(Translation().word, "Datei", false).result, "Fichier") << c.what;
    }

    // The whole way by the menu.
    write();
    RebuildMenu(Main());
    TMenuItem* option = FindMenuItemByCode(Main().Menu(), 826);
    ASSERT_NE(option, nullptr) << "no option 826 in the dictionaries menu";
    EXPECT_EQ(option->Caption(), "Engl. WB kopieren, Übers. importieren.."_cp);
    {
        testing_support::TScriptedDialogs dialogs;
        run826(dialogs, true, true, translationFile);
        option->Click();
        EXPECT_TRUE(showed(dialogs, "Engl. WB auf aktuelles WB kopieren und Übersetzung importieren?"_cp));
        EXPECT_TRUE(showed(dialogs, "Wortdatei: Englisches Wörterbuch kopiert, Übersetzung importiert: 1\rOhne Eintragsnummer: 2"_cp));
    }
    const TDictionary& word = Translation().word;
    ASSERT_TRUE(word.open);
    EXPECT_EQ(ReadDicPair(word, 0).translation, "File");
    EXPECT_EQ(ReadDicPair(word, 1).translation, "Fin");
    EXPECT_EQ(ReadDicPair(word, 2).translation, "Help");
    EXPECT_EQ(TranslateText("Ende"), "Fin");
    // The menu bar shows the copied translations at once.
    const std::vector<std::string> top = TopCaptions();
    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [](const std::string& c) { return StripAmp(c).starts_with("Help"); }))
        << testing::PrintToString(top);
    // The translation index follows the new texts.
    EXPECT_EQ(LookupDic(word, "Help", true).result, "Hilfe");
    EXPECT_FALSE(LookupDic(word, "Fichier", true).found);
    EXPECT_FALSE(std::filesystem::exists(DicRecordFileName(TDicKind::Word, 2) + ".tmp"));
    // The sentence file is left alone.
    EXPECT_EQ(TranslateText("Alle Werte"), "Toutes les valeurs");

    // With English as the current dictionary there is nothing to copy.
    ApplyProgramLanguage(Main(), 1, false);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(Main(), 826);
    EXPECT_TRUE(BoxShown("Das aktuelle Wörterbuch ist Englisch: zuerst das Wörterbuch einer weiteren Sprache wählen"_cp))
        << LastBox();
    InstallFileDialogs(nullptr);
}

// "&Neue Sprache" in the dictionaries menu of a fresh program folder: the
// name is asked again after a refusal, nothing is written for a refused or
// cancelled name; a new name gets empty dictionaries, appears in the
// language choices, is kept across starts, and the English dictionary is
// copied onto it.
TEST_F(DictionaryToolsTest, ANewLanguageIsMadeByItsMenuOptionAndFilledFromEnglish) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(exe).parent_path();
    fs::copy(VALDORAN_SHIPPED_DICTIONARIES, folder / "Dictionarys", fs::copy_options::recursive);
    RemoveTranslationService();
    InstallTranslationService(exe);
    InstallProgramMenuState(*core);
    ApplyProgramLanguage(Main(), 0, false);
    const auto files = [&folder] {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder / "Dictionarys"))
            names.push_back(e.path().filename().string() + ":" + std::to_string(e.file_size()));
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto showed = [](const testing_support::TScriptedDialogs& dialogs, const std::string& text) {
        return std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                           [&text](const testing_support::TRunDialog& d) { return d.text.starts_with(text); });
    };
    const auto clickOption = [this](int code) {
        RebuildMenu(Main());
        TMenuItem* option = FindMenuItemByCode(Main().Menu(), code);
        ASSERT_NE(option, nullptr) << "no option " << code;
        option->Click();
    };
    // The name typed into the question and OK.
    const auto typeName = [](testing_support::TScriptedDialogs& dialogs, std::string name) {
        dialogs.Then([name](testing_support::TDialogDriver& d) {
            d.SetText(300, name);
            d.Press(kIdOk);
        });
    };

    const std::vector<std::string> before = files();
    const struct {
        const char* name;
        const char* refusal;  // nullptr: the question cancelled
    } refused[] = {
        {nullptr, nullptr},
        {"", "Bitte einen Namen eingeben"},
        {"   ", "Bitte einen Namen eingeben"},
        {"Englisch", "Die Sprache Englisch gibt es schon"},
        {" deutsch ", "Die Sprache Deutsch gibt es schon"},
        {"Nord/Sued", "Der Name darf keines der Zeichen"},
        {"Was?", "Der Name darf keines der Zeichen"},
        {"Ende.", "Der Name darf keines der Zeichen"},
    };
    for (const auto& r : refused) {
        testing_support::TScriptedDialogs dialogs;
        if (r.name) {
            typeName(dialogs, r.name);
            dialogs.ThenPress(kIdOk);  // the refusal
        }
        dialogs.ThenPress(kIdCancel);  // asked again, or at once: cancelled
        clickOption(884);
        if (r.refusal) EXPECT_TRUE(showed(dialogs, r.refusal)) << (r.name ? r.name : "cancel");
        EXPECT_EQ(dialogs.shown.size(), r.name ? 3u : 1u) << (r.name ? r.name : "cancel");
        EXPECT_EQ(files(), before) << (r.name ? r.name : "cancel");
    }

    const std::string dutch = "Niederländisch"_cp;
    {
        testing_support::TScriptedDialogs dialogs;
        typeName(dialogs, " " + dutch);
        dialogs.ThenPress(kIdOk);
        clickOption(884);
        EXPECT_TRUE(showed(dialogs, "Sprache " + dutch + " angelegt")) << testing::PrintToString(files());
    }
    ASSERT_TRUE(IsLanguageAvailable(6));
    EXPECT_EQ(GetLanguageName(6), dutch);
    for (TDicKind kind : {TDicKind::Word, TDicKind::Sentence, TDicKind::Identifier}) {
        EXPECT_TRUE(fs::exists(DicRecordFileName(kind, 6))) << DicRecordFileName(kind, 6);
        for (const char* ext : {".id1", ".id2"}) EXPECT_TRUE(fs::exists(DicName(kind, 6) + ext)) << ext;
    }
    for (const std::string& f : files()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    // A built-in language without dictionary keeps its number; a name twice is refused.
    {
        testing_support::TScriptedDialogs dialogs;
        typeName(dialogs, "SPANISCH");
        dialogs.ThenPress(kIdOk);
        typeName(dialogs, dutch);
        dialogs.ThenPress(kIdOk);
        clickOption(884);
        typeName(dialogs, dutch);
        dialogs.ThenPress(kIdOk);
        dialogs.ThenPress(kIdCancel);
        clickOption(884);
        EXPECT_TRUE(showed(dialogs, "Die Sprache " + dutch + " gibt es schon"));
    }
    EXPECT_TRUE(IsLanguageAvailable(4));
    EXPECT_FALSE(IsLanguageAvailable(7));

    // Both language choices offer it: "Programmsprache wählen.." and "Wörterbuch wählen".
    for (int code : {914, 831}) {
        testing_support::TScriptedDialogs dialogs;
        std::vector<std::string> entries;
        dialogs.Then([&entries](testing_support::TDialogDriver& d) {
            entries = d.Entries(300);
            d.Press(kIdCancel);
        });
        clickOption(code);
        ASSERT_EQ(entries.size(), 7u) << code;
        EXPECT_EQ(entries[6], dutch) << code;
        EXPECT_EQ(entries[4], "Spanisch") << code;
    }
    // Chosen: the program speaks it, which is German while its dictionary is empty.
    {
        testing_support::TScriptedDialogs dialogs;
        dialogs.Then([](testing_support::TDialogDriver& d) {
            d.Select(300, 6);
            d.Press(kIdOk);
        });
        dialogs.ThenPress(kIdOk);  // the online translation notice
        clickOption(831);
    }
    EXPECT_EQ(ProgramLanguage, 6);
    ASSERT_TRUE(Translation().word.open);
    EXPECT_EQ(Translation().current, 6);
    EXPECT_EQ(TranslateText("Laden"), "Laden");

    // The English dictionary copied onto it, one word translated by the file.
    {
        std::ofstream("Niederlaendisch.txt", std::ios::binary) << "(1) Nieuw\r\n";
    }
    testing_support::ScriptedFileDialogs fileDialogs;
    InstallFileDialogs(&fileDialogs);
    fileDialogs.answers = {fs::absolute("Niederlaendisch.txt").string()};
    {
        testing_support::TScriptedDialogs dialogs;
        dialogs.ThenPress(kIdYes);
        dialogs.Then([](testing_support::TDialogDriver& d) {
            d.SetChecked(300, true);
            d.Press(kIdOk);
        });
        dialogs.ThenPress(kIdOk);
        clickOption(826);
        EXPECT_TRUE(showed(dialogs, "Wortdatei: Englisches Wörterbuch kopiert, Übersetzung importiert: 1"_cp));
    }
    InstallFileDialogs(nullptr);
    EXPECT_EQ(TranslateText("Laden"), "Load");
    EXPECT_EQ(TranslateText("Neu"), "Nieuw");

    // The next start knows the language and takes it up again.
    RemoveTranslationService();
    Translation().furtherLanguages.clear();
    InstallTranslationService(exe);
    EXPECT_EQ(ProgramLanguage, 6);
    EXPECT_EQ(GetLanguageName(6), dutch);
    EXPECT_EQ(TranslateText("Laden"), "Load");
}

// The program's dictionary service serves the identifier dictionary
// ("System-Wörterbuch"): opened from its command, with the program in a
// dictionary language, names, keywords and system variable names come
// translated; without either they stay German.
TEST_F(DictionaryToolsTest, TheIdentifierDictionaryTranslatesNamesOnceOpen) {
    TKeywordTable germanKeywords{};
    ASSERT_TRUE(BuildKeywordTable(klGerman, germanKeywords));
    int token = kFirstToken;
    while (token < kLastToken && germanKeywords.Entry(token).size() < 2) ++token;
    const std::string keyword(germanKeywords.Entry(token));
    const std::string sysvar = GetSysVarGermanName(1);
    ASSERT_FALSE(keyword.empty());
    ASSERT_FALSE(sysvar.empty());
    WriteSmallDictionaries();
    WriteDictionary(TDicKind::Identifier,
                    {{"Pumpe", "Pump (main)"}, {keyword, "Kw One"}, {sysvar, "SysOne"}});
    TACW& w = *WindowTable[1];
    const struct {
        const char* what;
        int language;
        bool open;
        bool translated;
    } cases[] = {
        {"German program, dictionary open", 0, true, false},
        {"English program, dictionary closed", 1, false, false},
        {"English program, dictionary open", 1, true, true},
    };
    for (const auto& c : cases) {
        ApplyProgramLanguage(Main(), c.language, false);
        if (c.open) ExecChildWindowCommand(w, 374);
        EXPECT_EQ(IdentifierDictionaryOpen(), c.open) << c.what;
        EXPECT_EQ(TranslateIdentifier("Pumpe"), c.open ? "Pump" : "Pumpe") << c.what;
        TKeywordTable table{};
        EXPECT_EQ(BuildKeywordTable(klGermanTranslated, table), c.translated) << c.what;
        if (c.translated) EXPECT_EQ(table.Entry(token), "KwOne") << c.what;
        EXPECT_EQ(GetSysVarLanguageName(3, 1), c.open ? "SysOne" : sysvar) << c.what;
    }
    EXPECT_EQ(w.viewType, 92);
}

// A language without an identifier dictionary gets an empty one when the
// user wants it; no leaves the folder as it was.
TEST_F(DictionaryToolsTest, AMissingIdentifierDictionaryIsMadeOnRequest) {
    WriteSmallDictionaries();
    ApplyProgramLanguage(Main(), 1, false);
    TACW& w = *WindowTable[1];
    for (bool yes : {false, true}) {
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers.push_back(yes);
        ExecChildWindowCommand(w, 374);
        EXPECT_TRUE(BoxShown("System-Wörterbuch Englisch anlegen?"_cp)) << LastBox();
        EXPECT_EQ(std::filesystem::exists(DicRecordFileName(TDicKind::Identifier, 1)), yes);
        EXPECT_EQ(IdentifierDictionaryOpen(), yes);
        EXPECT_EQ(w.viewType == 92, yes);
    }
}

// "Projekt Übersetzen" takes the project's own texts into the dictionaries
// ("Nur Wörterbücher aktualisieren" with an input for each unknown text),
// then translates the project with them: no file is written by hand.
TEST_F(DictionaryToolsTest, AProjectsTextsGoIntoTheDictionaryAndThenTheProjectIsTranslated) {
    WriteSmallDictionaries();
    ASSERT_TRUE(SelectDictionary(1));  // their indexes are made here, not in the dialogs below
    ProjectModel& m = core->Model();
    m.param.projektSprache = 0;
    m.textvars.SetCount(0);
    TTextVarRec v{};
    v.text = "Temperatur";
    ASSERT_NE(m.textvars.Append(v), 0u);
    const auto boxShown = [](const testing_support::TScriptedDialogs& dialogs, const std::string& text) {
        return std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                           [&text](const testing_support::TRunDialog& d) { return d.text == text; });
    };
    const auto choose = [](testing_support::TScriptedDialogs& dialogs, int radio) {
        dialogs.Then([radio](testing_support::TDialogDriver& d) {
            d.SetChecked(300 + radio, true);
            d.Press(kIdOk);
        });
    };
    const auto english = [](testing_support::TScriptedDialogs& dialogs) {
        dialogs.Then([](testing_support::TDialogDriver& d) {
            d.Select(300, 0);
            d.Press(kIdOk);
        });
    };
    {
        testing_support::TScriptedDialogs dialogs;
        dialogs.ThenPress(kIdOk);  // what a project translation does
        choose(dialogs, 1);        // "Nur Wörterbücher aktualisieren"
        english(dialogs);
        dialogs.ThenPress(kIdOk);   // the dry run's statistics
        dialogs.ThenPress(kIdYes);  // "Aktualisierung durchführen ?"
        choose(dialogs, 2);         // "Eingabe bei nicht übersetzbaren Texten"
        dialogs.ThenPress(kIdNo);   // the not-found lists kept
        dialogs.Then([](testing_support::TDialogDriver& d) {
            d.SetText(300, "Temperature");
            d.Press(kIdOk);
        });
        dialogs.ThenPress(kIdOk);
        ExecMainWindowCommand(Main(), 871);
        EXPECT_TRUE(boxShown(dialogs, "Hinzugefügt: 1\rGeändert:   0\rHinzugefügt zur Liste nicht zu übersetzender Wöerter: 0"_cp));
        EXPECT_EQ(m.textvars[1].text.str(), "Temperatur");  // only the dictionary changed
    }
    EXPECT_EQ(LookupDic(Translation().word, "Temperatur", false).result, "Temperature");
    {
        testing_support::TScriptedDialogs dialogs;
        dialogs.ThenPress(kIdOk);
        choose(dialogs, 2);  // "Projekt übersetzen"
        english(dialogs);
        dialogs.ThenPress(kIdOk);
        dialogs.ThenPress(kIdYes);  // "Übersetzung durchführen ?"
        dialogs.ThenPress(kIdOk);
        ExecMainWindowCommand(Main(), 871);
        EXPECT_TRUE(boxShown(dialogs, "Elemente: 1\rÜbersetzte Elemente: 1\rNicht im Wörterbuch:   0\rProjekt zu  100 % übersetzt"_cp));
    }
    EXPECT_EQ(m.textvars[1].text.str(), "Temperature");
    EXPECT_EQ(m.param.projektSprache, 1);
    EXPECT_NE(m.changeFlags[cfTextVars], 0);
}

TEST_F(DictionaryToolsTest, ATextFileIsTranslatedSentenceBySentence) {
    WriteDictionary(TDicKind::Word, {{"Ofen", "Oven"}, {"heiss", "hot"}});
    WriteDictionary(TDicKind::Sentence, {{"Der Ofen ist heiss", "The oven is hot"}});
    ScanDictionaryLanguages();
    ApplyProgramLanguage(Main(), 1, false);
    {
        std::ofstream("quelle.txt", std::ios::binary) << "  Der Ofen\r\nist heiss. Ofen\r\n";
        std::ofstream("lang.txt", std::ios::binary)
            << std::string(50, 'x') << "\r\n" << std::string(50, 'y') << "\r\n" << "zz\r\n";
    }
    std::vector<int> shown;
    ASSERT_TRUE(TranslateTextFile("quelle.txt", "ziel.txt", [&shown](int p) { shown.push_back(p); }));
    std::ifstream in("ziel.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "The oven is hot.\r\nOven\r\n");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 100);
    // Without a "." the pieces are at least 80 characters and end at a line end.
    ASSERT_TRUE(TranslateTextFile("lang.txt", "ziel2.txt"));
    std::ifstream in2("ziel2.txt", std::ios::binary);
    std::stringstream s2;
    s2 << in2.rdbuf();
    EXPECT_EQ(s2.str(), std::string(50, 'x') + " " + std::string(50, 'y') + "\r\nzz\r\n");
    EXPECT_FALSE(TranslateTextFile("fehlt.txt", "ziel3.txt"));
}

TEST_F(DictionaryToolsTest, SearchForwardAndBackwardInTheView) {
    WriteDictionary(TDicKind::Word, {{"Apfel", "apple"}, {"Birne", "pear"}, {"Pfanne", "pan"}});
    WriteDictionary(TDicKind::Sentence, {{"Alle Werte", "All values"}});
    ScanDictionaryLanguages();
    TACW& w = *WindowTable[1];
    ExecChildWindowCommand(w, 370);
    ASSERT_EQ(w.viewType, 79);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 596);
    EXPECT_TRUE(BoxShown("Kein Suchstring")) << LastBox();
    testing_support::TScriptedDialogs dialogs;
    dialogs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "pf");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(w, 595);  // in the source texts
    EXPECT_EQ(w.currentLine, 1);     // "Apfel"
    ExecChildWindowCommand(w, 596);
    EXPECT_EQ(w.currentLine, 3);     // "Pfanne"
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 596);
    EXPECT_TRUE(BoxShown("Nicht gefunden"));
    // Backward: "Pfanne" again, then from 2 down: entry 1 is not examined.
    ExecChildWindowCommand(w, 865);
    EXPECT_EQ(w.currentLine, 3);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 865);
    EXPECT_TRUE(BoxShown("Nicht gefunden")) << LastBox();
    EXPECT_EQ(w.currentLine, 3);
}

TEST_F(DictionaryToolsTest, AClickedRowNamesItsEntry) {
    const struct {
        int row, top;
        bool sentence;
        int position;
        bool hit;
    } cases[] = {{1, 1, false, 1, true}, {3, 5, false, 7, true}, {4, 6, false, 0, false},
                 {0, 1, false, 0, false}, {3, 1, true, 2, true}, {4, 2, true, 3, true}};
    for (const auto& c : cases) {
        int position = -1;
        bool hit = true;
        DicRowToEntry(c.row, c.top, c.sentence, 8, position, hit);
        EXPECT_EQ(position, c.position) << c.row << " " << c.top;
        EXPECT_EQ(hit, c.hit) << c.row << " " << c.top;
    }
}

TEST_F(DictionaryToolsTest, DisplayNamesOfAllVariablesAreCleared) {
    ProjectModel& m = core->Model();
    m.variablen.SetCount(1);
    m.variablen[1].anwendername = "Kesseltemperatur";
    m.iovars.SetCount(1);
    m.iovars[1].anwendername = "Pumpe Ein";
    ExecMainWindowCommand(Main(), 872);
    EXPECT_EQ(m.variablen[1].anwendername.str(), "");
    EXPECT_EQ(m.iovars[1].anwendername.str(), "");
}

}  // namespace
}  // namespace valdoran
