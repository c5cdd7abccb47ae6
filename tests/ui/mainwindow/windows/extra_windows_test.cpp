// The floating extra windows: the setting panels' scroll bars write the
// camera block, the light values and the chosen object; the soft keyboard
// never writes past its 80 characters; the editable text window keeps the
// old file and the typed text when a save fails.

#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/support/temp_folder.h"
#include "project/visu/kamera_param.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {
namespace {
using testing_support::TempFolder;

class ExtraWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        CurrentScene() = TSceneSettings{};
        CurrentScene().extents = {800, 600, 400};
        ExtraWindowHooks() = TExtraWindowHooks{};
        ExtraWindowHooks().storeUndo = [this] { ++undos; };
        ExtraWindowHooks().repaintMain = [this] { ++repaints; };
        ExtraWindowHooks().projectRunning = [this] { return running; };
    }
    void TearDown() override {
        delete form.data();
        ExtraWindowHooks() = TExtraWindowHooks{};
    }
    static void Move(tzusatzform* f, int id, int position) {
        QScrollBar* bar = f->bars[std::size_t(id - 899)];
        ASSERT_NE(bar, nullptr) << id;
        bar->setValue(position);
    }

    QPointer<tzusatzform> form;
    int undos = 0;
    int repaints = 0;
    bool running = false;
};

TEST_F(ExtraWindowsTest, CameraBarsWriteTheEntriesTheyName) {
    CreateCameraSettingWindow(nullptr, form);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->kind, zkKamera);
    EXPECT_EQ(form->bars[3], nullptr);  // no tilt bar on the camera panel
    struct Case {
        int id;
        int entry;
        int position;
        Extended expected;
    } cases[] = {
        {900, kKamHub, 45, 45},      {901, kKamDreh, -5, -5},     {903, kKamX, -700, -700},
        {904, kKamY, 550, 550},      {905, kKamZ, 300, 300},      {907, kKamProjX, 150, 150},
        {908, kKamProjY, -80, -80},  {906, kKamZoom, 1000, 1000 / 3.3333333L},
    };
    for (const Case& c : cases) {
        Move(form, c.id, c.position);
        EXPECT_NEAR(double(KameraValue(CurrentScene().kamera, c.entry)), double(c.expected), 1e-6)
            << c.id;
    }
    EXPECT_TRUE(CurrentScene().visusModified);
    EXPECT_EQ(undos, 8);
    EXPECT_EQ(repaints, 8);
    // The bars' ranges follow the scene's extents; a run suppresses the repaint.
    EXPECT_EQ(form->bars[4]->minimum(), -800);
    EXPECT_EQ(form->bars[6]->maximum(), 400);
    EXPECT_EQ(form->bars[6]->minimum(), 0);
    running = true;
    Move(form, 900, 90);
    EXPECT_EQ(repaints, 8);
    EXPECT_FALSE(form->Scrolled(902, 10));  // an id the camera panel does not have
    const auto texts = form->PanelTexts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], (std::pair<std::string, std::string>{Cp1252("Hubwinkel(°):"), "90"}));
    EXPECT_EQ(texts[5].second, "1.00");  // zoom / 300
}

TEST_F(ExtraWindowsTest, CameraBarsFollowTheRecordAndHideLinkedFields) {
    CreateCameraSettingWindow(nullptr, form);
    TSceneSettings& s = CurrentScene();
    SetKameraValue(s.kamera, kKamHub, 33);
    SetKameraValue(s.kamera, kKamZoom, 300);
    SetKameraLinked(s.kamera, kKamX, true);
    EXPECT_TRUE(KameraAnyLinked(s.kamera));
    UpdateCameraSettingScrollBars(form, s);
    EXPECT_EQ(form->bars[1]->value(), 33);
    EXPECT_EQ(form->bars[7]->value(), 1000);
    EXPECT_TRUE(form->bars[4]->isHidden());
    EXPECT_FALSE(form->bars[1]->isHidden());
    EXPECT_EQ(undos, 0);  // setting the bars is no edit
    // The block is the 306-byte layout: the lift angle's value at 90.
    EXPECT_EQ(s.kamera.bytes[90], TReal6::From(33).bytes[0]);
    EXPECT_EQ(s.kamera.bytes[KameraEntryAt(kKamX) + kKameraLinkActiveAt], 1);
}

