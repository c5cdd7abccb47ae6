// Which library names stand for a registered add-in library.

#include "engine/addins/addin_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

class AddinRegistryTest : public ::testing::Test {
  protected:
    AddinRegistryTest() {
        mathe = Real(folder.Write("addins/Mathe.so"));
        deep = folder.Write("addins/sub/Deep.so");
        geo = Real(folder.Write("reg/Geo.so"));
        geo2 = Real(folder.Write("reg/Geo2.so"));
        evil = Real(folder.Write("other/Evil.so"));
        std::filesystem::create_symlink(evil, folder / "addins/link.so");
        registry.addinsFolder = folder / "addins";
        registry.registeredPaths = {WindowsPathOf(geo), "reg\\Geo2.so", "C:\\nirgends\\Weg.so"};
        registry.baseFolder = WindowsPathOf(folder.path());
    }

    static std::string Real(const std::string& p) { return std::filesystem::canonical(p).string(); }

    TempFolder folder;
    std::string mathe, deep, geo, geo2, evil;
    TAddinRegistry registry;
};

TEST_F(AddinRegistryTest, OnlyTheTableAndTheAddinsFolderRegisterALibrary) {
    struct Case {
        std::string name;
        std::string expected;  // empty: not registered
    };
    const Case cases[] = {
        {folder / "addins/Mathe.so", mathe},
        {WindowsPathOf(folder / "addins/MATHE.SO"), mathe},  // case ignored as on Windows
        {"mathe.so", mathe},                                 // bare: the add-ins folder
        {"Geo.so", geo},                                     // bare: a table entry's file name
        {"GEO2.SO", geo2},                                   // relative table entry
        {WindowsPathOf(geo), geo},
        {folder / "reg/../reg/Geo.so", geo},
        {"reg\\Geo.so", geo},               // relative to the base folder, and in the table
        {folder / "addins/link.so", evil},  // a link placed in the add-ins folder
        {folder / "other/Evil.so", ""},
        {"other\\Evil.so", ""},
        {"Evil.so", ""},
        {folder / "addins/sub/Deep.so", ""},  // only directly in the folder
        {"Deep.so", ""},
        {"Weg.so", ""},  // registered, but no such file
        {folder / "addins", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveRegisteredAddin(registry, c.name), c.expected);
    }
}

TEST_F(AddinRegistryTest, WithoutAnAddinsFolderOnlyTheTableCounts) {
    registry.addinsFolder.clear();
    EXPECT_EQ(ResolveRegisteredAddin(registry, "mathe.so"), "");
    EXPECT_EQ(ResolveRegisteredAddin(registry, folder / "addins/Mathe.so"), "");
    EXPECT_EQ(ResolveRegisteredAddin(registry, "Geo.so"), geo);
}

TEST_F(AddinRegistryTest, TheProgramsAddinTableIsTheRegistry) {
    FixedTable<TAddInRec, kMaxAddIns> table;
    TAddInRec rec{};
    rec.pfad = WindowsPathOf(evil);
    rec.beschreibung = "erlaubt";
    table.Append(rec);
    const TAddinRegistry r = AddinRegistryOf(table, "", "");
    EXPECT_EQ(ResolveRegisteredAddin(r, folder / "other/Evil.so"), evil);
    EXPECT_EQ(ResolveRegisteredAddin(r, geo), "");
}

}  // namespace
}  // namespace valdoran
