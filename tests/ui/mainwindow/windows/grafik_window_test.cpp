// Measurement files in the graph windows of the program that main()
// starts: the graph drawn into an image and onto a PDF page (curve colours,
// grid and scale labels probed), the lowest free window taken, the row
// window's step following the zoom, and the file commands on the current
// file: the column operations, renaming, appending, deleting and a file
// whose header is damaged.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "engine/compiler/compile.h"
#include "engine/compiler/compile_context.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/program/program_startup.h"
#include "project/code/routine_descriptor.h"
#include "project/code/routine_records.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "measure/files/measurement_file.h"
#include "measure/graphs/function_graph.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_table.h"
#include "platform/bitmap.h"
#include "platform/qt_printer.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/graph_files.h"
#include "ui/mainwindow/windows/grafik_window.h"

namespace valdoran {
namespace {

// Two curves of one unit, constant 0.35 and 0.15 over 101 indices; the
// scale maximum becomes 0.5 with steps of 0.1.
void FixtureSet(TFunktionsgrafikRec& rec, TFunktionsreihen& series) {
    AllocSeries(series);
    InitFktPlot(600, 400, 1, 100, rec);
    rec.firstIndex = 0;
    rec.xStep = TReal6::From(1);
    rec.xUnit = "s";
    rec.curveName[0] = "Druck";
    rec.curveName[1] = "Temperatur";
    rec.curveUnit[0] = rec.curveUnit[1] = "bar";
    AssignScaleGroupsByUnit(rec);
    for (int i = 0; i <= 100; ++i) {
        (*series[0])[std::size_t(i)] = TReal6::From(0.35L);
        (*series[1])[std::size_t(i)] = TReal6::From(0.15L);
    }
    FindCurveMinMax(rec, series);
    UnifyCurveScaleGroups(rec);
    MakeCurveScales(rec);
    for (auto& d : rec.description) d = "";
    rec.description[0] = "Messung A";
}

TEST(GrafikDrawingTest, CurvesGridAndLabelsAtTheirPixels) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    FixtureSet(rec, series);
    InitPalette();
    TBitmap image(600, 400);
    SetOutputTarget(image.Canvas());
    DrawFunctionGraph(rec, series, 400);
    ASSERT_GT(rec.plotWidth, 300);
    ASSERT_GT(rec.plotHeight, 200);
    EXPECT_EQ(rec.singleScale, 1);
    EXPECT_EQ(rec.yUnit.str(), "bar");
    EXPECT_EQ(rec.curveMax[0].ToExtended(), 0.5L);
    // The curves: 0.35 of 0.5 and 0.15 of 0.5 of the plot height above the axis.
    const int x = rec.plotLeft + rec.plotWidth / 2;
    const auto Near = [&](int y, TColorRef colour) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.Pixel(x, y + dy) == colour) return true;
        return false;
    };
    EXPECT_TRUE(Near(rec.axisY - int(std::lround(0.7 * rec.plotHeight)), GetIndexColor(rec.colours[2])));
    EXPECT_TRUE(Near(rec.axisY - int(std::lround(0.3 * rec.plotHeight)), GetIndexColor(rec.colours[3])));
    EXPECT_NE(GetIndexColor(rec.colours[2]), GetIndexColor(rec.colours[3]));
    // The dotted grid in light grey: columns of the plot with many grey pixels.
    const TColorRef grey = GetIndexColor(7);
    int gridColumns = 0;
    for (int cx = rec.plotLeft + 2; cx < rec.plotLeft + rec.plotWidth; ++cx) {
        int n = 0;
        for (int cy = rec.axisY - rec.plotHeight; cy < rec.axisY; ++cy)
            if (image.Pixel(cx, cy) == grey) ++n;
        if (n > rec.plotHeight / 5) ++gridColumns;
    }
    EXPECT_GE(gridColumns, 6);
    // Horizontal grid lines every 0.1 of the scale.
    int gridRows = 0;
    for (int cy = rec.axisY - rec.plotHeight; cy < rec.axisY - 2; ++cy) {
        int n = 0;
        for (int cx = rec.plotLeft + 2; cx < rec.plotLeft + rec.plotWidth; ++cx)
            if (image.Pixel(cx, cy) == grey) ++n;
        if (n > rec.plotWidth / 5) ++gridRows;
    }
    EXPECT_GE(gridRows, 4);
    if (const char* keep = std::getenv("VALDORAN_KEEP_GRAPH")) {
        if (auto bytes = image.BmpFileBytes()) std::ofstream(keep, std::ios::binary) << *bytes;
    }
    // The axis in colour 1 of the set (black) at the plot's left edge.
    EXPECT_EQ(image.Pixel(rec.plotLeft, rec.axisY - rec.plotHeight / 2), GetIndexColor(rec.colours[1]));

    // The scale labels, read back from the drawing calls.
    RecordingCanvas calls(600, 400);
    SetOutputTarget(&calls);
    DrawFunctionGraph(rec, series, 400);
    std::string texts;
    for (const std::string& c : calls.CallsOf("TextOut")) texts += c.substr(c.find(' ', 8) + 1) + "|";
    for (const char* label : {"|0|", "|0.1|", "|0.2|", "|0.3|", "|12.5|", "|25|", "|50|", "|bar|", "|s|",
                              "|Druck|", "|Temperatur|", "|Messung A|"})
        EXPECT_NE(("|" + texts).find(label), std::string::npos) << label << " in " << texts;
    SetOutputTarget(nullptr);
}

