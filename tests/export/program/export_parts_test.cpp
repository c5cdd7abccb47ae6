// The parts of the export one by one: the DOS name check, the tables of
// compilers and drivers, the settings listing (the link password never in
// it), the reduced settings record, the order of procedures and functions,
// the generated unit's fixed forms, the kit's coverage table against the
// kit's own unit, and the kit's 6-byte real encoder against ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "comm/record/com_param_rec.h"
#include "editing/usage/element_use.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/language/keywords.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_catalog.h"
#include "project/code/routine_codes.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "export/dos/visu_code.h"
#include "export/dos/dos_program.h"
#include "export/kit/kit_coverage.h"
#include "measure/profiles/profile_records.h"
#include "export/program/export_checks.h"
#include "export/settings/dos_project_param.h"
#include "export/settings/export_param.h"
#include "foundation/messages/messages.h"
#include "foundation/support/argv_command.h"
#include "foundation/support/temp_folder.h"
#include "foundation/files/path_map.h"
#include "foundation/files/file_operations.h"
#include "foundation/text/strings.h"
#include "project/visu/undo_store.h"
#include "project/code/routine_records.h"
#include "project/session/project_session.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// Each row pairs a name with both answers, so the two checks are tested independently. Length is
// judged for each part between backslashes: DATEN\MESSUNG1 has 14 characters and passes, as its
// parts have 5 and 8. ABCDEFGH with eight passes, ABCDEFGHI with nine fails. A blank, an empty
// part between two backslashes and the empty name are refused. A leading backslash is enough for
// an absolute path, even without a drive letter.
TEST(ExportNames, DosFileNamesAndAbsolutePaths) {
    struct Case {
        const char* name;
        bool dos;
        bool absolute;
    } cases[] = {
        {"DATEN\\MESSUNG1", true, false}, {"MESSUNG_LANG1", false, false},
        {"MY DATA", false, false},        {"C:\\DATEN\\M1", true, true},
        {"\\DATEN\\M1", true, true},      {"M1.DAT", true, false},
        {"ABCDEFGH", true, false},        {"ABCDEFGHI", false, false},
        {"A\\\\B", false, false},         {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDosFileName(c.name), c.dos) << c.name;
        EXPECT_EQ(IsAbsoluteStoragePath(c.name), c.absolute) << c.name;
    }
}

TEST(ExportTables, CompilersAndDrivers) {
    EXPECT_EQ(ExportCompilerName(0), "Borland Pascal");
    EXPECT_EQ(ExportCompilerName(2), "Borland Pascal");
    EXPECT_EQ(ExportCompilerName(3), "Tarnexpas");
    EXPECT_EQ(ExportCompilerName(4), "????");
    EXPECT_EQ(DisplayDriverCaption(1, ""), "DOS(dosoutpt.pas)");
    // Driver 2 has no fixed unit: the path given as second argument appears between the brackets.
    // The other driver calls here pass an empty path and get the file name from the table.
    EXPECT_EQ(DisplayDriverCaption(2, "C:\\MY\\DRV"), "USER(C:\\MY\\DRV)");
    EXPECT_EQ(DisplayDriverCaption(6, ""), "LCD3(lc3dsply.pas)");
    EXPECT_EQ(DisplayDriverCaption(7, ""), "????");
    EXPECT_EQ(InputDriverCaption(3, ""), "LCDINP(lcdinp8.pas)");
    EXPECT_EQ(InputDriverFile(0, ""), "noinput.pas");
    EXPECT_EQ(InputDriverCaption(4, ""), "????");
    // The root is given once with and once without its closing backslash; both must lead to a path
    // with exactly one separator before Ostrel and one at the end.
    EXPECT_EQ(TargetUnitFolder("C:\\V\\", 1), "C:\\V\\Ostrel\\BP7PAS\\");
    EXPECT_EQ(TargetUnitFolder("C:\\V", 3), "C:\\V\\Ostrel\\Tarnexpas\\");
}

