// The test add-in library built in this repository (addins/testaddin),
// loaded through dlopen: its routines are called through the dispatcher,
// its variables through their numbers, and it writes through the callback.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/addins/addin_callback.h"
#include "engine/addins/addin_hooks.h"
#include "engine/addins/addin_libraries.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "project/model/model.h"
#include "project/variables/variable_access.h"
#include "valdoran_addin.h"

namespace valdoran {
namespace {

// The test's own reference to a library keeps its state alive while the
// program frees and loads it again.
class HeldLibrary {
  public:
    // For a library that is already loaded, dlopen returns the same one and raises its reference
    // count. The counters read through this handle are therefore those that the program's calls
    // change.
    explicit HeldLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~HeldLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    // A copy would hold the same handle, and the two destructors would give back two references
    // where only one was taken.
    HeldLibrary(const HeldLibrary&) = delete;
    HeldLibrary& operator=(const HeldLibrary&) = delete;
    // Calls an exported function without parameters. A missing export gives -1, which a call
    // counter starting at 0 does not reach.
    int Int(const char* name) const {
        auto f = reinterpret_cast<int (*)()>(dlsym(handle_, name));
        return f != nullptr ? f() : -1;
    }
    // The characters are copied into the string, so the result stays valid when the library is
    // unloaded later.
    std::string Text(const char* name) const {
        auto f = reinterpret_cast<const char* (*)()>(dlsym(handle_, name));
        return f != nullptr ? f() : "";
    }

  private:
    void* handle_;
};

bool IsLoaded(const char* path) {
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is already in memory. That
    // handle counts as a reference too, so it must be closed, or the question itself would keep
    // the library loaded.
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr) dlclose(h);
    return h != nullptr;
}

// One write of the library as the callback received it. bytes holds the 6 bytes of a real, or for
// kind 3 a length byte and the characters behind it.
struct TWrite {
    int kind;
    int number;
    std::vector<std::uint8_t> bytes;
};

// Connects real libraries with the routine tables, the dispatcher and a small project. Message
// boxes, compiler tables and hooks are global, so the constructor sets them up afresh and the
// destructor takes them down for the next test.
class TestAddinLibrary : public ::testing::Test {
  protected:
    TestAddinLibrary() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        TraceMode = 0;
        // The lambda reads the member at the time of the call, so a test can still change the
        // registered paths after the constructor has run.
        addins.hooks.registry = [this] { return registry; };
        addins.hooks.projectFile = [] { return std::string("C:\\PROJEKTE\\DEMO.PRJ"); };
        addins.hooks.checkResult = [this](int, int, std::string_view text) {
            checkLines.emplace_back(text);
        };
        // All three variants are registered, because an unregistered path is refused before the
        // faults of a variant can show.
        registry.registeredPaths = {VALDORAN_TEST_ADDIN, VALDORAN_TEST_ADDIN_NOINIT,
                                    VALDORAN_TEST_ADDIN_TOOMANY};
        model->variablen.SetCount(3);
        model->variablen[1].name = "x";
        model->textvars.SetCount(2);
        CompilerTables().Clear();
        // The global view points to a member of this fixture. The destructor has to remove it
        // before the member is gone.
        InstallSysRoutineView(&view);
        InstallAddinHooks(addins, *model);
    }
    ~TestAddinLibrary() override {
        // Unloading comes first because it calls the exit routine of the library, and the hooks
        // and tables should still be in place then.
        addins.UnloadEPLibraries();
        RemoveAddinHooks();
        InstallSysRoutineView(nullptr);
        CompilerTables().Clear();
        HeadlessBoxes().Clear();
    }

    // The code itself is dropped. The tests need the success of the compilation and the add-in
    // variables it enters in CompilerTables.
    bool Compile(std::string_view text) {
        ModelCompileProject project(*model);
        TCompileContext context(project);
        TCodeRec code{};
        return CompileAnweisung(context, text, code).ok;
    }

    Extended Function(const char* name, std::vector<double> args, bool& ok) {
        Fill(args);
        return routines.dispatcher.CallSysFunction(routines.tables.FindFunction(name), block, ok);
    }
    // The arguments stay in block after the call, so a test can read there what the routine stored
    // in a variable parameter.
    void Procedure(const char* name, std::vector<double> args, bool& ok) {
        Fill(args);
        routines.dispatcher.CallSysProcedure(routines.tables.FindProcedure(name), block, ok);
    }
    // Sets up the block and then places the arguments from index 0 as 6-byte reals. count tells
    // the routine how many there are, and args must not be longer than block.values.
    void Fill(const std::vector<double>& args) {
        InitParamBlock(1, block);
        block.count = static_cast<std::uint16_t>(args.size());
        for (std::size_t k = 0; k < args.size(); ++k) block.values[k] = TReal6::From(args[k]);
    }

