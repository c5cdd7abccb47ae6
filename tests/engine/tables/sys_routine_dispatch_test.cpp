/*
 * Checks how the dispatcher turns a routine index into a call and reports success through the ok
 * flag. The fixture wires the dispatcher to its own tables, fixes the date and location, and
 * collects protocol lines and the indexes of implementations that ran. Built-in routines run a
 * registered implementation, procedures 112 to 125 go to a service hook, and add-in routines
 * behind the built-ins run the entry their table record names. The tests therefore register
 * implementations, hooks or entries first, then fill the parameter block, then call. The rest
 * covers the error lines and the start state of a parameter block.
 */
#include "engine/tables/sys_routine_dispatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/tables/sys_routines.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

class SysDispatchTest : public ::testing::Test {
  protected:
    SysDispatchTest() : dispatcher(tables) {
        // Fixed date and location make every protocol line predictable, so tests can compare whole
        // lines.
        dispatcher.protocol.dateTime = [] { return std::string("01.02.2024 10:00:00"); };
        dispatcher.protocol.location = [] { return std::string("P1 S2 A3"); };
        dispatcher.protocol.writeLine = [this](std::string_view line) { lines.emplace_back(line); };
    }

    // Every built-in procedure gets an implementation that notes its index.
    void RegisterAllProcedures() {
        // Indexes that must not reach an implementation get one too. If the dispatcher wrongly ran
        // it, the index would show up in implCalls.
        for (int i = 1; i <= kBuiltinSysProcedureCount; ++i) {
            dispatcher.RegisterProcedure(
                i, [this, i](TSysParamBlock&, bool&) { implCalls.push_back(i); });
        }
    }

    SysRoutineTables tables;
    SysRoutineDispatcher dispatcher;
    std::vector<std::string> lines;
    std::vector<int> implCalls;
    TSysParamBlock block;
};

// Where each procedure index is carried out.
enum class Route { NoAction, Implementation, MasterSlave, Fails };

// The expected routing, written out independently of the dispatcher. Index 0 is a procedure call
// that succeeds and does nothing, while -1 and 202 fail. The range check comes first, so the later
// tests see only 0 to 201.
Route ExpectedRoute(int index) {
    // 89, 90, 91 and 195 are the empty slots of the procedure table: calling one succeeds without
    // doing anything.
    static const std::set<int> noAction = {0,  1,  2,  38,  39,  56,  57,  86,  154, 155,
                                           89, 90, 91, 195, 181, 182, 183, 184, 185};
    if (index < 0 || index > 201) return Route::Fails;
    if (index >= 112 && index <= 125) return Route::MasterSlave;
    if (noAction.count(index)) return Route::NoAction;
    return Route::Implementation;
}

TEST_F(SysDispatchTest, EveryProcedureIndexTakesItsRoute) {
    RegisterAllProcedures();
    std::vector<int> hookCalls;
    dispatcher.MasterSlaveProcHook = [&](int index, TSysParamBlock&, bool& ok) {
        EXPECT_FALSE(ok);  // the service sets it
        ok = true;
        hookCalls.push_back(index);
    };
    // The range runs past both ends of the 300 records a table holds, so unused slots such as 202
    // and indexes with no record, such as 301, are covered too.
    for (int index = -2; index <= 302; ++index) {
        SCOPED_TRACE(index);
        // Cleared on each pass, so the comparisons below also catch a routine that ran twice or
        // took two routes at once.
        implCalls.clear();
        hookCalls.clear();
        bool ok = false;
        dispatcher.CallSysProcedure(index, block, ok);
        const Route route = ExpectedRoute(index);
        EXPECT_EQ(ok, route != Route::Fails);
        EXPECT_EQ(implCalls,
                  route == Route::Implementation ? std::vector<int>{index} : std::vector<int>{});
        EXPECT_EQ(hookCalls,
                  route == Route::MasterSlave ? std::vector<int>{index} : std::vector<int>{});
    }
    // An index out of range fails through ok alone and writes no protocol line.
    EXPECT_TRUE(lines.empty());
}

