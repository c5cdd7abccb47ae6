#include "engine/tables/sys_routine_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tables/sys_routine_catalog.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/names/identifier_dictionary.h"
#include "project/code/routine_codes.h"

namespace valdoran {
namespace {

// Compiled code calls a routine by its index, and compiled code is stored in
// project files: the golden list pins the index, the German name and the
// English name of every built-in routine ("-" marks an empty slot).
std::string GoldenPath() {
    // The source folder comes from the build: __FILE__ may be relative to
    // the build folder (a compiler cache rewrites the paths it is given).
    return (std::filesystem::path(VALDORAN_ENGINE_TESTS_DIR) / "tables" / "golden" / "sys_routine_names.txt")
        .string();
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string NameListing(const SysRoutineTables& t) {
    std::ostringstream out;
    auto line = [&](char kind, int i, const TSysRoutineRec& rec, const std::string& english) {
        char number[16];
        std::snprintf(number, sizeof number, "%3d", i);
        out << kind << ' ' << number << ' ' << (rec.name.empty() ? "-" : Utf8(rec.name.view()));
        if (!english.empty()) out << " / " << Utf8(english);
        out << '\n';
    };
    for (int i = 1; i <= t.FunctionCount(); ++i)
        line('F', i, *t.Function(i), GetSysFunctionEnglishName(i));
    for (int i = 1; i <= t.ProcedureCount(); ++i)
        line('P', i, *t.Procedure(i), GetSysProcedureEnglishName(i));
    return out.str();
}

bool AllZero(const TSysRoutineRec& rec) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&rec);
    return std::all_of(b, b + sizeof rec, [](std::uint8_t x) { return x == 0; });
}

TEST(SysRoutineTables, EveryIndexKeepsItsNameAsInTheGoldenList) {
    const SysRoutineTables tables;
    EXPECT_EQ(tables.BuiltinFunctionCount(), 52);
    EXPECT_EQ(tables.FunctionCount(), 52);
    EXPECT_EQ(tables.BuiltinProcedureCount(), 201);
    EXPECT_EQ(tables.ProcedureCount(), 201);
    const std::string golden = ReadWhole(GoldenPath());
    ASSERT_FALSE(golden.empty()) << GoldenPath();
    EXPECT_EQ(NameListing(tables), golden);
}

TEST(SysRoutineTables, BuildingAgainGivesByteIdenticalTables) {
    SysRoutineTables first;
    const std::vector<std::uint8_t> functions(first.FunctionTableBytes().begin(),
                                              first.FunctionTableBytes().end());
    const std::vector<std::uint8_t> procedures(first.ProcedureTableBytes().begin(),
                                               first.ProcedureTableBytes().end());
    EXPECT_EQ(functions.size(), 300u * 407u);

    // Usage, call counts, a language switch and an add-in routine are all
    // undone by a rebuild.
    first.Function(5)->usageCount = 3;
    first.Procedure(7)->callCount = 99;
    first.ApplyNameLanguage(snEnglish);
    TSysRoutineRec addin{};
    addin.name = "Extra";
    addin.isFunction = 1;
    ASSERT_EQ(first.AppendAddinRoutine(addin, 2, 0), 53);
    first.BuildSysFunctionTable();
    first.BuildSysProcedureTable();

    const SysRoutineTables second;
    for (const SysRoutineTables* t : {static_cast<const SysRoutineTables*>(&first), &second}) {
        EXPECT_TRUE(std::ranges::equal(t->FunctionTableBytes(), functions));
        EXPECT_TRUE(std::ranges::equal(t->ProcedureTableBytes(), procedures));
        EXPECT_EQ(t->FunctionCount(), 52);
    }
}

TEST(SysRoutineTables, EmptySlotsAreAllZeroRecords) {
    const SysRoutineTables t;
    for (int i : {89, 90, 91, 195}) EXPECT_TRUE(AllZero(*t.Procedure(i))) << i;
    for (int i = 202; i <= 300; ++i) ASSERT_TRUE(AllZero(*t.Procedure(i))) << i;
    for (int i = 53; i <= 300; ++i) ASSERT_TRUE(AllZero(*t.Function(i))) << i;
    EXPECT_EQ(t.Procedure(0), nullptr);
    EXPECT_EQ(t.Procedure(301), nullptr);
    EXPECT_EQ(t.Function(0), nullptr);
    EXPECT_EQ(t.FunctionName(53), "??");
    EXPECT_EQ(t.ProcedureName(195), "");
}

// A few descriptors in full, chosen where a slip is easy: display kinds,
// clipped names, grouped parameter lists, texts with quotes or controls.
struct DescCase {
    bool isFunction;
    int index;
    const char* name;
    const char* kinds;         // v value, c constant, V var, R ref, one per parameter
    const char* paramNames;    // separated by blanks
    std::vector<int> display;  // result display, then one per parameter
    int category;
    int exportKind;
    const char* help;  // nullptr: not compared
};

const DescCase kDescCases[] = {
    {true,
     10,
     "Tagzahl",
     "vv",
     "Datum2 Datum1",
     {0, 1, 1},
     rcDatumZeit,
     xkRealCall,
     "Liefert die Tagzahl zwischen Datum2 und Datum1"},
    {true, 27, "Linzeit", "vv", "Dat Zeit", {3, 1, 2}, rcDatumZeit, xkRealCall, nullptr},
    {true, 24, "LiUhrzeit", "v", "DatZeit", {2, 3}, rcDatumZeit, xkRealCall, nullptr},
    {false,
     73,
     "LinzeitSplit",
     "vVV",
     "DatZeit Dat Zeit",
     {0, 3, 1, 2},
     rcDatumZeit,
     xkRealCall,
     nullptr},
    {true,
     17,
     "Gradwinkel",
     "v",
     "Bogenwinke",
     {0, 0},
     rcBerechnen,
     xkRealCall,
     "Liefert das Gradmaß des Winkels Bogenwinkel."},
    {true,
     6,
     "Maxi",
     "cvvvvvvv",
     "Anzahl Wert1 Wert2 Wert3 Wert4 Wert5 Wert6 Wert7",
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     rcBerechnen,
     xkRealCall,
     nullptr},
    {true, 40, "Ueberwachaktiv", "", "", {0}, rcSlavecontrol, xkDummy, nullptr},
    {false,
     8,
     "Frage",
     "vV",
     "Fragetext Antwort",
     {0, 0, 0},
     rcMeldenFragenProtokoll,
     xkDummy,
     "Bewirkt, daß die Textvariable Fragetext auf dem dem Projekt zugeordneten Ausgabemedium "
     "ausgegeben wird.\rDie Art des Dialogs wird durch den Typ (Wert,Bool,etc.) von Antwort "
     "bestimmt."},
    {false,
     86,
     "Messreihe",
     "vvvRRRRR",
     "Fzahl Wabstand(m Wzahl Filename V1 V2 V3 V4",
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     rcSonstige,
     xkDummy,
     nullptr},
    {false,
     164,
     "KameraPos",
     "vvvvv",
     "PersonNr X-Offset X-Offset X-Offset Kamerafolg",
     {0, 0, 0, 0, 0, 0},
     rcKinetra,
     xkDummy,
     nullptr},
    {false,
     169,
     "StorePicts",
     "vvvvvv",
     "Enab Dist Anz FName FNr Breite",
     {0, 0, 0, 0, 0, 0, 0},
     rcVisualisierung,
     xkRealCall,
     " Enab:1=Aktiv 0=Inaktiv; Dist:Abstand; Anz:Anzahl(0=unendlich); Fname:Bildname; FNr "
     "setzt den Wert der Bildnr, wenn>0; Breite setzt Bitmapbreite, wenn>0; Dateiname=Bildname "
     "+ Bildnr +\".BMP\""},
    {false, 174, "ChangeLanguage", "v", "Language", {0, 0}, rcSonstige, xkRealCall, ""},
    {false,
     42,
     "LiesDatei",
     "vvVvV",
     "Dateinr Wertnr Wert Art OK",
     {0, 0, 0, 0, 0, 0},
     rcDateien,
     xkRealCall,
     nullptr},
    {false, 118, "SLProjectAbbruch", "V", "ok", {0, 0}, rcSlavecontrol, xkRealCall, nullptr},
    {false,
     165,
     "SprachErkennStatus",
     "VVv",
     "Status Aktion Kommando",
     {0, 0, 0, 0},
     rcSpracheinAusgabe,
     xkRealCall,
     nullptr},
    {false,
     99,
     "SetLeseParam",
     "vvv",
     "Geschlecht Tonhöhe Geschwind",
     {0, 0, 0, 0},
     rcMeldenFragenProtokoll,
     xkDummy,
     nullptr},
};

std::string KindLetters(const TSysRoutineRec& rec) {
    std::string s;
    for (int k = 0; k < rec.paramCount; ++k) s += "vcVR"[rec.paramKinds[k]];
    return s;
}

std::string ParamNames(const TSysRoutineRec& rec) {
    std::string s;
    for (int k = 0; k < rec.paramCount; ++k) s += (k ? " " : "") + Utf8(rec.paramNames[k].view());
    return s;
}

TEST(SysRoutineTables, DescriptorsCarryTheirParametersCategoryAndHelp) {
    const SysRoutineTables t;
    for (const DescCase& c : kDescCases) {
        SCOPED_TRACE(c.name);
        const TSysRoutineRec& rec = c.isFunction ? *t.Function(c.index) : *t.Procedure(c.index);
        EXPECT_EQ(Utf8(rec.name.view()), c.name);
        EXPECT_EQ(rec.isFunction, c.isFunction ? 1 : 0);
        EXPECT_EQ(KindLetters(rec), c.kinds);
        EXPECT_EQ(ParamNames(rec), c.paramNames);
        std::vector<int> display{rec.resultDisplay};
        for (int k = 0; k < rec.paramCount; ++k) display.push_back(rec.paramDisplay[k]);
        EXPECT_EQ(display, c.display);
        EXPECT_EQ(rec.category, c.category);
        EXPECT_EQ(rec.exportKind, c.exportKind);
        if (c.help != nullptr) {
            EXPECT_EQ(Utf8(rec.helpText.view()), c.help);
        }
    }
}

TEST(SysRoutineTables, HelpTextCutAtItsCapacityIsStoredWhole) {
    const SysRoutineTables t;
    const TSysRoutineRec& rec = *t.Procedure(173);
    EXPECT_EQ(rec.name.view(), "HandyRecMess");
    EXPECT_EQ(rec.helpText.size(), 249u);
    EXPECT_TRUE(rec.helpText.view().ends_with("so wird der Text protokollie"));
}

// Every text of the catalog fits its field and survives the conversion to
// Windows-1252, so nothing is cut or garbled silently when a table is built.
TEST(SysRoutineCatalog, EveryTextFitsItsFieldAndTheCodePage) {
    auto fits = [](const char* utf8, std::size_t capacity) {
        const std::string cp = Cp1252(utf8);
        return cp.size() <= capacity && Utf8(cp) == utf8;
    };
    for (auto catalog : {SysFunctionCatalog(), SysProcedureCatalog()}) {
        for (const TSysRoutineDesc& d : catalog) {
            if (d.IsGap()) continue;
            SCOPED_TRACE(d.name);
            EXPECT_TRUE(fits(d.name, 20));
            if (d.englishName != nullptr) {
                EXPECT_TRUE(fits(d.englishName, 20));
            }
            if (d.help != nullptr) {
                EXPECT_TRUE(fits(d.help, 249));
            }
            for (int k = 0; k < d.ParamCount(); ++k) {
                EXPECT_TRUE(fits(d.params[k].name, 10));
                EXPECT_LE(d.params[k].kind, pkRef);  // built-in routines use kinds 0..3
                EXPECT_LE(d.params[k].display, kKindLinZeit);
            }
            for (int k = d.ParamCount(); k < static_cast<int>(kMaxRoutineParams); ++k)
                EXPECT_EQ(d.params[k].name, nullptr);
            EXPECT_LE(d.exportKind, xkDummy);
            EXPECT_LE(d.category, rcMultimedia);
            for (int unused : {rcFarbkonstanten, rcTaktabstand, rcTaktdauer, rcPascalElemente})
                EXPECT_NE(d.category, unused);
        }
    }
}

// The compiler finds a routine by its name, letter case ignored: no two
// built-in routines may share one, in German or in English.
TEST(SysRoutineTables, NamesAreUniqueInEachLanguage) {
    for (int language : {snGerman, snEnglish}) {
        SysRoutineTables t;
        t.ApplyNameLanguage(language);
        std::map<std::string, std::string> seen;
        auto add = [&](const TSysRoutineRec& rec, const std::string& where) {
            if (rec.name.empty()) return;
            const auto [it, fresh] = seen.emplace(UpperCaseStr(rec.name.view()), where);
            EXPECT_TRUE(fresh) << rec.name.str() << " at " << where << " and " << it->second;
        };
        for (int i = 1; i <= t.FunctionCount(); ++i) add(*t.Function(i), "F" + std::to_string(i));
        for (int i = 1; i <= t.ProcedureCount(); ++i) add(*t.Procedure(i), "P" + std::to_string(i));
    }
}

TEST(SysRoutineTables, NamesAreFoundWithoutRegardToCase) {
    SysRoutineTables t;
    EXPECT_EQ(t.FindProcedure("filltxtv"), 201);
    EXPECT_EQ(t.FindProcedure("ZEIGSPDAT2D"), 198);
    EXPECT_EQ(t.FindProcedure("zaehler"), 28);
    EXPECT_EQ(t.FindFunction("SPEAKSTATUS"), 52);
    EXPECT_EQ(t.FindFunction("Holen"), 0);  // a procedure is no function
    // The mail and fax routines lie in empty slots: their names are unknown.
    for (const char* name : {"SendEmail", "RecEmail", "SendFax", "SendEmail1", ""})
        EXPECT_EQ(t.FindProcedure(name), 0) << name;

    // In English mode a routine with an English name is known by it only.
    t.ApplyNameLanguage(snEnglish);
    EXPECT_EQ(t.FindProcedure("Get"), 1);
    EXPECT_EQ(t.FindProcedure("Holen"), 0);
    EXPECT_EQ(t.FindProcedure("SetPvarProz"), 93);
    EXPECT_EQ(t.FindProcedure("SendEmail1"), 0);
    EXPECT_EQ(t.FindFunction("step-nr."), 2);

    // Add-in routines are found behind the built-ins, within the count.
    TSysRoutineRec addin{};
    addin.name = "Get";  // a clash: the built-in comes first
    ASSERT_EQ(t.AppendAddinRoutine(addin, 1, 0), 202);
    addin.name = "Mehr";
    ASSERT_EQ(t.AppendAddinRoutine(addin, 1, 0), 203);
    EXPECT_EQ(t.FindProcedure("get"), 1);
    EXPECT_EQ(t.FindProcedure("MEHR"), 203);
    t.RestoreBuiltinCounts();
    EXPECT_EQ(t.FindProcedure("Mehr"), 0);
}

class SysRoutineLanguageTest : public ::testing::Test {
  protected:
    void TearDown() override { ResetIdentifierDictionary(); }
};

TEST_F(SysRoutineLanguageTest, EnglishNamesReplaceGermanOnlyWhereTheyExist) {
    SysRoutineTables t;
    t.Procedure(1)->usageCount = 4;
    t.Procedure(1)->callCount = 17;
    t.ApplyNameLanguage(snEnglish);
    EXPECT_EQ(t.ProcedureName(1), "Get");
    EXPECT_EQ(t.ProcedureName(93), "SetPvarProz");  // has no English name
    EXPECT_EQ(t.FunctionName(20), "Calculation Errors");
    EXPECT_EQ(t.FunctionName(36), "textvarlen");
    // The descriptor and the project's counts stay.
    EXPECT_EQ(t.Procedure(1)->usageCount, 4);
    EXPECT_EQ(t.Procedure(1)->callCount, 17);
    EXPECT_EQ(t.Procedure(1)->paramCount, 1);
    // German again.
    t.ApplyNameLanguage(snGerman);
    EXPECT_EQ(t.ProcedureName(1), "Holen");
    EXPECT_EQ(t.FunctionName(20), "Rechenfehler");
    t.ApplyNameLanguage(2);  // any other number keeps the German names
    EXPECT_EQ(t.ProcedureName(1), "Holen");
}

// The mail and fax slots have English names of their own, but an empty slot
// must never become callable.
TEST_F(SysRoutineLanguageTest, EmptySlotsStayEmptyInEveryLanguage) {
    EXPECT_EQ(GetSysProcedureEnglishName(89), "SendEmail1");
    IdentifierDictionary().isOpen = [] { return true; };
    IdentifierDictionary().translate = [](std::string_view) { return std::string("Xyz"); };
    for (int language : {snEnglish, snDictionary}) {
        SysRoutineTables t;
        t.ApplyNameLanguage(language);
        for (int i : {89, 90, 91, 195}) EXPECT_TRUE(AllZero(*t.Procedure(i))) << language << i;
    }
}

TEST_F(SysRoutineLanguageTest, DictionaryLanguageTranslatesTheGermanNames) {
    IdentifierDictionary().isOpen = [] { return true; };
    IdentifierDictionary().translate = [](std::string_view name) -> std::string {
        if (name == "Holen") return "Prendre le";
        if (name == "Bit") return "";
        return std::string(name) + "_xyz";
    };
    SysRoutineTables t;
    EXPECT_EQ(t.GetSysProcedureNameIn(snDictionary, 1), "Prendrele");  // blanks removed
    EXPECT_EQ(t.GetSysProcedureNameIn(snEnglish, 93), "");
    EXPECT_EQ(t.GetSysProcedureNameIn(snGerman, 93), "SetPvarProz");
    EXPECT_EQ(t.GetSysFunctionNameIn(snEnglish, 300), "");
    t.ApplyNameLanguage(snDictionary);
    EXPECT_EQ(t.ProcedureName(1), "Prendrele");
    EXPECT_EQ(t.FunctionName(5), "Bit");  // an empty translation keeps the name
    EXPECT_EQ(t.ProcedureName(185), "setsystemmenu_xyz");
    // Names are cut to their capacity of 20.
    EXPECT_EQ(t.ProcedureName(165), "SprachErkennStatus_x");
    EXPECT_EQ(t.ProcedureName(39), "ExecProzesschritt_xy");

    // With the dictionary closed, language 3 gives the German names.
    IdentifierDictionary().isOpen = [] { return false; };
    t.ApplyNameLanguage(snDictionary);
    EXPECT_EQ(t.ProcedureName(1), "Holen");
}

TEST(SysRoutineTables, AddinRoutinesGoBehindTheBuiltinsUntilATableIsFull) {
    SysRoutineTables t;
    TSysRoutineRec desc{};
    desc.name = "AddA";
    desc.paramCount = 2;
    desc.category = 3;
    desc.exportKind = 0;
    TSysRoutineRec proc = desc;
    desc.isFunction = 7;  // any non-zero flag chooses the function table

    EXPECT_EQ(t.AppendAddinRoutine(desc, 4, 11), 53);
    const TSysRoutineRec& rec = *t.Function(53);
    EXPECT_EQ(rec.name.view(), "AddA");
    EXPECT_EQ(rec.addInLibrary, 4);
    EXPECT_EQ(rec.exportKind, xkNotExported);
    EXPECT_EQ(rec.category, 34);
    EXPECT_EQ(+rec.entryAddress, 11u);  // + : no reference to a packed field
    EXPECT_EQ(rec.paramCount, 2);
    EXPECT_EQ(t.FunctionCount(), 53);
    EXPECT_EQ(t.FunctionName(53), "AddA");

    for (int i = 202; i <= 300; ++i) ASSERT_EQ(t.AppendAddinRoutine(proc, 1, 0), i);
    EXPECT_EQ(t.AppendAddinRoutine(proc, 1, 0), 0);
    EXPECT_EQ(t.ProcedureCount(), 300);

    // Refilling the built-ins leaves the add-in entries alone.
    t.ApplyNameLanguage(snEnglish);
    EXPECT_EQ(t.FunctionName(53), "AddA");
    EXPECT_EQ(t.ProcedureCount(), 300);

    t.AddinEntries().AddFunction([](int, TReal6* const*) -> Extended { return 1; });
    t.RestoreBuiltinCounts();
    EXPECT_EQ(t.FunctionCount(), 52);
    EXPECT_EQ(t.ProcedureCount(), 201);
    EXPECT_EQ(t.AddinEntries().size(), 0u);
    EXPECT_EQ(t.AppendAddinRoutine(desc, 2, 0), 53);
}

}  // namespace
}  // namespace valdoran
