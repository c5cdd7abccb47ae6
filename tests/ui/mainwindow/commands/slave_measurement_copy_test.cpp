// "Mastermessdaten aktualisieren" in the program that main() starts: the
// measurement files of the slave's folder that are missing in the project
// folder or newer than their copy there are copied, the others stay; with
// the choice each copy is asked for.
#include "ui/mainwindow/commands/slave_measurement_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class SlaveMessdateiCopyTest : public testing_support::CoreWindowProgramTest {
  protected:
    TAW& Start() {
        TAW& main = StartProgram(true);
        dialogs.answers = {dir / "projekte/ALPHA.PRJ"};
        Choose(main, 130);
        HeadlessBoxes().Clear();
        return main;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Age(const std::string& file, int hours) {
        namespace fs = std::filesystem;
        fs::last_write_time(dir / file, fs::file_time_type::clock::now() - std::chrono::hours(hours));
    }
};

TEST_F(SlaveMessdateiCopyTest, MissingAndNewerFilesAreCopied) {
    TAW& main = Start();
    core->Model().param.slaveProjektPfad = WindowsPathOf(dir / "slave/ANLAGE");
    dir.Write("slave/neu.SDT", "neue Datei");
    dir.Write("slave/alt.SDT", "alte Datei vom Slave");
    dir.Write("projekte/alt.SDT", "neuere Kopie");
    dir.Write("slave/geaendert.SDT", "geaendert auf dem Slave");
    dir.Write("projekte/geaendert.SDT", "alte Kopie");
    dir.Write("slave/notiz.txt", "keine Messdatei");
    Age("slave/alt.SDT", 5);
    Age("projekte/geaendert.SDT", 5);

    HeadlessBoxes().answers = {false};  // not only chosen files
    ExecChildWindowCommand(main, 725);
    EXPECT_TRUE(BoxShown("Kopiert geänderte Dateien im Slave-Verzeichnis "_cp + WindowsPathOf(dir / "slave/") +
                         "\r\nnach " + WindowsPathOf(dir / "projekte/")))
        << LastBox();
    EXPECT_EQ(LastBox(), " Dateien verglichen: 3 , kopiert: 2");
    EXPECT_EQ(Read("projekte/neu.SDT"), "neue Datei");
    EXPECT_EQ(Read("projekte/geaendert.SDT"), "geaendert auf dem Slave");
    EXPECT_EQ(Read("projekte/alt.SDT"), "neuere Kopie");
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/notiz.txt"));

    // With the choice: each copy is asked for; NEIN keeps the file out.
    dir.Write("slave/zweite.SDT", "zweite");
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {true, false};
    ExecChildWindowCommand(main, 725);
    bool asked = false;
    for (const auto& box : HeadlessBoxes().shown)
        asked = asked || box.text.rfind("Datei: zweite.SDT\r\nkopieren von " + WindowsPathOf(dir / "slave/"), 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_FALSE(std::filesystem::exists(dir / "projekte/zweite.SDT"));
    EXPECT_EQ(LastBox(), " Dateien verglichen: 4 , kopiert: 0");
}

TEST_F(SlaveMessdateiCopyTest, WithoutASlaveProjectPathNothingIsCopied) {
    TAW& main = Start();
    ExecChildWindowCommand(main, 725);
    EXPECT_EQ(LastBox(), "Kein Slave-Projektpfad eingestellt");
}

}  // namespace
}  // namespace valdoran
