// The display step of linked elements and the camera recording: values
// follow their variables and are counted, pumps count while they run,
// buttons show their variable in the direction; .kam files of 48-byte
// records are written, replayed at their frame numbers and cut at a
// broken end; a write error ends the recording once; the used-element list
// stops at 171.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "project/model/access_hooks.h"
#include "project/variables/variable_access.h"
#include "visu/support/visu_fixture.h"
#include "visu/painters/element_painters.h"
#include "visu/update/visu_update.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

class VisuUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPainting();
        set.fill(0);
        for (int k = 1; k <= 3; ++k) {
            AVAR v{};
            v.name = "V" + std::to_string(k);
            m.variablen.Append(v);
        }
        TVisuUpdateContext& c = VisuUpdateContext();
        c = TVisuUpdateContext{};
        c.model = &m;
        c.report = [this](const std::string& t) { reports.push_back(t); };
        dir = fs::temp_directory_path() / ("visu_update_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        CloseKameraFile();
        VisuUpdateContext() = TVisuUpdateContext{};
        ProtokollLineTimeHook = nullptr;
        fs::remove_all(dir);
    }
    VisuRecordSpan Put(int n, TestElement e) {
        VisuRecordSpan r = VisuRecord(set, static_cast<std::size_t>(n));
        std::copy(e.bytes.begin(), e.bytes.end(), r.begin());
        count = std::max(count, n);
        return r;
    }
    TKameraFrameRec Frame(int time, Extended x) {
        TKameraFrameRec f;
        f.time = time;
        f.x = TReal6::From(x);
        f.kipp = TReal6::From(x / 7);
        f.zoom = static_cast<std::int32_t>(x);
        return f;
    }
    ProjectModel m;
    VisuDatensatzSlot set{};
    int count = 0;
    std::vector<std::string> reports;
    fs::path dir;
};

TEST_F(VisuUpdateTest, LinkedEntriesFollowTheirVariablesAndAreCounted) {
    // A bar graph (kind 7) whose value (entry 8) and height (entry 6) are linked.
    Put(1, TestElement(7).Box(10, 10, 5, 20).Link(7, 1, 1).Link(5, 1, 2));
    ASSERT_TRUE(SetVarValue(m, 1, TReal6::From(42)));
    ASSERT_TRUE(SetVarValue(m, 2, TReal6::From(20)));  // as the height already is
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(geometry, 0) << "the value is no geometry";
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 7), 42);
    ASSERT_TRUE(SetVarValue(m, 2, TReal6::From(30)));
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(geometry, 1) << "the height is";
    EXPECT_EQ(GetPropChanged(VisuRecord(set, 1), 5), 0) << "changed flags are cleared";
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 0) << "nothing changed again";
    // A link of class 33 is never transferred.
    Put(2, TestElement(7).Link(7, 33, 1));
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 2), 7), 0);
}

TEST_F(VisuUpdateTest, PumpsCountWhileTheyRunAndButtonsShowTheirVariable) {
    Put(1, TestElement(26).Set(7, 0));
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 0) << "a pump at speed 0";
    VisuRecord(set, 1)[0] = 26;
    SetPropValue(VisuRecord(set, 1), 7, 3);
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 1);
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(changed, 1) << "every frame";

    // A button linked to a variable: the direction shows it while the
    // value keeps what the button writes, only while the project runs.
    set.fill(0);
    count = 0;
    Put(1, TestElement(3).Set(7, 5).Link(7, 1, 3));
    ASSERT_TRUE(SetVarValue(m, 3, TReal6::From(9)));
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 6), 0) << "no run";
    VisuUpdateContext().projectRunning = true;
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 6), 9);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 7), 5);
}

TEST_F(VisuUpdateTest, HiddenAndDefinitionElementsAreNotUpdated) {
    Put(1, TestElement(7).Set(0, 0).Link(7, 1, 1));
    ASSERT_TRUE(SetVarValue(m, 1, TReal6::From(4)));
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 7), 0);
    // A reference passes the step on to its definition's components.
    Put(2, TestElement(0));  // definition
    TestElement component(7);
    component.Link(7, 1, 1);
    VisuRecordSpan c = Put(3, component);
    StoreAt(c.data(), kVisuParentAt, std::int16_t{2});
    VisuRecordSpan ref = Put(4, TestElement(24));
    ref[1] = 2;
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 3), 7), 4);
}

