// Reads a process record from bytes placed at the stored layout's offsets
// (independently of our own struct) and finds every field where the layout
// says it is.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "project/records/process.h"
#include "project/records/process_image.h"
#include "project/support/process_offsets.h"

namespace valdoran {
namespace {

using testing_support::kProcessRecordSize;
using testing_support::Step;
using testing_support::Action;
using testing_support::Block;
using testing_support::Gate;
using testing_support::Input;
using testing_support::Branch;
using testing_support::StepMark;
using testing_support::Put;
// The last field case writes to offset 56066, so a smaller size would make the fixture write past
// its buffer.
constexpr std::size_t kRecordSize = kProcessRecordSize;

// One numeric field, described twice: by its place in the stored bytes and by the way our struct
// reaches it. The test passes only where both descriptions meet.
struct FieldCase {
    const char* field;
    std::size_t offset;
    int width;           // 1, 2 or 4 bytes, little-endian
    std::int64_t value;  // distinct for every case, so a misplaced field shows
    // Widening to 64 bits keeps the sign the struct field has. The version case stores -2 in two
    // bytes; a field declared unsigned would come back as 65534 and fail.
    std::function<std::int64_t(const Prozess&)> read;
};

// The same table fills the fixture and checks the record, so a new field needs one entry only. All
// entries go into one image, which means their byte ranges must not overlap, or a later entry
// would overwrite an earlier one. Steps, actions and inputs are counted from 1 in the offset
// helpers while the struct's arrays start at 0: Action(37, 10) belongs to actions[9]. Gates and
// branches count from 0 on both sides.
const std::vector<FieldCase>& Fields() {
    // Built once on the first call and kept, so the reference handed out stays valid for the whole
    // run.
    static const std::vector<FieldCase> cases = {
        {"spare41", 41, 2, 0x2A29,
         [](const Prozess& p) { return p.spare41[0] | p.spare41[1] << 8; }},
        {"nummer", 43, 2, 7, [](const Prozess& p) { return p.nummer; }},
        {"creationDate", 45, 4, 1240315, [](const Prozess& p) { return p.creationDate; }},
        {"changeDate", 49, 4, 1241224, [](const Prozess& p) { return p.changeDate; }},
        {"cycleTimeMs", 53, 4, 250, [](const Prozess& p) { return p.cycleTimeMs; }},
        {"cycleDivider", 57, 4, 0x01020304, [](const Prozess& p) { return p.cycleDivider; }},
        {"deskewOffset", 61, 2, 33, [](const Prozess& p) { return p.deskewOffset; }},
        {"version", 63, 2, -2, [](const Prozess& p) { return p.version; }},
        {"stepCount", 65, 2, 99, [](const Prozess& p) { return p.stepCount; }},
        {"spareWord67", 67, 2, 0x1234, [](const Prozess& p) { return p.spareWord67; }},
        {"spareWord69", 69, 2, 0x2345, [](const Prozess& p) { return p.spareWord69; }},
        {"abortStep", 71, 2, 97, [](const Prozess& p) { return p.abortStep; }},
        {"endStep", 73, 2, 98, [](const Prozess& p) { return p.endStep; }},
        {"effCycleTimeMs", 75, 4, 200, [](const Prozess& p) { return p.effCycleTimeMs; }},
        {"spareByte79", 79, 1, 10, [](const Prozess& p) { return p.spareByte79; }},
        {"abortStepNr", 80, 1, 61, [](const Prozess& p) { return p.abortStepNr; }},
        {"endStepNr", 81, 1, 62, [](const Prozess& p) { return p.endStepNr; }},
        {"markerKind", 82, 1, 63, [](const Prozess& p) { return p.markerKind; }},
        {"markerStep", 83, 1, 64, [](const Prozess& p) { return p.markerStep; }},
        // steps: first, an inner one, the last
        {"step1.actionCount", Step(1), 2, 3,
         [](const Prozess& p) { return p.Schritt(1).actionCount; }},
        {"step37.actionCount", Step(37), 2, 10,
         [](const Prozess& p) { return p.Schritt(37).actionCount; }},
        {"step37.action1.statementNr", Action(37, 1), 2, 201,
         [](const Prozess& p) { return p.Schritt(37).actions[0].statementNr; }},
        {"step37.action1.spare2", Action(37, 1) + 2, 2, 0x0B0A,
         [](const Prozess& p) {
             // Puts the two spare bytes together low byte first, as they are stored: 0x0A and 0x0B
             // give 0x0B0A.
             return p.Schritt(37).actions[0].spare2[0] | p.Schritt(37).actions[0].spare2[1] << 8;
         }},
        {"step37.action1.mark", Action(37, 1) + 4, 1, 65,
         [](const Prozess& p) { return p.Schritt(37).actions[0].mark; }},
        {"step37.action1.spare5", Action(37, 1) + 5, 1, 66,
         [](const Prozess& p) { return p.Schritt(37).actions[0].spare5; }},
        {"step37.action1.locked", Action(37, 1) + 6, 1, 67,
         [](const Prozess& p) { return p.Schritt(37).actions[0].locked; }},
        {"step37.action1.spare7", Action(37, 1) + 7, 1, 68,
         [](const Prozess& p) { return p.Schritt(37).actions[0].spare7[0]; }},
        {"step37.action1.spare17", Action(37, 1) + 17, 1, 69,
         [](const Prozess& p) { return p.Schritt(37).actions[0].spare7[10]; }},
        {"step37.action10.statementNr", Action(37, 10), 2, 202,
         [](const Prozess& p) { return p.Schritt(37).actions[9].statementNr; }},
        {"step37.action10.locked", Action(37, 10) + 6, 1, 70,
         [](const Prozess& p) { return p.Schritt(37).actions[9].locked; }},
        {"step37.mark", Step(37) + 182, 1, 2, [](const Prozess& p) { return p.Schritt(37).mark; }},
        {"step37.stepNr", Step(37) + 183, 1, 71,
         [](const Prozess& p) { return p.Schritt(37).stepNr; }},
        {"step100.actionCount", Step(100), 2, 4,
         [](const Prozess& p) { return p.Schritt(100).actionCount; }},
        {"step100.stepNr", Step(100) + 183, 1, 100,
         [](const Prozess& p) { return p.Schritt(100).stepNr; }},
        // logic blocks
        {"block37.gate0.kind", Gate(37, 0), 1, 2,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].kind; }},
        {"block37.gate0.inputCount", Gate(37, 0) + 1, 1, 9,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputCount; }},
        {"block37.gate0.input1.source", Input(37, 0, 1), 2, 105,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputs[0].source; }},
        {"block37.gate0.input1.invert", Input(37, 0, 1) + 2, 1, 72,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputs[0].invert; }},
        {"block37.gate0.input1.mark", Input(37, 0, 1) + 3, 1, 73,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputs[0].mark; }},
        {"block37.gate0.input1.spare4", Input(37, 0, 1) + 4, 1, 74,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputs[0].spare4; }},
        {"block37.gate0.input10.source", Input(37, 0, 10), 2, 98,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].inputs[9].source; }},
        {"block37.gate0.mark", Gate(37, 0) + 52, 1, 75,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].mark; }},
        {"block37.gate0.spare53", Gate(37, 0) + 53, 1, 76,
         [](const Prozess& p) { return p.Logikblock(37).gates[0].spare53; }},
        {"block37.gate5.kind", Gate(37, 5), 1, 1,
         [](const Prozess& p) { return p.Logikblock(37).gates[5].kind; }},
        {"block37.gate5.input10.invert", Input(37, 5, 10) + 2, 1, 77,
         [](const Prozess& p) { return p.Logikblock(37).gates[5].inputs[9].invert; }},
        {"block37.lastGate", Block(37) + 324, 1, 5,
         [](const Prozess& p) { return p.Logikblock(37).lastGate; }},
        {"block37.mark", Block(37) + 325, 1, 78,
         [](const Prozess& p) { return p.Logikblock(37).mark; }},
        {"block37.evaluation", Block(37) + 326, 1, 1,
         [](const Prozess& p) { return p.Logikblock(37).evaluation; }},
        {"block37.jumpStep", Block(37) + 327, 1, 12,
         [](const Prozess& p) { return p.Logikblock(37).jumpStep; }},
        {"block37.condKind", Block(37) + 328, 1, 2,
         [](const Prozess& p) { return p.Logikblock(37).condKind; }},
        {"block37.parallelBranch", Block(37) + 329, 1, 17,
         [](const Prozess& p) { return p.Logikblock(37).parallelBranch; }},
        {"block37.waitLinkClass", Block(37) + 340, 2, 72,
         [](const Prozess& p) { return p.Logikblock(37).waitLinkClass; }},
        {"block37.waitLinkNr", Block(37) + 342, 2, 321,
         [](const Prozess& p) { return p.Logikblock(37).waitLinkNr; }},
        {"block37.waitCycles", Block(37) + 344, 2, 4,
         [](const Prozess& p) { return p.Logikblock(37).waitCycles; }},
        {"block37.effWaitTime", Block(37) + 346, 2, 401,
         [](const Prozess& p) { return p.Logikblock(37).effWaitTime; }},
        {"block37.waitTime", Block(37) + 348, 2, 402,
         [](const Prozess& p) { return p.Logikblock(37).waitTime; }},
        {"block37.waitBeforeStep", Block(37) + 350, 1, 1,
         [](const Prozess& p) { return p.Logikblock(37).waitBeforeStep; }},
        {"block100.condKind", Block(100) + 328, 1, 3,
         [](const Prozess& p) { return p.Logikblock(100).condKind; }},
        {"block100.waitBeforeStep", Block(100) + 350, 1, 79,
         [](const Prozess& p) { return p.Logikblock(100).waitBeforeStep; }},
        // branch table
        {"lastBranch", 55684, 1, 20, [](const Prozess& p) { return p.lastBranch; }},
        {"branch0.firstStep", Branch(0), 1, 1,
         [](const Prozess& p) { return p.branches[0].firstStep; }},
        {"branch0.lastStep", Branch(0) + 1, 1, 40,
         [](const Prozess& p) { return p.branches[0].lastStep; }},
        {"branch20.firstStep", Branch(20), 1, 81,
         [](const Prozess& p) { return p.branches[20].firstStep; }},
        {"branch20.lastStep", Branch(20) + 1, 1, 90,
         [](const Prozess& p) { return p.branches[20].lastStep; }},
        {"branch20.branchStep", Branch(20) + 2, 1, 80,
         [](const Prozess& p) { return p.branches[20].branchStep; }},
        {"branch20.continueStep", Branch(20) + 3, 1, 91,
         [](const Prozess& p) { return p.branches[20].continueStep; }},
        {"branch20.colourMark", Branch(20) + 4, 1, 0x3C,
         [](const Prozess& p) { return p.branches[20].colourMark; }},
        {"branch20.spare5", Branch(20) + 5, 1, 82,
         [](const Prozess& p) { return p.branches[20].spare5; }},
        // step marks and the spare tail
        {"stepMark1", StepMark(1), 1, 1, [](const Prozess& p) { return p.StepMark(1); }},
        {"stepMark100", StepMark(100), 1, 83, [](const Prozess& p) { return p.StepMark(100); }},
        {"spare56005", 56005, 1, 84, [](const Prozess& p) { return p.spare56005[0]; }},
        {"spare56066", 56066, 1, 85, [](const Prozess& p) { return p.spare56005[61]; }},
    };
    return cases;
}