    TAddinRegistry registry;
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    // Has to stand before view and addins: members are built in the order of their declaration,
    // and both are bound to parts of this object.
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    AddinLibraries& addins = routines.addins;
    TSysParamBlock block;
    std::vector<std::string> checkLines;
    std::vector<TWrite> writes;
};

TEST_F(TestAddinLibrary, ItsRoutinesAreCalledLikeBuiltinOnes) {
    // Opened before the program loads the library, so the counters and the stored project file can
    // be read from the same copy.
    HeldLibrary held(VALDORAN_TEST_ADDIN);
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN));

    // The library's routines are numbered behind the built-in ones, and the lookup ignores case.
    EXPECT_EQ(routines.tables.FindFunction("tasumme"), 53);
    EXPECT_EQ(routines.tables.FindFunction("TAZaehler"), 54);
    EXPECT_EQ(routines.tables.FindProcedure("TAVerdopple"), 202);
    EXPECT_EQ(routines.tables.Procedure(202)->paramKinds[0], pkVar);
    EXPECT_EQ(routines.tables.Procedure(202)->category, 31);
    EXPECT_EQ(addins.SlotDescription(1), "Testaddin f\xfcr die Tests");
    EXPECT_EQ(held.Int("testaddin_init_calls"), 1);
    EXPECT_EQ(held.Text("testaddin_project_file"), "C:\\PROJEKTE\\DEMO.PRJ");

    bool ok = true;
    EXPECT_EQ(Function("TASumme", {2.5, 4}, ok), 6.5L);
    EXPECT_TRUE(ok);
    Procedure("TAVerdopple", {21}, ok);
    EXPECT_TRUE(ok);
    // The first parameter is a variable parameter, so the doubled 21 comes back in the block.
    EXPECT_EQ(block.values[0].ToExtended(), 42.0L);
    EXPECT_EQ(Function("TAZaehler", {}, ok), 1.0L);
    EXPECT_EQ(Function("TAZaehler", {}, ok), 2.0L);

    // Writes of the library reach the program through the callback.
    AddinWriteHook = [this](int kind, int number, const std::uint8_t* value) {
        // A text carries its length in the first byte: "vom Addin" has 9 characters and so takes
        // 10 bytes. Other kinds carry a 6-byte real.
        const std::size_t size = kind == 3 ? 1 + value[0] : 6;
        writes.push_back({kind, number, std::vector<std::uint8_t>(value, value + size)});
    };
    Procedure("TASchreibe", {1, 7, 3.25}, ok);
    Procedure("TASchreibe", {2, 0, 1}, ok);  // number 0: dropped
    Procedure("TAText", {4}, ok);
    // Three calls leave two entries, since the write to number 0 never reaches the hook.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].kind, 1);
    EXPECT_EQ(writes[0].number, 7);
    TReal6 written;
    std::memcpy(written.bytes, writes[0].bytes.data(), 6);
    EXPECT_EQ(written.ToExtended(), 3.25L);
    EXPECT_EQ(writes[1].kind, 3);
    EXPECT_EQ(writes[1].number, 4);
    // Skips the length byte and compares the characters alone.
    EXPECT_EQ(std::string(writes[1].bytes.begin() + 1, writes[1].bytes.end()), "vom Addin");
    EXPECT_TRUE(checkLines.empty());
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(TestAddinLibrary, ItsVariablesAreReadWrittenAndChecked) {
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN));
    ASSERT_TRUE(Compile(
        "x = \"testaddin.Zaehler\" + \"TESTADDIN.grenze\" + TASumme(1, \"testaddin.nichtda\");"));
    // The compiler enters the names in the order they occur, which fixes the numbers 1 to 3 used
    // below. It accepts the unknown name nichtda as well; only the check against the library finds
    // it missing.
    ASSERT_EQ(CompilerTables().AddInVarCount(), 3u);
    const int zaehler = 1, grenze = 2, fehlt = 3;
    EXPECT_EQ(CompilerTables().AddInVar(2)->name.view(), "TESTADDIN.GRENZE");
    EXPECT_EQ(CompilerTables().AddInVar(zaehler)->library, 1);

    bool ok = true;
    addins.CheckAddinVars(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CompilerTables().AddInVar(zaehler)->varNumber, 1);
    EXPECT_EQ(CompilerTables().AddInVar(grenze)->varNumber, 2);
    EXPECT_EQ(CompilerTables().AddInVar(fehlt)->varNumber, 0);
    EXPECT_EQ(checkLines,
              std::vector<std::string>{"Addin:1 Vnr:0; Varname TESTADDIN.NICHTDA nicht gefunden"});

    ok = true;
    TReal6 value;
    addins.GetAddinVarValue(grenze, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), 10.0L);
    addins.SetAddinVarValue(grenze, TReal6::From(12.5), ok);
    addins.GetAddinVarValue(grenze, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value.ToExtended(), 12.5L);

    Function("TAZaehler", {}, ok);
    addins.GetAddinVarValue(zaehler, value, ok);
    // The variable shows the counter that TAZaehler raises, so one call makes it 1.
    EXPECT_EQ(value.ToExtended(), 1.0L);
    addins.SetAddinVarValue(zaehler, TReal6::From(5), ok);  // read only
    EXPECT_FALSE(ok);
    EXPECT_EQ(checkLines.back(), "Addin:1 Vnr:1:setValuebyNameError");
}

