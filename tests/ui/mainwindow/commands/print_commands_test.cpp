// Printing in the program that main() starts: the variable window's
// "&Liste Drucken.." and "Drucken" put the list on the printer, page by
// page, and "Drucken" in the flow-chart window the flow chart; the printer
// is a PDF file here, read back by poppler's pdftotext.
#include "ui/mainwindow/commands/print_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/program/program_startup.h"
#include "foundation/drawing/printing.h"
#include "foundation/support/shell_command.h"
#include "lists/install_element_lists.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/child_kinds.h"

namespace valdoran {
namespace {

using testing_support::RunShell;

class PrintCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        PrintDialogHook = nullptr;
        CoreWindowProgramTest::TearDown();
    }
    // The program with its printer printing into the PDF file and a print
    // dialog that the test answers.
    TAW& Start() {
        TAW& main = StartProgram(true);
        app->PrinterService().SetOutputFile(pdf);
        PrintDialogHook = [this](TWindowRef owner, TPrintDlgSettingsRec* settings) {
            dialogOwners.push_back(owner);
            if (settings) {
                asked = *settings;
                if (range) {
                    settings->printRange = 2;
                    settings->fromPage = std::uint16_t(range->first);
                    settings->toPage = std::uint16_t(range->second);
                }
            }
            return confirm;
        };
        return main;
    }
    void AddVariables(int count) {
        ProjectModel& m = core->Model();
        for (int k = 1; k <= count; ++k) {
            m.variablen.SetCount(std::size_t(k));
            char name[16];
            std::snprintf(name, sizeof name, "Var%03d", k);
            m.variablen[std::size_t(k)].name = name;
        }
    }
    int Pages() const {
        const std::string info = RunShell("pdfinfo '" + pdf + "' 2>/dev/null").out;
        const auto at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    }
    std::string PageText(int page) const {
        const std::string p = std::to_string(page);
        return RunShell("pdftotext -f " + p + " -l " + p + " -layout '" + pdf + "' - 2>/dev/null")
            .out;
    }
    // The page each variable stands on (0: on none).
    std::map<int, int> PageOfVariables(int count, int pages) const {
        std::map<int, int> at;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = PageText(page);
            for (int k = 1; k <= count; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "Var%03d", k);
                if (text.find(name) != std::string::npos) {
                    EXPECT_EQ(at.count(k), 0u) << name << " twice";
                    at[k] = page;
                }
            }
        }
        return at;
    }

    const std::string pdf = dir / "druck.pdf";
    std::vector<TWindowRef> dialogOwners;
    TPrintDlgSettingsRec asked;
    bool confirm = true;
    std::optional<std::pair<int, int>> range;
};

TEST_F(PrintCommandsTest, TheVariableListGoesOnThePagesInItsOrder) {
    TAW& main = Start();
    AddVariables(120);
    Choose(main, 60);  // "&Variable"
    TACW& window = *WindowTable[cwVariable];
    ASSERT_NE(ElementListWindows().variables, nullptr);

    for (const int code : {344, kCmdDrucken}) {  // "&Liste Drucken..", "Drucken"
        SCOPED_TRACE(code);
        std::remove(pdf.c_str());
        dialogOwners.clear();
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {true};  // "Variablenliste drucken?"
        ExecChildWindowCommand(window, TCommandCode(code));
        EXPECT_TRUE(BoxShown("Variablenliste drucken?")) << LastBox();
        ASSERT_EQ(dialogOwners.size(), 1u);
        EXPECT_EQ(dialogOwners[0], window.Ref());  // the dialog above the list window
        EXPECT_EQ(asked.maxPage, 100);
        const int pages = Pages();
        ASSERT_GE(pages, 2);
        // Every variable once, in name order over the pages; each page
        // with its header.
        const std::map<int, int> at = PageOfVariables(120, pages);
        ASSERT_EQ(at.size(), 120u);
        EXPECT_EQ(at.at(1), 1);
        EXPECT_EQ(at.at(120), pages);
        for (int k = 2; k <= 120; ++k) EXPECT_GE(at.at(k), at.at(k - 1)) << k;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = PageText(page);
            // pdftotext joins the header's two blanks into one.
            EXPECT_NE(text.find("Variable Seite " + std::to_string(page)), std::string::npos)
                << text;
            EXPECT_NE(text.find("Startwert"), std::string::npos);  // the column captions
        }
    }

    // Pages 2 to 3 of the same list: the elements of those pages.
    const std::map<int, int> whole = PageOfVariables(120, Pages());
    range = std::make_pair(2, 3);
    std::remove(pdf.c_str());
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(window, kCmdDrucken);
    ASSERT_EQ(Pages(), 2);
    const std::map<int, int> part = PageOfVariables(120, 2);
    for (const auto& [k, page] : whole) {
        if (page == 2 || page == 3)
            EXPECT_EQ(part.at(k), page - 1) << k;
        else
            EXPECT_EQ(part.count(k), 0u) << k;
    }
    EXPECT_NE(PageText(1).find("Seite 2"), std::string::npos);

    // Cancelled: nothing is printed.
    range.reset();
    confirm = false;
    std::remove(pdf.c_str());
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(window, kCmdDrucken);
    EXPECT_EQ(Pages(), 0);

    // "Nein" to the question: no dialog, nothing printed.
    confirm = true;
    dialogOwners.clear();
    HeadlessBoxes().answers = {false};
    ExecChildWindowCommand(window, kCmdDrucken);
    EXPECT_TRUE(dialogOwners.empty());
    EXPECT_EQ(Pages(), 0);
}

TEST_F(PrintCommandsTest, AnEmptyListIsReportedAndNothingPrinted) {
    TAW& main = Start();
    Choose(main, 60);
    TACW& window = *WindowTable[cwVariable];
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(window, kCmdDrucken);
    EXPECT_TRUE(dialogOwners.empty());
    EXPECT_EQ(Pages(), 0);
    EXPECT_TRUE(BoxShown("Variablenliste nicht vorhanden")) << LastBox();
}

TEST_F(PrintCommandsTest, DruckenInTheFlowChartPrintsTheFlowChart) {
    TAW& main = Start();
    dialogs.answers = {dir / "projekte/FLUSS.PRJ"};
    HeadlessBoxes().answers = {true};
    Choose(main, 130);  // "&Neu.."
    Choose(main, 124);  // "&Ablaufplan"
    ASSERT_EQ(main.viewType, kViewAblaufplan);
    for (const int code : {163, kCmdDrucken}) {  // "&Ablaufplan Drucken..", "Drucken"
        SCOPED_TRACE(code);
        std::remove(pdf.c_str());
        dialogOwners.clear();
        ExecChildWindowCommand(main, TCommandCode(code));
        ASSERT_EQ(dialogOwners.size(), 1u) << LastBox();
        EXPECT_EQ(dialogOwners[0], main.Ref());
        ASSERT_EQ(Pages(), 1);
        const std::string text = PageText(1);
        for (const char* expected : {"Start", "Schritt 1", "Schritt 4"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}

}  // namespace
}  // namespace valdoran