// Text counterpart of the numeric cases. In the image a text is a length byte followed by its
// characters, so it takes up one byte more than its longest content.
struct TextCase {
    const char* field;
    std::size_t offset;
    std::string text;
    std::function<std::string(const Prozess&)> read;
};

// Each text fills its field to the end, which also checks the field's capacity. The name takes
// bytes 0 to 40 and the next field starts at 41; the short text takes 330 to 339 of its block,
// right before the link class at 340. A shorter or longer string type would move what follows it.
const std::vector<TextCase>& Texts() {
    static const std::vector<TextCase> cases = {
        {"name", 0, std::string(40, 'N'), [](const Prozess& p) { return p.name.str(); }},
        {"step37.name", Step(37) + 184, std::string(20, 'S'),
         [](const Prozess& p) { return p.Schritt(37).name.str(); }},
        {"block37.shortText", Block(37) + 330, "Kurztext9",
         [](const Prozess& p) { return p.Logikblock(37).shortText.str(); }},
        {"spareText", 55811, std::string(81, 'R'),
         [](const Prozess& p) { return p.spareText.str(); }},
    };
    return cases;
}

// 250.0 and 200.0 as 6-byte reals: exponent byte, then the fraction with the
// sign in the top bit of the last byte.
const std::uint8_t kReal250[6] = {0x88, 0, 0, 0, 0, 0x7A};
// Worked through: 0x88 is 136, less the bias of 129 leaves 2^7 = 128; 0x48 is 72, and 72/128 added
// to the implied 1 gives 1.5625. 128 times 1.5625 is 200, and the clear top bit makes it positive.
const std::uint8_t kReal200[6] = {0x88, 0, 0, 0, 0, 0x48};

