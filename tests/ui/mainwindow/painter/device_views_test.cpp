// The device, dictionary, font and storage-process views, painted in the
// program's windows as main() connects them.

#include "ui/mainwindow/painter/device_views.h"

#include <gtest/gtest.h>
#include <memory>
#include <cstring>
#include "project/visu/visu_props.h"
#include "project/visu/visu_element_helpers.h"

#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/records/storage_process.h"
#include "project/recording/storage_process_run.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Paints a view into a recording canvas and hands back the drawn texts, so the tests can search
// for what a user would read. The storage process views take the number of their process from the
// window's current line.
class DeviceViewsTest : public testing_support::ConnectedProgramTest {
  protected:
    ProjectModel& M() { return core->Model(); }

    // The texts the window shows with the view, one a line.
    std::string Painted(std::uint16_t view, std::uint16_t currentLine = 1) {
        // The tests share this one window of the table; the view set here stays in it, and the
        // stepping test sends its commands to it afterwards.
        TACW& w = *WindowTable[cwExtraList];
        SetView(w, view, 171);
        ShowChildWindow(w);
        w.currentLine = currentLine;
        RecordingCanvas canvas(800, 600);
        PaintWindow(w, canvas);
        std::string all;
        // "TextOut" has seven characters, so the search from position 8 starts behind the name and
        // its separator, and the text begins after the next blank. Without such a blank, npos + 1
        // wraps to 0 and the whole call is kept. Utf8 makes the drawn text comparable with the
        // literals in this file.
        for (const std::string& call : canvas.CallsOf("TextOut"))
            all += Utf8(call.substr(call.find(' ', 8) + 1)) + "\n";
        return all;
    }
    // Storage process OFEN recording variable "temperatur" (unit C).
    int AddOfen() {
        // The number AddVariable returns serves twice: as the index for setting the unit and as
        // the operand number of the recorded column. Columns count from 0, while the returned
        // storage process number counts from 1, so the first call in a project gives 1.
        const int v = testing_support::AddVariable(M(), "temperatur");
        M().variablen[std::size_t(v)].einheit = "C";
        TSpeicherprozRec s;
        InitSpeicherprozessRec(s);
        s.name = "OFEN";
        s.spaltenzahl = 1;
        s.spalten[0].operandClass = 1;
        s.spalten[0].number = std::uint16_t(v);
        M().speicherprozesse.Append(s);
        return int(M().speicherprozesse.Count());
    }
};

// Runs on a project without any storage process, dictionary or recording, so many of the expected
// texts are the messages for missing data.
TEST_F(DeviceViewsTest, EachViewDrawsItsHeadingAndWhatIsNotAvailable) {
    struct Case {
        std::uint16_t view;
        const char* shown;
    };
    // A view may appear more than once, each time with another text to find: 77 has two headings,
    // 79 its heading and its message.
    const Case cases[] = {
        {77, "Verbindungsparameter"},  {77, "Modemparameter"},
        {79, "Wort-Wörterbuch"},       {80, "Satz-Wörterbuch"},
        {92, "System-Wörterbuch"},     {79, "Das Wörterbuch ist nicht vorhanden."},
        {95, "Pixel-Zeichensätze"},    {96, "Zuordnung:"},
        {113, "Keine Kameraaufzeichnung vorhanden."},
        {114, "Auftrittinfo"},         {37, "Kein Profil-Datensatz"},
        {532, "Zielsystem-Bitmap"},    {533, "Sprachausgabe (eSpeak NG) initialisiert: "},
        {510, "Keine Tagesereignisse vorhanden."},
        {513, "Keine Tagesauswertung vorhanden."},
        {509, "Kein Speicherprozess gewählt."},
    };
    // No profile graph chosen, whatever a test before this one showed.
    ProfilGraph() = TProfilGraph{};
    // The second check makes sure that the view is really drawn and does not fall back to the
    // placeholder text.
    for (const Case& c : cases) {
        const std::string text = Painted(c.view);
        EXPECT_NE(text.find(c.shown), std::string::npos) << c.view << ":\n" << text;
        EXPECT_EQ(text.find("wird noch nicht dargestellt"), std::string::npos) << c.view;
    }
}