TEST(ExportDir, ForbiddenMissingAndExisting) {
    testing_support::TempFolder dir;
    const std::string root = WindowsPathOf(dir.path());
    std::string folder;
    // The forbidden folder is handed over in upper case while the export path keeps its own
    // spelling, so the comparison has to ignore case, as Windows paths do.
    EXPECT_EQ(CheckExportDirOf(root + "\\P.EXE", UpperCaseStr(root), folder), TExportDirCheck::Forbidden);
    EXPECT_EQ(CheckExportDirOf(root + "\\P.EXE", "C:\\OTHER", folder), TExportDirCheck::Ok);
    // NEU is never created in the temporary folder, which makes the result Missing rather than Ok.
    // The folder is handed back through the last argument without the program name and without a
    // closing backslash.
    EXPECT_EQ(CheckExportDirOf(root + "\\NEU\\P.EXE", "C:\\OTHER", folder), TExportDirCheck::Missing);
    EXPECT_EQ(folder, root + "\\NEU");
}

// Gives each test a fresh model, but the keyword language, the installed routine view and the
// element use flags live outside the fixture. A test that sets use flags therefore clears them
// itself at its end.
class ExportProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetKeywordLanguage(klEnglish);
        InstallSysRoutineView(&view);
        m.sysvars.SetCount(200);
    }
    // The view is a member and dies with the fixture after this call, so it is taken out first;
    // otherwise the installed pointer would outlive its object.
    void TearDown() override { InstallSysRoutineView(nullptr); }
    ProjectModel m;
    UndoStore undo;
    // Built from m and undo, as view below is built from routines.tables. Members are constructed
    // in the order of their declaration, so the sources must stay above the members that use them.
    VisuDatasets visuSets{m, undo};
    TProjektFileNameTable names{};
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
};

TEST_F(ExportProjectTest, TheSettingsListingNeverShowsThePassword) {
    TProjektSession s(m, visuSets, names);
    // The session keeps the link settings as raw bytes. They are unpacked into a record, changed
    // there and packed again by ComParamToBytes; without that last step the listing would not see
    // the changes.
    TComParamRec slave = ComParamFromBytes(s.comSlave);
    slave.Port = 2;
    slave.BaudRate = 9600;
    // Counted in hundredths of a second: 50 must appear in the listing as 500 ms.
    slave.timeoutHs = 50;
    slave.modem.modembenutzen = 1;
    // A length byte of 6 followed by the six letters. The hex escape ends before the g only
    // because g is no hex digit; a password beginning with a to f would be swallowed into the
    // escape. sizeof also counts the closing zero, so eight bytes are copied.
    const char secret[] = "\x06geheim";
    std::memcpy(slave.modem.password, secret, sizeof secret);
    ComParamToBytes(slave, s.comSlave);
    TExportParamRec e;
    e.exportPfad = "C:\\P\\PROG.EXE";
    e.monitorAusgabe = 1;
    e.visuExport = 1;
    e.serielleKommunikation = 1;
    const std::string text = ExportSettingsText(m, s, e);
    EXPECT_EQ(text.find("geheim"), std::string::npos);
    // Eight stars stand for a password of six letters, so the mask does not give away its length.
    EXPECT_NE(text.find("Kennwort:********"), std::string::npos);
    EXPECT_NE(text.find("Com-Parameter: Com-Port:2 Baudrate:9600 Timeout:500 ms"), std::string::npos);
    EXPECT_NE(text.find("Visualisierung wird exportiert"), std::string::npos);
    EXPECT_NE(text.find("Exportpfad:C:\\P\\PROG.EXE\r\n"), std::string::npos);
    EXPECT_NE(text.find("Keine alternativen Com-Parameter!"), std::string::npos);
    // The heading has 20 characters, and CR and LF make 22: the listing must begin with it and
    // nothing may stand before it.
    EXPECT_EQ(text.substr(0, 22), "Exporteinstellungen:\r\n");
}

