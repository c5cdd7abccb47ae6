// The system variable table: its fixed entries, the language of its names,
// and what the run clock publishes in it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/text/strings.h"
#include "foundation/time/system_clock.h"
#include "foundation/text/text_hooks.h"
#include "project/names/identifier_dictionary.h"
#include "project/model/model.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

// Rounds a value to the 6-byte real of the table, so that expectations are compared in the stored
// format.
TReal6 R(Extended v) {
    return TReal6::From(v);
}

// Gives each test a new model and puts the global state (program language, text hooks, identifier
// dictionary) back to its start both before and after. Without that, a language or translator set
// by one test would change the names seen by the next. Tests build the table themselves, since
// many set the language first.
class SysVarTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProgramLanguage = 0;
        ResetTextHooks();
        ResetIdentifierDictionary();
        m = std::make_unique<ProjectModel>();
    }
    void TearDown() override {
        ProgramLanguage = 0;
        ResetTextHooks();
        ResetIdentifierDictionary();
        // A clock hook may hold a reference to a local variable of the test body, which is gone by
        // now, so it must not stay installed.
        SetNowHook({});
    }
    TSysVarTable& Table() { return m->sysvars; }
    std::string Name(int n) { return std::string(Table()[n].name.view()); }

    // Language 3 with a dictionary and a translator that mark what they touch.
    void InstallDictionaryLanguage() {
        // The two markers differ so that a result shows which path it took: "x" comes from the
        // identifier dictionary, used for names, and "T:" from the translator, used for
        // descriptions.
        ProgramLanguage = 3;
        IdentifierDictionary().isOpen = [] { return true; };
        IdentifierDictionary().translate = [](std::string_view s) { return "x" + std::string(s); };
        TranslateHook = [](std::string_view s) { return "T:" + std::string(s); };
    }

    std::unique_ptr<ProjectModel> m;
};

TEST_F(SysVarTableTest, FixedEntries) {
    struct Case {
        int n;
        const char* name;
        const char* label;
        const char* unit;
        int category, access, display;
        const char* descriptionStart;
    };
    const Case cases[] = {
        {1, "Datum", "Datum", "", 14, 1, 1, "Enthält das Datum zu Beginn"},
        {3, "DatumZeit", "Zeitpunkt", "", 14, 1, 3, "Enthält die Zahl der zu Beginn"},
        {4, "MillSecTime", "Laufzeit (ms)", "", 14, 1, 4, "Enthält die Zahl"},
        {5, "Taktzähler", "Taktzahl", "", 14, 1, 0, "Enthält die Zahl der seit Projektstart"},
        {7, "ProjektTaktabst", "ProjektTaktabstand", "_ms", 19, 1, 0, "Enthält den Abstand"},
        {8, "MaxRechendauer", "MaxRechendauer", "ms", 20, 0, 0, "Enthält die maximale"},
        {10, "IstTaktabst", "IstTaktabstand", "_ms", 19, 1, 0, "Enthält den Abstand"},
        {11, "Beenden", "Beenden", "", 17, 0, 5, "Ist der Wert dieser Variablen >0"},
        {12, "Abbrechen", "Abbrechen", "", 17, 0, 5, "Ist der Wert dieser Variablen >0"},
        {13, "BetrBerZahl", "BetrBerZahl", "", 13, 0, 0, "Zeigt die Anzahl"},
        {19, "keypress", "Taste gedrückt", "", 7, 0, 0, "Wenn ein Bedienelement betätigt"},
        {24, "Initdialogelemente", "Initdialogelemente", "", 0, 0, 0, "Intern"},
        {25, "ProzessNr", "ProzessNr", "", 11, 1, 0, "Enthält die Nr. des Prozesses"},
        {26, "Canvasptr", "Canvasptr", "", 0, 2, 0, "Intern"},
        {195, "interact", "interact", "", 0, 1, 0, "Intern"},
    };
    InitSysVarTable(Table());
    // The count is asserted before any entry is looked at; entries are numbered from 1, so 195 is
    // the last one in use.
    ASSERT_EQ(Table().Count(), 195u);
    for (const Case& c : cases) {
        const SYSVAR& v = Table()[c.n];
        EXPECT_EQ(v.name.view(), Cp1252(c.name)) << c.n;
        EXPECT_EQ(v.label.view(), Cp1252(c.label)) << c.n;
        EXPECT_EQ(v.einheit.view(), c.unit) << c.n;
        EXPECT_EQ(v.category, c.category) << c.n;
        EXPECT_EQ(v.access, c.access) << c.n;
        EXPECT_EQ(v.displayKind, c.display) << c.n;
        // The expected text is converted before its length is taken: "Enthält" has 8 bytes in
        // UTF-8 but 7 in code page 1252, and the longer length would cut the stored text at the
        // wrong place.
        EXPECT_EQ(v.beschreibung.view().substr(0, Cp1252(c.descriptionStart).size()),
                  Cp1252(c.descriptionStart))
            << c.n;
        EXPECT_EQ(v.wert, R(0)) << c.n;
    }
    EXPECT_EQ(Table()[1].beschreibung.view().back(), ' ') << "stored with its trailing blank";
    EXPECT_EQ(Table()[19].beschreibung.size(), 194u);
}

