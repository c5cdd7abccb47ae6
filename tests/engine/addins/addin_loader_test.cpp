// Loading add-in libraries into their slots, with libraries made in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/addins/addin_test_support.h"
#include "engine/tables/sys_routine_catalog.h"
#include "project/code/routine_codes.h"

namespace valdoran {
namespace {

using testing_support::AddinFixture;
using testing_support::Descriptor;
using testing_support::FakeLibrary;
using testing_support::TCheckLine;

// Exercises loading add-in libraries into numbered slots, from the registry check to freeing. A
// test installs a fake library, fills in its descriptors and then loads it by file name. The
// loader reads the information entry, runs init and appends the routines to the function and
// procedure tables. The tests then look at those tables, the slot state, and the message boxes,
// check lines and events that the fixture records. Fakes must be set up before the load, because
// their entries are changed when the module is handed out.
class AddinLoaderTest : public AddinFixture {
  protected:
    bool Load(int slot, const std::string& name) {
        return libs.makeprogramexternprocfuncdaten(slot, folder / name);
    }
    bool HasBox(const std::string& text) const {
        const auto texts = BoxTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The index is one-based, as in the function table. A fake routine returns its own descriptor
    // number, so the result shows which descriptor's code was reached.
    Extended CallFunction(int index) {
        TArgValues values{};
        return CallAddinFunction(tables.AddinEntries(), 0, tables.Function(index)->entryAddress,
                                 values);
    }
};

// The descriptor order is function, procedure, function. The two functions land at 53 and 54 and
// the procedure at 202, so table position and descriptor number differ.
TEST_F(AddinLoaderTest, DescriptorsEnterTheirTablesBehindTheBuiltinsWithTheProgramsFields) {
    FakeLibrary& lib = Install("mathe.so");
    TSysRoutineRec f1 = Descriptor("Quadrat", true, 1);
    // These fields hold values the loader must not take over. Counters come out as 0, the export
    // kind as xkNotExported and the category as 30 plus the slot, here 32.
    f1.usageCount = 5;
    f1.callCount = 9;
    f1.entryAddress = 0xDEADBEEF;
    f1.exportKind = 0;
    f1.category = 3;
    TSysRoutineRec f2 = Descriptor("Wurzel", true, 1);
    f2.isFunction = 7;  // any non-zero byte means function
    lib.routines = {f1, Descriptor("Nullen", false, 2), f2};
    // Longer than a slot description can be: 100 characters go in and the first 80 come back.
    lib.description = std::string(100, 'd');

    ASSERT_TRUE(Load(2, "mathe.so"));

    EXPECT_EQ(tables.FunctionCount(), kBuiltinSysFunctionCount + 2);
    EXPECT_EQ(tables.ProcedureCount(), kBuiltinSysProcedureCount + 1);
    const TSysRoutineRec& q = *tables.Function(53);
    EXPECT_EQ(q.name.view(), "Quadrat");
    EXPECT_EQ(q.isFunction, 1);
    EXPECT_EQ(q.addInLibrary, 2);
    EXPECT_EQ(q.exportKind, xkNotExported);
    EXPECT_EQ(q.category, 32);
    EXPECT_EQ(+q.usageCount, 0);
    EXPECT_EQ(+q.callCount, 0);
    EXPECT_EQ(q.paramNames[0].view(), "p1");
    EXPECT_EQ(tables.Function(54)->name.view(), "Wurzel");
    EXPECT_EQ(tables.Function(54)->isFunction, 1);
    EXPECT_EQ(tables.Procedure(202)->name.view(), "Nullen");
    EXPECT_EQ(tables.Procedure(202)->isFunction, 0);

    // Each record calls the code of its own descriptor.
    EXPECT_EQ(CallFunction(53), 1);
    // Wurzel is the second function but the third descriptor, so its code answers 3. A loader that
    // counted functions only would get 2 here.
    EXPECT_EQ(CallFunction(54), 3);
    EXPECT_EQ(lib.routineCalls, (std::vector<int>{1, 3}));

    EXPECT_TRUE(libs.SlotLoaded(2));
    EXPECT_EQ(libs.SlotDescription(2), std::string(80, 'd'));
    EXPECT_EQ(libs.HighestAddinCategory(), 32);
    // The lookup ignores case and leaves out the extension, so MATHE finds mathe.so.
    EXPECT_EQ(libs.FindSlotByLibraryName("MATHE"), 2);
    EXPECT_TRUE(checkLines.empty());
    EXPECT_TRUE(BoxTexts().empty());
}

// One way a load can fail, with everything it should leave behind. The setup runs on a fake that
// already has one function and one procedure, so any routine that slipped into the tables would
// show in the counts.
struct LoadFailure {
    const char* label;
    std::function<void(FakeLibrary&)> setup;
    bool install;  // false: no file in the add-ins folder
    bool opens;    // false: the file cannot be loaded
    // True for failures that come after the module was opened: the load returns false, yet the
    // slot still holds the library until it is unloaded.
    bool slotStaysLoaded;
    int initCalls;
    // Expected check result lines, each with kind, number and text.
    std::vector<TCheckLine> lines;
    // The one expected box, or empty for none. It is not used when install is false, because that
    // text contains the folder's path.
    std::string box;
};

TEST_F(AddinLoaderTest, AFailingLibraryContributesNoRoutines) {
    const std::vector<LoadFailure> cases = {
        {"no information entry",
         [](FakeLibrary& l) { l.adjust = [](TAddinEntries& e) { e.info = nullptr; }; },
         true,
         true,
         true,
         0,
         {{0, 0, "DLL-Infoproc nicht gefunden!"}},
         ""},
        {"181 routines",
         [](FakeLibrary& l) { l.reportedCount = 181; },
         true,
         true,
         true,
         0,
         {},
         "EP-Library-Adress-Fehler "},
        {"no init entry",
         [](FakeLibrary& l) { l.adjust = [](TAddinEntries& e) { e.init = nullptr; }; },
         true,
         true,
         true,
         0,
         {{0, 0, "DLL-Initproc nicht gefunden!"}},
         ""},
        {"init refuses",
         [](FakeLibrary& l) { l.initResult = false; },
         true,
         true,
         true,
         1,
         {},
         "EP-Library-Init-Fehler "},
        {"cannot be loaded", nullptr, true, false, false, 0, {}, "EP-Library-Lade-Fehler 0"},
        {"no such file", nullptr, false, false, false, 0, {}, ""},
    };
    for (const LoadFailure& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own tables and libraries, so the counts start at the built-in ones
        // and slot 4 starts empty. The hooks are copied from the fixture, so boxes, check lines
        // and opened modules are still recorded there.
        SysRoutineTables t;
        AddinLibraries l(t);
        l.hooks = libs.hooks;
        HeadlessBoxes().Clear();
        checkLines.clear();
        // The index in the vector gives every case its own file name, from lib0.so to lib5.so. The
        // fixture hands out the first module that matches a name, so a repeated name would bring
        // back an earlier case's fake.
        const std::string name = std::string("lib") + std::to_string(&c - cases.data()) + ".so";
        FakeLibrary* fake = nullptr;
        if (c.install && c.opens) {
            fake = &Install(name);
            fake->routines = {Descriptor("F", true), Descriptor("P", false)};
            if (c.setup) c.setup(*fake);
        } else if (c.install) {
            // The file exists and so passes the registry, but no module is entered for it, and the
            // open hook returns null.
            folder.Write(name);
        }

        EXPECT_FALSE(l.makeprogramexternprocfuncdaten(4, folder / name));
        EXPECT_EQ(t.FunctionCount(), kBuiltinSysFunctionCount);
        EXPECT_EQ(t.ProcedureCount(), kBuiltinSysProcedureCount);
        EXPECT_EQ(l.SlotLoaded(4), c.slotStaysLoaded);
        EXPECT_EQ(checkLines, c.lines);
        if (fake != nullptr) {
            // Only the refusing library gets as far as init. The other failures are found before
            // it is called.
            EXPECT_EQ(fake->initCalls, c.initCalls);
        }
        const std::string box =
            c.install ? c.box
                      : "Die Sys-Proc-Datei " + (folder / name) + " konnte nicht geladen werden";
        if (box.empty()) {
            EXPECT_TRUE(BoxTexts().empty());
        } else {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{box});
        }
        // The category is raised even when the library fails.
        EXPECT_EQ(l.HighestAddinCategory(), 34);
        // Four of the six cases leave slot 4 loaded, so the library is freed before the next case
        // begins.
        l.UnloadEPLibraries();
    }
}

// The file lies in a subfolder of the add-ins folder. Only files directly in that folder are
// registered, so being somewhere below it is not enough.
TEST_F(AddinLoaderTest, ALibraryOutsideTheRegistryIsNeverOpened) {
    Install("gut.so");
    const std::string elsewhere = folder.Write("fremd/boese.so");
    // A module is provided for the name, so an attempt to open it would succeed and be noted. The
    // empty list of opened paths therefore shows that the refusal comes before the open.
    modules.emplace_back("boese.so", &fakes.front());

    EXPECT_FALSE(libs.makeprogramexternprocfuncdaten(1, elsewhere));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(libs.SlotLoaded(1));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Die Sys-Proc-Datei " + elsewhere +
                                                   " konnte nicht geladen werden\r\n" + elsewhere +
                                                   " ist nicht als Addin registriert"});
}