TEST(GrafikDrawingTest, TheSameGraphOnAPdfPage) {
    TFunktionsgrafikRec rec;
    TFunktionsreihen series;
    FixtureSet(rec, series);
    testing_support::TempFolder dir;
    const std::string pdf = dir / "grafik.pdf";
    {
        TQtPrinter printer;
        printer.SetOutputFile(pdf);
        printer.BeginDoc();
        rec.areaWidth = std::int16_t(std::min(printer.PageWidth(), 700));
        rec.areaHeight = 450;
        SetOutputTarget(&printer.Canvas());
        DrawFunctionGraph(rec, series, 450);
        SetOutputTarget(nullptr);
        printer.EndDoc();
    }
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const std::string out = text.readAllStandardOutput().toStdString();
    for (const char* label : {"Druck", "Temperatur", "Messung A", "0.1", "0.3", "12.5", "bar"})
        EXPECT_NE(out.find(label), std::string::npos) << label << " in " << out;
}

class GrafikWindowTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& StartWithProject() {
        TAW& main = StartProgram(true);
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        HeadlessBoxes().Clear();
        return main;
    }
    // n columns "A", "B", ...; rows r: time r, column k value k·r.
    std::string Make(const std::string& file, int rows, int n = 2,
                     const std::vector<std::vector<Extended>>& cells = {}) {
        return testing_support::MakeGraphFile(dir / file, rows, n, cells);
    }
    std::string Bytes(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<Extended> Column(const std::string& name, int n, int k) {
        return testing_support::FileColumn(name, n, k);
    }
    testing_support::TScriptedDialogs inputs;
};

TEST_F(GrafikWindowTest, AFileTakesTheLowestFreeWindow) {
    StartWithProject();
    const std::string a = Make("projekte/a.SDT", 30);
    for (int n = 1; n <= 4; ++n) ASSERT_NE(GrafikWindow(n), nullptr);
    GrafikWindow(1)->inUse = 1;
    GrafikWindow(3)->inUse = 1;
    int number = 0;
    bool ok = false;
    OpenMessdatenGrafik(*core, a, 1, number, ok);
    ASSERT_TRUE(ok) << LastBox();
    EXPECT_EQ(number, 2);
    TGrafikWindow& w = *GrafikWindow(2);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.view, kViewGraph);
    EXPECT_EQ(w.fs->fileName.str(), a);  // handed to the window's own set
    EXPECT_EQ(w.fs->lastFileRow, 29);
    EXPECT_EQ((*w.series[2])[7].ToExtended(), 14);
    // All four in use: said, nothing changes.
    GrafikWindow(4)->inUse = 1;
    const std::string before = GrafikWindow(4)->fs->fileName.str();
    OpenMessdatenGrafik(*core, a, 1, number, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastBox(), Cp1252("Kein Messdatenfenster verfügbar!!"));
    EXPECT_EQ(GrafikWindow(4)->fs->fileName.str(), before);

    // Already shown in window 2: NEIN keeps everything, JA opens it again.
    GrafikWindow(4)->inUse = 0;
    MessdateiCommands().current = a;
    TAW& main = *MainWindow();
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(OpenMessdatenFile(*core, main, 1));
    EXPECT_EQ(LastBox(), "Datei a.SDT ist bereits geladen (Fenster 2)");
    EXPECT_EQ(GrafikWindow(4)->inUse, 0);
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(OpenMessdatenFile(*core, main, 1));
    EXPECT_EQ(GrafikWindow(4)->inUse, 1);
    EXPECT_EQ(GrafikWindow(4)->Caption(), "a.SDT");

    // The program's 3D display of graphs reaches all four windows.
    SetGrafikWindows3D(true);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(GrafikWindow(n)->threeD, 1);
    SetGrafikWindows3D(false);
    EXPECT_EQ(GrafikWindow(3)->threeD, 0);

    // Closing hides the window; it can take the next file.
    GrafikWindow(2)->Command(97);
    EXPECT_EQ(GrafikWindow(2)->inUse, 0);
    EXPECT_FALSE(GrafikWindow(2)->Visible());
}

