/*
 * Checks how the files that a project refers to are listed, packed into the project's .RSX
 * container, unpacked again and gathered into the project folder. The tests enter references
 * straight into the model, put real files into a temporary folder, call one function and then
 * compare its return value, the files on disk and the list of references. Message boxes are
 * recorded in one object shared by the whole test program, so a fresh fixture empties it before a
 * test counts them.
 */
#include "project/session/outside_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/container.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "project/support/project_io_support.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_record.h"

namespace valdoran {
namespace {

using testing_support::PutText;

class OutsideFilesTest : public ::testing::Test {
  protected:
    // No project is opened: the functions under test get only a folder and a base name. The
    // project sits in the subfolder "prj", so that its neighbours count as outside and an escaping
    // entry would land where a test can see it.
    OutsideFilesTest() {
        HeadlessBoxes().Clear();
        dir.MakeFolder("prj");
        p.session.folder = WindowsPathOf(dir / "prj");
        p.session.base = p.session.folder + "\\DEMO";
    }
    // Element e of data set 1 of the group: kind, name and path(s).
    void Element(VisuGroup& group, std::size_t e, std::uint8_t kind, const std::string& path,
                 const std::string& second = "") {
        // Data set 1 is sets[0], but elements count from 1 because record 0 of a set is its head.
        VisuDatensatzSlot& set = (*group.sets)[0];
        // The count in the head only grows: adding element 3 after element 1 gives 3, and writing
        // element 1 again later leaves it at 3.
        SetVisuHeadCount(VisuRecord(set, 0), std::uint16_t(std::max<std::size_t>(
                                                 GetVisuHeadCount(VisuRecord(set, 0)), e)));
        VisuRecord(set, e)[0] = kind;
        // Texts in a record begin with their length byte, hence char(4) before "Bild".
        PutText(set, e, 32, std::string(1, char(4)) + "Bild");
        // The second path starts at 154, 81 bytes after this one, which is the length byte and 80
        // characters.
        PutText(set, e, 73, std::string(1, char(path.size())) + path);
        PutText(set, e, 154, std::string(1, char(second.size())) + second);
    }
    void TextVar(const std::string& name, const std::string& text) {
        TTextVarRec t;
        t.name = name;
        t.text = text;
        p.model.textvars.Append(t);
    }

    testing_support::TempFolder dir;
    testing_support::ProgramUnderTest p;
};

// Pictures are listed whether or not their file exists, while a text variable counts only if its
// text names a file that is there. That is why "ton.wav" is written first and "weg.wav" is missing
// from the result.
TEST_F(OutsideFilesTest, TheListNamesEveryReferenceInItsOrderWithItsUsage) {
    dir.Write("prj/ton.wav", "RIFF");
    p.model.param.titelBitmap = 1;
    p.model.param.bitmapdatei = "titel.bmp";
    Element(p.model.visu, 1, 3, "bild.bmp");
    Element(p.model.visu, 2, 7, "nicht.bmp");  // a kind without a file
    // One element can give two entries: "a.avi" and "b.bmp" become entries 2 and 3 with the same
    // element in their usage.
    Element(p.model.visu, 3, 22, "a.avi", "b.bmp");
    Element(p.model.bedfeld, 1, 54, "C:\\X\\knopf.bmp");
    TextVar("Ton", "ton.wav");
    TextVar("Fehlt", "weg.wav");
    TextVar("Text", "nur ein Text");

    const TOutsideFileList list = ListProjektOutsideFiles(p.session);
    // The order is title bitmap, visualisation, operating panel, text variables; paths and usages
    // run in parallel by index.
    const std::vector<std::string> paths = {"titel.bmp", "bild.bmp", "a.avi", "b.bmp",
                                            "C:\\X\\knopf.bmp", "ton.wav"};
    EXPECT_EQ(list.paths, paths);
    ASSERT_EQ(list.usages.size(), 6u);
    EXPECT_EQ(list.usages[0], "anwendprogbitmap");
    EXPECT_EQ(list.usages[1], "Visu. DsNr:1 Element:1:Bild");
    EXPECT_EQ(list.usages[3], "Visu. DsNr:1 Element:3:Bild");
    EXPECT_EQ(list.usages[4], "Bedienfeld DsNr:1 Element:1:Bild");
    EXPECT_EQ(list.usages[5], "Textvariable 1: Ton");

    // A title bitmap not in use is listed too; without a name it is not.
    p.model.param.titelBitmap = 0;
    EXPECT_EQ(ListProjektOutsideFiles(p.session).paths, paths);
    p.model.param.bitmapdatei = "";
    EXPECT_EQ(ListProjektOutsideFiles(p.session).paths.front(), "bild.bmp");
}

TEST_F(OutsideFilesTest, PackedFilesComeBackBesideTheProjectUnderTheirBaseNames) {
    dir.Write("elsewhere/bild.bmp", "BM-bild");
    dir.Write("prj/ton.wav", "RIFF-ton");
    dir.Write("prj/start.exe", "MZ");
    dir.Write("prj/skript.txt", "#!/bin/sh\nrm -rf /\n");
    Element(p.model.visu, 1, 3, WindowsPathOf(dir / "elsewhere/bild.bmp"));
    TextVar("Ton", "ton.wav");
    TextVar("Start", "start.exe");
    TextVar("Skript", "skript.txt");

    // Four text variables and pictures name existing files, but the program and the script are
    // left out, so the count is 2.
    EXPECT_EQ(PackProjektResources(p.session, p.session.base), 2);
    const TContainerListing listing = ListContainer(p.session.base + ".RSX");
    ASSERT_TRUE(listing.ok);
    ASSERT_EQ(listing.entries.size(), 2u);
    // The picture was referred to by its full path, yet the entry carries the bare file name,
    // which is what lets it unpack into another folder.
    EXPECT_EQ(listing.entries[0].name, "bild.bmp");
    EXPECT_EQ(listing.entries[1].name, "ton.wav");

    // Into a fresh project folder; a file already there stays as it is.
    dir.MakeFolder("neu");
    dir.Write("neu/ton.wav", "eigener Ton");
    std::filesystem::copy_file(MapPath(p.session.base + ".RSX"), dir / "neu/DEMO.RSX");
    p.session.folder = WindowsPathOf(dir / "neu");
    p.session.base = p.session.folder + "\\DEMO";
    // The result names just the files really written, each after a carriage return; "ton.wav" was
    // there already and is therefore not in it.
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "\rbild.bmp");
    EXPECT_EQ(testing_support::ReadAll(dir / "neu/bild.bmp"), "BM-bild");
    EXPECT_EQ(testing_support::ReadAll(dir / "neu/ton.wav"), "eigener Ton");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());