TEST_F(SysVarTableTest, ConstantsCarryTheirValues) {
    InitSysVarTable(Table());
    // Sixteen colour constants with the values 0 to 15, each its entry number less 27: entry 38
    // holds 11, and its description repeats that number as text.
    for (int n = 27; n <= 42; ++n) {
        const SYSVAR& v = Table()[n];
        EXPECT_EQ(v.wert, R(n - 27)) << n;
        EXPECT_EQ(v.category, 18) << n;
        EXPECT_EQ(v.access, 2) << n;
        EXPECT_EQ(v.displayKind, 6) << n;
        EXPECT_EQ(v.beschreibung.view(), "Farbkonstante( Wert=" + std::to_string(n - 27) + ")");
        // An entry without a label of its own gets its name as label.
        EXPECT_EQ(v.label.view(), v.name.view()) << n;
    }
    EXPECT_EQ(Name(27), "schwarz");
    EXPECT_EQ(Name(38), "helltürkis"_cp);
    EXPECT_EQ(Name(42), "weiß"_cp);

    const SYSVAR& pi = Table()[193];
    EXPECT_EQ(pi.name.view(), "pi");
    EXPECT_EQ(pi.beschreibung.view(), "Zahl pi 3.14159265");
    // The 6-byte real cannot hold pi to the full precision of the extended type, hence a tolerance
    // in place of equality.
    EXPECT_NEAR(pi.wert.ToExtended(), 3.14159265358979L, 1e-11L);
    const SYSVAR& e = Table()[194];
    EXPECT_EQ(e.name.view(), "eul");
    EXPECT_EQ(e.beschreibung.view(), "Eulersche Zahl 2.71828183");
    EXPECT_NEAR(e.wert.ToExtended(), 2.71828182845905L, 1e-11L);
    for (int n : {193, 194}) {
        EXPECT_EQ(Table()[n].category, 16);
        EXPECT_EQ(Table()[n].access, 2);
    }
}

TEST_F(SysVarTableTest, ProcessVariableEntries) {
    InitSysVarTable(Table());
    // 150 entries, from PVar1 in entry 43 to PVar150 in entry 192.
    for (int n = 43; n <= 192; ++n) {
        const SYSVAR& v = Table()[n];
        EXPECT_EQ(v.name.view(), "PVar" + std::to_string(n - 42));
        EXPECT_EQ(v.beschreibung.view(), "Prozessvariable");
        EXPECT_EQ(v.access, 0);
        EXPECT_EQ(v.category, 0);
        EXPECT_TRUE(v.label.empty()) << "filled after the labels were completed";
    }
}