TEST_F(TestAddinLibrary, ThroughTheHooksItReachesTheProjectsVariables) {
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN));

    bool ok = true;
    Procedure("TASchreibe", {1, 2, 3.25}, ok);
    Procedure("TAText", {1}, ok);
    // The write of kind 1 arrives in variable 2 and the text in text variable 1, through the hooks
    // the constructor installed.
    EXPECT_EQ(model->variablen[2].wert.ToExtended(), 3.25L);
    EXPECT_EQ(model->textvars[1].text.view(), "vom Addin");

    ASSERT_TRUE(Compile("x = \"testaddin.grenze\";"));
    const int grenze = 1;
    addins.CheckAddinVars(ok);
    EXPECT_EQ(GetOperandCount(*model, kClassAddinVar), 1);
    // The general access by operand class ends in the library for this class, and the read below
    // fetches the value back from there.
    EXPECT_TRUE(SetVariableValue(*model, kClassAddinVar, grenze, TReal6::From(7)));
    TReal6 value;
    EXPECT_TRUE(GetAddinVarValueCb(grenze, value));
    EXPECT_EQ(value.ToExtended(), 7.0L);

    addins.UnloadEPLibraries();
    // Without the hooks the read must report failure. The destructor makes both calls again, so
    // they have to bear being repeated.
    RemoveAddinHooks();
    EXPECT_FALSE(GetAddinVarValueCb(grenze, value));
}

TEST_F(TestAddinLibrary, ReloadingCallsExitAndTheOldRoutinesLoseTheirEntry) {
    // Without this extra reference, freeing the slot could unload the library and its counters
    // would start again from zero.
    HeldLibrary held(VALDORAN_TEST_ADDIN);
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(3, VALDORAN_TEST_ADDIN));
    // Loading into an occupied slot first frees what is there. That gives one exit call and a
    // second init call.
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(3, VALDORAN_TEST_ADDIN));
    EXPECT_EQ(held.Int("testaddin_exit_calls"), 1);
    EXPECT_EQ(held.Int("testaddin_init_calls"), 2);

    // The first TASumme (53) stays in the table without its entry; the
    // new one is appended behind.
    EXPECT_EQ(+routines.tables.Function(53)->entryAddress, 0u);
    // 53 and 54 belong to the first load, so the second one starts at 55.
    EXPECT_EQ(routines.tables.Function(55)->name.view(), "TASumme");
    bool ok = true;
    Fill({1, 2});
    // The old number remains callable and gives 0, while the same arguments under 55 give 1 + 2 =
    // 3.
    EXPECT_EQ(routines.dispatcher.CallSysFunction(53, block, ok), 0.0L);
    EXPECT_EQ(routines.dispatcher.CallSysFunction(55, block, ok), 3.0L);

    addins.UnloadEPLibraries();
    EXPECT_EQ(held.Int("testaddin_exit_calls"), 2);
}

TEST_F(TestAddinLibrary, FreeingReallyUnloadsTheLibrary) {
    ASSERT_TRUE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN));
    EXPECT_TRUE(IsLoaded(VALDORAN_TEST_ADDIN));
    addins.freeextproclib(1);
    // This test holds no HeldLibrary, because its reference would keep the library in memory and
    // the question could not come out false.
    EXPECT_FALSE(IsLoaded(VALDORAN_TEST_ADDIN));
    bool ok = true;
    Fill({1, 2});
    // The library's code is no longer in memory here. The call must end at the missing entry and
    // give 0 instead of jumping there.
    EXPECT_EQ(routines.dispatcher.CallSysFunction(53, block, ok), 0.0L);
}