// A damaged descriptor is skipped with a box of its own, while the load as a whole still succeeds.
// Of six descriptors, the first and the last remain.
TEST_F(AddinLoaderTest, DamagedDescriptorsAreRefusedAndTheOthersKeepTheirOrder) {
    FakeLibrary& lib = Install("lib.so");
    // Built with 8 parameters and raised to 9 afterwards, because the helper would otherwise write
    // a ninth name behind the array.
    TSysRoutineRec nine = Descriptor("Neun", true, 8);
    nine.paramCount = 9;
    TSysRoutineRec longName = Descriptor("Lang", true);
    // Sets the length byte directly, since assigning a text would not produce a length beyond the
    // field's capacity.
    longName.name.len = 21;
    TSysRoutineRec longParam = Descriptor("LangPar", true, 1);
    longParam.paramNames[7].len = 11;  // even an unused one
    TSysRoutineRec longHelp = Descriptor("LangHilfe", true);
    longHelp.helpText.len = 250;
    lib.routines = {Descriptor("Erste", true),    nine, longName, longParam, longHelp,
                    Descriptor("Letzte", true, 8)};

    ASSERT_TRUE(Load(1, "lib.so"));

    EXPECT_EQ(tables.FunctionCount(), 54);
    EXPECT_EQ(tables.Function(53)->name.view(), "Erste");
    EXPECT_EQ(tables.Function(54)->name.view(), "Letzte");
    EXPECT_EQ(CallFunction(54), 6);  // still the code of descriptor 6
    // Descriptors and parameters are numbered from one in these texts: paramNames[7] is reported
    // as parameter name 8, and the descriptor with nine parameters is number 2.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "EP-Library-Deskriptor-Fehler 2:Parameterzahl 9",
                              "EP-Library-Deskriptor-Fehler 3:Name",
                              "EP-Library-Deskriptor-Fehler 4:Parametername 8",
                              "EP-Library-Deskriptor-Fehler 5:Hilfetext",
                          }));
}

