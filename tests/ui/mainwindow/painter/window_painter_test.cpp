// The paint frame and the dispatch on view type: which windows are painted,
// what a failing painter leaves behind, the text grid handed to the
// painters, and the window layer's own views drawn on a recording canvas
// and into an image.
#include "ui/mainwindow/painter/window_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/text_hooks.h"
#include "platform/qt_canvas.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {
namespace {

// Fixture with one shown window of view type 50, whose painter records the target and clip it is
// given instead of drawing. Paint state, painter registry, hooks and the diagnostic line hook are
// global, so SetUp and TearDown both reset them, and each test sees only its own paints and
// messages.
class WindowPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPaintState();
        ClearViewPainters();
        ResetViewPainterHooks();
        DiagnosticLineHook = [this](std::string_view line) { diagnostics.emplace_back(line); };
        window.SetBounds(10, 10, 400, 300);
        window.Show();
        window.viewType = 50;
        RegisterViewPainter(50, [this](const TViewTarget& target, const TRect& clip) {
            seen.push_back(target);
            clips.push_back(clip);
        });
    }
    // The registered painter and the diagnostic hook capture this fixture, so both must be gone
    // before it is destroyed.
    void TearDown() override {
        ClearViewPainters();
        ResetViewPainterHooks();
        DiagnosticLineHook = nullptr;
        ResetPaintState();
    }
    void Paint() {
        RecordingCanvas canvas(400, 300);
        PaintWindow(window, canvas);
    }

    // The 3 comes back as childIndex in the target handed to the painter.
    TACW window{nullptr, 3};
    std::vector<TViewTarget> seen;
    std::vector<TRect> clips;
    std::vector<std::string> diagnostics;
};

TEST_F(WindowPainterTest, OnlyAShownWindowWithAViewIsPainted) {
    Paint();
    ASSERT_EQ(seen.size(), 1u);

    // From here each obstacle is removed before the next is set up: no view type, output switched
    // off, hidden, minimised. Exactly one condition thus stops each paint, and the count stays at
    // the one paint above.
    window.viewType = 0;
    Paint();
    window.viewType = 50;
    ScreenOutputEnabled = false;
    Paint();
    ScreenOutputEnabled = true;
    window.Hide();
    Paint();
    window.Show();
    window.Minimise();
    Paint();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WindowPainterTest, ThePainterGetsTheWindowsViewAndTheTextGridOfItsClientArea) {
    window.verticalRange.position = 4;
    window.currentLine = 9;
    window.resized = 1;
    // Fixed cell sizes, so that the row counts below follow from the client height alone.
    TextScreen.LineHeight = 20;
    TextScreen.CharWidth = 10;
    Paint();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].window, &window);
    EXPECT_EQ(seen[0].childIndex, 3);
    EXPECT_EQ(seen[0].firstLine, 4);
    EXPECT_EQ(seen[0].currentLine, 9);
    const TPoint client = window.ClientSize();
    EXPECT_EQ(clips[0], (TRect{0, 0, client.x, client.y}));
    // The extra row covers a part of a line at the lower edge. A client height of 300 would give
    // 300 / 20 + 1 = 16 rows and, five fewer, 11 lines per page.
    const int rows = client.y / 20 + 1;
    EXPECT_EQ(PaintState().textRows, rows);
    EXPECT_EQ(TextScreen.TextRowCount, rows);
    EXPECT_EQ(window.linesPerPage, rows - 5);
    // A paint that succeeds clears the flag; the next test shows that a failed one keeps it.
    EXPECT_EQ(window.resized, 0);
    // One line height, 20 pixels, is taken off the client area.
    EXPECT_EQ(PaintState().clientHeight, client.y - 20);
    EXPECT_EQ(OutputCanvas(), nullptr);  // the target is released after the paint
}

