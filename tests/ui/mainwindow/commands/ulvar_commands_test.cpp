// "build string80files": after its question every text file of the folder
// becomes its language record file and the count is reported; answered
// no, nothing is written.
#include "ui/mainwindow/commands/ulvar_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/support/temp_folder.h"
#include "foundation/messages/messages.h"
#include "services/media/media_player.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class UlvarCommandsTest : public testing_support::CoreWindowProgramTest {};

TEST_F(UlvarCommandsTest, BuildString80filesConvertsTheFolderAfterItsQuestion) {
    TAW& main = StartProgram();
    testing_support::TempFolder dir;
    dir.Write("deutsch.txt", "1 deutsch 1\r\nHallo\r\nWelt\r\n");
    dir.Write("notes.dat");
    const std::string folder = dir.path() + "/";
    HeadlessBoxes().answers = {false};
    EXPECT_EQ(BuildString80files(main, folder), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "deutsch.LNG"));

    HeadlessBoxes().answers = {true};
    EXPECT_EQ(BuildString80files(main, folder), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "deutsch.LNG"));
    bool reported = false;
    for (const auto& box : HeadlessBoxes().shown) reported = reported || box.text == "build:1";
    EXPECT_TRUE(reported);
}

// A recording by its name: name + ".WAV"; an empty name plays nothing and
// says nothing, an empty path says that the file does not exist.
TEST_F(UlvarCommandsTest, ARecordingIsPlayedByItsNameWithTheWaveExtension) {
    StartProgram();
    testing_support::TempFolder dir;
    const bool trace = MediaPlayerState().traceFlag;
    MediaPlayerState().traceFlag = true;  // a missing file is reported
    HeadlessBoxes().shown.clear();
    PlayWavByName("");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    const std::string name = dir.path() + "/hallo";
    PlayWavByName(name);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, name + ".WAV not found");
    PlayWavFile("");
    ASSERT_EQ(HeadlessBoxes().shown.size(), 2u);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Wav-File does not exist:");
    MediaPlayerState().traceFlag = trace;
}

}  // namespace
}  // namespace valdoran