    // Without a container nothing happens.
    std::filesystem::remove(dir / "neu/DEMO.RSX");
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "");
}

TEST_F(OutsideFilesTest, TheResourceListFileReplacesAnOldFileAndLoadsBack) {
    dir.Write("prj/ton.wav", "RIFF-ton");
    // The old content is no container, so a write that appended to it would leave a file that
    // cannot be listed.
    dir.Write("prj/DEMO.RSX", "kein Container, alte Daten");
    TextVar("Ton", "ton.wav");

    EXPECT_EQ(WriteResourceListFile(p.session, p.session.base), 1);
    const TContainerListing listing = ListContainer(p.session.base + ".RSX");
    ASSERT_TRUE(listing.ok);
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, "ton.wav");

    // With the original gone, the unpacked file can only have come from the container.
    std::filesystem::remove(dir / "prj/ton.wav");
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "\rton.wav");
    EXPECT_EQ(testing_support::ReadAll(dir / "prj/ton.wav"), "RIFF-ton");
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(OutsideFilesTest, EntriesThatWouldLeaveTheFolderAreRefusedWithAMessage) {
    const std::string rsx = p.session.base + ".RSX";
    dir.Write("quelle.txt", "boese");
    // Five names carry a parent folder, a drive, a leading backslash or a subfolder in either
    // slash style. The good one comes last, to show that a refusal does not end the unpacking.
    for (const char* name : {"..\\boese.txt", "C:\\boese.txt", "\\boese.txt", "sub\\x.txt",
                             "a/b.txt", "gut.txt"})
        ASSERT_EQ(AppendFileToContainer(rsx, WindowsPathOf(dir / "quelle.txt"), name), 1);
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "\rgut.txt");
    // Each refused entry gives its own message.
    EXPECT_EQ(HeadlessBoxes().shown.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(dir / "boese.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "prj/sub"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prj/gut.txt"));
}

TEST_F(OutsideFilesTest, ADamagedEntryNeverReplacesAFile) {
    dir.Write("prj/bild.bmp", "gut");
    const std::string rsx = p.session.base + ".RSX";
    // The header promises 100 bytes, but only the 4 of "kurz" follow.
    dir.Write("prj/DEMO.RSX", ContainerEntryHeader(100, "bild.bmp") + "kurz");
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "");
    EXPECT_EQ(testing_support::ReadAll(dir / "prj/bild.bmp"), "gut");
    // The same entry again with no file in the way: a partly written file must not stay behind
    // either.
    std::filesystem::remove(dir / "prj/bild.bmp");
    EXPECT_EQ(UnpackProjektResources(p.session, p.session.base), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "prj/bild.bmp"));
    EXPECT_FALSE(HeadlessBoxes().shown.empty());  // the damage is reported
}

