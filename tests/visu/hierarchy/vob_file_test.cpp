// Element export files: the record order, byte-exact round trips with and
// without links, files of one or two records, refusal of the whole file
// before anything is taken, remapped parents and definition numbers, and
// reported I/O errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "project/visu/visu_props.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/hierarchy/vob_file.h"
#include "visu/support/visu_set_fixture.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// Gives each test the data set of VisuSetTest plus a folder of its own on disk. The base SetUp
// runs before the folder is made and the base TearDown after it is removed; an override that left
// out the base call would lose that part of the fixture.
class VobFileTest : public VisuSetTest {
  protected:
    // The process number keeps test processes that run at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("vob_test_" + std::to_string(::getpid()));
    void SetUp() override {
        VisuSetTest::SetUp();
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        VisuSetTest::TearDown();
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    // Reads the raw bytes: binary mode and the stream buffer iterator neither translate line ends
    // nor skip white space. A file that cannot be opened gives an empty string, so a comparison of
    // two files should also check a size.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Definition 1 with a circle, a rectangle and a reference to
    // definition 4, which has one component; a linked entry on the circle.
    void Build() {
        const int def = Add(0);           // 1
        const int circle = Add(9, def);   // 2
        Add(11, def);                     // 3
        const int inner = 5;
        (void)inner;
        // Names number 5 before that element exists. It fits only because Add numbers the elements
        // in the order of the calls, so an Add inserted above would make the reference show
        // something else.
        Add(24, def, 5);                  // 4: shows 5
        const int innerDef = Add(0);      // 5
        Add(19, innerDef);                // 6
        Link(circle, 7, 72, 3);
        // 12.5 has an exact binary form, so the value can be compared with EXPECT_EQ after the
        // round trip.
        SetPropValue(R(circle), 2, 12.5L);
    }
};

// The vector counts from 0 but the parents in the records count from 1: a parent of 5 means
// recs[4]. With this data set the file order is also the element order.
TEST_F(VobFileTest, RecordsFollowTheTreeWithFileParents) {
    Build();
    const auto recs = MakeVobRecords(set, count, 1, false);
    ASSERT_EQ(recs.size(), 6u);
    auto parent = [&](std::size_t k) { return GetVisuParent(ConstVisuRecordSpan(recs[k])); };
    EXPECT_EQ(recs[0][0], 0);
    EXPECT_EQ(parent(0), 0);
    EXPECT_EQ(recs[1][0], 9);
    EXPECT_EQ(parent(1), 1);
    EXPECT_EQ(recs[2][0], 11);
    EXPECT_EQ(recs[3][0], 24);
    EXPECT_EQ(recs[3][1], 5);  // written as it stands in the source
    EXPECT_EQ(recs[4][0], 0);  // the shown definition follows the reference
    EXPECT_EQ(parent(4), 0);
    EXPECT_EQ(recs[5][0], 19);
    EXPECT_EQ(parent(5), 5);  // its owner is record 5 of the file
}

// Exports, imports into an empty data set and exports again. The copies land on 1 to 6, the
// numbers they had in the source, so parents and definition numbers agree and the two files can
// match byte for byte.
TEST_F(VobFileTest, RoundTripIsByteExactWithAndWithoutLinks) {
    Build();
    for (bool unlink : {false, true}) {
        SCOPED_TRACE(unlink);
        const std::string first = File(unlink ? "a1.VOB" : "a0.VOB");
        ASSERT_TRUE(ExportVobFile(unlink, set, count, first, 1).ok);
        EXPECT_EQ(Bytes(first).size(), 6 * kVisibobjektSize);
        auto targetOwned = std::make_unique<VisuDatensatzSlot>();
        targetOwned->fill(0);
        int targetCount = 0;
        const TVobResult in = ImportVobFile(*targetOwned, targetCount, first);
        ASSERT_TRUE(in.ok) << in.message;
        EXPECT_EQ(in.firstElement, 1);
        EXPECT_EQ(targetCount, 6);
        const std::string second = File(unlink ? "b1.VOB" : "b0.VOB");
        // The second export keeps links in both passes. In the unlinked pass, a link that came
        // back during the import would therefore show as a difference between the files.
        ASSERT_TRUE(ExportVobFile(false, *targetOwned, targetCount, second, 1).ok);
        EXPECT_EQ(Bytes(first), Bytes(second));
        // Entry 7 of the circle has its link only if the first export kept it; the plain value in
        // entry 2 survives in both passes.
        EXPECT_EQ(GetPropLink(VisuRecord(*targetOwned, 2), 7) != 0, !unlink);
        EXPECT_EQ(GetPropValue(VisuRecord(*targetOwned, 2), 2), 12.5L);
    }
}

// Slot 2 is reused and the other five records go behind the count, so file records 1 to 6 become
// elements 2, 4, 5, 6, 7 and 8. The count grows by five only, from 3 to 8.
TEST_F(VobFileTest, ImportMapsParentsAndDefinitionsIntoFreeSlots) {
    Build();
    const std::string path = File("tree.VOB");
    ASSERT_TRUE(ExportVobFile(false, set, count, path, 1).ok);
    // A data set with two elements and a deleted third one.
    set.fill(0);
    count = 0;
    Add(11);
    Add(255);
    Add(11);
    const TVobResult r = ImportVobFile(set, count, path);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.firstElement, 2);  // the deleted slot first
    EXPECT_EQ(count, 8);
    EXPECT_EQ(R(2)[0], 0);
    EXPECT_EQ(Parent(4), 2);
    EXPECT_EQ(Parent(5), 2);
    EXPECT_EQ(R(6)[0], 24);
    EXPECT_EQ(Parent(6), 2);
    EXPECT_EQ(Def(6), 7);  // the copy of the inner definition, not source number 5
    EXPECT_EQ(R(7)[0], 0);
    EXPECT_EQ(Parent(7), 0);
    EXPECT_EQ(Parent(8), 7);
    // No repair is needed, so the mapped parents and definition numbers also satisfy the rules of
    // the hierarchy check.
    EXPECT_EQ(CheckVisuHierarchy(set, count), 0);
}

