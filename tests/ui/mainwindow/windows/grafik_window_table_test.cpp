// The graph window's table and row commands in the program that main()
// starts: the row list of the loaded rows (its file row numbers also after
// a later stretch is loaded), compressing and expanding it, changing and
// cutting rows, saving the window's data, the curve changes, the ASCII
// export, the print rectangle and the printouts of table and graph (a PDF
// read back with poppler's tools); and the storage-process window's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/drawing/printing.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "measure/files/measurement_file.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/storage_process_list.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/graph_files.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class GrafikTableTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        PrintDialogHook = nullptr;
        PrinterSetupHook = nullptr;
        CoreWindowProgramTest::TearDown();
    }
    TAW& Start() {
        TAW& main = StartProgram(true);
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        HeadlessBoxes().Clear();
        return main;
    }
    std::string Make(const std::string& file, int rows, int n = 2) {
        return testing_support::MakeGraphFile(dir / file, rows, n);
    }
    static std::vector<Extended> Column(const std::string& name, int n, int k) {
        return testing_support::FileColumn(name, n, k);
    }
    std::string Bytes(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TGrafikWindow& Open(const std::string& name, int mode = 1) {
        int number = 0;
        bool ok = false;
        OpenMessdatenGrafik(*core, name, mode, number, ok);
        EXPECT_TRUE(ok) << LastBox();
        return *GrafikWindow(number);
    }
    // The printer writes into the PDF file; print and set-up dialogs confirm.
    void PrintToPdf() {
        app->PrinterService().SetOutputFile(pdf);
        PrintDialogHook = [](TWindowRef, TPrintDlgSettingsRec*) { return true; };
        PrinterSetupHook = [](TWindowRef) { return true; };
    }
    int Pages() const { return testing_support::PdfPages(pdf); }
    std::string PageText(int page) const { return testing_support::PdfPageText(pdf, page); }
    static void Value(TDialogDriver& d, const std::string& text) {
        d.SetText(300, text);
        d.Press(kIdOk);
    }
    testing_support::TScriptedDialogs inputs;
    std::string pdf = dir / "druck.pdf";
};

TEST_F(GrafikTableTest, TheTableListShowsTheLoadedRowsAndCompresses) {
    Start();
    TGrafikWindow& w = Open(Make("projekte/tab.SDT", 1001));
    w.Command(146);
    EXPECT_EQ(w.view, kViewGraphTable);
    EXPECT_EQ(w.menuNumber, kMenuGraphTable);
    ASSERT_NE(w.tableList, nullptr);
    TListControl& list = w.tableList->control;
    EXPECT_EQ(list.RowCount(), 1001);
    EXPECT_EQ(list.ColumnCaption(1), "Nr");
    EXPECT_EQ(list.ColumnCaption(2), "Zeit[ms]");
    EXPECT_EQ(list.ColumnCaption(3), "A");
    EXPECT_EQ(list.ColumnAlignment(3), 1);  // plain numbers to the right
    EXPECT_EQ(list.Caption(7), "   7");
    EXPECT_EQ(list.SubItem(7, 0), ValueToStrTrim(TValueDisplayKind(4), 7));
    EXPECT_EQ(list.SubItem(7, 1), "7");
    EXPECT_EQ(list.SubItem(7, 2), "14");
    EXPECT_EQ(w.listStale, 0);
    // 1000 values: Komprimieren doubles the step up to 32, then refuses.
    for (int step : {2, 4, 8, 16, 32}) {
        HeadlessBoxes().Clear();
        w.Command(136);
        EXPECT_EQ(w.fs->tableStep, step);
        EXPECT_EQ(w.tableList->control.RowCount(), 1000 / step + 1) << step;
    }
    w.Command(136);
    EXPECT_EQ(w.fs->tableStep, 32);
    EXPECT_EQ(LastBox(), "Grafikfenster : nicht möglich"_cp);
    for (int k = 0; k < 5; ++k) w.Command(135);
    EXPECT_EQ(w.fs->tableStep, 1);
    HeadlessBoxes().Clear();
    w.Command(135);
    EXPECT_EQ(LastBox(), "Grafikfenster : nicht möglich"_cp);
    // A curve hidden from the table's "Auswahl": its column goes.
    w.Command(201);
    EXPECT_EQ(w.tableList->control.ColumnCount(), 3);
    EXPECT_EQ(w.tableList->control.ColumnCaption(3), "B");
    w.Command(201);
    EXPECT_EQ(w.tableList->control.ColumnCount(), 4);
    // Back to the graph: the list hides.
    w.Command(145);
    EXPECT_EQ(w.view, kViewGraph);
    EXPECT_EQ(w.menuNumber, kMenuGraph);
}