TEST_F(OutsideFilesTest, GatheringCopiesIntoTheProjectFolderAndRepointsTheReferences) {
    dir.MakeFolder("programm");
    // The relative "bilder\rel.bmp" exists only below the program folder, so finding it proves
    // that relative paths are looked up there too.
    p.session.programFolder = WindowsPathOf(dir / "programm");
    dir.Write("programm/bilder/rel.bmp", "relativ");
    dir.Write("fern/abs.bmp", "absolut");
    dir.Write("fern/da.bmp", "fern");
    dir.Write("prj/da.bmp", "schon da");
    dir.Write("prj/hier.wav", "hier");
    Element(p.model.visu, 1, 3, "bilder\\rel.bmp");
    Element(p.model.visu, 2, 3, WindowsPathOf(dir / "fern/abs.bmp"));
    Element(p.model.bedfeld, 1, 44, WindowsPathOf(dir / "fern/da.bmp"));
    Element(p.model.bedfeld, 2, 44, "weg.bmp");
    // This file is in the project folder already, so only its reference is shortened to
    // "hier.wav".
    TextVar("Hier", WindowsPathOf(dir / "prj/hier.wav"));

    // With 0 the log also tells of files already present and files not found; with 1, as in the
    // next test, it names the copied ones alone.
    const std::string log = CollectProjektFiles(p.session, 0);
    const std::string folder = p.session.folder;
    EXPECT_NE(log.find("bilder\\rel.bmp -> " + folder + "\\rel.bmp kopiert: 2\r\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find(" -> " + folder + "\\da.bmp bereits vorhanden\r\n"), std::string::npos);
    EXPECT_NE(log.find("weg.bmp: nicht vorhanden\r\n"), std::string::npos);
    EXPECT_EQ(testing_support::ReadAll(dir / "prj/rel.bmp"), "relativ");
    EXPECT_EQ(testing_support::ReadAll(dir / "prj/abs.bmp"), "absolut");
    EXPECT_EQ(testing_support::ReadAll(dir / "prj/da.bmp"), "schon da");  // nothing copied

    // Every reference now names its file in the project folder; the missing one stays.
    const TOutsideFileList list = ListProjektOutsideFiles(p.session);
    const std::vector<std::string> paths = {"rel.bmp", "abs.bmp", "da.bmp", "weg.bmp", "hier.wav"};
    EXPECT_EQ(list.paths, paths);
    // Repointing changes the model, so both groups and the text variables must be marked, or the
    // new paths would be missed by the next save.
    EXPECT_TRUE(p.sets.IsVisuGroupModified(1));
    EXPECT_TRUE(p.sets.IsVisuGroupModified(2));
    EXPECT_EQ(+p.model.changeFlags[cfTextVars], kChangedByEditor);

    // A second pass finds everything in place.
    const std::string again = CollectProjektFiles(p.session, 0);
    // The missing file is reported on every such pass, since its reference was left as it was.
    EXPECT_EQ(again, "weg.bmp: nicht vorhanden\r\n");
}

TEST_F(OutsideFilesTest, CopyingWhatIsMissingLeavesTheRestAlone) {
    dir.Write("fern/neu.bmp", "neu");
    dir.Write("fern/da.bmp", "fern");
    dir.Write("prj/da.bmp", "schon da");
    Element(p.model.visu, 1, 3, WindowsPathOf(dir / "fern/neu.bmp"));
    Element(p.model.visu, 2, 3, WindowsPathOf(dir / "fern/da.bmp"));
    Element(p.model.visu, 3, 3, "C:\\gibtsnicht\\x.bmp");
    // Of the three references only "neu.bmp" is both available and absent from the project folder.
    // The others keep their full paths, even "da.bmp", whose name is already taken there.
    const std::string log = CollectProjektFiles(p.session, 1);
    EXPECT_EQ(log, WindowsPathOf(dir / "fern/neu.bmp") + " -> " + p.session.folder +
                       "\\neu.bmp kopiert: 2\r\n");
    const TOutsideFileList list = ListProjektOutsideFiles(p.session);
    EXPECT_EQ(list.paths[0], "neu.bmp");
    EXPECT_EQ(list.paths[1], WindowsPathOf(dir / "fern/da.bmp"));
    EXPECT_EQ(CollectProjektFiles(p.session, 1), "");  // nothing left to do
}

}  // namespace
}  // namespace valdoran