TEST_F(GrafikWindowTest, TheRowStepFollowsTheZoomByOne) {
    StartWithProject();
    int number = 0;
    bool ok = false;
    // 25000 rows: every 3rd row is drawn.
    OpenMessdatenGrafik(*core, Make("projekte/mittel.SDT", 25000, 1), 1, number, ok);
    ASSERT_TRUE(ok);
    TGrafikWindow& m = *GrafikWindow(number);
    EXPECT_EQ(m.fs->rowStep, 3);
    EXPECT_EQ((*m.series[0])[1].ToExtended(), 3);
    m.Command(97);

    OpenMessdatenGrafik(*core, Make("projekte/gross.SDT", 50000, 1), 1, number, ok);
    ASSERT_TRUE(ok);
    TGrafikWindow& w = *GrafikWindow(number);
    TFunktionsgrafikRec& g = *w.fs;
    EXPECT_EQ(g.rowStep, 6);  // 50000 div 10000 + 1
    // 50000 rows shown at step 4 (12500 values): the step rises to 5 and
    // every 5th row is loaded.
    g.rowStep = 4;
    g.halfRows = 25000;
    g.centreRow = 25000;
    w.ApplyRowRange();
    EXPECT_EQ(g.rowStep, 5);
    EXPECT_EQ((*w.series[0])[1].ToExtended(), 5);
    EXPECT_EQ(g.valueCount, 9999);
    // 16000 rows at step 5 (3200 values, below half of 10000): it falls to 4.
    g.halfRows = 8000;
    g.centreRow = 20000;
    w.ApplyRowRange();
    EXPECT_EQ(g.rowStep, 4);
    EXPECT_EQ((*w.series[0])[1].ToExtended() - (*w.series[0])[0].ToExtended(), 4);
    // Zoom+ halves the shown rows; at 50 or fewer it refuses.
    const std::int32_t half = g.halfRows;
    EXPECT_TRUE(w.ZoomRows(1));  // half the rows: 2000 values at step 4, the step falls to 3
    EXPECT_NEAR(g.halfRows, half / 2, 2);
    EXPECT_EQ(g.rowStep, 3);
    g.halfRows = 50;
    EXPECT_FALSE(w.ZoomRows(1));
    g.halfRows = g.halfFileRows;
    EXPECT_FALSE(w.ZoomRows(-1));
    // The vertical zoom runs 2 … 64 and back.
    for (int z : {4, 8, 16, 32, 64}) {
        w.Command(140);
        EXPECT_EQ(w.verticalZoom, z);
    }
    w.Command(140);
    EXPECT_EQ(w.verticalZoom, 64);
    for (int i = 0; i < 6; ++i) w.Command(141);
    EXPECT_EQ(w.verticalZoom, 2);
    // The legend click on the only visible curve leaves it visible.
    g.legendPos[1] = {10, 10};
    w.WM_LBUTTONDOWN(12, 12);
    EXPECT_EQ(g.visible[1], 1);
    // The table view and back.
    w.Command(146);
    EXPECT_EQ(w.view, kViewGraphTable);
    w.Command(145);
    EXPECT_EQ(w.view, kViewGraph);
}