TEST_F(SysVarTableTest, TheTableIsBuiltAfresh) {
    // Every slot up to the capacity is filled with a non-zero pattern and the count raised to 400,
    // so anything InitSysVarTable fails to clear shows up below.
    for (std::size_t n = 1; n <= Table().capacity; ++n)
        std::memset(static_cast<void*>(&Table()[n]), 0x33, sizeof(SYSVAR));
    Table().SetCount(400);
    InitSysVarTable(Table());
    EXPECT_EQ(Table().Count(), 195u);
    const SYSVAR empty{};
    // The bytes are compared, not the fields, so remains of the pattern behind the end of a short
    // string would be found as well. The assertion stops at the first bad slot rather than
    // reporting up to 205 of them.
    for (std::size_t n = 196; n <= 400; ++n)
        ASSERT_EQ(std::memcmp(&Table()[n], &empty, sizeof empty), 0) << n;
    for (int n = 1; n <= 195; ++n) {
        const SYSVAR& v = Table()[n];
        // These fields must be zero in the used entries too, which the pattern would reveal if an
        // entry were only partly rewritten.
        EXPECT_EQ(v.readFigure, 0) << n;
        EXPECT_EQ(v.runMinimum, R(0)) << n;
        EXPECT_FALSE(v.name.empty()) << n;
    }
}

TEST_F(SysVarTableTest, NamesAreUniqueWithoutRegardToCaseInEveryLanguage) {
    for (int language : {0, 1}) {
        ProgramLanguage = static_cast<std::uint8_t>(language);
        // Building again starts from the German names, so the second round does not depend on the
        // first. A name that differs from an earlier one only in case makes the insertion fail.
        InitSysVarTable(Table());
        std::set<std::string> seen;
        for (int n = 1; n <= 195; ++n)
            EXPECT_TRUE(seen.insert(UpperCaseStr(Table()[n].name.view())).second)
                << "language " << language << ": " << Name(n);
    }
}

TEST_F(SysVarTableTest, EnglishProgramLanguageRenamesOnly) {
    // InitSysVarTable applies the program language itself, so it has to be set before the call.
    ProgramLanguage = 1;
    InitSysVarTable(Table());
    EXPECT_EQ(Name(5), "CycleCounter");
    EXPECT_EQ(Name(38), "lightcyan");
    EXPECT_EQ(Name(27), "black");
    EXPECT_EQ(Name(35), "darkgray");
    EXPECT_EQ(Name(39), "lightred");
    EXPECT_EQ(Name(24), "Initdialogelements");
    // Entries from 43 on have no English name and keep the one they were built with.
    EXPECT_EQ(Name(43), "PVar1");
    EXPECT_EQ(Name(193), "pi");
    EXPECT_EQ(Table()[5].label.view(), "Taktzahl");
    EXPECT_EQ(Table()[1].label.view(), "Datum") << "labels are completed before the renaming";
    // Descriptions stay German. Seven characters are enough for "Enthält" because the table stores
    // one byte per letter.
    EXPECT_EQ(Table()[25].beschreibung.view().substr(0, 7), "Enthält"_cp);
}

TEST_F(SysVarTableTest, DictionaryLanguageTranslatesDescriptionsAndGermanNames) {
    InstallDictionaryLanguage();
    InitSysVarTable(Table());
    EXPECT_EQ(Name(5), "xTaktzähler"_cp);
    EXPECT_EQ(Name(27), "xschwarz");
    // Unlike English, the dictionary language also renames the process variables, as it works from
    // any German name and needs no list by number.
    EXPECT_EQ(Name(43), "xPVar1");
    EXPECT_EQ(Name(195), "xinteract");
    EXPECT_EQ(Table()[43].beschreibung.view(), "T:Prozessvariable");
    EXPECT_EQ(Table()[26].beschreibung.view(), "T:Intern");
    EXPECT_EQ(Table()[193].beschreibung.view(), "T:Zahl pi 3.14159265");
}

