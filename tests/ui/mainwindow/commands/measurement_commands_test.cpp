// The measurement-file commands chosen from the menus of the window program
// as main() starts it: "Messdaten" lists the project folder's files, and its
// "Zusätze" export a chosen file and all files of the folder; the edit view
// of a chosen file exports it and writes its spectrum file. File names come
// from a scripted file dialog, questions from scripted answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "measure/files/measurement_file.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class MeasurementCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // The program with a new project in "projekte" and two measurement
    // files of 8 rows beside it.
    TAW& StartWithProject() {
        TAW& main = StartProgram(true);
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        MakeFile("projekte/mess.SDT");
        MakeFile("projekte/zweite.SDT");
        HeadlessBoxes().Clear();
        return main;
    }
    void MakeFile(const std::string& file) {
        TMessdateiHeaderRec header{};
        header.spaltenzahl = 1;
        header.zeitart = kZeitRelativ;
        header.namen[0] = "Druck";
        const std::string name = WindowsPathOf(dir / file);
        ASSERT_TRUE(CreateMessdatei(name, header));
        TMessdateiFile f;
        std::int32_t count = 0;
        ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
        std::uint8_t state = 0;
        for (int r = 0; r < 8; ++r) {
            TMessdateiDatensatzRec row{};
            row[0] = TReal6::From(Extended(100 * r));
            row[1] = TReal6::From(r % 2 == 0 ? 1.5L : -1.5L);
            ASSERT_TRUE(AppendMessdateiDatensatz(1, count, row, state, f));
        }
        f.Close();
    }
    std::string Text(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Win(const std::string& file) const { return WindowsPathOf(dir / file); }
};

TEST_F(MeasurementCommandsTest, TheListMenuExportsAChosenFileAndAllFilesOfTheFolder) {
    TAW& main = StartWithProject();
    Choose(main, 168);  // "Messdaten"
    EXPECT_NE(main.Caption().find("Messdateien im Verzeichnis "), std::string::npos) << main.Caption();
    EXPECT_EQ(main.menuNumber, 145);

    // The list's rows are the storage processes' files; the selected row's
    // file is exported, and nothing happens without a selected row.
    core->Model().speicherprozesse.SetCount(2);
    core->Model().speicherprozesse[1].name = "zweite";
    core->Model().speicherprozesse[2].name = "mess";
    main.currentLine = 0;
    const std::size_t asked = dialogs.asked.size();
    Choose(main, 731);
    EXPECT_EQ(dialogs.asked.size(), asked);
    main.currentLine = 2;
    dialogs.answers = {dir / "export/mess.csv"};
    std::filesystem::create_directories(dir / "export");
    Choose(main, 731);  // "Zusätze" → "Exportieren.."
    ASSERT_EQ(dialogs.asked.size(), asked + 1);
    EXPECT_EQ(dialogs.asked.back().caption, "Messdatei exportieren");
    EXPECT_FALSE(dialogs.asked.back().open);
    EXPECT_EQ(WindowsPathOf(dialogs.asked.back().startName), Win("projekte/mess.csv"));
    EXPECT_EQ(LastBox(), "Datei exportiert unter dem Namen " + Win("export/mess.csv"));
    const std::string csv = Text("export/mess.csv");
    EXPECT_NE(csv.find(";Zeit\tDruck\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n700\t-1,5\r\n"), std::string::npos);  // decimal comma

    // A stored name that leaves the project folder is never read: the file
    // beside the folder stays unexported and no dialog is asked.
    MakeFile("draussen.SDT");
    core->Model().speicherprozesse[2].name = "..\\draussen";
    Choose(main, 731);
    EXPECT_EQ(dialogs.asked.size(), asked + 1);
    EXPECT_EQ(LastBox(), Cp1252("Dateiname außerhalb des Projektordners"));
    EXPECT_FALSE(std::filesystem::exists(dir / "draussen.csv"));
    core->Model().speicherprozesse[2].name = "mess";

    // All files: asked once, an existing export is asked before it is replaced.
    std::ofstream(dir / "projekte/zweite.csv") << "alt";
    HeadlessBoxes().answers = {true, false};
    Choose(main, 732);
    EXPECT_TRUE(BoxShown(Cp1252("Alle zum Projekt gehörenden Messdateien exportieren ?")));
    EXPECT_TRUE(BoxShown("Datei " + Win("projekte/zweite.csv") +
                         Cp1252(" existiert. Überschreiben?")));
    EXPECT_EQ(LastBox(), "1 Dateien exportiert.");
    EXPECT_EQ(Text("projekte/zweite.csv"), "alt");
    EXPECT_NE(Text("projekte/mess.csv").find("\r\n0\t1,5\r\n"), std::string::npos);
}

TEST_F(MeasurementCommandsTest, TheEditViewExportsTheCurrentFileAndWritesItsSpectrum) {
    TAW& main = StartWithProject();
    Choose(main, 168);
    dialogs.answers = {dir / "projekte/zweite.SDT"};
    Choose(main, 561);  // "Messdatei Bearbeiten.."
    EXPECT_EQ(main.menuNumber, 169);  // the edit view's menu: "Funktion", "Messdatei"
    EXPECT_EQ(MessdateiCommands().current, Win("projekte/zweite.SDT"));

    // "Messdatei" → "Exportieren..": proposed beside the file, decimal point,
    // the number of lines asked; giving up there writes nothing.
    testing_support::TScriptedDialogs inputs;
    dialogs.answers = {dir / "projekte/punkt.csv"};
    HeadlessBoxes().answers = {false};
    inputs.ThenPress(kIdCancel);
    Choose(main, 285);
    ASSERT_EQ(inputs.shown.size(), 1u);
    EXPECT_EQ(inputs.shown[0].caption, "Wertzahl (10 - 10000)");  // its limits shown
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/punkt.csv"));
    dialogs.answers = {dir / "projekte/punkt.csv"};
    HeadlessBoxes().answers = {false};
    inputs.Then([](testing_support::TDialogDriver& d) {
        d.SetText(300, "10");
        d.Press(kIdOk);
    });
    Choose(main, 285);
    EXPECT_EQ(dialogs.asked.back().caption, "Speicherdatei zweite.SDT exportieren");
    EXPECT_EQ(WindowsPathOf(dialogs.asked.back().startName), Win("projekte/zweite.csv"));
    EXPECT_TRUE(BoxShown("Dezimalkomma anstelle Dezimalpunkt verwenden?"));
    EXPECT_NE(Text("projekte/punkt.csv").find("\r\n100\t-1.5\r\n"), std::string::npos);

    // "FFT-Datei erzeugen..": alternating ±1.5 has all its amplitude at h = 4.
    Choose(main, 754);
    EXPECT_EQ(LastBox(), "FFT-Datei " + Win("projekte/zweiteFFT.SDT") + " erzeugt");
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    ASSERT_TRUE(ReadMessdateiHeader(Win("projekte/zweiteFFT.SDT"), header, rows));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(header.namen[0].str(), "FFT Druck");
}

}  // namespace
}  // namespace valdoran