// Empty names are no reason for refusal, unlike damaged lengths. Both procedures enter the table,
// which grows from 201 to 203.
TEST_F(AddinLoaderTest, EmptyNamesAreAppendedAndNotedEvenWithoutTrace) {
    FakeLibrary& lib = Install("lib.so");
    TSysRoutineRec unnamed = Descriptor("", false, 1);
    TSysRoutineRec params = Descriptor("Zwei", false, 3);
    params.paramNames[0].clear();
    params.paramNames[2].clear();
    params.paramNames[5].clear();  // beyond the count: not noted
    lib.routines = {unnamed, params};

    ASSERT_TRUE(Load(1, "lib.so"));

    EXPECT_EQ(tables.ProcedureCount(), 203);
    EXPECT_TRUE(tables.Procedure(202)->name.empty());
    EXPECT_EQ(tables.FindProcedure(""), 0);  // and never found by name
    // Parameter positions count from one, so the cleared entries 0 and 2 appear as 1 and 3. Entry
    // 5 lies outside the three parameters in use and gives no box.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Prozedur 1:Name=0:", "Zwei:Parname=0:1",
                                                    "Zwei:Parname=0:3"}));
}

TEST_F(AddinLoaderTest, TheProgressLinesGoToTheTraceWhileItIsOn) {
    FakeLibrary& lib = Install("lib.so");
    lib.routines = {Descriptor("X", true), Descriptor("Y", false)};
    libs.traceOn = true;

    ASSERT_TRUE(Load(1, "lib.so"));

    // The order of the lines is the order of the load: module, information, entries, init, then
    // the routines. The last two lines carry the descriptor number, which runs on across functions
    // and procedures.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Size=  407  407", "Laden:ja     1",
                                                    "Info ok  2", "Adressen:ja", "vor Init ",
                                                    "Init:ja", "Init ok", "1:X", "2:Y"}));
}