TEST_F(SysVarTableTest, OtherProgramLanguagesKeepTheGermanTable) {
    InstallDictionaryLanguage();
    // Must follow the installation above, which sets language 3. The dictionary and translator
    // stay in place, so the test shows that the language number alone decides whether they are
    // used.
    ProgramLanguage = 2;
    InitSysVarTable(Table());
    EXPECT_EQ(Name(5), "Taktzähler"_cp);
    EXPECT_EQ(Table()[26].beschreibung.view(), "Intern");
}

TEST_F(SysVarTableTest, ActiveTranslationTranslatesTheColourCaption) {
    TranslateHook = [](std::string_view s) { return "T:" + std::string(s); };
    // The program language remains 0 here, so the marker on the caption comes from this switch and
    // not from the dictionary language.
    TranslationActive = true;
    InitSysVarTable(Table());
    EXPECT_EQ(Table()[30].beschreibung.view(), "T:Farbkonstante( Wert=3)");
    EXPECT_EQ(Table()[30].name.view(), "türkis"_cp) << "German program: names stay";
}

TEST_F(SysVarTableTest, LanguageNamesByNumber) {
    // The program language stays 0 and the language is passed as an argument, so the lookup must
    // not depend on the global setting.
    IdentifierDictionary().isOpen = [] { return true; };
    IdentifierDictionary().translate = [](std::string_view s) { return "x" + std::string(s); };
    struct Case {
        int language, n;
        const char* expected;
    };
    // The cases sit at the edges of the ranges. English has names for 1 to 42, and entry 26 counts
    // as named though its English name equals the German one. Language 3 covers the whole table,
    // so 196 is the first number past it. Languages 0, 2 and 4 give an empty result, as does
    // number 0.
    const Case cases[] = {
        {1, 0, ""},   {1, 1, "Date"}, {1, 26, "Canvasptr"}, {1, 27, "black"}, {1, 42, "white"},
        {1, 43, ""},  {1, 193, ""},   {3, 1, "xDatum"},     {3, 42, "xweiß"}, {3, 192, "xPVar150"},
        {3, 196, ""}, {3, 0, ""},     {0, 1, ""},           {2, 1, ""},       {4, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSysVarLanguageName(c.language, c.n), Cp1252(c.expected))
            << c.language << "/" << c.n;
    EXPECT_EQ(GetSysVarEnglishName(12), "Exit");
    EXPECT_EQ(GetSysVarEnglishName(194), "");
}

TEST_F(SysVarTableTest, ASecondLanguageStartsFromTheGermanNames) {
    ProgramLanguage = 1;
    InitSysVarTable(Table());
    IdentifierDictionary().isOpen = [] { return true; };
    IdentifierDictionary().translate = [](std::string_view s) { return "x" + std::string(s); };
    // The table holds English names at this point. The result is "xDatum" and not "xDate", so the
    // translation starts from the German name of that number, not from the text now in the entry.
    ApplySysVarLanguage(3, Table());
    EXPECT_EQ(Name(1), "xDatum");
    EXPECT_EQ(Name(40), "xhellviolett");
    ApplySysVarLanguage(1, Table());
    EXPECT_EQ(Name(1), "Date");
    // ApplySysVarLanguage does not restore the German name first: where the new language has none,
    // the name from the previous language remains. Only building the table again gives a clean
    // start.
    EXPECT_EQ(Name(43), "xPVar1") << "no English name: the name stays";
}

TEST_F(SysVarTableTest, RenamingTouchesOnlyTheUsedEntries) {
    InitSysVarTable(Table());
    // Lowering the count leaves the entries behind it in memory, so entry 31 can still be read
    // below to show that it was not renamed.
    Table().SetCount(30);
    ProgramLanguage = 1;
    ApplySysVarLanguage(1, Table());
    EXPECT_EQ(Name(30), "cyan");
    EXPECT_EQ(Name(31), "rot");
}

TEST_F(SysVarTableTest, CategoryNames) {
    TranslateHook = [](std::string_view s) { return "T:" + std::string(s); };
    // The translator is installed but not active yet, so the name comes back unmarked.
    EXPECT_EQ(GetSysProcCategoryName(14), "Datum-Zeit");
    // For this category the name is made from the second argument.
    EXPECT_EQ(GetSysProcCategoryName(32, "Kamera"), "Addin Kamera");
    TranslationActive = true;
    EXPECT_EQ(GetSysProcCategoryName(18), "T:Farbkonstanten");
}

// --- what the run clock publishes

class PublishedSysVarsTest : public SysVarTableTest {
  protected:
    void SetUp() override {
        SysVarTableTest::SetUp();
        InitSysVarTable(Table());
        // No figure published in these tests is -1, so an entry that still holds it was not
        // written. The entries after 26 are constants and process variables and are left as built.
        for (int n = 1; n <= 26; ++n) Table()[n].wert = R(-1);
    }
    Extended Value(int n) { return Table()[n].wert.ToExtended(); }
};

TEST_F(PublishedSysVarsTest, ClockEntriesComeFromOneReading) {
    // The clock passes midnight between two readings.
    int reads = 0;
    // The first reading falls in the last millisecond of 5 March, each later one on 6 March.
    // Taking date and time from separate readings would pair the old date with a time just after
    // midnight, almost a day off.
    SetNowHook([&reads] {
        return reads++ == 0 ? TDateTimeValue{2024, 3, 5, 23, 59, 59, 999}
                            : TDateTimeValue{2024, 3, 6, 0, 0, 0, 1};
    });
    UpdateDateTimeSysVars(*m, 4711);
    EXPECT_EQ(reads, 1);
    // The date is packed as (year - 1900) * 10000 + month * 100 + day: 124 * 10000 + 305 for 5
    // March 2024.
    EXPECT_EQ(Value(1), 1240305);
    // Seconds since midnight, 23 * 3600 + 59 * 60 + 59; the 999 milliseconds are dropped, not
    // rounded up to 86400.
    EXPECT_EQ(Value(2), 86399);
    // 2024-03-05 is day 8830 after 1 January 2000.
    EXPECT_EQ(Value(3), 8830.0L * 86400 + 86399);
    EXPECT_EQ(Value(5), 4711);
    for (int n : {4, 6, 7, 8, 9, 10, 11, 16, 25}) EXPECT_EQ(Value(n), -1) << n;
}

TEST_F(PublishedSysVarsTest, CycleEntries) {
    // All eight figures differ, so two of them swapped between entries would be noticed.
    TCycleFigures f;
    f.millSecTime = R(123456);
    f.rechendauer = R(3);
    f.TaktAbstand = R(10);
    f.maxRechendauer = R(7);
    f.MaxTaktAbstand = R(12);
    f.cycleDuration = R(4);
    f.maxCycleSpacing = R(9);
    f.fullCycleDuration = R(11);
    UpdateCycleSysVars(*m, f);
    const std::pair<int, Extended> expected[] = {{4, 123456}, {6, 3},  {7, 10}, {8, 7},
                                                 {9, 12},     {16, 4}, {17, 9}, {18, 11}};
    for (auto [n, v] : expected) EXPECT_EQ(Value(n), v) << n;
    // The clock entries 1, 2, 3 and 5 are among those left alone: date, time and cycle count are
    // published by a separate call.
    for (int n : {1, 2, 3, 5, 10, 19, 20, 24, 25}) EXPECT_EQ(Value(n), -1) << n;
}

TEST_F(PublishedSysVarsTest, NothingIsWrittenBeyondTheTable) {
    // With three entries in use, the date and both times still fit, but the cycle count 9 would go
    // to entry 5 and must be left out.
    Table().SetCount(3);
    Table()[5].wert = R(-1);
    UpdateClockSysVars(*m, TClockReading{1240305, 60, 120}, 9);
    EXPECT_EQ(Value(2), 60);
    EXPECT_EQ(Value(5), -1);
}

}  // namespace
}  // namespace valdoran
