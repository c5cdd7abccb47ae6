// Loading the add-in list of a project's settings.

#include "engine/addins/project_addins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/addins/addin_test_support.h"
#include "engine/tables/sys_routine_catalog.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

using testing_support::AddinFixture;
using testing_support::Descriptor;
using testing_support::FakeLibrary;

// Checks how a project's add-in list is loaded into numbered library slots. The fixture installs
// two fake libraries, a.so with a function and b.so with a procedure, and SetList writes names
// into the settings. Each test then runs the loader and reads the outcome from the init and exit
// events, the slots, the routine tables or the message boxes.
class ProjektAddinsTest : public AddinFixture {
  protected:
    ProjektAddinsTest() {
        a.routines = {Descriptor("AFunk", true)};
        b.routines = {Descriptor("BProz", false)};
    }
    void SetList(std::vector<std::string> names) {
        // Names behind the count stay in addIns from an earlier call, so a shorter list relies on
        // addInZahl alone to end it.
        param.addInZahl = static_cast<std::uint8_t>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) param.addIns[i] = names[i];
    }

    FakeLibrary& a = Install("a.so");
    FakeLibrary& b = Install("b.so");
    TProjektParamRec param{};
};

TEST_F(ProjektAddinsTest, EachListEntryGoesIntoItsSlotAfterTheOldOnesAreFreed) {
    ASSERT_TRUE(libs.makeprogramexternprocfuncdaten(7, folder / "b.so"));
    SetList({" a.so ", "", "fehlt.so", "b.so"});

    // Entry 1 belongs to slot 1 and so on: blanks around a name are cut, the empty entry 2 is
    // passed over without a message, and the failure of entry 3 does not stop entry 4.
    EXPECT_FALSE(LoadProjektAddins(libs, tables, param, "C:\\P\\DEMO.PRJ"));

    EXPECT_EQ(events,
              (std::vector<std::string>{"init b.so", "exit b.so", "init a.so", "init b.so"}));
    EXPECT_TRUE(libs.SlotLoaded(1));
    EXPECT_FALSE(libs.SlotLoaded(2));
    EXPECT_FALSE(libs.SlotLoaded(3));
    EXPECT_TRUE(libs.SlotLoaded(4));
    EXPECT_FALSE(libs.SlotLoaded(7));
    // The routines of before are gone; the list's follow the built-ins.
    EXPECT_EQ(tables.FunctionCount(), kBuiltinSysFunctionCount + 1);
    EXPECT_EQ(tables.ProcedureCount(), kBuiltinSysProcedureCount + 1);
    EXPECT_EQ(tables.Procedure(202)->addInLibrary, 4);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Die Sys-Proc-Datei fehlt.so konnte nicht geladen werden",
                                        "fehlerhafte DDL: fehlt.so"}));

    SetList({"a.so"});
    EXPECT_TRUE(LoadProjektAddins(libs, tables, param, "C:\\P\\DEMO.PRJ"));
    EXPECT_FALSE(libs.SlotLoaded(4));
}

TEST_F(ProjektAddinsTest, NamesThatAreNoFileNamesAreNotTriedAndTheSettingsFileIsNamedOnce) {
    // Bad names still count as entries, so a.so lands in slot 2, and the four of them together
    // give one box.
    SetList({std::string("\x05\xF3k\x01", 4), "a.so", "x?y", std::string("\x81q"), "b\x7F"});

    EXPECT_FALSE(LoadProjektAddins(libs, tables, param, "C:\\P\\DEMO.PRJ"));

    EXPECT_EQ(events, (std::vector<std::string>{"init a.so"}));
    EXPECT_TRUE(libs.SlotLoaded(2));
    EXPECT_EQ(
        BoxTexts(),
        (std::vector<std::string>{
            "Die Datei  C:\\P\\DEMO.PRJ  enthält ungültige Addin-Namen, sie werden nicht geladen!"_cp}));
}

TEST_F(ProjektAddinsTest, ReloadingOneEntryAppendsItsRoutinesAgain) {
    SetList({"a.so", "b.so"});
    ASSERT_TRUE(LoadProjektAddins(libs, tables, param, "C:\\P\\DEMO.PRJ"));
    events.clear();

    EXPECT_TRUE(ReloadProjektAddin(libs, param, 1));
    EXPECT_FALSE(ReloadProjektAddin(libs, param, 3));  // beyond the list

    EXPECT_EQ(events, (std::vector<std::string>{"exit a.so", "init a.so"}));
    EXPECT_EQ(tables.FunctionCount(), kBuiltinSysFunctionCount + 2);
    // The first load's entry stays at 53 with its address cleared; the usable one is appended at
    // 54.
    EXPECT_EQ(+tables.Function(53)->entryAddress, 0u);
    EXPECT_NE(+tables.Function(54)->entryAddress, 0u);
}

}  // namespace
}  // namespace valdoran