TEST_F(TestAddinLibrary, AnUnregisteredLibraryIsNeverLoaded) {
    registry.registeredPaths.clear();
    EXPECT_FALSE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN));
    EXPECT_FALSE(IsLoaded(VALDORAN_TEST_ADDIN));
    // A refused library leaves no routines behind in the table.
    EXPECT_EQ(routines.tables.FunctionCount(), kBuiltinSysFunctionCount);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_NE(HeadlessBoxes().shown[0].text.find("ist nicht als Addin registriert"),
              std::string::npos);
}

TEST_F(TestAddinLibrary, FaultyVariantsAreRefused) {
    EXPECT_FALSE(addins.makeprogramexternprocfuncdaten(1, VALDORAN_TEST_ADDIN_NOINIT));
    EXPECT_EQ(checkLines, std::vector<std::string>{"DLL-Initproc nicht gefunden!"});
    // The library stays in its slot although its init routine was not found and the call returned
    // false.
    EXPECT_TRUE(addins.SlotLoaded(1));

    EXPECT_FALSE(addins.makeprogramexternprocfuncdaten(2, VALDORAN_TEST_ADDIN_TOOMANY));
    // One box in all: the first variant reported its fault by a check line, the second reports by
    // a box.
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "EP-Library-Adress-Fehler ");
    // Neither variant has added routines, so both tables still have their built-in size.
    EXPECT_EQ(routines.tables.FunctionCount(), kBuiltinSysFunctionCount);
    EXPECT_EQ(routines.tables.ProcedureCount(), kBuiltinSysProcedureCount);
}

TEST_F(TestAddinLibrary, ItsInformationCanBeReadWithoutInstallingIt) {
    HeldLibrary held(VALDORAN_TEST_ADDIN);
    auto info = std::make_unique<TAddinInfoRecord>();
    ASSERT_TRUE(addins.ReadAddinInfo(VALDORAN_TEST_ADDIN, *info));
    EXPECT_EQ(info->count, 5);
    // The list starts at index 0, so index 4 is the last of the five routines.
    EXPECT_EQ(info->routines[4].name.view(), "TAText");
    // Reading the information must not start the library. The extra handle makes its init counter
    // visible here.
    EXPECT_EQ(held.Int("testaddin_init_calls"), 0);
    EXPECT_FALSE(addins.ReadAddinInfo(VALDORAN_TEST_ADDIN_TOOMANY, *info));
}

// The header's 6-byte real helpers give the program's own 6-byte reals.
TEST(AddinHeaderReal6, ConvertsLikeTheProgram) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values stand at the limits of the format. Its steps just above 1 are 2^-39 wide, so
    // 2^-40 is exactly half a step and 2^-41 a quarter. Below 2 the same quarter is missing to the
    // next power and is rounded away. 2^-128 is the smallest positive value, while 1e39, the
    // infinities and the NaN have no form at all.
    const double values[] = {0.0,
                             1.0,
                             -1.0,
                             0.1,
                             3.25,
                             -123456.789,
                             1e38,
                             1.7e38,
                             std::ldexp(1.0, -128),
                             std::ldexp(1.0, -129),
                             1e-40,
                             1.0 + std::ldexp(1.0, -40),  // a half: rounds up
                             1.0 + std::ldexp(1.0, -41),  // below a half
                             2.0 - std::ldexp(1.0, -41),  // rounds to the next power
                             -(1.0 + 3 * std::ldexp(1.0, -41)),
                             1e39,
                             inf,
                             -inf,
                             std::nan("")};
    for (const double v : values) {
        SCOPED_TRACE(v);
        // The bytes start as 9, so a failed conversion that still wrote something would show.
        valdoran_real6 c{{9, 9, 9, 9, 9, 9}};
        const int stored = valdoran_real6_from_double(v, &c);
        const std::optional<TReal6> expected = TReal6::TryFrom(static_cast<Extended>(v));
        // Both sides must agree on which values can be stored before their bytes are compared.
        ASSERT_EQ(stored == 1, expected.has_value());
        if (!expected) {
            EXPECT_EQ(c.bytes[0], 9);  // unchanged
            continue;
        }
        EXPECT_EQ(std::memcmp(c.bytes, expected->bytes, 6), 0);
        // A double has more mantissa bits than the 6-byte real and a wider range, so the way back
        // is exact and can be compared for equality.
        EXPECT_EQ(valdoran_real6_to_double(&c), static_cast<double>(expected->ToExtended()));
    }
}

}  // namespace
}  // namespace valdoran
