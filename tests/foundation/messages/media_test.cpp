/*
 * Checks the playing of wave files and the saving of window images. Both end in a replaceable
 * hook, so neither sound nor window is needed: one hook records play requests, the other supplies
 * image bytes, nothing at all, or an exception. The hooks and MediaFlags are global and have to be
 * put back after use.
 */
#include "foundation/messages/media.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/support/file_test_support.h"
#include "foundation/drawing/window_image.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

class WaveFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        MediaFlags = 0;
        // The hook captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        PlayMediaFileNotifyHook = [this](const TMediaPlayRequest& r) { played_.push_back(r); };
    }
    void TearDown() override {
        MediaFlags = 0;
        PlayMediaFileNotifyHook = nullptr;
    }
    TempFolder dir_;
    std::vector<TMediaPlayRequest> played_;
};

TEST_F(WaveFiles, OnlyExistingWaveFilesArePlayed) {
    // The file on disk is in lower case while the table asks for "DING.WAV", so the lookup must
    // ignore case.
    dir_.Write("ding.wav");
    dir_.Write("bild.bmp");
    const struct {
        std::string name;
        bool isWav;
    } cases[] = {
        {"DING.WAV", true},
        {"ding.Wav", true},
        {"bild.bmp", false},
        {"none.wav", false},
    };
    for (const auto& c : cases) {
        played_.clear();
        // Presetting the opposite of the expected value proves that the call really writes its
        // result.
        bool isWav = !c.isWav;
        const std::string name = Win(dir_.path()) + "\\" + c.name;
        EXPECT_EQ(IsWavFile(name), c.isWav) << c.name;
        PlayWaveFile(nullptr, -1, name, isWav);
        EXPECT_EQ(isWav, c.isWav) << c.name;
        ASSERT_EQ(played_.size(), c.isWav ? 1u : 0u);
        if (c.isWav) {
            EXPECT_EQ(played_[0].kind, kMediaKindWave);
            EXPECT_EQ(played_[0].mode, -1);
            EXPECT_EQ(played_[0].fileName, name);
        }
    }
}

TEST_F(WaveFiles, BlockedSoundDoesNothingAtAll) {
    dir_.Write("ding.wav");
    MediaFlags = 1;
    bool isWav = false;
    PlayWaveFile(nullptr, 0, Win(dir_ / "ding.wav"), isWav);
    EXPECT_FALSE(isWav);  // untouched
    EXPECT_TRUE(played_.empty());
}

TEST(WindowImage, SavedWholeOrNotAtAll) {
    TempFolder dir;
    const std::string file = dir.Write("shot.bmp", "old");
    // Set to true so that a failed save has to clear it; the old file must stay as it was.
    bool ok = true;
    WindowImageHook = nullptr;  // headless: there is no window
    SaveFormImage(nullptr, Win(file), ok);
    EXPECT_FALSE(ok);
    int seenFormat = -1;
    // This hook refers to a local variable and must be gone before the test returns.
    WindowImageHook = [&](TWindowRef, int format) -> std::optional<std::string> {
        seenFormat = format;
        return std::string("BMdata");
    };
    SaveWindowImage(nullptr, 24, Win(file), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(seenFormat, 24);
    EXPECT_EQ(ReadAll(file), "BMdata");
    // An exception from the hook must come back as ok = false and not reach the caller, with the
    // previous image still in place.
    WindowImageHook = [](TWindowRef, int) -> std::optional<std::string> {
        throw std::runtime_error("grab failed");
    };
    SaveFormImage(nullptr, Win(file), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(file), "BMdata");
    WindowImageHook = nullptr;
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"shot.bmp"});
}

}  // namespace
}  // namespace valdoran
