// The storage routines run as statements by the program object: opening,
// storing, replacing the last row, writing out, closing and stopping, each
// with the rows the file holds afterwards and the file state they leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/drawing/text_screen.h"
#include "foundation/drawing/recording_canvas.h"
#include "measure/recording/recording_program_fixture.h"
#include "foundation/messages/messages.h"
#include "measure/recording/file_plot.h"
#include "measure/recording/storage_file_fields.h"
#include "project/model/change_flags.h"
#include "project/records/storage_process.h"
#include "project/recording/storage_process_run.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_support::Rows;

class StorageRoutinesTest : public testing_support::RecordingProgramFixture {
  protected:
    void SetUp() override {
        RecordingProgramFixture::SetUp();
        x = testing_support::AddVariable(Model(), "x");
        testing_support::AddVariable(Model(), "y");
        Model().speicherprozesse.SetCount(1);
        TSpeicherprozRec& rec = Rec();
        InitSpeicherprozessRec(rec);
        rec.name = "r";
        rec.spaltenzahl = 1;
        rec.spalten[0] = {1, static_cast<std::uint16_t>(x), 0};
        SpeicherprozessRun(rec).SetFileState(kSpeichFileClosedOverwrite);
        SpeicherprozessRun(rec).SetTimeKind(0);
        SpeicherprozessFileFields(rec).SetOverwrite(true);
        Model().sysvars[kSysVarDateTime].wert = 1000;
    }
    TSpeicherprozRec& Rec() { return Model().speicherprozesse[1]; }
    Rows FileValues() {
        Rows rows;
        for (const auto& r : ReadRows(Name("r.SDT"), 1)) rows.push_back({r[1]});
        return rows;
    }
    std::string ProtocolText() {
        std::string text;
        for (int k = 1; k <= Model().protokoll.Count(); ++k) text += Model().protokoll.Line(k) + "\n";
        return text;
    }
    int x = 0;
};

TEST_F(StorageRoutinesTest, EachRoutineLeavesTheFileWithItsRowsAndState) {
    struct Step {
        const char* source;
        bool ok;
        Rows values;         // column 1 of every row afterwards
        std::uint8_t state;  // file state
        std::uint8_t kind;   // activity kind
    } steps[] = {
        {"x = 1; SpeichOpen(1, 1);", true, {}, kSpeichFileOpen, kSpeichManual},
        {"Speichern(1, 0);", true, {{1}}, kSpeichFileOpen, kSpeichManual},
        {"x = 2; Speichern(1, 0);", true, {{1}, {2}}, kSpeichFileOpen, kSpeichManual},
        {"x = 3; AktuLastDs(1);", true, {{1}, {3}}, kSpeichFileOpen, kSpeichManual},
        {"y = SpDatDsZahl(1);", true, {{1}, {3}}, kSpeichFileOpen, kSpeichManual},
        // Written out: closed so that the next row appends, overwrite or not.
        {"WriteSpBuff(1);", true, {{1}, {3}}, kSpeichFileClosedAppend, kSpeichManual},
        {"x = 4; Speichern(1, 0);", true, {{1}, {3}, {4}}, kSpeichFileOpen, kSpeichManual},
        {"SpeichClose(1);", true, {{1}, {3}, {4}}, kSpeichFileClosedOverwrite, kSpeichIdle},
        // Storing an idle process fills the history and opens to append.
        {"x = 5; Speichern(1, 0);", true, {{1}, {3}, {4}, {5}}, kSpeichFileOpen, kSpeichHistory},
        {"SpeichStop(1);", true, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"SpeichStart(2, 1);", false, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"AktuLastDs(1);", false, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"SpeichStart(1, 1);", true, {{1}, {3}, {4}, {5}}, kSpeichFileOpen, kSpeichStoring},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Run(s.source), s.ok) << s.source;
        EXPECT_EQ(FileValues(), s.values) << s.source;
        EXPECT_EQ(+SpeicherprozessRun(Rec()).FileState(), +s.state) << s.source;
        EXPECT_EQ(+SpeicherprozessRun(Rec()).Kind(), +s.kind) << s.source;
    }
    EXPECT_EQ(Model().variablen[2].wert.ToExtended(), 2);  // SpDatDsZahl
}

