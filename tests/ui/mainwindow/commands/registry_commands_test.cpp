// The registry explorer in the program that main() starts shows the walked
// tree of the settings store, keys above their values.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/settings/settings_store.h"
#include "ui/mainwindow/commands/registry_commands.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class RegistryCommandsTest : public testing_support::ConnectedProgramTest {};

TEST_F(RegistryCommandsTest, TheExplorerShowsKeysAboveTheirValues) {
    TSettingsStore store((std::filesystem::current_path() / "s.store").string());
    store.SetValue("HKEY_CURRENT_USER\\Software\\Valdoran", "Sprache", {true, 1, {}});
    const TRegExploreResult r = ExploreRegistry(1, 0, "", "REGEX.TXT", store);
    ShowRegistryExplorer(r);
    const std::string text = RegistryExplorerText();
    EXPECT_NE(text.find("Suche Start HKEY=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      Valdoran\n        \t:(1)\"Sprache\" = \"DD1\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Suche beendet"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("REGEX.TXT"));
}

}  // namespace
}  // namespace valdoran