TEST_F(GrafikWindowTest, TheRangeOfTwoXValuesIsFoundInTheFile) {
    StartWithProject();
    int number = 0;
    bool ok = false;
    OpenMessdatenGrafik(*core, Make("projekte/bereich.SDT", 1000, 1), 1, number, ok);
    ASSERT_TRUE(ok);
    TGrafikWindow& w = *GrafikWindow(number);
    TFunktionsgrafikRec& g = *w.fs;
    w.SetXRange(200, 400);  // the times are the row numbers
    EXPECT_NEAR(g.firstRow, 200, 3);
    EXPECT_NEAR(g.lastRow, 400, 3);
    EXPECT_EQ(g.xFirstShown.ToExtended(), 200);
    EXPECT_EQ(g.xLastShown.ToExtended(), 400);
    EXPECT_EQ(GetXValueAt(g, g.firstIndex, w.series[0].get()), g.firstRow);
    // Two rows close together are widened by 3 on either side.
    w.SetXRange(500, 502);
    EXPECT_LE(g.firstRow, 498);
    EXPECT_GE(g.lastRow, 503);
}

TEST_F(GrafikWindowTest, TheColumnOperationsOfTheCurrentFile) {
    TAW& main = StartWithProject();
    const std::string name = Make("projekte/integ.SDT", 4, 2, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    MessdateiCommands().current = name;
    // MwIntegrieren of column A into column B.
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.Select(300, 0);
        d.Press(kIdOk);
    });
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.Select(300, 2);  // target 2 ("Zeit" is entry 0)
        d.SetText(303, "Integral");
        d.SetText(304, "As");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 567);
    EXPECT_TRUE(BoxShown("Funktion A MwIntegrieren und als Funktion 2 (Integral) speichern ?")) << LastBox();
    EXPECT_EQ(LastBox(), "Bearbeitung ausgeführt"_cp);
    const std::vector<Extended> b = Column(name, 2, 2);
    ASSERT_EQ(b.size(), 4u);
    const Extended expected[] = {-1.125L, -1.5L, -1.125L, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(double(b[std::size_t(i)]), double(expected[i]), 1e-9);
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(name, header, rows));
    EXPECT_EQ(header.namen[1].str(), "Integral");

    // "Umbenennen" offers only the value columns; the time as target is refused.
    inputs.Then([](testing_support::TDialogDriver& d) {
        EXPECT_EQ(d.Text(300).find("Zeit"), std::string::npos);
        d.Select(300, 0);
        d.Press(kIdOk);
    });
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.Select(300, 0);  // "Zeit"
        d.Press(kIdOk);
    });
    const std::string renamedBefore = Bytes("projekte/integ.SDT");
    ExecChildWindowCommand(main, 564);
    EXPECT_EQ(LastBox(), "Die Zeit kann nicht bearbeitet werden");
    EXPECT_EQ(Bytes("projekte/integ.SDT"), renamedBefore);

    // The display of column A: hidden from now on.
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.Select(300, 0);
        d.Press(kIdOk);
    });
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.SetChecked(303, false);
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, 752);
    ASSERT_TRUE(ReadMessdateiHeader(name, header, rows));
    EXPECT_EQ(header.sichtbar[1], 0);
    EXPECT_EQ(header.sichtbar[2], 1);

    // Skalieren with Faktor 0: refused, the file stays.
    const std::string before = Bytes("projekte/integ.SDT");
    inputs.Then([](testing_support::TDialogDriver& d) { d.Press(kIdOk); });
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(302, "0");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, 563);
    EXPECT_EQ(LastBox(), "Faktor muss <>0 sein!");
    EXPECT_EQ(Bytes("projekte/integ.SDT"), before);
}