TEST_F(WindowPainterTest, APainterThatThrowsIsLoggedAndLeavesTheResizedFlag) {
    // Registering view 50 a second time replaces the fixture's recording painter.
    RegisterViewPainter(
        50, [](const TViewTarget&, const TRect&) { throw std::runtime_error("Liste kaputt"); });
    window.resized = 1;
    Paint();
    EXPECT_EQ(diagnostics, (std::vector<std::string>{"Paintprocexception: Liste kaputt"}));
    // The flag is still set, so the next paint can still tell that the size has changed.
    EXPECT_EQ(window.resized, 1);
    EXPECT_EQ(window.viewType, 50);  // the view stays
    EXPECT_EQ(window.repaintPending, 0);

    // A failure in the frame (here the font of the window) is the frame's.
    ViewPainterHooks().windowFont = [](int) -> const TFont* { throw std::runtime_error("Font"); };
    Paint();
    // The prefix tells the two sources apart: "Paintprocexception" for a view's painter,
    // "Paint-Exception" for the frame around it.
    EXPECT_EQ(diagnostics.back(), "Paint-Exception: Font");
    // Both kinds share one counter: one failure in the painter and one in the frame.
    EXPECT_EQ(PaintState().paintExceptions, 2);
}

TEST_F(WindowPainterTest, AViewWithoutAPainterDrawsNothing) {
    window.viewType = 44;  // a list control
    RecordingCanvas canvas(400, 300);
    PaintWindow(window, canvas);
    EXPECT_TRUE(canvas.CallsOf("TextOut").empty());
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(WindowPainterTest, TheWindowLayersViewsDraw) {
    // Adds the real painters to the registry that SetUp had emptied.
    RegisterWindowViewPainters();
    TextScreen.LineHeight = 20;
    TextScreen.CharWidth = 10;
    struct Case {
        TViewKind view;
        std::string text;
    };
    const Case cases[] = {{kViewProgstart, "Progstart"},
                          {kViewTitle, "Kinetra-Generator"},
                          {kViewHeapInfo, " Basisheap:"}};
    for (const Case& c : cases) {
        window.viewType = c.view;
        RecordingCanvas canvas(400, 300);
        PaintWindow(window, canvas);
        bool found = false;
        for (const std::string& call : canvas.CallsOf("TextOut"))
            found = found || call.find(c.text) != std::string::npos;
        EXPECT_TRUE(found) << c.view;

        // The same view once more through Qt, since recorded calls alone do not show that any
        // pixels change.
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QtCanvas qt(image);
        PaintWindow(window, qt);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
        // More than 20 dark pixels on a white ground is a low bar: it asks for some visible ink,
        // not for a certain font or layout.
        EXPECT_GT(dark, 20) << c.view;
    }
    // "Progstart" at column 2, row 2.
    window.viewType = kViewProgstart;
    RecordingCanvas canvas(400, 300);
    PaintWindow(window, canvas);
    const TPoint cell = CellToPixel(2, 2);
    // at(0) throws when nothing was drawn, which fails the test. The comparison covers the
    // position as well as the text, and it must be the first text drawn.
    EXPECT_EQ(canvas.CallsOf("TextOut").at(0),
              "TextOut " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " Progstart");
}

TEST_F(WindowPainterTest, ViewTypePredicates) {
    for (TViewKind v : {31, 48, 49, 50}) EXPECT_TRUE(IsObjectListView(v)) << v;
    // The neighbours of the accepted values: 47 and 51 enclose the run from 48 to 50, and 30
    // stands just below 31.
    for (TViewKind v : {30, 47, 51}) EXPECT_FALSE(IsObjectListView(v)) << v;
    for (TViewKind v : {32, 528, 530}) EXPECT_TRUE(IsVisuDisplayView(v)) << v;
    // 49 counts as an object list above and as a visu view here, so the predicates overlap.
    EXPECT_TRUE(IsVisuView(49));
    EXPECT_FALSE(IsVisuView(29));
    for (int m : {124, 135, 197}) EXPECT_TRUE(IsVisuDisplayMenu(std::uint16_t(m)));
    EXPECT_FALSE(IsVisuDisplayMenu(125));
}

}  // namespace
}  // namespace valdoran
