// The play list: editing, the .pll block, the rows of the view and the
// texts about a player.

#include "services/media/play_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace valdoran {
namespace {

// Builds a list on the heap. Entries are numbered from 1: the count is raised before Entry is
// called, so two paths fill Entry(1) and Entry(2) and leave count at 2.
std::unique_ptr<TPlayList> ListOf(std::initializer_list<const char*> paths) {
    auto list = std::make_unique<TPlayList>();
    for (const char* p : paths) list->Entry(++list->count).path = p;
    return list;
}

// Inserting at 2 turns a, b, c into a, b, b, c, so the new row starts as a copy of the one it
// pushes down. Deleting row 1 then gives b, b, c, and the vacated fourth entry must be blank
// again. Row 0 is refused because numbering starts at 1.
TEST(PlayListTest, InsertCopiesTheEntryAndDeleteClosesTheGap) {
    auto list = ListOf({"a.wav", "b.wav", "c.wav"});
    EXPECT_FALSE(InsertPlayListEntry(*list, 4));  // beyond the count: nothing
    EXPECT_EQ(list->count, 3);
    ASSERT_TRUE(InsertPlayListEntry(*list, 2));
    EXPECT_EQ(list->count, 4);
    EXPECT_EQ(list->Entry(2).path.str(), "b.wav");
    EXPECT_EQ(list->Entry(3).path.str(), "b.wav");
    EXPECT_EQ(list->Entry(4).path.str(), "c.wav");
    ASSERT_TRUE(DeletePlayListEntry(*list, 1));
    EXPECT_EQ(list->count, 3);
    EXPECT_EQ(list->Entry(1).path.str(), "b.wav");
    EXPECT_EQ(list->Entry(4).path.str(), "");
    EXPECT_FALSE(DeletePlayListEntry(*list, 0));
}

// The append row is count + 1. With one entry, row 2 is accepted and raises the count to 2, while
// row 3 would leave a gap and is refused.
TEST(PlayListTest, ChangingTheAppendRowExtendsTheList) {
    auto list = ListOf({"a.wav"});
    auto choose = [](std::string& p) {
        p = "neu.wav";
        return true;
    };
    EXPECT_FALSE(ChangePlayListEntry(*list, 3, choose));
    ASSERT_TRUE(ChangePlayListEntry(*list, 2, choose));
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->Entry(2).path.str(), "neu.wav");
    // A chooser that returns false stands for a cancelled choice: the call fails and the old path
    // stays.
    EXPECT_FALSE(ChangePlayListEntry(*list, 1, [](std::string&) { return false; }));
    EXPECT_EQ(list->Entry(1).path.str(), "a.wav");
}

TEST(PlayListTest, SaveAndLoadOneBlockAndRefuseOtherSizes) {
    const auto dir = std::filesystem::temp_directory_path() / ("valdoran_pll_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto list = ListOf({"a.wav", "b.wav"});
    list->Entry(2).startMs = 1005;
    list->Entry(2).endMs = 4000;
    const std::string file = (dir / "liste.pll").string();
    ASSERT_TRUE(SavePlayList(*list, file));
    // The size is the same however many entries are in use; here there are two.
    EXPECT_EQ(std::filesystem::file_size(file), 34502u);
    auto read = std::make_unique<TPlayList>();
    ASSERT_TRUE(LoadPlayList(*read, file));
    // Compares raw memory, so unused entries beyond the count must come back identical too.
    EXPECT_EQ(std::memcmp(read.get(), list.get(), sizeof(TPlayList)), 0);
    // The temporary stream closes at the end of this statement, so the seven bytes are on disk
    // before the load.
    std::ofstream(dir / "kurz.pll") << "zu kurz";
    EXPECT_FALSE(LoadPlayList(*read, (dir / "kurz.pll").string()));
    EXPECT_EQ(read->count, 2);  // unchanged
    std::filesystem::remove_all(dir);
}

TEST(PlayListTest, RowsOfTheView) {
    auto list = ListOf({"a.wav", "b.wav"});
    list->Entry(2).startMs = 1005;
    TPlayListRun run;
    StartPlayList(run, 2);
    run.lengthMs = 3000;
    run.positionMs = 1250;
    const auto rows = DrawPlayList(*list, run, true);
    // One heading, two entries, the append row and the status line.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].find("Pfad"), 4u);
    EXPECT_EQ(rows[0].find("Rest"), 79u);
    // Milliseconds follow the point without leading zeros: 1005 ms is 1 s and 5 ms, shown as 1.5,
    // while 1250 ms is shown as 1.250.
    EXPECT_EQ(rows[2].substr(49, 3), "1.5");
    EXPECT_EQ(rows[2].substr(63, 3), "3.0");
    EXPECT_EQ(rows[2].substr(71, 6), "1.250 ");
    EXPECT_EQ(rows[3], "3");
    EXPECT_EQ(rows[4], "Nr:2 Stop:1 Aktiv:1");
    EXPECT_EQ(PlayListTime(1005), "1.5");
}

TEST(MediaTextsTest, NamesNotifyLineAndStatus) {
    EXPECT_EQ(MediaModeName(2), "Playing");
    // An unknown mode shows its number; an unknown notification below does not.
    EXPECT_EQ(MediaModeName(9), " unbekannt 9");
    EXPECT_EQ(MediaNotifyName(3), "Fehler");
    EXPECT_EQ(MediaNotifyName(4), " unbekannt");
    EXPECT_EQ(MediaDeviceTypeName(12), "WaveAudio");
    EXPECT_EQ(MediaTimeFormatName(10), "TMSF");
    TMediaPlayerState p;
    p.tag = 20;
    p.mode = 1;
    p.positionMs = 500;
    p.lengthMs = 900;
    EXPECT_EQ(MediaNotifyLine(1, p, 0, "a.wav"), "Noti:1 Tag=20 Mode=Stopped Pos=500/900 OK a.wav");
    const std::string status = MediaStatusText(p);
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(status.rfind("Tracks:        0\r\nFrames:", 0), 0u);
    EXPECT_NE(status.find("TimeFormat:    0 Milliseconds\r\n"), std::string::npos);
    EXPECT_EQ(status.substr(status.size() - 4), "\r\n\r\n");
}

}  // namespace
}  // namespace valdoran