TEST_F(GrafikWindowTest, AColumnGoesThroughAUserProcedure) {
    TAW& main = StartWithProject();
    const std::string name = Make("projekte/proc.SDT", 3, 1, {{1}, {2}, {3}});
    MessdateiCommands().current = name;
    // Without a procedure of one var parameter: said, nothing changes.
    const std::string before = Bytes("projekte/proc.SDT");
    ExecChildWindowCommand(main, 560);
    EXPECT_EQ(LastBox(), "Keine Prozedur des Typs \"Procedure p(var:w:wert);\" vorhanden");
    EXPECT_EQ(Bytes("projekte/proc.SDT"), before);

    ProjectModel& m = core->Model();
    m.uprocs->count = 1;
    procfunctyp& r = *m.uprocs->Find(1);
    r.head.name = "Verdreifachen";
    r.head.paramCount = 1;
    r.head.paramKinds[0] = pkVar;
    r.head.paramNames[0] = "w";
    {
        const ModelCompileProject project(m);
        TCompileContext ctx(project, CompilerTables());
        ASSERT_TRUE(CompileProcFuncBody(ctx, false, 1, "w = w * 3;", r.code).ok) << ctx.ErrorText();
    }
    for (int k = 0; k < 2; ++k)
        inputs.Then([](testing_support::TDialogDriver& d) {
            d.Select(300, 0);
            d.Press(kIdOk);
        });
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 560);
    EXPECT_TRUE(BoxShown("Funktion=A PROC=Verdreifachen")) << LastBox();
    EXPECT_EQ(LastBox(), "Bearbeitung ausgeführt"_cp);
    EXPECT_EQ(Column(name, 1, 1), (std::vector<Extended>{3, 6, 9}));
}

TEST_F(GrafikWindowTest, AProfileIsPreparedAndDrawnAsAGraph) {
    StartWithProject();
    ProjectModel& m = core->Model();
    AVAR v;
    v.name = "Druck";
    v.einheit = "bar";
    m.variablen.Append(v);
    TProfilparamRec d;
    d.name = "Rampe";
    d.spaltenzahl = 2;
    d.letzterDs = 2;
    d.quellen[1] = {1, 1, 0};
    StoreProfilparam(m, 1, d);
    TProfilDaten t{};
    for (int r = 0; r < 3; ++r) {
        SetProfilValue(r, 1, 2, t, 10 * r);
        SetProfilValue(r, 2, 2, t, 100 + 50 * r);
    }
    ASSERT_TRUE(SaveProfilDaten(m, core->Session().base + ".P1", d, t));
    m.param.profilZahl = 1;
    EXPECT_FALSE(PrepareProfilGraph(*core, 2));  // no such profile
    ASSERT_TRUE(PrepareProfilGraph(*core, 1));
    const TProfilGraph& g = ProfilGraph();
    EXPECT_EQ(g.profile, 1);
    EXPECT_EQ(g.set.lastCurve, 0);
    EXPECT_EQ(g.set.visible[0], 1);
    EXPECT_EQ(g.set.curveName[0].str(), "Druck");
    EXPECT_EQ(g.set.curveMax[0].ToExtended(), 200);  // 200 rounded up stays 200
    EXPECT_NEAR(double((*g.series[0])[9900].ToExtended()), 200, 1e-6);
    RecordingCanvas canvas(800, 600);
    SetOutputTarget(&canvas);
    EXPECT_TRUE(DrawProfilGraph(800, 600));
    SetOutputTarget(nullptr);
    EXPECT_FALSE(canvas.CallsOf("Polyline").empty());
    std::string texts;
    for (const std::string& c : canvas.CallsOf("TextOut")) texts += c + "\n";
    EXPECT_NE(texts.find("Profil Rampe"), std::string::npos) << texts;
    // Given up as leaving the graph view does: no later view draws it.
    ProfilGraph().profile = 0;
}