TEST_F(SysDispatchTest, MasterSlaveProceduresFailWithoutTheService) {
    RegisterAllProcedures();
    // All of these have a registered implementation, yet none may stand in for the hook. ok starts
    // true, so the dispatcher has to clear it itself.
    for (int index : {112, 115, 124, 125}) {
        bool ok = true;
        dispatcher.CallSysProcedure(index, block, ok);
        EXPECT_FALSE(ok) << index;
    }
    EXPECT_TRUE(implCalls.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(SysDispatchTest, RoutineWithoutImplementationFailsNamingItself) {
    struct Case {
        bool isFunction;
        int index;
        const char* line;
    };
    // Nothing is registered here. A line consists of date, location, routine name and message, and
    // the cases take low and high indexes from both tables.
    const Case cases[] = {
        {false, 3, "01.02.2024 10:00:00 P1 S2 A3 SetMax: noch nicht verfügbar"},
        {false, 201, "01.02.2024 10:00:00 P1 S2 A3 filltxtv: noch nicht verfügbar"},
        {true, 7, "01.02.2024 10:00:00 P1 S2 A3 Mini: noch nicht verfügbar"},
        {true, 52, "01.02.2024 10:00:00 P1 S2 A3 SpeakStatus: noch nicht verfügbar"},
    };
    for (const Case& c : cases) {
        lines.clear();
        bool ok = true;
        // For a procedure the value is the constant 0, so the check on it below only says
        // something about functions.
        const Extended value = c.isFunction ? dispatcher.CallSysFunction(c.index, block, ok) : 0;
        if (!c.isFunction) dispatcher.CallSysProcedure(c.index, block, ok);
        EXPECT_FALSE(ok) << c.line;
        EXPECT_EQ(value, 0);
        ASSERT_EQ(lines.size(), 1u);
        // The dispatcher's lines are in Windows-1252 and the literals here in UTF-8. Without the
        // conversion the ü would not match.
        EXPECT_EQ(Utf8(lines[0]), c.line);
        EXPECT_TRUE(dispatcher.TakeRoutineErrorReported());
        // Taking the flag also clears it, so one failure is reported to one caller only.
        EXPECT_FALSE(dispatcher.TakeRoutineErrorReported());
    }
}

TEST_F(SysDispatchTest, FunctionsRunTheirImplementationWithTheBlock) {
    // The implementation only ever sets ok to false. The caller starts with false and still gets
    // true, so the dispatcher must set ok before the call.
    dispatcher.RegisterFunction(6, [](TSysParamBlock& b, bool& ok) -> Extended {
        if (b.count < 2) ok = false;
        b.values[1] = 4.5L;
        return b.values[0].ToExtended() * 2;
    });
    block.count = 2;
    block.values[0] = 21.0L;
    bool ok = false;
    // Slot 0 holds 21, so the result is 42. Slot 1 receives 4.5, which shows that the
    // implementation works on the caller's block.
    EXPECT_EQ(dispatcher.CallSysFunction(6, block, ok), 42);
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.values[1].ToExtended(), 4.5L);

    block.count = 1;
    dispatcher.CallSysFunction(6, block, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(lines.empty());  // the routine reports its own failures

    // 0 lies below both ranges, and 53 and 202 are the first slots for add-ins, behind 52
    // functions and 201 procedures.
    EXPECT_FALSE(dispatcher.RegisterFunction(0, {}));
    EXPECT_FALSE(dispatcher.RegisterFunction(53, {}));
    EXPECT_FALSE(dispatcher.RegisterProcedure(202, {}));
}

TEST_F(SysDispatchTest, FunctionIndexZeroOrBeyondTheTableFails) {
    int calls = 0;
    for (int i = 1; i <= kBuiltinSysFunctionCount; ++i) {
        dispatcher.RegisterFunction(i, [&](TSysParamBlock&, bool&) -> Extended {
            ++calls;
            return 1;
        });
    }
    // 53 and 300 have a record but lie beyond the count in use, and 301 has none. Unlike procedure
    // 0, function 0 is an error.
    for (int index : {-1, 0, 53, 300, 301}) {
        bool ok = true;
        EXPECT_EQ(dispatcher.CallSysFunction(index, block, ok), 0) << index;
        EXPECT_FALSE(ok) << index;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(lines.empty());
}

// An add-in routine behind the built-ins is called through its entry id.
class AddinDispatchTest : public SysDispatchTest {
  protected:
    int AddFunction(int paramCount, std::uint32_t entry) {
        // Zeroed first, so fields not set here are 0. The return value is the index to call, or 0
        // when the table is full.
        TSysRoutineRec desc{};
        desc.name = "AddinF";
        desc.isFunction = 1;
        desc.paramCount = static_cast<std::uint8_t>(paramCount);
        return tables.AppendAddinRoutine(desc, 1, entry);
    }
    int AddProcedure(std::uint32_t entry) {
        // isFunction stays 0, which sends the record to the procedure table.
        TSysRoutineRec desc{};
        desc.name = "AddinP";
        return tables.AppendAddinRoutine(desc, 1, entry);
    }

    std::vector<int> argCounts;
};

TEST_F(AddinDispatchTest, EntryReadsAndChangesTheValueSlots) {
    // Adding an entry returns its id. The table record stores that id, and the dispatcher uses it
    // to find the code to run.
    const std::uint32_t f =
        tables.AddinEntries().AddFunction([this](int n, TReal6* const* args) -> Extended {
            argCounts.push_back(n);
            *args[1] = args[0]->ToExtended() + 1;
            return 7.25L;
        });
    const std::uint32_t p = tables.AddinEntries().AddProcedure([this](int n, TReal6* const* args) {
        argCounts.push_back(n);
        *args[n - 1] = 3.0L;
    });
    ASSERT_EQ(AddFunction(2, f), 53);
    ASSERT_EQ(AddProcedure(p), 202);

    // Slot 0 holds 10, so the entry writes 11 to slot 1 through its argument pointers and returns
    // 7.25.
    block.count = 2;
    block.values[0] = 10.0L;
    bool ok = false;
    EXPECT_EQ(dispatcher.CallSysFunction(53, block, ok), 7.25L);
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.values[1].ToExtended(), 11);

    // The record declares no parameters, yet the entry receives 8: the number passed on is the
    // block's count.
    block.count = 8;
    dispatcher.CallSysProcedure(202, block, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.values[7].ToExtended(), 3);
    EXPECT_EQ(argCounts, (std::vector<int>{2, 8}));

    // Beyond the count of used entries the call fails.
    dispatcher.CallSysFunction(54, block, ok);
    // ok was still true from the call before, so the failing call must have cleared it.
    EXPECT_FALSE(ok);
    dispatcher.CallSysProcedure(203, block, ok);
    EXPECT_FALSE(ok);
}

TEST_F(AddinDispatchTest, MissingEntryOrTooManyArgumentsIsANoOp) {
    const std::uint32_t f =
        tables.AddinEntries().AddFunction([this](int n, TReal6* const*) -> Extended {
            argCounts.push_back(n);
            return 5;
        });
    const std::uint32_t p = tables.AddinEntries().AddProcedure(
        [this](int n, TReal6* const*) { argCounts.push_back(n); });
    struct Case {
        std::uint32_t entry;
        std::uint16_t count;
        Extended result;
        bool called;
    };
    const Case cases[] = {
        {0, 1, 0, false},   // no entry
        {99, 1, 0, false},  // an id that names no entry
        {p, 1, 0, false},   // a procedure entry is no function
        {f, 9, 0, false},   // more than 8 arguments
        {f, 0, 5, true},    // no arguments
        {f, 8, 5, true},
    };
    // Each pass appends another function, so the index moves up from 53 while the entry id comes
    // from the case.
    for (const Case& c : cases) {
        argCounts.clear();
        const int index = AddFunction(c.count, c.entry);
        block.count = c.count;
        bool ok = false;
        EXPECT_EQ(dispatcher.CallSysFunction(index, block, ok), c.result) << c.entry;
        // ok starts false and must become true even if no entry ran. Only the result 0 and the
        // empty argCounts tell the difference.
        EXPECT_TRUE(ok);
        EXPECT_EQ(argCounts.size(), c.called ? 1u : 0u) << c.entry << "/" << c.count;
    }

    // The block's count is still 8 from the last case, which is allowed, so only the kind of entry
    // can stop this call.
    const int index = AddProcedure(f);  // a function entry is no procedure
    argCounts.clear();
    bool ok = false;
    dispatcher.CallSysProcedure(index, block, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(argCounts.empty());
}

TEST_F(SysDispatchTest, RoutineErrorLinesAreBuiltAndCut) {
    // The first argument chooses the function table. A parameter error puts PFehler: before the
    // name and the text in brackets; a routine error writes name, colon and text.
    dispatcher.ProtocolParamError(false, 42, "Filename:?,Datensatz:3");
    dispatcher.ProtocolRoutineError(true, 15, "Dsnr:4 Wertzahl:2");
    dispatcher.ProtocolRoutineError(false, 202, "x");
    dispatcher.ProtocolParamError(true, 1, std::string(300, 'y'));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "01.02.2024 10:00:00 P1 S2 A3 PFehler:LiesDatei(Filename:?,Datensatz:3)");
    EXPECT_EQ(lines[1], "01.02.2024 10:00:00 P1 S2 A3 ProfWertzahl:Dsnr:4 Wertzahl:2");
    EXPECT_EQ(lines[2], "01.02.2024 10:00:00 P1 S2 A3 ??:x");
    // Lines end at 255 characters. The 29 of date and location and the 17 of "PFehler:IstAktiv("
    // leave 209 for the rest.
    EXPECT_EQ(lines[3].size(), 255u);
    EXPECT_TRUE(lines[3].starts_with("01.02.2024 10:00:00 P1 S2 A3 PFehler:IstAktiv(yyy"));
    EXPECT_TRUE(dispatcher.RoutineErrorReported());

    // The line names the routine as the current language calls it.
    tables.ApplyNameLanguage(snEnglish);
    dispatcher.ProtocolRoutineError(false, 1, "z");
    EXPECT_EQ(lines.back(), "01.02.2024 10:00:00 P1 S2 A3 Get:z");
}

TEST_F(SysDispatchTest, WithoutAWriterLinesGoNowhereButCountAsReported) {
    // This drops the date and location callbacks as well as the writer, so a failing call must
    // manage without any of the three.
    dispatcher.protocol = {};
    bool ok = true;
    dispatcher.CallSysProcedure(3, block, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dispatcher.TakeRoutineErrorReported());
}

TEST(SysParamBlock, NewBlockAddressesItsOwnValueSlots) {
    TSysParamBlock b;
    // Dirty the block first, so that the zeros checked below must come from InitParamBlock.
    b.count = 3;
    b.values[2] = 5.0L;
    b.kinds[0] = pkVar;
    InitParamBlock(4, b);
    EXPECT_EQ(b.count, 0);
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) {
        EXPECT_EQ(b.classes[k], 6);
        // Parameter numbers count from 1: slot 0 carries 1 and slot 2 carries 3.
        EXPECT_EQ(b.numbers[k], k + 1);
        EXPECT_EQ(b.kinds[k], 0);
        EXPECT_TRUE(b.values[k].IsZero());
    }
}

// The program's one object: its dispatcher works on its own tables.
TEST(SysRoutines, DispatcherCallsTheAddinsOfItsOwnTables) {
    SysRoutines routines;
    const std::uint32_t entry = routines.tables.AddinEntries().AddFunction(
        [](int, TReal6* const*) -> Extended { return 9; });
    // The record has no name. A call by index does not need one.
    TSysRoutineRec desc{};
    desc.isFunction = 1;
    ASSERT_EQ(routines.tables.AppendAddinRoutine(desc, 1, entry), 53);
    TSysParamBlock block;
    bool ok = false;
    EXPECT_EQ(routines.dispatcher.CallSysFunction(53, block, ok), 9);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace valdoran
