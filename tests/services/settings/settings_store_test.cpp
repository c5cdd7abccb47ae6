/*
 * Checks a registry-like settings store kept in a text file, together with the functions that
 * read, write, list and export its keys. Each fixture test works in its own temporary folder and
 * gets its stores from Open, which hooks up the messages before loading. A store opened later on
 * the same path sees just what an earlier one left on disk, which is how the reload and damage
 * tests work. Results of ReadRegistryKey carry the key itself in row 0, so their count is one more
 * than the values or subkeys found.
 */
#include "services/settings/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace valdoran {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("store_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The subfolder valdoran is not created here, so a save has to create it; a test that
        // writes the file by hand creates it first.
        file = (dir / "valdoran" / "settings.store").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    TSettingsStore Open() {
        TSettingsStore s(file);
        // Set before Load, because damage is reported while loading. The handler captures the
        // fixture and not the local store, so it stays valid when the store is returned.
        s.onMessage = [this](std::string_view t) { messages.emplace_back(t); };
        s.Load();
        return s;
    }
    // Binary mode keeps line ends as they are, so contents can be compared byte for byte. A file
    // that does not exist gives an empty string.
    static std::string Read(const std::string& name) {
        std::stringstream ss;
        ss << std::ifstream(name, std::ios::binary).rdbuf();
        return ss.str();
    }
    fs::path dir;
    std::string file;
    std::vector<std::string> messages;
};

// The split removes the root and its backslash from the path and returns the root's number. A path
// without a root stays as it is and gives 5, which has a name but no real handle (-1).
TEST(RegRootTest, RootsSplitFromPaths) {
    std::string p = "HKEY_LOCAL_MACHINE\\Software";
    EXPECT_EQ(SplitRegRootKey(p), 2);
    EXPECT_EQ(p, "Software");
    p = "Software";
    EXPECT_EQ(SplitRegRootKey(p), 5);
    EXPECT_EQ(p, "Software");
    EXPECT_EQ(GetRegRootKeyName(5), "All Sections");
    EXPECT_EQ(GetRegRootKeyHandle(5), -1);
}

TEST_F(SettingsStoreTest, KeysWrittenReadListedAndReloaded) {
    {
        TSettingsStore s = Open();
        // Starts as true so that the false expected below must come from the call.
        bool found = true;
        WriteRegistryValue("HKEY_LOCAL_MACHINE\\Software\\Valdoran", "Pfad", "C:\\Prog\\v.exe", found, s);
        EXPECT_FALSE(found);
        // The equals sign, the backslash and the line break could each be mistaken for syntax in a
        // line-based file; they must survive the reload below.
        WriteRegistryValue("Software\\Valdoran", "Name=mit\\Zeichen", "zwei\nZeilen", found, s);
        TRegistry reg(s, true);
        ASSERT_TRUE(reg.OpenKey("Software\\Valdoran\\Zahlen", true));
        EXPECT_TRUE(reg.WriteInteger("Anzahl", 42));
    }
    EXPECT_TRUE(fs::exists(file));
    // No temporary file may be left beside the store after a save.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    TSettingsStore s = Open();
    EXPECT_FALSE(s.Damaged());
    bool found = false;
    TRegKeyResult r = ReadRegistryKey("HKEY_LOCAL_MACHINE\\Software\\Valdoran", "Pfad", "", "", found, s);
    EXPECT_TRUE(found);
    // Row 0 is the key, row 1 its single value.
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.names[0], "HKEY_LOCAL_MACHINE\\Software\\Valdoran");
    EXPECT_EQ(r.values[1], "C:\\Prog\\v.exe");
    // Software alone is below the current user's root.
    r = ReadRegistryKey("Software\\Valdoran", "", "", "", found, s);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.names[1], "Name=mit\\Zeichen");
    EXPECT_EQ(r.values[1], "zwei\nZeilen");
    r = ReadRegistryKey("Software\\Valdoran\\Zahlen", "", "", "", found, s);
    // Integers are listed as their decimal digits behind the prefix DD.
    EXPECT_EQ(r.values[1], "DD42");
    // A key without values lists its subkeys; a prefix filter counts matches.
    r = ReadRegistryKey("HKEY_CURRENT_USER\\Software", "", "", "", found, s);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.names[1], "Valdoran");
    r = ReadRegistryKey("HKEY_CURRENT_USER\\Software", "", "", "val", found, s);
    // The filter ignores case: val matches Valdoran. The number of matches is appended to row 0.
    EXPECT_EQ(r.names[0], "HKEY_CURRENT_USER\\Software\\val* 1");
    // A key that does not exist still gives one row.
    EXPECT_EQ(ReadRegistryKey("Nirgends", "", "", "", found, s).count, 1);
}