// Process variable 1 (system variable 43) holds 10 p in process p. The
// components of a reference read it in the reference's process unless they
// name their own; nested references pass theirs on.
TEST_F(VisuUpdateTest, ComponentsReadProcessVariablesInTheProcessOfTheirReference) {
    while (m.sysvars.Count() < 43) m.sysvars.Append(SYSVAR{});
    for (int p = 1; p <= 4; ++p) m.RunState(p).PVar(1) = TReal6::From(10 * p);
    m.varAccessProzess = 1;
    const auto put = [&](int n, int kind, int parent, int process) {
        TestElement e(kind);
        if (kind != 0 && kind != 24) e.Link(7, 0, 43);
        VisuRecordSpan r = Put(n, e);
        StoreAt(r.data(), kVisuParentAt, std::int16_t(parent));
        r[kVisuProzessAt] = static_cast<std::uint8_t>(process);
        return r;
    };
    struct Case {
        int element;
        Extended value;
        const char* what;
    };
    put(1, 7, 0, 0);            // top level, no process of its own
    put(2, 0, 0, 0);            // definition A
    put(3, 7, 2, 0);            // component of A without a process
    put(4, 7, 2, 4);            // component of A with process 4
    put(5, 0, 0, 0);            // definition B
    put(6, 7, 5, 0);            // component of B
    put(7, 24, 2, 0)[1] = 5;    // in A: a reference to B without a process
    put(8, 24, 0, 2)[1] = 2;    // the reference to A, process 2
    put(9, 24, 0, 3)[1] = 5;    // a reference to B, process 3
    int changed = 0, geometry = 0;
    UpdateVisuScene(count, set, changed, geometry);
    // Element 6 is reached through both references, B's own one last.
    for (const Case c : {Case{1, 10, "top level: the current process"},
                         Case{3, 20, "the reference's process"},
                         Case{4, 40, "its own process"},
                         Case{6, 30, "the process of B's own reference"}})
        EXPECT_EQ(GetPropValue(VisuRecord(set, static_cast<std::size_t>(c.element)), 7), c.value) << c.what;
    EXPECT_EQ(m.varAccessProzess, 1) << "the current process is kept";
    // Element 6 through A alone (B's own reference hidden): the reference
    // inside A names no process, so the one to A gives its process 2.
    SetPropValue(VisuRecord(set, 9), 0, 0);
    UpdateVisuScene(count, set, changed, geometry);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 6), 7), 20);
}

TEST_F(VisuUpdateTest, RecordingGivesFortyEightBytesAFrameAndReplaysThemExactly) {
    const std::string file = (dir / "p.kam").string();
    ASSERT_TRUE(CreateKameraFile(file));
    // The first 3D reference records the live frame when it changed.
    VisuRecordSpan ref = Put(1, TestElement(40));
    ref[1] = 0;
    TVisuUpdateContext& c = VisuUpdateContext();
    c.cameraMode = kKameraRecord;
    Put(2, TestElement(40));  // a second 3D reference records nothing more
    const std::vector<std::pair<int, Extended>> frames = {{3, 1.5L}, {4, 1.5L}, {7, -2.25L}, {12, 1000.125L}};
    int changed = 0, geometry = 0;
    for (const auto& [number, x] : frames) {
        c.frameNumber = number;
        c.liveFrame = Frame(0, x);
        UpdateVisuScene(count, set, changed, geometry);
    }
    CloseKameraFile();
    EXPECT_EQ(fs::file_size(file), 3u * 48u) << "the unchanged frame 4 is not written again";

    // Replay: each record at its frame number, the last one stays.
    c.cameraMode = kKameraReplay;
    ASSERT_TRUE(OpenKameraFilePlayback(file));
    EXPECT_EQ(KameraRecording().records, 3);
    std::vector<std::pair<int, TKameraFrameRec>> seen;
    for (int frame = 0; frame <= 14; ++frame) {
        c.frameNumber = frame;
        UpdateVisuScene(count, set, changed, geometry);
        if (KameraRecording().targetSet) seen.emplace_back(frame, KameraRecording().target);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().first, 3) << "untouched until the first record is due";
    auto at = [&](int frame) {
        for (const auto& [f, rec] : seen)
            if (f == frame) return rec;
        return TKameraFrameRec{};
    };
    TKameraFrameRec expect3 = Frame(3, 1.5L), expect7 = Frame(7, -2.25L), expect12 = Frame(12, 1000.125L);
    EXPECT_TRUE(at(3) == expect3);
    EXPECT_TRUE(at(6) == expect3) << "between two records the last stays in force";
    EXPECT_TRUE(at(7) == expect7);
    EXPECT_TRUE(at(12) == expect12);
    EXPECT_EQ(c.cameraMode, kKameraFollow);
    EXPECT_EQ(reports, (std::vector<std::string>{"Ende der Aufzeichnung erreicht"}))
        << "the end goes to the status line and the protocol, once";
}