TEST_F(ExtraWindowsTest, LightAndPositionPanelsWriteTheirValues) {
    CreateLightSourceWindow(nullptr, form);
    Move(form, 900, -400);
    Move(form, 901, 300);
    Move(form, 902, 200);
    Move(form, 903, 75);
    Move(form, 904, 40);
    const TSceneSettings& s = CurrentScene();
    EXPECT_EQ(KameraValue(s.kamera, kKamLichtX), -400);
    EXPECT_EQ(KameraValue(s.kamera, kKamLichtY), 300);
    EXPECT_EQ(KameraValue(s.kamera, kKamLichtZ), 200);
    EXPECT_NEAR(double(s.lichtIntensitaet), 0.75, 1e-9);
    EXPECT_EQ(s.reflektionProzent, 40);
    EXPECT_TRUE(s.lichtChanged);
    EXPECT_TRUE(s.settings3DChanged);
    EXPECT_EQ(form->bars[1]->pageStep(), 40);  // X / 20
    EXPECT_EQ(form->PanelTexts()[4].second, "0.40");

    TObjektLage object;
    ExtraWindowHooks().chosenObject = [&object] { return &object; };
    QPointer<tzusatzform> position;
    CreatePositionWindow(nullptr, position);
    ASSERT_NE(position->bars[3], nullptr);  // the position panel has a tilt bar
    Move(position, 900, 20);
    Move(position, 902, -45);
    Move(position, 905, -300);
    EXPECT_EQ(object.hub, 20);
    EXPECT_EQ(object.kipp, -45);
    EXPECT_EQ(object.z, -300);
    ExtraWindowHooks().chosenObject = [] { return nullptr; };
    EXPECT_FALSE(position->Scrolled(903, 5));  // no object chosen: nothing changes
    delete position.data();
}

TEST_F(ExtraWindowsTest, SoftKeyboardStaysWithinItsBuffer) {
    TSoftKeyboard k;
    k.Open("Hallo=Welt", false, 4);
    EXPECT_EQ(k.cursor, 7);
    EXPECT_TRUE(k.insert);
    EXPECT_EQ(k.page, std::uint8_t('H'));
    EXPECT_TRUE(k.Type('X'));
    EXPECT_EQ(std::string(k.text.view()), "Hallo=XWelt");
    EXPECT_EQ(k.cursor, 8);
    k.Press(TSoftKey::Ins);
    EXPECT_TRUE(k.Type('Y'));  // overwrites the "W"
    EXPECT_EQ(std::string(k.text.view()), "Hallo=XYelt");
    k.Press(TSoftKey::Del);
    EXPECT_EQ(std::string(k.text.view()), "Hallo=XYlt");
    k.Press(TSoftKey::Left);
    k.Press(TSoftKey::Left);
    EXPECT_EQ(k.cursor, 7);
    for (int i = 0; i < 10; ++i) k.Press(TSoftKey::Right);
    EXPECT_EQ(k.cursor, 11);  // behind the last character, not past it

    // A full text refuses a further character in both modes.
    TSoftKeyboard full;
    full.Open(std::string(85, 'a'), false, 1);
    EXPECT_EQ(full.text.size(), kSoftKeyboardCapacity);
    full.cursor = 81;
    EXPECT_FALSE(full.Type('b'));
    full.cursor = 10;
    EXPECT_FALSE(full.Type('b'));
    full.insert = false;
    EXPECT_TRUE(full.Type('b'));  // overwriting keeps the length
    EXPECT_EQ(full.text.size(), kSoftKeyboardCapacity);
    EXPECT_EQ(full.text.view()[9], 'b');

    // Pages and the grid.
    TSoftKeyboard d;
    d.Open("", true, 1);
    EXPECT_EQ(d.page, 1);
    d.page = 129;
    d.Press(TSoftKey::PrevPage);
    d.Press(TSoftKey::PrevPage);
    EXPECT_EQ(d.page, 128);
    d.page = 254;
    d.Press(TSoftKey::NextPage);
    d.Press(TSoftKey::NextPage);
    EXPECT_EQ(d.page, 255);
    EXPECT_TRUE(d.Type('A'));  // a two-byte character on a page above 128
    EXPECT_EQ(d.text.size(), 2u);
    EXPECT_EQ(d.CharLength(1), 2);
    d.Press(TSoftKey::Left);
    EXPECT_EQ(d.cursor, 1);
    d.Press(TSoftKey::Del);
    EXPECT_TRUE(d.text.empty());
    d.perRow = 20;
    EXPECT_EQ(d.GridCode(0, 2), 32);
    EXPECT_EQ(d.GridCode(3, 3), 55);
    EXPECT_EQ(d.GridCode(3, 13), 255);
    EXPECT_EQ(d.GridCode(4, 13), -1);  // 256 is beyond the grid
    EXPECT_EQ(d.GridCode(1, 1), -1);
}