// A storage file name stored in the project stays inside the project
// folder: one that leaves it is refused with a line in the run protocol
// when recording starts, and no file is made anywhere.
TEST_F(StorageRoutinesTest, AStoredNameLeavingTheProjectFolderIsRefusedWhenRecordingStarts) {
    const std::filesystem::path outside = std::filesystem::path(dir.path()).parent_path() / "k45_aus.SDT";
    for (const char* refused : {"..\\k45_aus", "\\tmp\\k45_aus", "C:\\k45_aus", "/tmp/k45_aus",
                                "sub\\..\\..\\k45_aus"}) {
        files->CloseAllSpeicherprozessFiles();
        Model().protokoll.ClearProtokoll();
        Rec().name = refused;
        EXPECT_EQ(Run("x = 1; SpeichOpen(1, 1);"), false) << refused;
        EXPECT_EQ(Run("Speichern(1, 0);"), true) << refused;  // the run goes on
        EXPECT_NE(ProtocolText().find("Speicherprozess 1: Dateiname au\xDF" "erhalb des "
                                      "Projektordners"),
                  std::string::npos)
            << refused << ProtocolText();
        EXPECT_FALSE(files->File(1).IsOpen()) << refused;
        EXPECT_FALSE(std::filesystem::exists(outside)) << refused;
        EXPECT_FALSE(std::filesystem::exists("/tmp/k45_aus.SDT")) << refused;
    }
    EXPECT_EQ(+files->Stat().SpeicherdateienCreated, 0);
    // A name inside the folder records as before.
    files->CloseAllSpeicherprozessFiles();
    Rec().name = "r";
    ASSERT_EQ(Run("x = 4; SpeichOpen(1, 1); Speichern(1, 0); SpeichClose(1);"), true);
    EXPECT_EQ(FileValues(), (Rows{{4}}));
}

TEST_F(StorageRoutinesTest, StoringWithHistoryWritesTheNewestHistoryRowsFirst) {
    ASSERT_EQ(Run("SpeichHistOn(1);"), true);
    for (int v = 1; v <= 3; ++v) files->PushHistory(1, testing_support::Row({0, Extended(v)}));
    ASSERT_EQ(Run("x = 9; Speichern(1, 2);"), true);
    // The current row goes into the history too: the newest two are 3 and 9,
    // and the current row follows them as the current data.
    EXPECT_EQ(FileValues(), (Rows{{3}, {9}, {9}}));
    EXPECT_EQ(SpeicherprozessFileFields(Rec()).HistoryCount(), 0);
    // An idle process with an empty history: the current row is the only
    // history row and then the current data, twice.
    ASSERT_EQ(Run("SpeichStop(1); x = 4; Speichern(1, 3);"), true);
    EXPECT_EQ(FileValues(), (Rows{{3}, {9}, {9}, {4}, {4}}));
    // Without history only the current row.
    ASSERT_EQ(Run("x = 6; Speichern(1, 0);"), true);
    EXPECT_EQ(FileValues(), (Rows{{3}, {9}, {9}, {4}, {4}, {6}}));
}