TEST_F(VobFileTest, FilesOfOneAndTwoRecordsImport) {
    Add(11);            // 1: a lone rectangle
    const int def = Add(0);
    Add(9, def);        // a definition with one component
    ASSERT_TRUE(ExportVobFile(false, set, count, File("one.VOB"), 1).ok);
    ASSERT_TRUE(ExportVobFile(false, set, count, File("two.VOB"), def).ok);
    EXPECT_EQ(Bytes(File("one.VOB")).size(), kVisibobjektSize);
    EXPECT_EQ(Bytes(File("two.VOB")).size(), 2 * kVisibobjektSize);
    const TVobResult one = ImportVobFile(set, count, File("one.VOB"));
    ASSERT_TRUE(one.ok) << one.message;
    EXPECT_EQ(one.firstElement, 4);
    const TVobResult two = ImportVobFile(set, count, File("two.VOB"));
    ASSERT_TRUE(two.ok) << two.message;
    EXPECT_EQ(count, 6);
    // The component's parent is record 1 in the file; its definition came in as element 5, so the
    // parent has to become 5.
    EXPECT_EQ(Parent(6), 5);
}

// 166 elements leave 5 of the 171 slots. The room has to be compared with the whole file before
// the first record is copied, or five elements would stay behind without the sixth.
TEST_F(VobFileTest, MoreRecordsThanFreeSlotsIsRefusedWhole) {
    Build();
    const std::string path = File("six.VOB");
    ASSERT_TRUE(ExportVobFile(false, set, count, path, 1).ok);
    set.fill(0);
    count = 0;
    for (int i = 0; i < 166; ++i) Add(11);  // 5 free slots for 6 records
    // Taken after the filling, so the comparison at the end covers the whole slot and not just the
    // elements within the count.
    const VisuDatensatzSlot before = set;
    const TVobResult r = ImportVobFile(set, count, path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("6 Elemente"), std::string::npos);
    EXPECT_EQ(count, 166);
    EXPECT_TRUE(before == set);
}

// Each case must fail with its own message and leave count and records untouched. An empty file is
// refused as well, although its length 0 is a multiple of the record size.
TEST_F(VobFileTest, DamagedFilesAreRefusedWithAMessage) {
    Add(11);
    const VisuDatensatzSlot before = set;
    struct TCase {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // Exactly one record long, so it passes the length check and only its kind can be the reason
    // for the refusal.
    std::string unknownKind(kVisibobjektSize, '\0');
    // With a signed char this stores -1, yet the message must say 255: the kind is to be read as
    // an unsigned byte.
    unknownKind[0] = static_cast<char>(255);
    const TCase cases[] = {
        {"cut.VOB", std::string(kVisibobjektSize + 10, '\0'), "keine ganzen Elemente"},
        {"empty.VOB", std::string(), "keine ganzen Elemente"},
        {"kind.VOB", unknownKind, "unbekannten Typ 255"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the import opens it.
        std::ofstream(File(c.name), std::ios::binary) << c.bytes;
        const TVobResult r = ImportVobFile(set, count, File(c.name));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(before == set);
    }
    const TVobResult missing = ImportVobFile(set, count, File("missing.VOB"));
    EXPECT_FALSE(missing.ok);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // two letters f would become part of \xf6.
    EXPECT_NE(missing.message.find("nicht ge\xf6" "ffnet"), std::string::npos);
}

TEST_F(VobFileTest, ExportIntoAMissingFolderReportsAndWritesNothing) {
    Build();
    const TVobResult r = ExportVobFile(false, set, count, File("no/such/folder/x.VOB"), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("nicht angelegt"), std::string::npos);
    // Looks at the topmost missing folder, so an export that created only part of the path would
    // be noticed too.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// The references form a loop on one definition and a loop across two. A walk that did not remember
// the definitions already taken would go round without end; here two definitions and three
// references give exactly 5 records.
TEST_F(VobFileTest, SelfReferencingDefinitionsAreWrittenOnce) {
    const int def = Add(0);
    Add(24, def, def);  // shows itself
    const int other = Add(0);
    Add(24, def, other);
    Add(24, other, def);  // and the two show each other
    const auto recs = MakeVobRecords(set, count, def, false);
    EXPECT_EQ(recs.size(), 5u);
    EXPECT_LE(recs.size(), static_cast<std::size_t>(kMaxVobRecords));
}

}  // namespace
}  // namespace valdoran
