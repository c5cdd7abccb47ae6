// The drive combo box and the directory list box over a real temporary
// folder: the drives a Linux system offers, the way down to a directory
// and its sub-folders, and opening a folder by activating its entry.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <algorithm>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/strings.h"
#include "ui/framework/controls/control_creators.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

class DriveBoxesTest : public ::testing::Test {
  protected:
    void TearDown() override { ResetPathMapping(); }
    QWidget owner;
    TempFolder dir;
};

TEST_F(DriveBoxesTest, TheComboOffersTheRootFirstAndEachDriveWithARootOfItsOwn) {
    std::vector<std::string> entries = DriveComboEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "C:\\");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "C:\\"), 1);

    ASSERT_TRUE(SetDriveRoot('D', dir.path()));
    entries = DriveComboEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "D:\\"), entries.end());

    QPointer<QComboBox> box;
    CreateDriveCombo(&owner, 3, 4, 120, 22, 'd', box);
    ASSERT_TRUE(box);
    EXPECT_EQ(DriveComboFolder(box), "D:\\");
    EXPECT_EQ(box->geometry(), QRect(3, 4, 120, 22));
    CreateDriveCombo(&owner, 3, 4, 120, 22, 'q', box);  // no root of its own: the first entry
    EXPECT_EQ(DriveComboFolder(box), "C:\\");
    EXPECT_EQ(owner.findChildren<QComboBox*>().size(), 1);  // the first box was freed
}

TEST_F(DriveBoxesTest, TheFolderBoxShowsTheWayDownAndTheSubFoldersAndOpensOne) {
    dir.MakeFolder("proj/alpha");
    dir.MakeFolder("proj/Beta");
    dir.Write("proj/file.txt");
    ASSERT_TRUE(SetDriveRoot('E', dir.path()));

    QPointer<TDirListBox> box;
    CreateDirListBox(nullptr, &owner, 1, 2, 200, 150, 'e', "proj", box);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Directory(), "E:\\proj");
    ASSERT_EQ(box->count(), 4);  // root, proj, alpha, Beta (no files)
    EXPECT_EQ(box->FolderOf(0), "E:\\");
    EXPECT_EQ(box->FolderOf(1), "E:\\proj");
    EXPECT_EQ(box->FolderOf(2), "E:\\proj\\alpha");
    EXPECT_EQ(box->FolderOf(3), "E:\\proj\\Beta");
    EXPECT_EQ(box->currentRow(), 1);
    EXPECT_EQ(box->item(2)->text().toStdString(), "    alpha");

    std::string changed;
    box->onChange = [&](const std::string& d) { changed = d; };
    emit box->itemActivated(box->item(3));
    EXPECT_EQ(changed, "E:\\proj\\Beta");
    EXPECT_EQ(box->Directory(), "E:\\proj\\Beta");
    EXPECT_EQ(box->count(), 3);  // root, proj, Beta
    EXPECT_FALSE(box->SetDirectory("E:\\missing"));
    EXPECT_EQ(box->Directory(), "E:\\proj\\Beta");

    CreateDirListBox(&owner, nullptr, 0, 0, 100, 100, 'e', "E:\\nowhere", box);
    EXPECT_EQ(box->Directory(), "E:\\");  // a missing directory: the drive's root
}

}  // namespace
}  // namespace valdoran