TEST_F(ExportProjectTest, TheReducedSettingsCopyTheirFields) {
    m.param.projektname = std::string(40, 'N');
    auto* raw = reinterpret_cast<std::uint8_t*>(&m.param);
    // Every source byte receives the low byte of its own target position, so a field with offset
    // 300 starts with 44. After the copy, each target byte from 41 on must hold its own index; a
    // gap, a wrong offset or a wrong size in the field table shows up at the byte concerned.
    for (const TDosParamField& f : DosProjektParamFields())
        for (int k = 0; k < f.size; ++k) raw[f.source + k] = static_cast<std::uint8_t>(f.offset + k);
    const TDosProjektParamRec rec = CopySettingsForExport(m.param);
    // The name is stored as a length byte and its characters. Of the 40 letters 39 are kept, in
    // bytes 1 to 39, and byte 40 stays zero.
    EXPECT_EQ(rec.bytes[0], 39);
    EXPECT_EQ(rec.bytes[39], 'N');
    EXPECT_EQ(rec.bytes[40], 0);
    for (std::size_t k = 41; k < kDosProjektParamSize; ++k)
        EXPECT_EQ(rec.bytes[k], static_cast<std::uint8_t>(k)) << k;
}

// Appends a routine to the table of functions or procedures and returns its number. Numbers start
// at 1, so the count after the increment is also the number of the new record. The two tables
// count separately: a function and a procedure can have the same number.
int AddRoutine(ProjectModel& m, bool isFunction, const std::string& name, const std::string& body) {
    TProcFuncTable& t = isFunction ? *m.ufuncs : *m.uprocs;
    const int n = ++t.count;
    procfunctyp& r = *t.Find(n);
    r.head.name = name;
    r.head.isFunction = isFunction ? 1 : 0;
    SetRoutineText(r.text, body);
    return n;
}

TEST_F(ExportProjectTest, ProceduresAreOrderedByTheirCallsAndCyclesAreCounted) {
    AddRoutine(m, false, "PA", "");
    AddRoutine(m, false, "PB", "");
    AddRoutine(m, false, "PC", "");
    TElementUseState& use = ElementUse();
    use.uprocs.fill(0);
    use.ufuncs.fill(0);
    // Marks the three procedures as used. The arrays are indexed by routine number, so entry 0
    // stays unused.
    for (int n = 1; n <= 3; ++n) use.uprocs[n] = 1;
    // Writes a call straight into the compiled code, since the bodies are empty: one token for a
    // user procedure with the called number as its operand. tokenCount is raised first, so the new
    // token sits at k - 1. Calls add up over the test and are never taken back.
    const auto calls = [&](int from, int to) {
        TCodeRec& c = m.uprocs->Find(from)->code;
        const std::size_t k = ++c.tokenCount;
        c.tokens[k - 1] = ocUserProc;
        c.operands[k - 1] = static_cast<std::uint16_t>(to);
    };
    calls(1, 2);  // PA calls PB: PB first
    int unordered = 0;
    std::vector<TRoutineRef> order = RoutineWriteOrder(m, unordered);
    ASSERT_EQ(order.size(), 3u);
    // Gives the place of a procedure in the order. Comparing the number alone is enough here
    // because the test adds no functions; a number not found gives the size of the list.
    const auto at = [&order](int n) {
        return std::find_if(order.begin(), order.end(), [n](const TRoutineRef& r) { return r.number == n; }) -
               order.begin();
    };
    EXPECT_LT(at(2), at(1));
    EXPECT_EQ(unordered, 0);
    calls(3, 3);  // PC calls itself
    order = RoutineWriteOrder(m, unordered);
    EXPECT_EQ(unordered, 1);
    calls(2, 1);  // PA and PB call each other
    order = RoutineWriteOrder(m, unordered);
    // The count is set anew by each call: the self-calling PC and the pair PA and PB make 3, where
    // adding to the earlier 1 would give 4. With every procedure in a cycle, none is left to
    // order.
    EXPECT_EQ(unordered, 3);
    EXPECT_TRUE(order.empty());
    use.uprocs.fill(0);
}

using testing_support::ReadAll;