// Lays out one complete record image from the two tables and the two reals. Bytes that no entry
// names stay 0, so a field read from such a place by mistake returns 0 and not its expected value.
std::vector<std::uint8_t> BuildFixture() {
    std::vector<std::uint8_t> bytes(kRecordSize, 0);
    for (const FieldCase& c : Fields()) Put(bytes, c.offset, c.width, c.value);
    for (const TextCase& t : Texts()) {
        // The length byte comes first and the characters start one byte behind it; nothing
        // terminates the text.
        bytes[t.offset] = static_cast<std::uint8_t>(t.text.size());
        for (std::size_t i = 0; i < t.text.size(); ++i) bytes[t.offset + 1 + i] = t.text[i];
    }
    for (int i = 0; i < 6; ++i) {
        // The two reals follow each other directly, 55993 to 55998 and 55999 to 56004, and the
        // spare tail begins at 56005.
        bytes[55993 + i] = kReal250[i];
        bytes[55999 + i] = kReal200[i];
    }
    return bytes;
}

// Sends the image through a real file, so each test gets its bytes the way a stored record would
// arrive. SetUp writes the file, ReadFixture loads it, and TearDown deletes it; path_ is the only
// thing they share.
class ProzessLayout : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time from writing to each other's
        // file. Within one program the tests run one after the other and can reuse the name.
        path_ = testing::TempDir() + "prozess_fixture_" + std::to_string(::getpid()) + ".bin";
        const std::vector<std::uint8_t> bytes = BuildFixture();
        // Binary mode prevents any newline translation. The stream is closed when SetUp returns,
        // so the content is complete before a test opens the file.
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::vector<std::uint8_t> ReadFixture() const {
        std::ifstream in(path_, std::ios::binary);
        // Stream buffer iterators deliver every byte, including those that look like white space,
        // which formatted reading would skip. If the file cannot be opened the result is empty.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    std::string path_;
};