TEST_F(StorageRoutinesTest, TheDefinitionChangesOnlyWhileTheFileIsClosed) {
    EXPECT_EQ(Run("SetSpeichVarZahl(1, 21, 0);"), false);
    EXPECT_EQ(Run("SetSpeichVarZahl(1, -1, 0);"), false);
    EXPECT_EQ(ProtocolText().find("PFehler"), std::string::npos);  // no line of its own
    EXPECT_EQ(Run("SetSpeichVarZahl(1, 2, 1);"), true);
    EXPECT_EQ(Rec().spaltenzahl, 2);
    EXPECT_TRUE(SpeicherprozessFileFields(Rec()).NewFileRequest());
    EXPECT_EQ(+Model().changeFlags[cfSpeicherproz], +kChangedByEditor);  // Dauerhaft
    EXPECT_EQ(Run("SetSpeichVar(1, 2, y, 0);"), true);
    EXPECT_EQ(Rec().spalten[1].operandClass, 1);
    EXPECT_EQ(Rec().spalten[1].number, 2);

    ASSERT_EQ(Run("SpeichOpen(1, 1);"), true);
    EXPECT_EQ(Run("SetSpeichVarZahl(1, 3, 0);"), false);
    // The routine error line, cut at the protocol's 80 characters.
    std::string line;
    for (int k = 1; k <= Model().protokoll.Count(); ++k)
        if (Model().protokoll.Line(k).find(" PFehler:") != std::string::npos)
            line = Model().protokoll.Line(k);
    const std::size_t at = line.find(" PFehler:");
    ASSERT_NE(at, std::string::npos) << ProtocolText();
    EXPECT_EQ(line, ClipText(line.substr(0, at) +
                                 " PFehler:SetSpeichVarZahl(Speicherprozess aktiv!! Spnr=1)",
                             80));
    EXPECT_EQ(Rec().spaltenzahl, 2);
    EXPECT_EQ(Run("SetSpeichVar(1, 1, y, 0);"), false);
    EXPECT_EQ(Run("SetSpeichArt(1, 1, 250, 1, 0);"), false);  // the time kind needs a closed file
    EXPECT_EQ(Rec().intervall.ToExtended(), 250);                // the interval is set all the same
    EXPECT_EQ(Run("y = Speicherart(1);"), true);
    EXPECT_EQ(Model().variablen[2].wert.ToExtended(), 0);

    ASSERT_EQ(Run("SpeichClose(1);"), true);
    EXPECT_EQ(Run("SetSpeichArt(1, 1, 0, 0, 0);"), false);  // no interval
    EXPECT_EQ(Run("SetSpeichArt(1, 2, 100, 0, 0);"), false);
    EXPECT_EQ(Run("SetSpeichArt(1, 1, 100, 1, 0); y = Speicherart(1);"), true);
    EXPECT_EQ(Model().variablen[2].wert.ToExtended(), 1);
    EXPECT_TRUE(SpeicherprozessFileFields(Rec()).UseInterval());
    Model().param.basistaktMs = TReal6::From(20);
    EXPECT_EQ(Run("SpeichAbstand(1, 90, 0);"), true);
    EXPECT_EQ(SpeicherprozessRun(Rec()).CyclesPerSample(), 4);  // 90 / 20 to even
}

TEST_F(StorageRoutinesTest, FileNamesRemarksAndRowsReadBack) {
    Model().textvars.SetCount(1);
    Model().textvars[1].name = "tname";
    ASSERT_EQ(Run("x = 7; SpeichOpen(1, 1); Speichern(1, 0);"), true);
    // A name that leaves the project folder is refused and changes nothing.
    for (const char* refused : {"..\\neu", "\\tmp\\neu", "C:\\neu", "/tmp/neu"}) {
        Model().textvars[1].text = refused;
        EXPECT_EQ(Run("SpeichDateiname(1, 1, 0);"), false) << refused;
        EXPECT_EQ(Rec().name.str(), "r") << refused;
        EXPECT_TRUE(files->File(1).IsOpen()) << refused;
    }
    // A new name closes the file of the old one and opens the new one (in
    // the project folder, the current folder here).
    Model().textvars[1].text = "neu";
    ASSERT_EQ(Run("SpeichDateiname(1, 1, 0);"), true);
    EXPECT_EQ(Rec().name.str(), "neu");
    EXPECT_EQ(ReadRows(Name("r.SDT"), 1), (Rows{{1000, 7}}));
    EXPECT_TRUE(files->File(1).IsOpen());
    ASSERT_EQ(Run("x = 8; Speichern(1, 0); SpeichClose(1);"), true);
    EXPECT_EQ(ReadRows(Name("neu.SDT"), 1), (Rows{{1000, 8}}));

    Model().textvars[1].text = "Ofen 3";
    ASSERT_EQ(Run("SpeichDateiAnmerk(1, tname);"), true);
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(Name("neu.SDT"), header, rows));
    EXPECT_EQ(header.bemerkung.str(), "Ofen 3");
    EXPECT_EQ(rows, 1);

    ASSERT_EQ(Run("x = 0; SpDatenLaden(1, 0);"), true);
    EXPECT_EQ(Model().variablen[x].wert.ToExtended(), 8);
    EXPECT_EQ(Run("x = 0; SpDatenLaden(1, -1);"), false);
    EXPECT_EQ(Run("SpDatenLaden(1, 1);"), false);
    EXPECT_EQ(Model().variablen[x].wert.ToExtended(), 0);

    ASSERT_EQ(Run("GetSpeichDateiname(1, 1);"), true);
    EXPECT_EQ(Model().textvars[1].text.str(), "neu");
}