// The program setting "Die Meßtabellen als Listen zeigen" switched off: the
// table of a file opened afterwards is drawn.
TEST_F(GrafikTableTest, WithoutTheListTheTableIsDrawnAndAClickSelectsARow) {
    Start();
    EXPECT_EQ(core->Data().param.measureTablesAsWindowsTables, 1);  // a new program's setting: the list
    core->Data().param.measureTablesAsWindowsTables = 0;
    TGrafikWindow& w = Open(Make("projekte/gezeichnet.SDT", 40));
    w.Command(146);
    EXPECT_EQ(w.view, kViewGraphTable);
    EXPECT_EQ(w.tableList, nullptr);
    ASSERT_NE(w.verticalBar, nullptr);
    EXPECT_TRUE(w.verticalBar->Visible());
    // The drawn table: title, heading, unit, then the rows from text row 5.
    TextScreen.LineHeight = 20;
    TextScreen.TextOriginY = 0;
    w.WM_LBUTTONDOWN(30, 7 * 20 - 5);  // text row 7: the third row of values
    EXPECT_EQ(w.selectedRow, 2);
    EXPECT_EQ(w.rowBuffer[2].ToExtended(), 4);
    RecordingCanvas canvas(900, 640);
    w.OnPaint(canvas);
    std::string texts;
    for (const std::string& c : canvas.CallsOf("TextOut")) texts += c + "\n";
    EXPECT_NE(texts.find("Messtabelle"), std::string::npos) << texts;
}

TEST_F(GrafikTableTest, ALaterStretchShowsTheFilesRowNumbersAndReadsItsRows) {
    Start();
    TGrafikWindow& w = Open(Make("projekte/lang.SDT", 3000, 1));
    TFunktionsgrafikRec& g = *w.fs;
    // Rows 2000..2400 loaded at step 1.
    g.rowStep = 1;
    g.centreRow = 2200;
    g.halfRows = 200;
    g.firstLoadedRow = 2000;
    g.lastLoadedRow = 2400;
    w.loadmessdateidaten();
    ASSERT_EQ(g.firstLoadedRow, 2000);
    w.Command(146);
    TListControl& list = w.tableList->control;
    ASSERT_GT(list.RowCount(), 10);
    EXPECT_EQ(list.Caption(0), "2000");
    EXPECT_EQ(list.SubItem(3, 1), "2003");  // the value of the file's row, read at index 3
    EXPECT_EQ(list.Data(3), 2003u);
    w.SelectTableRow(std::int32_t(list.Data(3)));
    EXPECT_EQ(w.selectedRow, 2003);
    EXPECT_EQ(w.rowBuffer[1].ToExtended(), 2003);
    EXPECT_EQ(w.SeriesIndexOfRow(2003), 3);
}

TEST_F(GrafikTableTest, RowsAreChangedAndCutInTheFile) {
    Start();
    const std::string name = Make("projekte/zeilen.SDT", 20);
    TGrafikWindow& w = Open(name);
    w.Command(146);
    w.SelectTableRow(5);
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Zeitpunkt " + ValueToStrTrim(TValueDisplayKind(4), 5));
        d.SetText(300, "55");
        d.SetText(301, "66");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};
    w.Command(148);
    EXPECT_TRUE(BoxShown("Datensatz speichern?"));
    EXPECT_EQ(Column(name, 2, 1)[5], 55);
    EXPECT_EQ(Column(name, 2, 2)[5], 66);
    EXPECT_EQ(Column(name, 2, 1)[6], 6);
    EXPECT_EQ((*w.series[1])[5].ToExtended(), 55);
    EXPECT_EQ(w.tableList->control.SubItem(5, 1), "55");
    // A selected row beyond the file cuts at the last row.
    w.selectedRow = 500;
    HeadlessBoxes().answers = {true};
    w.Command(155);
    EXPECT_TRUE(BoxShown("Datei bei Datensatz 19 abschneiden?")) << LastBox();
    EXPECT_EQ(Column(name, 2, 0).size(), 19u);
    w.selectedRow = 10;
    HeadlessBoxes().answers = {false};
    w.Command(155);
    EXPECT_EQ(Column(name, 2, 0).size(), 19u);
    HeadlessBoxes().answers = {true};
    w.Command(155);
    EXPECT_EQ(Column(name, 2, 0).size(), 10u);
    EXPECT_EQ(w.fs->valueCount, 9);
}