// With a process present but nothing recorded, view 509 reports a missing record; without a
// process it reports that none is chosen, as the test above expects.
TEST_F(DeviceViewsTest, TheStorageProcessViewsNameTheCurrentStorageProcess) {
    const int n = AddOfen();
    EXPECT_NE(Painted(510, std::uint16_t(n)).find("Speicherprozess: 1 Tagesereignisse  Einträge:0"),
              std::string::npos)
        << Painted(510, std::uint16_t(n));
    EXPECT_NE(Painted(513, std::uint16_t(n)).find("Speicherprozess: 1 Tagesauswertung: "), std::string::npos);
    const std::string empty = Painted(509, std::uint16_t(n));
    EXPECT_NE(empty.find("Kein Datensatz vorhanden."), std::string::npos) << empty;
}

// Stores two records and closes the files before painting, so the view has to get the values
// without a file left open by the test.
TEST_F(DeviceViewsTest, TheDataMonitorShowsTheLastRecordOfTheStorageProcess) {
    const int n = AddOfen();
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    ASSERT_NE(files, nullptr);
    SpeicherprozessRun(M().speicherprozesse[std::size_t(n)]).SetKind(kSpeichManual);
    ASSERT_TRUE(files->OpenSpeicherprozessFile(true, n));
    // The order matters: 21.25 is stored last and must be shown, and 12.5 must not.
    for (double value : {12.5, 21.25}) {
        TMessdateiDatensatzRec row{};
        row[1] = value;
        bool ok = false;
        ASSERT_EQ(files->StoreSpeicherprozessDatensatz(n, row, ok), srStored);
    }
    files->CloseAllSpeicherprozessFiles();

    const std::string text = Painted(509, std::uint16_t(n));
    for (const char* shown : {"Speicherprozess:", "Datensatz:", "Zeit:", "temperatur:", "21.25 C"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ":\n" << text;
    EXPECT_EQ(text.find("12.5 C"), std::string::npos) << text;
    // Painted() puts each text on its own line, so this finds a text that is exactly "2" and not a
    // digit inside 21.25.
    EXPECT_NE(text.find("\n2\n"), std::string::npos) << "the record count:\n" << text;
}

// "&Voriger" and "&Nächster" step through the records: back from the last
// one, never before the first, and forward beyond the last one to the
// last one again; in another view they do nothing.
TEST_F(DeviceViewsTest, TheDataMonitorStepsThroughTheRecords) {
    // Three records are stored, and record 0 stands for the last one, whatever its number. From 0
    // the steps therefore run 2, 1, 1 going back and 2, 3, 0 going forward; both 3 and 0 show 30
    // C.
    const int n = AddOfen();
    SpeicherprozessDateien* files = InstalledMeasurementFiles();
    ASSERT_NE(files, nullptr);
    SpeicherprozessRun(M().speicherprozesse[std::size_t(n)]).SetKind(kSpeichManual);
    ASSERT_TRUE(files->OpenSpeicherprozessFile(true, n));
    for (double value : {12.5, 21.25, 30.0}) {
        TMessdateiDatensatzRec row{};
        row[1] = value;
        bool ok = false;
        ASSERT_EQ(files->StoreSpeicherprozessDatensatz(n, row, ok), srStored);
    }
    files->CloseAllSpeicherprozessFiles();
    MessdatenMonitorRecord() = 0;
    TACW& w = *WindowTable[cwExtraList];
    const struct Step {
        int code;
        const char* shown;
        std::int32_t record;
    } steps[] = {{735, "21.25 C", 2}, {735, "12.5 C", 1}, {735, "12.5 C", 1},
                 {736, "21.25 C", 2}, {736, "30 C", 3},   {736, "30 C", 0}};
    // Puts view 509 into the window before the first command, since the command acts according to
    // the view shown there.
    Painted(509, std::uint16_t(n));
    // Checks the stored position and the painted value separately, as the position could be right
    // while the view shows another record.
    for (const Step& s : steps) {
        ExecChildWindowCommand(w, TCommandCode(s.code));
        EXPECT_EQ(MessdatenMonitorRecord(), s.record) << s.code;
        const std::string text = Painted(509, std::uint16_t(n));
        EXPECT_NE(text.find(s.shown), std::string::npos) << s.code << " " << s.shown << ":\n" << text;
    }
    // The process-variable window's options step nothing here.
    MessdatenMonitorRecord() = 2;
    // The same code 735 is sent in view 62; a step back would turn the 2 into 1.
    SetView(w, 62, 158);
    ExecChildWindowCommand(w, 735);
    EXPECT_EQ(MessdatenMonitorRecord(), 2);
    MessdatenMonitorRecord() = 0;
}

// Draws the list directly, without a window or a project. The 4 is the process number in the
// heading and the last argument the first visible entry; the heading still counts all three
// entries.
TEST_F(DeviceViewsTest, TheDayListShowsTheEntriesFromTheFirstVisibleOne) {
    RecordingCanvas canvas(800, 600);
    SetOutputTarget(&canvas);
    // Times are seconds since midnight: 7200 shows as 02:00:00, 7260 as 02:01:00, and 3600 would
    // be 01:00:00.
    const std::vector<TTagesEreignis> entries = {
        {1, 3600, 1.5, 0, 1.5, "bar"}, {2, 7200, 2.5, 1.5, 2.5, "bar"}, {3, 7260, 0.5, 2.5, 0.5, "bar"}};
    DrawDayList(2, 4, "18.12.2026", entries, 2);
    // The output target is global and points to a local canvas, so it is cleared before that
    // canvas goes out of scope.
    SetOutputTarget(nullptr);
    std::string text;
    for (const std::string& call : canvas.CallsOf("TextOut")) text += Utf8(call.substr(call.find(' ', 8) + 1)) + "\n";
    for (const char* shown : {"Speicherprozess: 4 Tagesereignisse 18.12.2026 Einträge:3", "02:00:00", "02:01:00",
                              "1.500 -> 2.500 bar", "0.500 bar"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << ":\n" << text;
    EXPECT_EQ(text.find("01:00:00"), std::string::npos) << "entry 1 is scrolled away:\n" << text;
}

// Surrounding blanks are ignored, but the rest must match a whole name including its case: "temp"
// does not pass for "temperatur", and an empty word never matches.
TEST_F(DeviceViewsTest, TheDictionaryFilterPassesTheProjectsOwnNames) {
    AddOfen();
    struct Case {
        const char* word;
        bool passes;
    };
    for (const Case& c : {Case{"temperatur", true}, Case{"  temperatur ", true}, Case{"Temperatur", false},
                          Case{"OFEN", true}, Case{"temp", false}, Case{"", false}})
        EXPECT_EQ(IsProjectWord(M(), c.word), c.passes) << "'" << c.word << "'";
}

// Besides the project's names the filter passes the names of the listed
// visualisation objects that are visible inputs or output fields.
TEST_F(DeviceViewsTest, TheDictionaryFilterPassesVisibleInputsAndOutputsOfTheShownVisualisation) {
    auto set = std::make_unique<VisuDatensatzSlot>();
    // Writes one object record in place, with its name copied as a whole short string to byte 32.
    // A link other than 0 goes into the entry of the visible property, so an object can count as
    // visible although its value is 0: "Anzeige" passes that way, "Versteckt" has neither and
    // fails.
    const auto element = [&](std::uint16_t n, std::uint8_t kind, const char* name, Extended visible,
                             std::int16_t link) {
        VisuRecordSpan rec = VisuRecord(*set, n);
        InitVisuObjectRec(rec);
        rec[kVisuKindAt] = kind;
        TShortStr<40> text;
        text = name;
        std::memcpy(rec.data() + 32, &text, sizeof text);
        SetPropValue(rec, kPropVisible, visible);
        if (link != 0) std::memcpy(rec.data() + PropEntryAt(kPropVisible) + kVisuPropLinkAt, &link, 2);
    };
    element(1, 1, "Schieber", 1, 0);   // an input
    element(2, 7, "Anzeige", 0, 1);    // an output field shown by its link
    element(3, 7, "Versteckt", 0, 0);  // hidden
    element(4, 20, "Linie", 1, 0);     // neither input nor output
    element(5, 255, "Weg", 1, 0);      // deleted
    element(6, 1, "Ungelistet", 1, 0);
    // Object 6 is a visible input like object 1 and is left out only here, so its rejection comes
    // from the list alone.
    const std::vector<std::uint16_t> listed = {1, 2, 3, 4, 5};
    struct Case {
        const char* word;
        bool passes;
    };
    for (const Case& c : {Case{"Schieber", true}, Case{" Anzeige ", true}, Case{"Versteckt", false},
                          Case{"Linie", false}, Case{"Weg", false}, Case{"Ungelistet", false}})
        EXPECT_EQ(IsProjectWord(M(), c.word, set.get(), listed), c.passes) << c.word;
    // Without a visualisation the list has nothing to refer to, and this project has no names of
    // its own that could match.
    EXPECT_FALSE(IsProjectWord(M(), "Schieber", nullptr, listed));
}

}  // namespace
}  // namespace valdoran
