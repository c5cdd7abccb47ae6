// "Visualisierung" in the started program: an element copied as an array
// through the copy dialog and its questions, a new data set and the switch
// back, undo and redo through the state chooser, the background dialog, and
// the list support commands on text variables and drivers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/visu/copy_dialogs.h"
#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "editing/elements/list_support.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/list_support_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/visu_list_scripts.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "platform/bitmap.h"
#include "visu/frame/visu_frame.h"
#include "visu/hierarchy/system_objects.h"
#include "visu/resources/element_resources.h"
#include "foundation/text/record_text.h"
#include "foundation/files/path_map.h"
#include <unistd.h>

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class VisuCopyCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram(true);
    }
    void ScriptNew(int kind, const std::string& name) { testing_support::ScriptNewVisuElement(dialogs, kind, name); }
    int Rows() {
        tvxlistview* list = VisuElementListOf(*main);
        return list ? list->control.RowCount() : -1;
    }
    VisuDatensatzSlot& Current() { return *core->VisuSets().Current(1); }
    TAW* main = nullptr;
    testing_support::TScriptedDialogs dialogs;
};

TEST_F(VisuCopyCommandsTest, ArrayCopyDataSetSwitchUndoAndRedo) {
    ExecMainWindowCommand(*main, 217);
    ScriptNew(11, "Lampe");
    ExecMainWindowCommand(*main, 219);
    ASSERT_EQ(core->VisuSets().ElementCount(1), 1);
    SelectListViewRow(VisuElementListOf(*main), 1);
    VisuCurrentElement(*main) = 1;
    const VisuDatensatzSlot one = Current();

    // 2 rows by 3 columns, 10 % apart, rows first, no dialog per copy, no names.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "2");
        d.SetText(301, "3");
        d.SetText(302, "10");
        d.SetText(303, "10");
        d.Press(kIdOk);
    });
    // "Zeilen zuerst?" yes; no dialog for each copy, no names continued.
    HeadlessBoxes().answers = {true, false, false};
    ExecMainWindowCommand(*main, 570);
    ASSERT_EQ(core->VisuSets().ElementCount(1), 6);
    EXPECT_EQ(Rows(), 6);
    const Extended x1 = GetPropValue(VisuRecord(Current(), 1), kPropX);
    EXPECT_EQ(GetPropValue(VisuRecord(Current(), 3), kPropX), TReal6::From(x1 + 20).ToExtended());
    EXPECT_EQ(GetPropValue(VisuRecord(Current(), 5), kPropY),
              TReal6::From(GetPropValue(VisuRecord(Current(), 1), kPropY) + 10).ToExtended());
    const VisuDatensatzSlot six = Current();

    // A new data set, then back to the first by its menu option.
    ExecMainWindowCommand(*main, 323);
    EXPECT_EQ(core->VisuSets().GetVisuDatensatzCount(1), 2);
    EXPECT_EQ(core->VisuSets().CurrentNr(1), 2);
    EXPECT_EQ(Rows(), 0);
    ExecMainWindowCommand(*main, 1060);
    ASSERT_EQ(core->VisuSets().CurrentNr(1), 1);
    EXPECT_EQ(Current(), six);
    EXPECT_EQ(Rows(), 6);

    // Another copy, its undo through the chooser and the redo.
    SelectListViewRow(VisuElementListOf(*main), 1);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(300, "2");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {false, false};
    ExecMainWindowCommand(*main, 297);
    ASSERT_EQ(core->VisuSets().ElementCount(1), 8);
    const VisuDatensatzSlot eight = Current();
    dialogs.Then([](TDialogDriver& d) {
        d.Select(300, 0);  // "Start": the set as the switch found it
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(*main, 576);
    EXPECT_EQ(Current(), six);
    EXPECT_EQ(Rows(), 6);
    HeadlessBoxes().answers = {true};  // "Redo 0/2:Neukopie mehrfach"
    ExecChildWindowCommand(*main, 577);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Redo 0/2:Neukopie mehrfach");
    EXPECT_EQ(Current(), eight);
    EXPECT_EQ(Rows(), 8);
    (void)one;
}

TEST_F(VisuCopyCommandsTest, BackgroundSizeAndCancel) {
    ExecMainWindowCommand(*main, 217);
    VisuDatasets& sets = core->VisuSets();
    const VisibobjektBytes head = sets.SavedHead(1);
    // Every field changed, then cancelled: the head stays byte for byte.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kBgFile, "anders.bmp");
        d.SetText(kBgSize, "77");
        d.SetChecked(kBgRelative, true);
        d.SetChecked(kBgCentre, true);
        d.SetText(kBgX, "5");
        d.SetText(kBgY, "6");
        d.Select(kBgColour, 4);
        d.SetChecked(kBgLineMark, true);
        d.Press(kIdCancel);
    });
    ExecMainWindowCommand(*main, 259);
    EXPECT_EQ(sets.SavedHead(1), head);
    // A visible picture that does not exist keeps the dialog open.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kBgFile, "fehlt.bmp");
        d.SetChecked(kBgVisible, true);
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetChecked(kBgVisible, false);
        d.SetText(kBgSize, "50");
        d.Press(kIdOk);
    });
    const auto undoCount = core->Undo().Count();
    ExecMainWindowCommand(*main, 259);
    ConstVisuRecordSpan saved(sets.SavedHead(1));
    EXPECT_EQ(GetPropValue(saved, 4), 50);
    EXPECT_EQ(GetPropValue(saved, 5), 200);
    EXPECT_EQ(GetPropValue(VisuRecord(Current(), 0), 5), 200);
    EXPECT_EQ(core->Undo().Count(), undoCount + 1);
    EXPECT_EQ(core->Undo().Title(core->Undo().Count()), "Hintergrund");
    // Out of range: the size dialog stays open.
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kBgSize, "1001");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Press(kIdCancel);
    });
    ExecMainWindowCommand(*main, 259);
    EXPECT_EQ(GetPropValue(ConstVisuRecordSpan(sets.SavedHead(1)), 4), 50);
}