TEST_F(ProzessLayout, FindsEveryFieldAtItsOffset) {
    const std::vector<std::uint8_t> bytes = ReadFixture();
    // Ends the test here when the file was not written or read in full, before the missing bytes
    // could look like misplaced fields.
    ASSERT_EQ(bytes.size(), kRecordSize);
    // The record is more than 56,000 bytes long, so it lives on the heap.
    auto p = std::make_unique<Prozess>();
    ASSERT_TRUE(ProzessFromImage(bytes, *p));
    // Expectations rather than assertions: after a shift in the layout the list of failing names
    // shows where it begins.
    for (const FieldCase& c : Fields()) EXPECT_EQ(c.read(*p), c.value) << c.field;
    for (const TextCase& t : Texts()) EXPECT_EQ(t.read(*p), t.text) << t.field;
    // Exact comparison works because 250 and 200 have no rounding error in a 6-byte real.
    EXPECT_EQ(p->cycleTime.ToExtended(), 250.0L);
    EXPECT_EQ(p->effCycleTime.ToExtended(), 200.0L);
}

TEST_F(ProzessLayout, StoresEveryByteBackUnchanged) {
    // Spare fields included: a record taken from bytes gives the same bytes.
    const std::vector<std::uint8_t> bytes = ReadFixture();
    auto p = std::make_unique<Prozess>();
    ASSERT_TRUE(ProzessFromImage(bytes, *p));
    // Comparing the whole image also covers bytes that have no entry in the tables, so nothing may
    // be added, dropped or normalised between reading and writing.
    EXPECT_EQ(ProzessImage(*p), bytes);
}

TEST(ProzessImage, RefusesAWrongSizeAndKeepsTheRecord) {
    auto p = std::make_unique<Prozess>();
    // A known value to watch: the input is all 0xFF, so even a partial copy reaching this field
    // would change it.
    p->nummer = 5;
    // Nothing at all, one byte too few, one too many, and a record that ends just before its spare
    // tail: a size must match exactly, not merely cover the fields in use.
    for (std::size_t size :
         {std::size_t{0}, kRecordSize - 1, kRecordSize + 1, std::size_t{56005}}) {
        const std::vector<std::uint8_t> bytes(size, 0xFF);
        EXPECT_FALSE(ProzessFromImage(bytes, *p)) << size;
        EXPECT_EQ(p->nummer, 5) << size;
    }
}

}  // namespace
}  // namespace valdoran