// A full table drops a new routine without failing the load, and the other table still takes its
// own. Each round fills one kind to its capacity of 300.
TEST_F(AddinLoaderTest, AFullTableTakesNoMoreRoutinesOfItsKind) {
    for (const bool functions : {true, false}) {
        SCOPED_TRACE(functions ? "functions" : "procedures");
        SysRoutineTables t;
        AddinLibraries l(t);
        l.hooks = libs.hooks;
        while ((functions ? t.FunctionCount() : t.ProcedureCount()) < kSysRoutineTableCapacity) {
            t.AppendAddinRoutine(Descriptor("Fill", functions), 9, 0);
        }
        const std::string name = functions ? "f.so" : "p.so";
        FakeLibrary& lib = Install(name);
        lib.routines = {Descriptor("Neu", functions), Descriptor("Andere", !functions)};

        ASSERT_TRUE(l.makeprogramexternprocfuncdaten(1, folder / name));

        EXPECT_EQ(functions ? t.FindFunction("Neu") : t.FindProcedure("Neu"), 0);
        // The table that is not filled gains just the one routine: 52 functions become 53, or 201
        // procedures become 202.
        EXPECT_EQ(t.FunctionCount(), functions ? 300 : 53);
        EXPECT_EQ(t.ProcedureCount(), functions ? 202 : 300);
        l.UnloadEPLibraries();
    }
}

// Uses the largest routine count a library may report. With 201 built-in procedures only 99 places
// are free, so P1 to P99 fill 202 to 300 and P100 to P180 are left out.
TEST_F(AddinLoaderTest, A180RoutineLibraryHasNoDescriptionAndFillsTheProcedureTable) {
    FakeLibrary& lib = Install("lib.so");
    for (int k = 1; k <= 180; ++k)
        lib.routines.push_back(Descriptor("P" + std::to_string(k), false));

    ASSERT_TRUE(Load(1, "lib.so"));

    // The description travels in the help text of the record behind the last routine. With all 180
    // records used there is no such record, so it stays empty.
    EXPECT_EQ(libs.SlotDescription(1), "");
    EXPECT_EQ(tables.ProcedureCount(), 300);
    EXPECT_EQ(tables.Procedure(300)->name.view(), "P99");
}