TEST_F(GrafikTableTest, CurveChangesAndSaving) {
    Start();
    const std::string name = Make("projekte/kurven.SDT", 10);
    TGrafikWindow& w = Open(name);
    // Offset 10 and factor 2 on curve 1 turn 5 into 30; the dialogs start at 0 and 1.
    inputs.Then([](TDialogDriver& d) { Value(d, "1"); });
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "0");
        Value(d, "10");
    });
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "1");
        Value(d, "2");
    });
    w.Command(154);
    EXPECT_TRUE(BoxShown("Die Umrechnung erfolgt gemäß w:=(w+Offset)*Faktor"_cp));
    EXPECT_EQ((*w.series[1])[5].ToExtended(), 30);
    EXPECT_EQ((*w.series[1])[0].ToExtended(), 20);
    // A partly loaded file is not saved.
    const std::string before = Bytes("projekte/kurven.SDT");
    w.fs->rowStep = 2;
    HeadlessBoxes().Clear();
    w.Command(156);
    EXPECT_EQ(LastBox(), "Fehler:Datei zu groß oder nicht ganze Datei geladen"_cp);
    EXPECT_EQ(Bytes("projekte/kurven.SDT"), before);
    w.fs->rowStep = 1;
    HeadlessBoxes().answers = {true};
    w.Command(156);
    EXPECT_TRUE(BoxShown("Datei mit den geänderten Daten überschreiben?"_cp));
    EXPECT_EQ(LastBox(), "Datei gespeichert");
    EXPECT_EQ(Column(name, 2, 1)[5], 30);
    EXPECT_EQ(Column(name, 2, 2)[5], 10);

    // Smoothing factor 1: a = 0.8.
    inputs.Then([](TDialogDriver& d) { Value(d, "2"); });
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "5");
        Value(d, "1");
    });
    w.Command(149);
    const Extended s1 = 0.8L * 0 + 0.2L * 2;  // v(1) = a·v(0) + (1 − a)·x(1)
    EXPECT_NEAR(double((*w.series[2])[1].ToExtended()), double(s1), 1e-9);
    EXPECT_NEAR(double((*w.series[2])[2].ToExtended()), double(0.8L * s1 + 0.2L * 4), 1e-9);

    // Renaming curve 0 renames the X axis.
    inputs.Then([](TDialogDriver& d) { Value(d, "0"); });
    inputs.Then([](TDialogDriver& d) { Value(d, "Takt"); });
    inputs.Then([](TDialogDriver& d) { Value(d, "ms"); });
    w.Command(153);
    EXPECT_EQ(w.fs->xName.str(), "Takt");
    EXPECT_EQ(w.fs->curveName[0].str(), "Takt");
    EXPECT_EQ(w.fs->xUnit.str(), "ms");
}

TEST_F(GrafikTableTest, ACurveIsAnalysedAsARationalFunction) {
    Start();
    TGrafikWindow& w = Open(Make("projekte/analyse.SDT", 50));
    // Curve 2 is 2x over the time x: numerator 0 + 2x, denominator 1.
    inputs.Then([](TDialogDriver& d) { Value(d, "2"); });
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "1");
        Value(d, "2");
    });
    inputs.Then([](TDialogDriver& d) { Value(d, "1"); });
    HeadlessBoxes().Clear();
    w.Command(165);
    EXPECT_EQ(w.analysedFunction.numerator.degree, 1);
    EXPECT_NEAR(double(w.analysedFunction.numerator.c[1].ToExtended()), 2, 1e-9);
    EXPECT_NEAR(double(w.analysedFunction.numerator.c[0].ToExtended()), 0, 1e-9);
    EXPECT_EQ(w.analysedFunction.denominator.degree, 0);
    bool shown = false;
    for (const auto& box : HeadlessBoxes().shown) shown = shown || box.text.rfind("berechnete Funktion:", 0) == 0;
    EXPECT_TRUE(shown) << LastBox();
}