TEST_F(VisuUpdateTest, AFileWithABrokenEndReplaysItsWholeRecords) {
    const std::string file = (dir / "cut.kam").string();
    {
        std::ofstream out(file, std::ios::binary);
        const TKameraFrameRec a = Frame(50, 2), b = Frame(60, 3);
        out.write(reinterpret_cast<const char*>(&a), sizeof a);
        out.write(reinterpret_cast<const char*>(&b), sizeof b);
        out.write("12345", 5);
    }
    VisuUpdateContext().cameraMode = kKameraReplay;
    ASSERT_TRUE(OpenKameraFilePlayback(file));
    EXPECT_EQ(KameraRecording().records, 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("5 Byte"), std::string::npos) << reports[0];
    PlayKameraFrame(49);
    EXPECT_FALSE(KameraRecording().targetSet) << "the first record is due at frame 50";
    PlayKameraFrame(50);
    EXPECT_TRUE(KameraRecording().target == Frame(50, 2));
    PlayKameraFrame(60);
    EXPECT_TRUE(KameraRecording().target == Frame(60, 3));
    EXPECT_FALSE(OpenKameraFilePlayback((dir / "none.kam").string())) << "a missing file";
    EXPECT_EQ(KameraRecording().fileMode, 0);
}

TEST_F(VisuUpdateTest, AWriteErrorEndsTheRecordingOnceAndTheRunGoesOn) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(CreateKameraFile("/dev/full"));
    VisuUpdateContext().cameraMode = kKameraRecord;
    Put(1, TestElement(40));
    int changed = 0, geometry = 0;
    for (int frame = 1; frame <= 5; ++frame) {
        VisuUpdateContext().frameNumber = frame;
        VisuUpdateContext().liveFrame = Frame(0, frame);
        UpdateVisuScene(count, set, changed, geometry);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Schreibfehler"), std::string::npos);
    EXPECT_EQ(KameraRecording().fileMode, 0);
    EXPECT_EQ(VisuUpdateContext().cameraMode, kKameraFollow);
}

TEST_F(VisuUpdateTest, UsedElementListTakesReferencedDefinitionsAndStopsAt171) {
    Put(1, TestElement(0));  // definition 1 with component 2
    VisuRecordSpan comp = Put(2, TestElement(11));
    StoreAt(comp.data(), kVisuParentAt, std::int16_t{1});
    VisuRecordSpan ref = Put(3, TestElement(24));
    ref[1] = 1;
    Put(4, TestElement(11));
    std::array<std::uint16_t, kMaxVisuElemente> list{};
    int n = 0;
    MakeUsedVisuObjectList(count, set, n, list);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + n), (std::vector<int>{3, 1, 2, 4}));

    std::vector<std::string> protocol;
    ProtokollLineTimeHook = [&](std::string_view t) { protocol.emplace_back(t); };
    set.fill(0);
    count = 0;
    for (int k = 1; k <= 171; ++k) Put(k, TestElement(11));
    MakeUsedVisuObjectList(count, set, n, list);
    EXPECT_EQ(n, 171);
    ASSERT_EQ(protocol.size(), 1u);
    EXPECT_EQ(protocol[0], "makeusedvolist0 overflow 171 0");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A bar graph linked to a counting variable, stepped and painted frame by
// frame: its filled length follows the count.
class VisuUpdatePaintTest : public ImageTest {};

TEST_F(VisuUpdatePaintTest, ABarLinkedToACountingVariableGrowsFrameByFrame) {
    ProjectModel m;
    AVAR v{};
    v.name = "Zaehler";
    m.variablen.Append(v);
    VisuUpdateContext() = TVisuUpdateContext{};
    VisuUpdateContext().model = &m;
    VisuDatensatzSlot set{};
    TestElement bar(17);
    // Centre (50, 50), 80 x 10 percent of 100 pixels, 0..100, colour 12.
    bar.Box(50, 50, 80, 10).Set(5, 0).Set(6, 100).Set(8, 12).Link(7, 1, 1);
    std::copy(bar.bytes.begin(), bar.bytes.end(), VisuRecord(set, 1).begin());
    // The filled end at 10 % and 60 % of the bar: x = 10 + 80 * share.
    const auto frame = [&](int count) {
        EXPECT_TRUE(SetVarValue(m, 1, TReal6::From(count)));
        int changed = 0, geometry = 0;
        UpdateVisuScene(1, set, changed, geometry);
        image.Canvas()->SetBrush(TBrush{kColorRefWhite, TBrushStyle::Solid, nullptr});
        image.Canvas()->FillRect(TRect{0, 0, 200, 200});
        PaintVisuElement2D(1, 0, 1, 0, 0, 0, 0, 0, VisuRecord(set, 1));
    };
    const auto pixels = [&] {
        std::vector<TColorRef> all;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) all.push_back(At(x, y));
        return all;
    };
    frame(10);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 7), 10);
    const auto at10 = pixels();
    frame(60);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 7), 60);
    const auto at60 = pixels();
    int differing = 0;
    for (std::size_t i = 0; i < at10.size(); ++i) differing += at10[i] != at60[i];
    EXPECT_GT(differing, 0) << "the picture follows the count";
    frame(60);
    EXPECT_EQ(pixels(), at60) << "the same count draws the same picture";
    VisuUpdateContext() = TVisuUpdateContext{};
}

}  // namespace
}  // namespace valdoran