// The unit: both dispatchers declared and written also without statements
// or conditions; condition 1 false; a long statement cut to lines of 80.
TEST_F(ExportProjectTest, TheUnitDeclaresBothDispatchersAndKeepsLinesWithinTheWidth) {
    // 5 characters, 40 times 8 and the semicolon make 326, so the statement cannot fit on fewer
    // than five lines of 80.
    std::string longStatement = "x = 1";
    for (int k = 0; k < 40; ++k) longStatement += " + x * x";
    longStatement += ";";
    testing_support::AddVariable(m, "x");
    const int n = testing_support::AddStatement(m, longStatement);
    TElementUseState& use = ElementUse();
    use.anweisungen.fill(0);
    use.bedingungen.fill(0);
    // Only this statement is marked as used and no condition is, so the unit gets one branch in
    // Anweisung and a Bedingung whose body is just the assignment of false.
    use.anweisungen[static_cast<std::size_t>(n)] = 1;
    testing_support::TempFolder dir;
    TDosGeneration g{m, routines.tables, TExportParamRec{}, "C:\\P\\A.PRJ", "C:\\V\\", "", {}, {}};
    ASSERT_TRUE(WriteAnwbedUnit(g, WindowsPathOf(dir / "anwbed.pas"), "anwbed"));
    const std::string text = ReadAll(dir / "anwbed.pas");
    EXPECT_NE(text.find("Procedure Anweisung(nr:word);\r\nFunction Bedingung(nr:word):boolean;\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Function Bedingung(nr:word):boolean;\r\nbegin\r\nBedingung:=false;\r\nend;"),
              std::string::npos);
    EXPECT_NE(text.find("case nr of\r\n1: Anweisung1;\r\nend;"), std::string::npos);
    EXPECT_NE(text.find("uses\r\n     crt,\r\n     vxbs0,\r\n     vxbasn,\r\n     kyrtyp,\r\n"
                        "     ostrelvar,\r\n     ostrelsys;\r\n"),
              std::string::npos);
    std::istringstream lines(text);
    int longest = 0;
    // getline cuts at the LF and leaves the CR in the line, hence the 1 taken off. The size
    // becomes an int before the subtraction, so an empty line gives -1 and not a huge unsigned
    // number.
    for (std::string line; std::getline(lines, line);)
        longest = std::max<int>(longest, static_cast<int>(line.size()) - 1);  // without the CR
    EXPECT_LE(longest, static_cast<int>(kDosLineWidth));
    EXPECT_EQ(ConditionExpression(m, routines.tables, 1), "false");
    use.anweisungen.fill(0);
}

// A condition longer than a line becomes one whole expression.
TEST_F(ExportProjectTest, AConditionIsWrittenWhole) {
    testing_support::AddVariable(m, "wert1a");
    testing_support::AddVariable(m, "wert2b");
    TBedingungTable& t = *m.bedingungen;
    t.count = 2;
    bedingung& c = t.items[2];
    // Sets up the record before text and code are filled in; called later it could undo them.
    // Number 2 is used because number 1 yields "false" in the test above.
    InitBedingungRec(c);
    const std::string source = "wert1a * wert2b + wert1a * wert2b + wert1a * wert2b + wert1a * wert2b + wert1a * wert2b + wert1a * wert2b + wert1a > 1;";
    c.text = source;
    const ModelCompileProject project(m);
    TCompileContext ctx(project, CompilerTables());
    ASSERT_TRUE(CompileBedingung(ctx, source, c.code)) << ctx.ErrorText();
    // Without its blanks the source has six times 14 characters and 8 more, 92 in all, which is
    // past the 80 of a line. Finding the last term shows that the end is kept, and the missing CR
    // that no line break was put in.
    const std::string e = ConditionExpression(m, routines.tables, 2);
    // Longer than a line of 80: nothing is cut.
    EXPECT_GT(e.size(), kDosLineWidth);
    EXPECT_NE(e.find("+wert1a>1"), std::string::npos) << e;
    EXPECT_EQ(e.find('\r'), std::string::npos);
}