TEST_F(GrafikWindowTest, RenameAppendDeleteAndADamagedHeader) {
    TAW& main = StartWithProject();
    const std::string a = Make("projekte/quelle.SDT", 5);
    MessdateiCommands().current = a;
    // The same name in other letter case does nothing.
    dialogs.answers = {dir / "projekte/QUELLE.sdt"};
    ExecChildWindowCommand(main, 716);
    EXPECT_TRUE(std::filesystem::exists(dir / "projekte/quelle.SDT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/QUELLE.sdt"));
    // Rows 2..7 of a file of 10 saved as a new file; the source stays.
    const std::string ten = Make("projekte/zehn.SDT", 10);
    MessdateiCommands().current = ten;
    dialogs.answers = {dir / "projekte/teil.SDT"};
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "2");
        d.SetText(301, "7");
        d.Press(kIdOk);
    });
    ExecChildWindowCommand(main, 284);
    EXPECT_EQ(dialogs.asked.back().caption, "Speicherdatei speichern unter");
    EXPECT_EQ(Column(WindowsPathOf(dir / "projekte/teil.SDT"), 2, 0), (std::vector<Extended>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Column(WindowsPathOf(dir / "projekte/teil.SDT"), 2, 2), (std::vector<Extended>{4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(Column(ten, 2, 0).size(), 10u);
    MessdateiCommands().current = a;

    // Appending a file to itself is refused.
    dialogs.answers = {dir / "projekte/quelle.SDT"};
    const std::string before = Bytes("projekte/quelle.SDT");
    ExecChildWindowCommand(main, 733);
    EXPECT_EQ(LastBox(), "Dateien identisch: Nicht möglich!"_cp);
    EXPECT_EQ(Bytes("projekte/quelle.SDT"), before);
    // A rename to another name moves the file.
    dialogs.answers = {dir / "projekte/neu.SDT"};
    ExecChildWindowCommand(main, 716);
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/quelle.SDT"));
    EXPECT_EQ(Bytes("projekte/neu.SDT"), before);

    // Deleting a file a graph window shows closes that window first.
    const std::string shown = WindowsPathOf(dir / "projekte/neu.SDT");
    int number = 0;
    bool ok = false;
    OpenMessdatenGrafik(*core, shown, 1, number, ok);
    ASSERT_TRUE(ok);
    MessdateiCommands().current = shown;
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(main, 703);
    EXPECT_TRUE(BoxShown(shown + ": Datei löschen?"_cp));
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/neu.SDT"));
    EXPECT_EQ(GrafikWindow(number)->inUse, 0);

    // A damaged header: said, and the file stays as it was.
    Make("projekte/kaputt.SDT", 3);
    std::string bytes = Bytes("projekte/kaputt.SDT");
    bytes[5] = char(0);
    dir.Write("projekte/kaputt.SDT", bytes);
    dialogs.answers = {dir / "projekte/kaputt.SDT"};
    ExecChildWindowCommand(main, 325);
    EXPECT_EQ(LastBox(), WindowsPathOf(dir / "projekte/kaputt.SDT") + ":Keine Messdaten vorhanden!!");
    EXPECT_EQ(Bytes("projekte/kaputt.SDT"), bytes);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(GrafikWindow(n)->inUse, 0);
    // A good one opens in a graph window.
    dialogs.answers = {dir / "projekte/gut.SDT"};
    Make("projekte/gut.SDT", 8);
    ExecChildWindowCommand(main, 325);
    EXPECT_EQ(GrafikWindow(1)->inUse, 1) << LastBox();
    EXPECT_EQ(GrafikWindow(1)->Caption(), "gut.SDT");
}

TEST_F(GrafikWindowTest, TheFittedFunctionOfAColumnIsSavedIntoAnotherColumn) {
    TAW& main = StartWithProject();
    // Column A follows (1 + 2t) / (1 + t/2), column B is 0.
    std::vector<std::vector<Extended>> cells;
    for (int t = 0; t < 10; ++t) cells.push_back({(1 + 2 * Extended(t)) / (1 + Extended(t) / 2), 0});
    const std::string name = Make("projekte/fit.SDT", 10, 2, cells);
    MessdateiCommands().current = name;
    const auto answer = [this](bool yes) {
        inputs.Then([](testing_support::TDialogDriver& d) {  // the curve: A
            d.Select(300, 0);
            d.Press(kIdOk);
        });
        for (const char* text : {"2", "2", "2"})  // the column, the two coefficient counts
            inputs.Then([text](testing_support::TDialogDriver& d) {
                d.SetText(300, text);
                d.Press(kIdOk);
            });
        HeadlessBoxes().answers = {yes};
    };
    // Answering no writes nothing.
    const std::string before = Bytes("projekte/fit.SDT");
    answer(false);
    ExecChildWindowCommand(main, 562);
    EXPECT_TRUE(BoxShown("AnalyseDaten Speichern als Funktion 2")) << LastBox();
    EXPECT_EQ(Bytes("projekte/fit.SDT"), before);
    // Yes: column B holds the fitted function at every row's time.
    answer(true);
    ExecChildWindowCommand(main, 562);
    EXPECT_EQ(LastBox(), "Bearbeitung ausgeführt"_cp);
    const std::vector<Extended> a = Column(name, 2, 1), b = Column(name, 2, 2);
    ASSERT_EQ(b.size(), 10u);
    for (std::size_t t = 0; t < b.size(); ++t) EXPECT_NEAR(double(b[t]), double(a[t]), 1e-6) << t;
}

}  // namespace
}  // namespace valdoran
