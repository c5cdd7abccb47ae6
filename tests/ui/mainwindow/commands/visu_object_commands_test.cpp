// The object commands in the window program: object files exported and
// imported through the file choice (510, 511), the copies to and from the
// system objects (299, 300) and the camera of a 3D element (301).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/messages/messages.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/commands/visu_object_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "visu/camera/kamera_access.h"
#include "visu/hierarchy/system_objects.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/selection/visu_hit_test.h"
#include "platform/list_controls.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// Runs the object commands against element sets that the tests build byte by byte, without going
// through dialogs. Start opens the program, makes data set 1 of group 1 current and empties the
// message boxes; Set, R and Add work on that set, so they need Start first. Run then calls the
// command's handler directly, and the outcome is read from the records, the object files, the list
// of element numbers or, through Said, the messages. The system objects are shared state outside
// the fixture, which is why TearDown resets their files.
class VisuObjectCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // One directory per process, so runs side by side do not delete each other's files.
    fs::path dir = fs::temp_directory_path() / ("visu_objects_" + std::to_string(::getpid()));
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        fs::create_directories(dir);
    }
    void TearDown() override {
        CoreWindowProgramTest::TearDown();
        // The system-object paths may still point into dir, so they are replaced before the
        // directory goes.
        SetSystemObjectFiles("", "", "");
        fs::remove_all(dir);
    }
    TAW& Start() {
        TAW& main = StartProgram();
        VisuDatasets& sets = core->VisuSets();
        sets.SelectDatensatz(1, 1);
        main.visuGroup = 1;
        HeadlessBoxes().Clear();
        return main;
    }
    // Returns a reference to the live set. A test that wants to compare later takes a copy by
    // value before it runs the command.
    VisuDatensatzSlot& Set() { return *core->VisuSets().Current(1); }
    VisuRecordSpan R(int n) { return VisuRecord(Set(), static_cast<std::size_t>(n)); }
    // Appends a record behind the last one and returns its number, counted from 1. Parent and
    // definition are element numbers too, with 0 for none. The record is zeroed first so that no
    // old bytes remain, and the count goes up once the record is complete.
    int Add(int kind, int parent = 0, int definition = 0) {
        VisuDatasets& sets = core->VisuSets();
        const int n = sets.ElementCount(1) + 1;
        auto r = R(n);
        std::fill(r.begin(), r.end(), std::uint8_t{0});
        r[0] = static_cast<std::uint8_t>(kind);
        r[1] = static_cast<std::uint8_t>(definition);
        SetVisuParent(r, parent);
        SetPropValue(r, 0, 1);
        // The name is stored with its length in front: 2, then E and the last digit of the number.
        // Element 3 is called E3, and element 12 would be E2, so names repeat in larger sets.
        r[32] = 2;
        r[33] = 'E';
        r[34] = static_cast<std::uint8_t>('0' + n % 10);
        sets.SetElementCount(1, static_cast<std::uint16_t>(n));
        return n;
    }
    void Run(TACW& window, int code) {
        const TCommandHandler* h = CommandHandlers().Find(TDispatcher::Child, TCommandCode(code));
        // A failed assertion leaves Run but not the calling test, which goes on with its own
        // checks.
        ASSERT_NE(h, nullptr) << code;
        (*h)(window, TCommandCode(code));
    }
    // Looks for the text anywhere in the boxes shown since the last Clear, so part of a message is
    // enough.
    bool Said(const std::string& text) const {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(VisuObjectCommandsTest, ExportedDefinitionImportsIntoTheSameSet) {
    TAW& main = Start();
    const int def = Add(0);
    Add(9, def);
    const int linked = Add(11, def);
    // Writes the link byte straight into the property entry, giving the export one link to report
    // and ask about.
    std::uint8_t* p = R(linked).data() + PropEntryAt(7);
    p[12] = 1;  // entry 7 follows a variable
    VisuCurrentElement(main) = def;
    const fs::path file = dir / "VENTIL.VOB";
    dialogs.answers = {file.string()};
    HeadlessBoxes().answers = {true};  // remove the link
    Run(main, 510);
    ASSERT_TRUE(fs::exists(file));
    // The definition and its two components make three records.
    EXPECT_EQ(fs::file_size(file), 3 * kVisibobjektSize);
    EXPECT_TRUE(Said("Objekt enth\xe4lt 1 Verkn\xfcpfungen"));

    dialogs.answers = {file.string()};
    Run(main, 511);
    VisuDatasets& sets = core->VisuSets();
    // The import appends its three records behind the existing three. The definition becomes 4,
    // and the components' parent moves from 1 to 4 with it.
    ASSERT_EQ(sets.ElementCount(1), 6);
    EXPECT_EQ(R(4)[0], 0);
    EXPECT_EQ(GetVisuParent(R(5)), 4);
    EXPECT_EQ(GetVisuParent(R(6)), 4);
    // The link was removed on export, so the imported copy of element 3 comes back without it.
    EXPECT_EQ(GetPropLink(R(6), 7), 0);
    EXPECT_EQ(VisuCurrentElement(main), 4);
    EXPECT_TRUE(sets.IsVisuGroupModified(1));
}

TEST_F(VisuObjectCommandsTest, ExportOfAnythingButADefinitionIsNotPossible) {
    TAW& main = Start();
    VisuCurrentElement(main) = Add(11);
    Run(main, 510);
    // Nothing was asked, so the refusal comes before the file choice.
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(VisuObjectCommandsTest, ImportIntoAFullSetIsRefusedBeforeTheChoice) {
    TAW& main = Start();
    // 171 elements fill the set.
    for (int i = 0; i < 171; ++i) Add(11);
    Run(main, 511);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(core->VisuSets().ElementCount(1), 171);
}

TEST_F(VisuObjectCommandsTest, ImportLargerThanTheFreeSlotsTakesNothing) {
    TAW& main = Start();
    const int def = Add(0);
    // With its four components the definition exports as five records.
    for (int i = 0; i < 4; ++i) Add(9, def);
    VisuCurrentElement(main) = def;
    const fs::path file = dir / "GROSS.VOB";
    dialogs.answers = {file.string()};
    Run(main, 510);
    while (core->VisuSets().ElementCount(1) < 168) Add(11);  // 3 free slots for 5 records
    // A full copy of the set shows that no record was partly written, which the element count
    // alone would not reveal.
    const VisuDatensatzSlot before = Set();
    dialogs.answers = {file.string()};
    Run(main, 511);
    EXPECT_EQ(core->VisuSets().ElementCount(1), 168);
    EXPECT_TRUE(before == Set());
    EXPECT_TRUE(Said("5 Elemente"));
}

TEST_F(VisuObjectCommandsTest, DefinitionsTravelToTheSystemObjectsAndBack) {
    TAW& main = Start();
    const fs::path vst = dir / "Valdoran.VST";
    SetSystemObjectFiles(vst.string(), (dir / "x.VSS").string(), (dir / "x.VZS").string());
    const int def = Add(0);
    Add(9, def);
    // Belongs to no definition and must stay behind: two system objects arrive, not three.
    Add(11);
    VisuCurrentElement(main) = def;
    const VisuDatensatzSlot before = Set();
    HeadlessBoxes().answers = {true};
    Run(main, 299);
    EXPECT_TRUE(before == Set());  // the project's set stays as it was
    ASSERT_TRUE(fs::exists(vst));
    EXPECT_EQ(LoadedSystemObjects().count, 2);
    // Read again from the file and brought into the project.
    SetSystemObjectFiles(vst.string(), "", "");
    // The count now comes from the file, as the paths were set anew.
    EXPECT_EQ(LoadedSystemObjects().count, 2);
    // With group 0 the current element number means a system object, so 1 is the definition copied
    // before.
    main.visuGroup = 0;
    VisuCurrentElement(main) = 1;
    HeadlessBoxes().answers = {true};
    Run(main, 300);
    // Three project elements plus the two copied back; the definition lands at 4 and its component
    // points there.
    EXPECT_EQ(core->VisuSets().ElementCount(1), 5);
    EXPECT_EQ(R(4)[0], 0);
    EXPECT_EQ(GetVisuParent(R(5)), 4);
    // Answered No: nothing is copied.
    HeadlessBoxes().answers = {false};
    Run(main, 300);
    EXPECT_EQ(core->VisuSets().ElementCount(1), 5);
}

TEST_F(VisuObjectCommandsTest, CameraOfTheChosenOrFirst3DReference) {
    TAW& main = Start();
    const int flat = Add(11);
    VisuCurrentElement(main) = flat;
    Run(main, 301);  // no 3D element at all
    EXPECT_TRUE(Said("Objekt E1 ist kein 3D-Objekt!"));
    const int def = Add(39);
    // The current element is still the flat one, so the command has to fall back to the first 3D
    // reference, element 3.
    const int ref = Add(40, 0, def);
    std::string caption;
    // The hook writes to the local caption and is therefore emptied right after the command.
    // Returning true accepts the changed camera.
    VisuObjectHooks().cameraDialog = [&](TWindowRef, TKameraParamRec& camera, const std::string& c, bool reference) {
        caption = c;
        EXPECT_TRUE(reference);
        SetKameraValue(camera, kKamX, 42);
        return true;
    };
    Run(main, 301);
    VisuObjectHooks().cameraDialog = {};
    EXPECT_EQ(caption, "Kamera-Parameter des Elements 3 E3 eingeben");
    TKameraParamRec stored;
    // The camera takes up 306 bytes of the record from byte 73 on.
    std::copy(R(ref).begin() + 73, R(ref).begin() + 73 + 306, stored.bytes.begin());
    EXPECT_EQ(KameraValue(stored, kKamX), 42);
    EXPECT_TRUE(core->VisuSets().IsVisuGroupModified(1));
}

TEST_F(VisuObjectCommandsTest, DefinitionsAndComponentsAreListViewsOverTheElementList) {
    TAW& main = Start();
    const int def = Add(0);
    Add(9, def);
    Add(11, def);
    // Refers to the definition but has no parent, so it counts as a top-level element and not as a
    // component.
    Add(24, 0, def);
    ShowVisuObjectList(*core, main, 1);
    ASSERT_NE(VisuObjectListOf(main), nullptr);
    // The lists hold element numbers, not row positions. Definition 1 and its components 2 and 3
    // are left out here.
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{4}));
    Run(main, 227);
    EXPECT_EQ(main.viewType, 48);
    EXPECT_EQ(main.menuNumber, 133);
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{1}));
    VisuCurrentElement(main) = def;
    Run(main, 226);
    EXPECT_EQ(main.viewType, 49);
    EXPECT_EQ(main.menuNumber, 129);
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{2, 3}));
    // Views are stacked: leaving the components leads back to the definitions, and leaving those
    // leads to the element list, with the list contents following.
    LeaveView(main);
    EXPECT_EQ(main.viewType, 48);
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{1}));
    LeaveView(main);
    EXPECT_EQ(main.viewType, 31);
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{4}));
}