// The monitor list's "Hintergrund.." chooses the monitor's background, kept
// in the head of the system objects (not in a visualisation); "Zeigen" loads
// its picture anew and shows the monitor window. A hidden picture or one
// without a file is not loaded.
TEST_F(VisuCopyCommandsTest, MonitorBackgroundIsChosenInTheMonitorListAndShownWithTheMonitor) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("monitor_bg_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    auto folderHook = MainWindowHooks().projectFolder;
    // The program holds its folders in the stored (Windows) form.
    MainWindowHooks().projectFolder = [dir] { return WindowsPathOf(dir.string()) + "\\"; };
    SetSystemObjectFiles((dir / "Valdoran.VST").string(), (dir / "x.VSS").string(), (dir / "x.VZS").string());
    {
        TBitmap picture(7, 5);
        const auto bytes = picture.BmpFileBytes();
        ASSERT_TRUE(bytes);
        std::ofstream(dir / "monitor.bmp", std::ios::binary) << *bytes;
    }
    core->VisuSets().SelectDatensatz(1, 1);
    const VisibobjektBytes visuHead = [&] {
        VisibobjektBytes h{};
        const auto r = VisuRecord(Current(), 0);
        std::copy(r.begin(), r.end(), h.begin());
        return h;
    }();
    ExecMainWindowCommand(*main, 196);
    ASSERT_EQ(main->menuNumber, 198);
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(kBgFile, "monitor.bmp");
        d.SetChecked(kBgVisible, true);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(*main, 746);
    TSystemObjects& sys = LoadedSystemObjects();
    ConstVisuRecordSpan head(VisuRecord(*sys.set, 0));
    EXPECT_GT(GetPropValue(head, kPropVisible), 0);
    constexpr std::size_t kFileAt = 73;  // file name 1, String[80]
    EXPECT_EQ(ShortStrAt(head, kFileAt, 80), "monitor.bmp");
    std::array<std::uint8_t, 81> chosen{};
    std::copy_n(head.begin() + kFileAt, chosen.size(), chosen.begin());
    EXPECT_TRUE(fs::exists(dir / "Valdoran.VST"));
    EXPECT_TRUE(std::equal(visuHead.begin(), visuHead.end(), VisuRecord(Current(), 0).begin()));

    struct TCase {
        bool visible;
        const char* file;
        int width;  // of the loaded picture, 0: none
    };
    // A picture of another project drawn last leaves its folder behind; the
    // monitor's picture is still named relative to this project.
    SetVisuFilesFolder("/nonexistent-project-folder");
    for (const TCase& c : {TCase{true, "monitor.bmp", 7}, TCase{false, "monitor.bmp", 0}, TCase{true, "", 0}}) {
        VisuRecordSpan h = VisuRecord(*sys.set, 0);
        SetPropValue(h, kPropVisible, c.visible ? 1 : 0);
        std::copy(chosen.begin(), chosen.end(), h.begin() + kFileAt);
        if (*c.file == 0) h[kFileAt] = 0;
        ExecMainWindowCommand(*main, 753);
        TACW* monitor = WindowTable[cwMonitor];
        ASSERT_NE(monitor, nullptr);
        EXPECT_TRUE(monitor->Visible());
        EXPECT_EQ(monitor->viewType, kViewRun);
        const IBitmap* bitmap = VisuFrameHooks().backgroundBitmap(0);
        EXPECT_EQ(bitmap ? bitmap->Width() : 0, c.width) << c.visible << " " << c.file;
    }
    SetSystemObjectFiles("", "", "");
    MainWindowHooks().projectFolder = folderHook;
    fs::current_path(before);
    fs::remove_all(dir);
}

