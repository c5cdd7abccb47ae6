/*
 * Drives the help viewer through calls that carry a file, a command and a keyword, and checks the
 * browser window each call leaves behind. The fixture writes help files into a temporary folder
 * and passes on their Windows paths. Failures come up as message boxes, which are recorded in a
 * list instead of shown, so a test can also prove that nothing was reported. The last test takes
 * the other way in, through the free help functions and the viewer that the application object
 * owns.
 */
#include "platform/help_viewer.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "foundation/drawing/environment.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "platform/application.h"
#include "platform/qt_test_support.h"

namespace valdoran {
namespace {

class HelpViewerTest : public ::testing::Test {
  protected:
    // The record of boxes is shared between tests; emptying it here makes the counts below cover
    // one test alone.
    HelpViewerTest() { HeadlessBoxes().Clear(); }
    std::string Write(const std::string& name, const std::string& bytes) {
        return WindowsPathOf(folder.Write(name, bytes));
    }
    testing_support::TempFolder folder;
    THelpViewer viewer;
};

TEST_F(HelpViewerTest, AFileOpensAtItsContentsOrAtAKeywordAndCloses) {
    // The bytes F6 and DF are ö and ß in code page 1252. The literals are split behind them
    // because a hex escape swallows every hex digit that follows, here the "ff" and the "e".
    const std::string file =
        Write("hilfe.txt", "Inhalt\r\nVentile \xF6" "ffnen und schlie\xDF" "en\r\nPumpen\r\n");
    viewer.Call(file, kHelpContents, "");
    ASSERT_TRUE(viewer.Showing());
    EXPECT_EQ(viewer.ShownFile(), file);
    EXPECT_NE(viewer.Browser()->toPlainText().indexOf(QString::fromUtf8("öffnen")), -1);

    // The file is already open; the keyword is looked up in it and left selected.
    viewer.Call(file, HELP_KEY, "Pumpen");
    EXPECT_EQ(viewer.SelectedText(), "Pumpen");

    viewer.Call("ANDERE.HLP", HELP_QUIT, "");  // another file stays open
    EXPECT_TRUE(viewer.Showing());
    viewer.Call(file, HELP_QUIT, "");
    EXPECT_FALSE(viewer.Showing());
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(HelpViewerTest, HtmlIsShownAsHtml) {
    const std::string file = Write("hilfe.htm", "<html><body><h1>Titel</h1><p>Text</p></body></html>");
    viewer.Call(file, kHelpContents, "");
    ASSERT_TRUE(viewer.Showing());
    EXPECT_EQ(viewer.Browser()->toPlainText().indexOf("<h1>"), -1);
    EXPECT_NE(viewer.Browser()->toPlainText().indexOf("Titel"), -1);
}

// The program's own pages are built in; a page stays above the program's
// windows, and one asked for from a running dialog belongs to that dialog
// (a window of its own would be blocked by it).
TEST_F(HelpViewerTest, ABuiltInPageOpensWithItsTitleAboveTheWindowsAndInsideARunningDialog) {
    viewer.Call(":/help/1.htm", kHelpContents, "");
    ASSERT_TRUE(viewer.Showing());
    EXPECT_EQ(viewer.Browser()->windowTitle(), QString::fromUtf8("Hilfe - Das Hauptfenster"));
    EXPECT_TRUE(viewer.Browser()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(viewer.Browser()->parentWidget(), nullptr);

    QDialog dialog;
    // Set before the dialog shows, since Qt ignores a change of modality on a visible window. With
    // show() instead of exec() the test keeps control while the dialog counts as modal.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    viewer.Call(":/help/1.htm", kHelpContents, "");
    ASSERT_TRUE(viewer.Showing());
    EXPECT_EQ(viewer.Browser()->parentWidget(), &dialog);
    // A widget with a parent is normally embedded in it; the browser has to stay a window of its
    // own.
    EXPECT_TRUE(viewer.Browser()->isWindow());
    dialog.hide();
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(HelpViewerTest, AMissingOrBinaryFileIsReportedAndNothingShown) {
    viewer.Call(WindowsPathOf(folder / "fehlt.hlp"), kHelpContents, "");
    // The length is given because the bytes contain zeros: without it the string would end after
    // three of the six.
    viewer.Call(Write("alt.hlp", std::string("\x3F\x5F\x03\x00\x10\x00", 6)), HELP_KEY, "X");
    EXPECT_FALSE(viewer.Showing());
    ASSERT_EQ(HeadlessBoxes().shown.size(), 2u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text.rfind("Hilfedatei nicht gefunden: ", 0), 0u);
    EXPECT_EQ(HeadlessBoxes().shown[1].text.rfind("Hilfedatei kann nicht angezeigt werden: ", 0),
              0u);
}

TEST_F(HelpViewerTest, TheApplicationIsTheHelpSystem) {
    TApplication app;
    const std::string file = Write("prj.txt", "Projekthilfe\r\n");
    ShowHelpFile(0, file);
    EXPECT_TRUE(app.HelpViewer().Showing());
    CloseHelpFile(0, file);
    EXPECT_FALSE(app.HelpViewer().Showing());
}

}  // namespace
}  // namespace valdoran