// The coverage table and the catalogue's dummies name exactly what the
// kit's unit declares, under the catalogue's names of the routines.
TEST(KitCoverage, TheTableMatchesTheKitsUnitAndTheCatalogue) {
    const std::string unit = ReadAll(fs::path(VALDORAN_KIT_SOURCE_DIR) / "ostrelsys.pas");
    // Only the interface part counts, so helper routines declared after "implementation" do not
    // enter the comparison. The part is kept in a named string because the regex iterators below
    // point into it.
    const std::string iface = unit.substr(0, unit.find("implementation"));
    std::set<std::string> declared;
    const std::regex head(R"((function|procedure)\s+([A-Za-z_][A-Za-z0-9_]*))", std::regex::icase);
    for (std::sregex_iterator it(iface.begin(), iface.end(), head), end; it != end; ++it)
        declared.insert(UpperCaseStr((*it)[2].str()));
    std::set<std::string> table;
    for (const TKitRoutine& r : KitRoutines()) {
        table.insert(UpperCaseStr(r.name));
        if (r.english) table.insert(UpperCaseStr(r.english));
        // Functions and procedures are numbered separately, so isFunction decides which catalogue
        // the index refers to. The assertion below ends the test on a missing entry before d is
        // read.
        const TSysRoutineDesc* d = r.isFunction ? FindSysFunctionDesc(r.index) : FindSysProcedureDesc(r.index);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(UpperCaseStr(d->name), UpperCaseStr(r.name)) << r.index;
        if (r.english) {
            EXPECT_EQ(UpperCaseStr(d->englishName), UpperCaseStr(r.english)) << r.index;
        }
    }
    // The routines the table exports only as dummies are there too.
    for (const bool isFunction : {true, false}) {
        for (const TSysRoutineDesc& d : isFunction ? SysFunctionCatalog() : SysProcedureCatalog()) {
            if (d.IsGap() || d.exportKind != xkDummy) continue;
            table.insert(UpperCaseStr(d.name));
            if (d.englishName) table.insert(UpperCaseStr(d.englishName));
        }
    }
    // Equality of the sets works both ways: a routine added to the unit needs an entry in the kit
    // table or a dummy in the catalogue, and an entry or dummy needs its declaration. English
    // names count as routines of their own.
    EXPECT_EQ(declared, table);
    for (const char* u : KitDosUnits()) {
        std::string file = u;
        // The files have lower case names, which matters on file systems that distinguish case.
        // The step through unsigned char is needed because tolower is undefined for negative
        // values.
        for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(fs::exists(fs::path(VALDORAN_KIT_SOURCE_DIR) / (file + ".pas"))) << file;
    }
}