TEST_F(VisuCopyCommandsTest, CopyDialogsRefuseOutOfRangeCounts) {
    struct Case {
        const char* count;
        bool accepted;
    };
    for (const Case c : {Case{"41", false}, Case{"0", false}, Case{"40", true}}) {
        dialogs.Then([c](TDialogDriver& d) {
            d.SetText(300, c.count);
            const int result = d.Press(kIdOk);
            if (result == 0) d.Press(kIdCancel);
        });
        bool ok = false;
        std::uint16_t count = 0;
        TReal6 dx, dy;
        EXPECT_EQ(AskVisu2DCopyParams(main->Ref(), ok, count, dx, dy), c.accepted) << c.count;
        EXPECT_EQ(count, c.accepted ? 40 : 1) << c.count;
    }
    // The circle's defaults: 0 to 360 degrees, four elements, radius 100.
    dialogs.ThenPress(kIdOk);
    bool ok = false;
    std::uint16_t start = 9, end = 9, per = 9, layers = 9;
    TReal6 radius, dz;
    ASSERT_TRUE(AskVisu3DCircleCopyParams(main->Ref(), ok, start, end, per, radius, layers, dz));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 360);
    EXPECT_EQ(per, 4);
    EXPECT_EQ(radius.ToExtended(), 100);
    EXPECT_EQ(layers, 1);
}

TEST_F(VisuCopyCommandsTest, TextVariableFileNamesStayInTheProjectFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "vcopy_textvar";
    fs::remove_all(folder);
    fs::create_directories(folder / "klang");
    { std::ofstream(folder / "klang" / "ton.wav") << "RIFF"; }
    MainWindowHooks().projectFolder = [folder] { return folder.string(); };
    ProjectModel& m = core->Model();
    TTextVarRec t{};
    t.name = "Datei";
    m.textvars.Append(t);
    main->viewType = kViewTextVariablen;
    main->currentLine = 1;
    // A file inside the folder is kept relative; one outside is refused.
    SetTextVarFileName(m, folder.string(), 1, (folder / "klang" / "ton.wav").string());
    EXPECT_EQ(m.textvars[1].text.str(), "klang/ton.wav");
    EXPECT_FALSE(SetTextVarFileName(m, folder.string(), 1, "/etc/passwd"));
    EXPECT_EQ(m.textvars[1].text.str(), "klang/ton.wav");
    // Playing: the name must stay inside the folder; without the media
    // service the command says so.
    std::vector<std::string> played;
    PlayMediaFileNotifyHook = nullptr;
    PlayTextVarSound(*core, *main);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Medienwiedergabe nicht vorhanden");
    m.textvars[1].text = "../geheim.wav";
    PlayMediaFileNotifyHook = [&played](const TMediaPlayRequest& r) { played.push_back(r.fileName); };
    PlayTextVarSound(*core, *main);
    EXPECT_TRUE(played.empty());
    m.textvars[1].text = "klang/ton.wav";
    PlayTextVarSound(*core, *main);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("ton.wav"), std::string::npos);
    // The run view's form: no owner, mode -1, and nothing said about the
    // result; an invalid number plays nothing.
    std::vector<TMediaPlayRequest> requests;
    PlayMediaFileNotifyHook = [&requests](const TMediaPlayRequest& r) { requests.push_back(r); };
    bool isWav = false;
    const std::string path = PlayTextVarWave(m, folder.string(), 1, isWav);
    EXPECT_TRUE(isWav);
    EXPECT_EQ(path, (folder / "klang" / "ton.wav").string());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].owner, nullptr);
    EXPECT_EQ(requests[0].mode, -1);
    EXPECT_EQ(requests[0].fileName, path);
    EXPECT_TRUE(PlayTextVarWave(m, folder.string(), 2, isWav).empty());
    EXPECT_FALSE(isWav);
    EXPECT_EQ(requests.size(), 1u);
    PlayMediaFileNotifyHook = nullptr;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace valdoran