TEST_F(GrafikTableTest, TheAsciiExportWritesTheTableAndNeverTheFileItself) {
    Start();
    const std::string name = Make("projekte/export.SDT", 11);
    TGrafikWindow& w = Open(name);
    // The measurement file itself as the target: nothing is written.
    const std::string before = Bytes("projekte/export.SDT");
    // (the dialog offers ".asc" files only and asks again for another)
    dialogs.answers = {dir / "projekte/export.SDT"};
    const std::size_t asked = dialogs.asked.size();
    w.Command(138);
    ASSERT_GT(dialogs.asked.size(), asked);
    EXPECT_EQ(dialogs.asked[asked].startName, dir / "projekte/export.asc") << "the proposed name";
    EXPECT_EQ(Bytes("projekte/export.SDT"), before);
    // Every value: no decimal comma, 10 values of 10 asked.
    dialogs.answers = {dir / "projekte/export.asc"};
    HeadlessBoxes().answers = {false};
    inputs.Then([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(300), "10");
        Value(d, "10");
    });
    w.Command(138);
    EXPECT_TRUE(BoxShown("Komma als Dezimalpunkt verwenden?"));
    const std::string table = Bytes("projekte/export.asc");
    EXPECT_EQ(table.rfind("Exportiert ", 0), 0u);
    EXPECT_NE(table.find("\r\nZeit\tA\tB\r\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\t7\t14\r\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\t10\t20\r\n"), std::string::npos) << table;
}

TEST_F(GrafikTableTest, ThePrintRectangleAndItsArea) {
    // The outline: b = round(0.9 · 1000) − 20 = 880, c = round(880 / 2√2) = 311.
    EXPECT_EQ(A4Outline(1280, 1000, false), (TRect{640 - 311, 20, 640 + 311, 900}));
    EXPECT_EQ(A4Outline(1280, 1000, true), (TRect{20, 20, 900, 20 + 622}));
    TGrafikPrintRect r;
    r.outline = TRect{100, 20, 300, 300};  // 200 wide
    r.user = TRect{150, 70, 250, 120};
    // A page twice as wide: left 100, top 100, width 200, height 100.
    EXPECT_EQ(GraphPrintArea(400, 600, &r), (TRect{100, 100, 300, 200}));
    EXPECT_EQ(GraphPrintArea(400, 600, nullptr), (TRect{20, 30, 380, 570}));

    Start();
    TGrafikWindow& w = Open(Make("projekte/rahmen.SDT", 10));
    HeadlessBoxes().answers = {true};
    w.Command(159);
    EXPECT_EQ(w.view, kViewGraphPrintRect);
    EXPECT_EQ(w.menuNumber, kMenuGraphPrintRect);
    TGrafikPrintRect& shared = GrafikPrintRect();
    EXPECT_TRUE(shared.landscape);
    w.WM_LBUTTONDOWN(200, 150);
    w.WM_MOUSEMOVE(260, 190);
    EXPECT_EQ(shared.user.right, 260);
    EXPECT_FALSE(shared.defined);
    w.WM_LBUTTONDOWN(120, 100);  // the second corner above and left: normalised
    EXPECT_EQ(shared.user, (TRect{120, 100, 200, 150}));
    EXPECT_TRUE(shared.defined);
    w.WM_LBUTTONDOWN(10, 10);  // further clicks change nothing
    EXPECT_EQ(shared.user, (TRect{120, 100, 200, 150}));
    w.Command(161);
    EXPECT_EQ(w.view, kViewGraph);
}

TEST_F(GrafikTableTest, TheTableAndTheGraphArePrinted) {
    Start();
    PrintToPdf();
    GrafikPrintRect() = TGrafikPrintRect{};  // no rectangle marked
    TGrafikWindow& w = Open(Make("projekte/druck.SDT", 300));
    w.Command(146);
    w.Command(143);
    const int pages = Pages();
    ASSERT_GT(pages, 1) << "300 rows take more than one page";
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PageText(page);
        EXPECT_NE(text.find("Seite " + std::to_string(page)), std::string::npos) << page;
        EXPECT_NE(text.find("Messtabelle"), std::string::npos) << page;
        all += text;
    }
    EXPECT_NE(all.find("Datei "), std::string::npos);
    // Every row is printed once: the last value of column B is on the last page.
    EXPECT_NE(PageText(pages).find(" 598"), std::string::npos);
    EXPECT_EQ(PageText(1).find(" 598"), std::string::npos);

    // A zoomed graph's table ends at its last shown index.
    std::filesystem::remove(pdf);
    w.fs->firstIndex = 100;
    w.fs->lastIndex = 120;
    w.Command(143);
    EXPECT_EQ(Pages(), 1);
    EXPECT_NE(PageText(1).find(" 240"), std::string::npos);
    EXPECT_EQ(PageText(1).find(" 242"), std::string::npos);
    w.fs->firstIndex = 0;
    w.fs->lastIndex = w.fs->valueCount;

    // The graph: one page with the curve names and the file name.
    std::filesystem::remove(pdf);
    w.Command(145);
    w.Command(142);
    EXPECT_EQ(Pages(), 1);
    const std::string graph = PageText(1);
    for (const char* text : {"A", "B", "druck.SDT", "Zoomfaktor:"}) EXPECT_NE(graph.find(text), std::string::npos) << text;
    EXPECT_EQ(w.fs->monochrome, 0);
    EXPECT_EQ(w.fs->printPens, 0);

    // The window's image on a page of its own.
    std::filesystem::remove(pdf);
    w.Command(163);
    EXPECT_EQ(Pages(), 1);
}