// ZEIGSPDAT2D: a column whose values are all alike has no range, and the
// other column alone gives the scale (never a division by zero).
TEST_F(StorageRoutinesTest, TheFilePlotIsCentredAndScaledAlsoOverAConstantColumn) {
    MakeFile("xy.sdt", 3, {{0, 0, 5, 7}, {1, 10, 5, 7}, {2, 4, 5, 7}});
    Model().textvars.SetCount(1);
    Model().textvars[1].name = "tplot";
    Model().textvars[1].text = Name("xy.sdt");
    MessdateiPlotArea = [](int& w, int& h) {
        w = 400;
        h = 300;
    };
    std::vector<std::string> shown;
    MessageListener = [&shown](const std::string& text) { shown.push_back(text); };
    struct Case {
        const char* source;
        bool on;
        Extended centreX, centreY, scale;
    } cases[] = {
        {"ZEIGSPDAT2D(1, 1, 2);", true, 5, 5, 0.75L * 400 / 5},  // y constant: x alone
        {"ZEIGSPDAT2D(1, 2, 3);", true, 5, 7, 0.75L},           // both constant
        {"ZEIGSPDAT2D(1, 0, 1);", true, 1, 5, 0.75L * 300 / 5},
        {"ZEIGSPDAT2D(1, 1, 4);", false, 0, 0, 0},  // no column 4
    };
    for (const Case& c : cases) {
        shown.clear();
        EXPECT_EQ(Run(c.source), true) << c.source;
        const TMessdateiPlot& plot = MessdateiPlot();
        EXPECT_EQ(plot.on, c.on) << c.source;
        EXPECT_EQ(plot.centreX, c.centreX) << c.source;
        EXPECT_EQ(plot.centreY, c.centreY) << c.source;
        EXPECT_NEAR(static_cast<double>(plot.scale), static_cast<double>(c.scale), 1e-12)
            << c.source;
        EXPECT_EQ(shown, std::vector<std::string>{Name("xy.sdt") + ": " + (c.on ? "JA" : "NEIN")})
            << c.source;
    }

    // The plot painter draws the rows over the area's centre point, the
    // pen 2 wide; with the plot off it draws nothing.
    RecordingCanvas canvas{800, 600};
    ICanvas* before = OutputCanvas();
    SetOutputTarget(&canvas);
    PaintMessdateiPlot(400, 300);
    EXPECT_TRUE(canvas.calls.empty());
    ASSERT_EQ(Run("ZEIGSPDAT2D(1, 1, 2);"), true);
    PaintMessdateiPlot(400, 300);
    // x = round((value - 5) * 60) + 400, y = round((5 - 5) * 60) + 300
    EXPECT_EQ(canvas.CallsOf("MoveTo"), std::vector<std::string>{"MoveTo 100,300"});
    EXPECT_EQ(canvas.CallsOf("LineTo"), (std::vector<std::string>{"LineTo 700,300", "LineTo 340,300"}));
    const std::vector<std::string> pens = canvas.CallsOf("SetPen");
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_NE(pens[0].find(" 2 "), std::string::npos) << pens[0];
    SetOutputTarget(before);
    MessageListener = nullptr;
    MessdateiPlotArea = nullptr;
    MessdateiPlot() = TMessdateiPlot{};
}

// A file still open when the program ends ends with the program: its held
// rows reach the file and the program's storage files are gone with it.
TEST_F(StorageRoutinesTest, AFileStillOpenEndsWithTheProgram) {
    ASSERT_EQ(Run("x = 5; SpeichOpen(1, 1); Speichern(1, 0);"), true);
    ASSERT_TRUE(files->File(1).IsOpen());
    ASSERT_EQ(InstalledMeasurementFiles(), files);
    program.reset();
    files = nullptr;
    EXPECT_EQ(InstalledMeasurementFiles(), nullptr);
    EXPECT_EQ(ReadRows(Name("r.SDT"), 1), (Rows{{1000, 5}}));
}

}  // namespace
}  // namespace valdoran