TEST_F(ExtraWindowsTest, SoftKeyboardWindowWritesTheRowOnEnter) {
    std::string written;
    int row = 0;
    ExtraWindowHooks().keyboardEnter = [&](int r, const std::string& t) {
        row = r;
        written = t;
    };
    OpenSoftKeyboard(nullptr, "Ja=Yes", 7, false);
    tzusatzform* kb = ExtraWindows().softKeyboard;
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->kind, zkSoftKeyboard);
    EXPECT_EQ(kb->okButton, nullptr);  // the keyboard has no buttons
    (void)kb->grab();  // a paint lays out the key zones and the grid
    ASSERT_GT(kb->keyboard.perRow, 0);
    const TSoftKeyboard& k = kb->keyboard;
    // The first grid cell is the blank; a click in it types one.
    const int cw = kb->fontMetrics().averageCharWidth();
    kb->KeyboardClick(cw + k.cellWidth / 2 + k.cellWidth, 2 * k.cellHeight + 4);
    EXPECT_EQ(std::string(k.text.view()), "Ja=!Yes");
    const int enter = (k.keyLeft[4] + k.keyRight[4]) / 2;
    kb->KeyboardClick(enter, k.cellHeight + 4);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(written, "Ja=!Yes");
    EXPECT_FALSE(kb->isVisible());
    delete kb;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ExtraWindowsTest, EditedTextSavedOnCloseAndKeptWhenTheSaveFails) {
    TempFolder dir;
    const std::string file = dir.Write("drehbuch.txt", "alt\r\n");
    ShowTextEditWindow(nullptr, "Drehbuch", zkTextEdit, WindowsPathOf(file), form);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle().toStdString(), "Drehbuch:drehbuch.txt");
    ASSERT_TRUE(form->memo);
    EXPECT_FALSE(form->memo->isReadOnly());
    EXPECT_EQ(form->memo->toPlainText().toStdString(), "alt");
    form->memo->selectAll();
    form->memo->insertPlainText(QString::fromLatin1(std::string(200, 'n').c_str()));
    ASSERT_TRUE(form->memo->document()->isModified());

    // The file may not grow: the save fails, the old file stays, and so do
    // the window and the typed text.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    HeadlessBoxes().answers.push_back(true);
    EXPECT_FALSE(form->close());
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(FileText(file), "alt\r\n");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->memo->document()->isModified());
    EXPECT_EQ(form->memo->toPlainText().size(), 200);

    bool changed = false;
    ExtraWindowHooks().screenplayChanged = [&changed] { changed = true; };
    HeadlessBoxes().answers.push_back(true);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(FileText(file), std::string(200, 'n') + "\r\n");
    EXPECT_TRUE(changed);
}

TEST_F(ExtraWindowsTest, TextViewerIsReadOnlyAndReused) {
    TempFolder dir;
    const std::string a = dir.Write("a.txt", "eins\r\n[L1]\r\nzwei\r\n[END]\r\ndrei\r\n");
    ShowTextViewer(nullptr, "Codeinfo", zkTextViewer, false, form, WindowsPathOf(a), false);
    ASSERT_TRUE(form);
    tzusatzform* first = form;
    EXPECT_TRUE(form->memo->isReadOnly());
    EXPECT_EQ(form->tag(), kTagTextViewer);
    EXPECT_EQ(ZusatzMenuNumber(form->kind), 214);
    ViewerLabel = "[L1]";
    ViewerEndLabel = "[END]";
    ShowTextViewer(nullptr, std::string(100, 'c'), zkTextViewer, true, form, WindowsPathOf(a),
                   false);
    EXPECT_EQ(form.data(), first);
    EXPECT_EQ(form->windowTitle().size(), 80);  // the caption is cut to 80
    EXPECT_EQ(form->memo->toPlainText().toStdString().find("drei"), std::string::npos);
    EXPECT_NE(form->memo->toPlainText().toStdString().find("zwei"), std::string::npos);
    EXPECT_FALSE(form->memo->document()->isModified());
}

// The read-out window asks before it closes while the read-out is active:
// no keeps the window and the read-out, yes switches the read-out off. Its
// menu codes 861 and 862 switch the read-out on and off.
TEST_F(ExtraWindowsTest, TheReadOutWindowAsksBeforeItClosesWhileActive) {
    bool active = true;
    int on = 0;
    ExtraWindowHooks().autoReadActive = [&active] { return active; };
    ExtraWindowHooks().autoReadOn = [&] { ++on; active = true; };
    ExtraWindowHooks().autoReadOff = [&active] { active = false; };
    CreateZusatzform(nullptr, zkAutoauslesen, "Autoauslesen", form, 507, 440, 300, 50, 200);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->menuBar, nullptr) << "the read-out window has no menu";
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(active);
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, Cp1252("Autoauslesen wird deaktiviert! Schließen?"));

    ElementTreeMenuClick(*form, 862);
    EXPECT_FALSE(active);
    ElementTreeMenuClick(*form, 861);
    EXPECT_TRUE(active);
    EXPECT_EQ(on, 1);

    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(active);

    // While the program shuts down nothing is asked.
    active = true;
    ExtraWindowHooks().shuttingDown = [] { return true; };
    CreateZusatzform(nullptr, zkAutoauslesen, "Autoauslesen", form, 507, 440, 300, 50, 200);
    HeadlessBoxes().Clear();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(ExtraWindowsTest, HelpWindowReplacesItsText) {
    ShowHelpText(nullptr, "erste Hilfe");
    QPointer<tzusatzform>& help = ExtraWindows().hilfe;
    ASSERT_TRUE(help);
    EXPECT_EQ(help->kind, zkHilfe);
    EXPECT_EQ(help->tag(), kTagHilfe);
    EXPECT_EQ(help->height(), 400);
    ShowHelpText(nullptr, "zweite");
    EXPECT_EQ(help->rich->toPlainText().toStdString(), "zweite");
    delete help.data();
}

}  // namespace
}  // namespace valdoran