// The system objects (group 0) are listed in their own view: their
// definitions, the first one current, the object tree showing them; the
// element commands of a project's set stay out, a delete changes only the
// system-object file, and going back lists the project's set again.
TEST_F(VisuObjectCommandsTest, SystemObjectsAreListedInTheirOwnView) {
    TAW& main = Start();
    const int projectDef = Add(0);
    Add(9, projectDef);
    const int projectTop = Add(11);
    const fs::path vst = dir / "Valdoran.VST";
    SetSystemObjectFiles(vst.string(), (dir / "x.VSS").string(), (dir / "x.VZS").string());
    TSystemObjects& s = LoadedSystemObjects();
    auto sys = [&](int n) { return VisuRecord(*s.set, static_cast<std::size_t>(n)); };
    for (int n = 1; n <= 4; ++n) {
        auto r = sys(n);
        // Objects 1 and 3 become definitions, 2 and 4 their components.
        r[0] = static_cast<std::uint8_t>(n == 3 ? 0 : n == 1 ? 0 : 9);
        r[32] = 2;
        r[33] = 'S';
        r[34] = static_cast<std::uint8_t>('0' + n);
        SetPropValue(r, 0, 1);
    }
    SetVisuParent(sys(2), 1);
    SetVisuParent(sys(4), 3);
    // Marks an object as selected so that the check below can show that opening the view clears
    // it.
    SetVisuSelection(sys(2), 2);
    s.count = 4;
    ShowVisuObjectList(*core, main, 1);
    const VisuDatensatzSlot before = Set();

    Run(main, 295);
    EXPECT_EQ(main.viewType, 50);
    EXPECT_EQ(main.menuNumber, 136);
    EXPECT_EQ(main.visuGroup, 0);
    EXPECT_EQ(main.verticalRange.position, 1);
    ASSERT_NE(VisuObjectListOf(main), nullptr);
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{1, 3}));
    EXPECT_EQ(VisuCurrentElement(main), 1);
    // The selection set before the view opened is gone.
    EXPECT_EQ(VisuSelection(sys(2)), 0);
    ASSERT_NE(ObjektbaumTree(), nullptr);
    std::vector<std::uint32_t> nodes;
    // Each element's node (its property lines carry its number too).
    for (auto node : ObjektbaumTree()->control.AllNodes())
        if (const std::uint32_t n = ObjektbaumTree()->control.Data(node); nodes.empty() || nodes.back() != n)
            nodes.push_back(n);
    // Runs of nodes with the same number are folded into one, leaving the four objects in order.
    EXPECT_EQ(nodes, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(ObjektbaumTree()->control.Widget()->isVisible());

    // An element command of a project's set does not touch them.
    HeadlessBoxes().Clear();
    Run(main, 151);
    // The refused command leaves all four objects in place.
    EXPECT_EQ(s.count, 4);
    EXPECT_TRUE(Said("Nicht m"));

    // Deleting the first definition takes its component with it, in the file.
    VisuCurrentElement(main) = 1;
    HeadlessBoxes().answers = {true};
    Run(main, 298);
    // Objects 1 and 2 are gone, and the other definition stays with its component.
    EXPECT_EQ(s.count, 2);
    EXPECT_TRUE(Said("\"S1\" und Komponenten l\xf6schen?"));
    ASSERT_TRUE(fs::exists(vst));
    // Setting the paths again makes the next count come from the file, which proves that the
    // delete was saved.
    SetSystemObjectFiles(vst.string(), "", "");
    EXPECT_EQ(LoadedSystemObjects().count, 2);
    EXPECT_TRUE(before == Set());

    LeaveView(main);
    EXPECT_EQ(main.viewType, 31);
    EXPECT_EQ(main.visuGroup, 1);
    // Group 1 is back, and its list holds element 3 alone, since 1 is a definition and 2 its
    // component.
    EXPECT_EQ(*VisuObjectListOf(main), (std::vector<int>{projectTop}));
    // The tree showed the system objects: it goes with their view.
    EXPECT_FALSE(ObjektbaumTree()->control.Widget()->isVisible());
}