// The file rows (A = r, B = 2 r) printed on one page of the table, in order.
std::vector<int> PrintedRows(const std::string& text) {
    std::vector<int> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::vector<long long> v;
        for (std::string cell; cells >> cell;) {
            if (cell.find_first_not_of("-0123456789") != std::string::npos) {
                v.clear();
                break;
            }
            v.push_back(std::stoll(cell));
        }
        if (v.size() >= 4 && v[v.size() - 1] == 2 * v[v.size() - 2]) rows.push_back(int(v[v.size() - 2]));
    }
    return rows;
}

// Printing from page 2 on starts at row (rows of a page − 5); a page of the
// whole printout holds the page's rows less the 11 above the table.
TEST_F(GrafikTableTest, PrintingFromALaterPageSkipsTheRowsOfAPageLessFive) {
    Start();
    PrintToPdf();
    TGrafikWindow& w = Open(Make("projekte/seiten.SDT", 300));
    w.Command(146);
    w.Command(143);
    ASSERT_GT(Pages(), 2);
    const std::vector<int> first = PrintedRows(PageText(1));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    const int pageRows = int(first.size()) + 11;

    PrintDialogHook = [](TWindowRef, TPrintDlgSettingsRec* s) {
        s->printRange = 2;
        s->fromPage = 2;
        s->toPage = 2;
        return true;
    };
    std::filesystem::remove(pdf);
    w.Command(143);
    ASSERT_EQ(Pages(), 1);
    EXPECT_NE(PageText(1).find("Seite 2"), std::string::npos);
    const std::vector<int> second = PrintedRows(PageText(1));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), pageRows - 5);
}

TEST_F(GrafikTableTest, TheStorageProcessWindowIsAList) {
    TAW& main = Start();
    ProjectModel& m = core->Model();
    m.speicherprozesse.SetCount(2);
    m.speicherprozesse[1].name = "MESSUNG";
    m.speicherprozesse[1].intervall = 100.0L;
    m.speicherprozesse[2].name = "ZWEITE";
    m.speicherprozesse[2].intervall = 2000.0L;
    ExecMainWindowCommand(main, 454);
    EXPECT_EQ(main.viewType, 18);
    TElementListWindow* list = SpeicherprozessWindowList(main);
    ASSERT_NE(list, nullptr);
    TListControl& c = list->List()->control;
    ASSERT_EQ(c.RowCount(), 2);
    const std::vector<std::string> heads = {"NR", "Funktionen", "Art", "Abstand(ms)", "Dateiname",
                                            Cp1252("Datensätze"), "Startzeit", "Endzeit", "Variable"};
    ASSERT_EQ(c.ColumnCount(), int(heads.size()));
    for (std::size_t k = 0; k < heads.size(); ++k) EXPECT_EQ(c.ColumnCaption(int(k + 1)), heads[k]);
    EXPECT_EQ(c.Caption(1), " 2");
    EXPECT_NE(c.SubItem(1, 3).find("ZWEITE"), std::string::npos);
    EXPECT_EQ(c.SubItem(1, 2), "2000");
    // A click chooses the storage process the window's commands act on.
    c.Select(1);
    if (c.onClick) c.onClick();
    EXPECT_EQ(main.currentLine, 2);
    // Leaving the view frees the list.
    LeaveView(main);
    EXPECT_EQ(SpeicherprozessWindowList(main), nullptr);
}

}  // namespace
}  // namespace valdoran