TEST_F(AddinLoaderTest, ReloadingASlotFreesItsLibraryFirst) {
    FakeLibrary& a = Install("a.so");
    FakeLibrary& b = Install("b.so");
    a.routines = {Descriptor("AFunk", true)};
    b.routines = {Descriptor("BFunk", true)};
    libs.hooks.projectFile = [] { return std::string("C:\\PROJ\\DEMO.PRJ"); };

    ASSERT_TRUE(Load(3, "a.so"));
    // Kept from before the reload, to call through it once its library is gone.
    const std::uint32_t oldEntry = tables.Function(53)->entryAddress;
    ASSERT_NE(oldEntry, 0u);
    ASSERT_TRUE(Load(3, "b.so"));

    // The old library's exit must come before the new one's init, because both use the same slot.
    EXPECT_EQ(events, (std::vector<std::string>{"init a.so", "exit a.so", "init b.so"}));
    EXPECT_EQ(b.initProjectFile, "C:\\PROJ\\DEMO.PRJ");
    // The routines of the freed library stay, without their entry.
    EXPECT_EQ(tables.FunctionCount(), 54);
    EXPECT_EQ(+tables.Function(53)->entryAddress, 0u);
    EXPECT_EQ(tables.Function(54)->name.view(), "BFunk");
    // An entry id kept from before calls nothing.
    TArgValues values{};
    // Both libraries offer their routine as descriptor 1 of slot 3. If entry ids were used again,
    // the old id would now reach BFunk and give 1 instead of 0.
    EXPECT_EQ(CallAddinFunction(tables.AddinEntries(), 0, oldEntry, values), 0);
    EXPECT_TRUE(a.routineCalls.empty());
    EXPECT_EQ(CallFunction(54), 1);

    libs.UnloadEPLibraries();
    EXPECT_EQ(events.back(), "exit b.so");
    EXPECT_FALSE(libs.SlotLoaded(3));
    EXPECT_EQ(+tables.Function(54)->entryAddress, 0u);
}

// Valid slots are 1 to 20. A bad slot is refused before the module is opened and leaves the
// highest category at 30, whereas a failing library in a valid slot raises it.
TEST_F(AddinLoaderTest, SlotsOutsideOneToTwentyAreRefused) {
    Install("a.so");
    for (const int slot : {0, 21, -1}) {
        EXPECT_FALSE(libs.makeprogramexternprocfuncdaten(slot, folder / "a.so"));
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(libs.HighestAddinCategory(), 30);
}

// Counts routines that are in use, not their uses: A1 with 2 and A3 with 1 make 2 for slot 1, not
// 3. Functions and procedures are counted together.
TEST_F(AddinLoaderTest, UsedRoutinesAreCountedPerSlot) {
    FakeLibrary& a = Install("a.so");
    FakeLibrary& b = Install("b.so");
    a.routines = {Descriptor("A1", true), Descriptor("A2", false), Descriptor("A3", false)};
    b.routines = {Descriptor("B1", true)};
    ASSERT_TRUE(Load(1, "a.so"));
    ASSERT_TRUE(Load(2, "b.so"));
    tables.Function(tables.FindFunction("A1"))->usageCount = 2;
    tables.Procedure(tables.FindProcedure("A3"))->usageCount = 1;
    tables.Function(1)->usageCount = 4;  // built-in: never counted

    EXPECT_EQ(libs.CountUsedAddinRoutines(1), 2);
    EXPECT_EQ(libs.CountUsedAddinRoutines(2), 0);
    tables.Function(tables.FindFunction("B1"))->usageCount = 1;
    EXPECT_EQ(libs.CountUsedAddinRoutines(2), 1);
}

// Reading the information fills a record without taking a slot, running init or exit, or adding to
// the tables.
TEST_F(AddinLoaderTest, ReadingTheInformationCallsNothingElse) {
    FakeLibrary& lib = Install("a.so");
    lib.routines = {Descriptor("Eins", true), Descriptor("Zwei", false)};
    FakeLibrary& many = Install("viele.so");
    many.reportedCount = 181;

    auto info = std::make_unique<TAddinInfoRecord>();
    ASSERT_TRUE(libs.ReadAddinInfo(folder / "a.so", *info));
    EXPECT_EQ(info->count, 2);
    EXPECT_EQ(info->routines[1].name.view(), "Zwei");
    // Index 2 is the record behind the two routines, where the library puts its description.
    EXPECT_EQ(info->routines[2].helpText.view(), "Fake");
    EXPECT_EQ(lib.initCalls, 0);
    EXPECT_EQ(lib.exitCalls, 0);
    EXPECT_FALSE(libs.SlotLoaded(1));
    EXPECT_EQ(tables.FunctionCount(), kBuiltinSysFunctionCount);

    // The same limit of 180 routines holds here as for a load. The second name was never written
    // to the folder, so it fails as well.
    EXPECT_FALSE(libs.ReadAddinInfo(folder / "viele.so", *info));
    EXPECT_FALSE(libs.ReadAddinInfo(folder / "fehlt.so", *info));
}

}  // namespace
}  // namespace valdoran