// A system object goes into a visualisation only when the project has one:
// without, the program says so and asks nothing.
TEST_F(VisuObjectCommandsTest, SystemObjectNeedsAVisualisationToGoInto) {
    TAW& main = Start();
    SetSystemObjectFiles((dir / "Valdoran.VST").string(), "", "");
    TSystemObjects& s = LoadedSystemObjects();
    VisuRecord(*s.set, 1)[0] = 0;  // a definition
    s.count = 1;
    // Start made a data set current, so it has to be dropped along with the project's count of
    // sets.
    core->VisuSets().ForgetCurrentDatensaetze();
    core->Model().param.visuDatensaetze = 0;
    main.visuGroup = 0;
    VisuCurrentElement(main) = 1;
    // A Yes stands ready, so a missing check would show up as a copy attempt instead of a silent
    // stop.
    HeadlessBoxes().answers = {true};
    Run(main, 300);
    EXPECT_TRUE(Said("Keine Visualisierung vorhanden"));
    // No question about a set numbered 0 may appear.
    EXPECT_FALSE(Said("Datensatz 0"));
}

TEST_F(VisuObjectCommandsTest, ComponentsOfAnElementWithoutDefinitionSaySo) {
    TAW& main = Start();
    VisuCurrentElement(main) = Add(11);
    // Called directly instead of through the command, with a current element that has no
    // components to list.
    ShowKomponenten(*core, main);
    EXPECT_TRUE(Said(" hat keine Komponenten"));
}

}  // namespace
}  // namespace valdoran
