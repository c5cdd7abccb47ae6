// The file lists of one directory over a real temporary folder: the nodes
// in order with date and size, the names with and without the directory,
// the stop flag, and the file list view's columns.
#include "ui/framework/generic/file_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/time/system_clock.h"
#include "platform/window.h"
#include "ui/framework/generic/file_search.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Works on a real folder without any dialog. The directory is handed over in Windows form, as the
// list functions get it from Dir().
class FileListsTest : public ::testing::Test {
  protected:
    std::string Dir() const { return WindowsPathOf(dir.path()); }
    // Follows the next pointers to the null at the end, so an empty list gives an empty vector.
    // Each node owns its successor; the names are copied and stay valid when the list is replaced.
    static std::vector<std::string> Names(const TFileListNode* node) {
        std::vector<std::string> names;
        for (; node; node = node->next.get()) names.push_back(node->name);
        return names;
    }
    TempFolder dir;
};

TEST_F(FileListsTest, TheMatchingFilesOfOneDirectoryWithDateAndSizeInKilobytes) {
    dir.Write("b.sdt", std::string(3000, 'x'));
    dir.Write("A.SDT", std::string(1023, 'x'));
    dir.Write("c.txt");
    dir.MakeFolder("sub.SDT");  // a directory is no file, whatever its name
    dir.Write("sub.SDT/inner.SDT");

    TFileListPtr first;
    // Starts at a value the listing cannot give, which shows that count is set and not added to.
    int count = 99;
    std::vector<std::string> seen;
    BuildFileList(false, Dir(), "*.SDT", first,
                  [&](TFileListNode& node) { seen.push_back(node.name); }, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(first.get()), (std::vector<std::string>{"A.SDT", "b.sdt"}));
    EXPECT_EQ(seen, Names(first.get()));
    // Sizes are whole kilobytes, rounded down: 1023 / 1024 gives 0 and 3000 / 1024 gives 2.
    EXPECT_EQ(first->sizeKb, 0);
    EXPECT_EQ(first->next->sizeKb, 2);
    EXPECT_EQ(first->date, GetTodayPacked());

    // Reuses first and count, so the old list is replaced and not extended. The backslash at the
    // end of the directory is not doubled in the names, and the callback may be null.
    BuildFileListWithPath(Dir() + "\\", "*.sdt", count, first, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(first.get()),
              (std::vector<std::string>{Dir() + "\\A.SDT", Dir() + "\\b.sdt"}));
}

TEST_F(FileListsTest, TheStopCommandEndsTheListingKeepingWhatWasListed) {
    for (int k = 0; k < 5; ++k) dir.Write("f" + std::to_string(k) + ".dat");
    FileListStop = true;  // cleared when the listing starts
    TFileListPtr first;
    int count = 0;
    BuildFileList(false, Dir(), "*.*", first,
                  [](TFileListNode& node) {
                      // The flag is set while f1.dat is being reported. That node stays in the
                      // list and the listing ends before f2.dat, hence two entries.
                      if (node.name == "f1.dat") FileListStop = true;
                  },
                  count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(first.get()), (std::vector<std::string>{"f0.dat", "f1.dat"}));
    // The flag is shared by the whole process, so it is left cleared for whatever runs next.
    FileListStop = false;
}

TEST_F(FileListsTest, AMissingDirectoryGivesAnEmptyList) {
    // A list and a count from before are passed in to show that a missing directory resets both
    // and does not keep old results.
    TFileListPtr first = std::make_unique<TFileListNode>();
    int count = 3;
    BuildFileList(true, Dir() + "\\nowhere", "*.*", first, nullptr, count);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(first);
}

TEST(FileListViewTest, TheFirstColumnIs60CharactersWideTheOthers20) {
    TWindow window;
    TListViewPtr list;
    CreateFileListView(window, true, 300, 200, nullptr, 3, {"Datei", "Datum", "kB"}, nullptr,
                       nullptr, nullptr, list);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->control.readOnly);
    EXPECT_EQ(list->control.Placement(), kPlaceFill);
    // One character counts as 8 units: 60 * 8 = 480 for the first column and 20 * 8 = 160 for the
    // others.
    EXPECT_EQ(list->control.ColumnWidth(1), 480);
    EXPECT_EQ(list->control.ColumnWidth(2), 160);
    EXPECT_EQ(list->control.ColumnWidth(3), 160);
    EXPECT_EQ(list->control.ColumnCaption(2), "Datum");
}

}  // namespace
}  // namespace valdoran