// What the kit does not carry out is named; storage processes and profiles
// over user and IO variables are carried out, a column of a system
// variable is not.
TEST(KitCoverage, TheConstructsAProjectUsesThatTheKitLacks) {
    auto m = std::make_unique<ProjectModel>();
    m->param.speicherprozZahl = 1;
    m->speicherprozesse.SetCount(1);
    // A reference into the model: later changes to rec take effect at once, while the profile d
    // further down is a separate record and must be stored again after each change.
    TSpeicherprozRec& rec = m->speicherprozesse[1];
    rec.name = "MESS";
    rec.spaltenzahl = 2;
    rec.spalten[0] = TOperandRef{1, 1, 0};
    rec.spalten[1] = TOperandRef{2, 1, 0};
    rec.spalten[2] = TOperandRef{0, 4, 0};  // beyond the column count
    EXPECT_TRUE(MissingKitConstructLines(*m, false).empty());
    // The same system variable that was ignored in column index 2 now stands in index 1, inside
    // the column count of 2, and brings the first line.
    rec.spalten[1] = TOperandRef{0, 4, 0};
    const std::vector<std::string> lines = MissingKitConstructLines(*m, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Speicherprozesse mit Spalten aus System", 0), 0u) << lines[0];
    // A profile whose functions are user variables is carried out, one
    // bound to a system variable is not.
    m->param.profilZahl = 1;
    TProfilparamRec d;
    d.spaltenzahl = 3;
    d.quellen[1] = TProfilSpaltenQuelle{1, 1, 0};
    d.quellen[2] = TProfilSpaltenQuelle{2, 1, 0};
    StoreProfilparam(*m, 1, d);
    EXPECT_EQ(MissingKitConstructLines(*m, false).size(), 1u);
    d.quellen[2] = TProfilSpaltenQuelle{0, 2, 0};
    StoreProfilparam(*m, 1, d);
    EXPECT_EQ(MissingKitConstructLines(*m, false).size(), 2u);
    // A storage process with an empty name no longer counts, so its line disappears and only the
    // one for the profile remains: 2 becomes 1.
    rec.name = "";
    EXPECT_EQ(MissingKitConstructLines(*m, false).size(), 1u);
    // A construct has a reason exactly when it is not carried out. The reason has to be an empty
    // text and not null, since a std::string cannot be built from null.
    for (const TKitConstruct& c : KitConstructs()) EXPECT_EQ(c.carried, std::string(c.reason).empty()) << c.name;
}

// The kit's encoder writes the bytes our TReal6 writes, and reads them back.
TEST(KitReal6, TheEncoderMatchesOurs) {
    if (!fs::exists("/usr/bin/fpc")) GTEST_SKIP() << "Free Pascal (fp-compiler) is missing";
    // Beside zero, signs and fractions without an exact binary form, the list goes to the edges of
    // the format: 3.0e-39 and 1.6e38 lie near its smallest and largest magnitude, and 549755813889
    // is 2^39 + 1, which needs all 40 significant bits.
    const std::vector<double> values = {0,        1,         -1,        0.1,     1.0 / 3,
                                        123456.789, 1e-30,   1.6e38,    -2.5,    549755813889.0,
                                        0.7,      -1e-5,     65535.5,   3.0e-39, 1e20};
    testing_support::TempFolder dir;
    fs::copy_file(fs::path(VALDORAN_KIT_SOURCE_DIR) / "vxtyp.pas", dir / "vxtyp.pas");
    // For each value the program prints one line: the six bytes in memory order, then the number
    // read back from them. The loop over the output below depends on this layout.
    std::string program = "program r6;\nuses vxtyp;\nvar r: TReal6; i: integer; x: real;\n"
                          "procedure one(v: real);\nbegin\n  RealToReal6(v, r);\n"
                          "  for i := 0 to 5 do write(r[i], ' ');\n  x := Real6ToReal(r);\n"
                          "  writeln(x);\nend;\nbegin\n";
    for (double v : values) {
        std::ostringstream s;
        // In scientific form this gives 18 significant digits, more than the 17 a double needs to
        // be read back exactly, so both encoders start from the same value.
        s.precision(17);
        s << std::scientific << v;
        program += "  one(" + s.str() + ");\n";
    }
    program += "end.\n";
    // The stream is a temporary and closes at the end of this statement, so the source is complete
    // on disk before the compiler starts.
    std::ofstream(dir / "r6.pas") << program;
    const auto compiled = testing_support::RunArgv({"fpc", "-Mtp", "-v0", "r6.pas"}, dir.path());
    ASSERT_EQ(compiled.exitCode, 0) << compiled.out;
    const auto run = testing_support::RunArgv({"./r6"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::istringstream lines(run.out);
    for (double v : values) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        const TReal6 ours = TReal6::From(static_cast<Extended>(v));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&ours);
        for (int k = 0; k < 6; ++k) {
            // No byte can be -1, so a short or unreadable line shows as a mismatch instead of
            // passing by chance.
            int b = -1;
            fields >> b;
            EXPECT_EQ(b, bytes[k]) << v << " byte " << k;
        }
        double back = 0;
        fields >> back;
        EXPECT_EQ(back, static_cast<double>(ours.ToExtended())) << v;
    }
}

// The visualisation code: an empty data set gives a VisuOutput without
// body; with several languages the functions of the languages a
// translation exists for are written and the dispatcher names only those;
// a circle passes property 9 as its fourth measure; a bitmap element asks
// for its DOS bitmap and says when none can be made.
TEST_F(ExportProjectTest, VisualisationCodeLanguagesGeometryAndBitmaps) {
    const int x = testing_support::AddVariable(m, "x");
    testing_support::TempFolder dir;
    TDosGeneration g{m, routines.tables, TExportParamRec{}, "C:\\P\\A.PRJ", "C:\\V\\", "", {}, {}};
    {
        // The block ends the life of the file object, and Close is checked first, so the text is
        // fully written before it is read back.
        TSourceFile f(WindowsPathOf(dir / "leer.pas"));
        WriteVisuCode(true, g, f, WindowsPathOf(dir.path()));
        ASSERT_TRUE(f.Close());
    }
    EXPECT_NE(ReadAll(dir / "leer.pas").find("Procedure VisuOutput(m:word);far;\r\nvar cha:byte;\r\nbegin\r\nend;"),
              std::string::npos);
    EXPECT_EQ(g.visuInputCount, 0);

    visibobjekt field;
    field.kind = 8;
    field.name = "Wert";
    field.props[0].value = TReal6::From(1);
    field.props[7].linkActive = 1;
    field.props[7].linkClass = 1;
    field.props[7].linkNumber = static_cast<std::uint16_t>(x);
    visibobjekt circle;
    circle.kind = 9;
    circle.props[0].value = TReal6::From(1);
    circle.props[2].value = TReal6::From(10);
    // props counts from 0, so property 9 is props[8]. In the call expected below, "9,10,0,0,7" is
    // the kind 9 followed by the four measures: 10 from props[2], two zeros and this 7.
    circle.props[8].value = TReal6::From(7);
    visibobjekt picture;
    picture.kind = 22;
    picture.props[0].value = TReal6::From(1);
    const std::string file = "C:\\BILDER\\PUMPE.BMP";
    // The path is stored as a length byte, here 19, and its characters from index 1. The generated
    // code must name it PUMPE.DBM, without the folder and with the other extension.
    picture.further73[0] = static_cast<std::uint8_t>(file.size());
    std::memcpy(picture.further73 + 1, file.data(), file.size());
    g.visuElements = {field, circle, picture};
    g.param.mehrereSprachen = 1;
    // Only language 2 changes the text, yet the dispatcher is expected to name language 5 too: a
    // text that comes back unchanged does not drop its language.
    g.translate = [](int language, const std::string& text) {
        return language == 2 ? "EN " + text : text;
    };
    {
        TSourceFile f(WindowsPathOf(dir / "visu.pas"));
        WriteVisuCode(true, g, f, WindowsPathOf(dir.path()));
        ASSERT_TRUE(f.Close());
    }
    const std::string text = ReadAll(dir / "visu.pas");
    for (const char* line :
         {"Function vfeldname0(nr:word):string;", "Function vfeldname2(nr:word):string;",
          "1:vfeldname2:='EN Wert';", "3:vfeldname0:='PUMPE.DBM';", "vfeldname:=vfeldname0(nr);",
          "2:vfeldname:=vfeldname2(nr);", "5:vfeldname:=vfeldname5(nr);",
          "ZeigVoFeld(true,0,0,0,2,fontnr0,0,0,9,10,0,0,7,0,'',realdummy);"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Without a translation only the project's own texts are written.
    g.translate = nullptr;
    // Drops the notes of the previous run, so the search at the end sees only what this call
    // reported.
    g.notes.clear();
    // The switch is global, so its value is kept here and put back after the call; other tests
    // would otherwise run with the questions turned off.
    const std::uint8_t confirm = ConfirmationsOn;
    ConfirmationsOn = 0;  // the question for the DOS bitmap answered yes
    {
        TSourceFile f(WindowsPathOf(dir / "eine.pas"));
        WriteVisuCode(true, g, f, WindowsPathOf(dir.path()));
        ASSERT_TRUE(f.Close());
    }
    ConfirmationsOn = confirm;
    const std::string one = ReadAll(dir / "eine.pas");
    EXPECT_NE(one.find("Function vfeldname0(nr:word):string;"), std::string::npos);
    EXPECT_EQ(one.find("Function vfeldname1(nr:word):string;"), std::string::npos);
    EXPECT_EQ(one.find("1:vfeldname:=vfeldname1(nr);"), std::string::npos);
    // No bitmap converter: the notes name the bitmap that was not made.
    bool named = false;
    for (const std::string& note : g.notes) named = named || note.find("PUMPE.DBM") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace valdoran