TEST_F(SettingsStoreTest, AKeyWithFortyValuesGivesThirty) {
    TSettingsStore s = Open();
    for (int i = 0; i < 40; ++i) s.SetValue("HKEY_CURRENT_USER\\Viele", "v" + std::to_string(100 + i), {false, 0, "x"});
    bool found = false;
    // Thirty values plus the key's own row make 31; the other ten are left out without an error.
    EXPECT_EQ(ReadRegistryKey("Viele", "", "", "", found, s).count, 31);
}

TEST_F(SettingsStoreTest, ADamagedStoreIsReportedAndKept) {
    fs::create_directories(fs::path(file).parent_path());
    const std::string damaged = "# valdoran settings store 1\n[HKEY_CURRENT_USER\\A]\nkaputt ohne Typ\n";
    std::ofstream(file, std::ios::binary) << damaged;
    TSettingsStore s = Open();
    EXPECT_TRUE(s.Damaged());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("Zeile 3"), std::string::npos) << messages[0];
    bool found = false;
    WriteRegistryValue("Software\\X", "a", "b", found, s);
    // Even with a new value waiting, a damaged store refuses to save, so the file stays as it was
    // for repair by hand.
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(Read(file), damaged);
    // A file without the store's heading line counts as damaged as well.
    std::ofstream(file, std::ios::binary) << "fremde Datei\n";
    EXPECT_TRUE(Open().Damaged());
}

TEST_F(SettingsStoreTest, ComServerPathsAndTheTelephonyClass) {
    TSettingsStore s = Open();
    s.SetValue("HKEY_CLASSES_ROOT\\CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32", "",
               {false, 0, "\"C:\\Programme\\browser.exe\",1"});
    // The quotes and the icon number behind them are cut off, leaving the bare path.
    EXPECT_EQ(GetComServerPath("{0002DF01-0000-0000-C000-000000000046}", s), "C:\\Programme\\browser.exe");
    s.SetValue("HKEY_CLASSES_ROOT\\CLSID\\{X}\\InprocServer32", "", {false, 0, "C:\\lib\\x.dll"});
    // Without a LocalServer32 key the path comes from InprocServer32.
    EXPECT_EQ(GetComServerPath("{X}", s), "C:\\lib\\x.dll");
    EXPECT_EQ(GetComServerPath("{Y}", s), "");
    EXPECT_EQ(ReadTapiRegistration(s).count, 1);
}

TEST_F(SettingsStoreTest, TheExplorerExportsEveryNodeAndNormalisesGuids) {
    TSettingsStore s = Open();
    s.SetValue("HKEY_CURRENT_USER\\Software\\A", "k", {false, 0, "{1111-aa}"});
    s.SetValue("HKEY_CURRENT_USER\\Software\\B", "k", {false, 0, "{2222-bb}"});
    s.SetValue("HKEY_LOCAL_MACHINE\\Dateien", "fehlt", {false, 0, (dir / "fehlt.exe").string() + ":\\x"});
    const std::string out = (dir / "REGEX.TXT").string();
    // Root 0 is the current user, so the value under HKEY_LOCAL_MACHINE must not show up in this
    // export; the later calls pass 5, which covers the other roots.
    TRegExploreResult r = ExploreRegistry(1, 0, "", out, s);
    const std::string text = Read(out);
    EXPECT_NE(text.find("HKEY_CURRENT_USER \t:(1)\"k\" = \"{GUID1}\""), std::string::npos) << text;
    EXPECT_NE(text.find("HKEY_CURRENT_USER \t:(1)\"k\" = \"{GUID2}\""), std::string::npos) << text;
    // GUIDs are replaced by running numbers, and the original is noted in upper case beside its
    // number.
    EXPECT_NE(text.find("GUID2=2222-BB"), std::string::npos);
    EXPECT_EQ(text.find("Dateien"), std::string::npos);  // another root
    std::size_t lines = std::count(text.begin(), text.end(), '\n');
    // Each node fills exactly one line of the file.
    EXPECT_EQ(lines, r.nodes.size());
    // Mode 2 writes only the file errors.
    r = ExploreRegistry(2, 5, "", out, s);
    // The single error is the value naming fehlt.exe, a file that was never created.
    EXPECT_EQ(r.errorNodes, 1);
    const std::string errors = Read(out);
    EXPECT_NE(errors.find("FEHLT.EXE"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    int asked = 0;
    // The callback answers false once and true from the second call on, which ends the walk early.
    r = ExploreRegistry(0, 5, "", out, s, [&] { return ++asked > 1; });
    EXPECT_LT(r.keysVisited, 6);
}

}  // namespace
}  // namespace valdoran
