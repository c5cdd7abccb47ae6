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
#include "project/code/routine_records.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/support/graph_files.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "lists/windows/list_printing.h"
#include <algorithm>

namespace valdoran {
namespace {


// Prints into a PDF file in the test directory and reads it back page by page to check what
// reached the paper. Start sends the printer's output there and installs a hook in place of the
// print dialog; the hook records who asked and what was offered, then answers from range and
// confirm, which a test may change between two prints. Message box answers are queued before each
// command that asks a question. An old PDF is removed before the next print, so that Pages()
// speaks for the new one and gives 0 when nothing was printed.
class PrintCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        // The hook and the line spacing are globals that outlive the test, and the hook holds this
        // fixture's pointer, so both are reset before the fixture goes.
        PrintDialogHook = nullptr;
        PrintLineSpacing = 0;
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
                // Copied before the range is filled in, so asked holds what the program offered
                // and not what the test answered.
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
    // The three-digit numbers make name order equal number order (Var002 before Var010) and keep
    // one name from being part of another, which the text search in PageOfVariables relies on.
    void AddVariables(int count) {
        ProjectModel& m = core->Model();
        for (int k = 1; k <= count; ++k) {
            m.variablen.SetCount(std::size_t(k));
            char name[16];
            std::snprintf(name, sizeof name, "Var%03d", k);
            m.variablen[std::size_t(k)].name = name;
        }
    }
    int Pages() const { return testing_support::PdfPages(pdf); }
    std::string PageText(int page) const { return testing_support::PdfPageText(pdf, page); }
    // The page each variable stands on (0: on none).
    std::map<int, int> PageOfVariables(int count, int pages) const {
        // A variable found on no page gets no entry, so callers compare the size of the map or use
        // count().
        std::map<int, int> at;
        for (int page = 1; page <= pages; ++page) {
            const std::string text = PageText(page);
            for (int k = 1; k <= count; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "Var%03d", k);
                if (text.find(name) != std::string::npos) {
                    // A name on a second page is a failure at once; otherwise the later page would
                    // silently replace the earlier one.
                    EXPECT_EQ(at.count(k), 0u) << name << " twice";
                    at[k] = page;
                }
            }
        }
        return at;
    }

    // The line spacing that gives the printer's pages the text rows (the
    // variable list is printed on landscape pages); when no spacing gives
    // exactly that many, the nearest count above it. The rows of a page.
    int UseRowsPerPage(int rows, bool landscape) {
        TPrinter* printer = Printer();
        EXPECT_NE(printer, nullptr);
        if (!printer) return 0;
        // The orientation is switched only while the area is measured and then put back, so the
        // print command finds the printer as it was.
        const bool before = printer->Landscape();
        printer->SetLandscape(landscape);
        TPrintArea area;
        ComputePrintArea(printer->DeviceSize(), printer->PageWidth(), printer->PageHeight(), 0, 0,
                         0, 0, area);
        printer->SetLandscape(before);
        const int height = area.bottom - area.top;
        // The division rounds down, so a page gets at least the rows asked for: a height of 790
        // and 40 rows give spacing 19 and 41 rows. The upper limit fits the byte that stores the
        // spacing. The lower limit can leave fewer rows, as a height of 400 gives spacing 11 and
        // 36 rows, so the caller checks the result.
        const int spacing = std::clamp(height / rows, 11, 255);
        PrintLineSpacing = std::uint8_t(spacing);
        return height / spacing;
    }

    const std::string pdf = dir / "druck.pdf";
    std::vector<TWindowRef> dialogOwners;
    TPrintDlgSettingsRec asked;
    bool confirm = true;
    // Unset, the dialog's settings go back as the program offered them.
    std::optional<std::pair<int, int>> range;
};

TEST_F(PrintCommandsTest, TheVariableListGoesOnThePagesInItsOrder) {
    TAW& main = Start();
    AddVariables(120);
    Choose(main, 60);  // "&Variable"
    TACW& window = *WindowTable[cwVariable];
    ASSERT_NE(ElementListWindows().variables, nullptr);

    // Both commands have to give the same printout, so the whole check runs once for each.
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
        // The last variable stands on the last page, so no page without elements follows it.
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
    // The map above was read from the last full print, before its file is removed here; it tells
    // which variables pages 2 and 3 must hold.
    range = std::make_pair(2, 3);
    std::remove(pdf.c_str());
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(window, kCmdDrucken);
    ASSERT_EQ(Pages(), 2);
    const std::map<int, int> part = PageOfVariables(120, 2);
    for (const auto& [k, page] : whole) {
        // The PDF numbers its own pages from 1, so page 2 of the list is page 1 of the file and
        // page 3 is page 2.
        if (page == 2 || page == 3)
            EXPECT_EQ(part.at(k), page - 1) << k;
        else
            EXPECT_EQ(part.count(k), 0u) << k;
    }
    // The header keeps the page number of the whole list, although this is the first page in the
    // file.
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
    // Emptied so that an owner recorded by the cancelled print is not taken for a new dialog.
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
    // No variable was added and no answer is queued: the command has to stop with its message
    // before the print dialog opens.
    ExecChildWindowCommand(window, kCmdDrucken);
    EXPECT_TRUE(dialogOwners.empty());
    EXPECT_EQ(Pages(), 0);
    EXPECT_TRUE(BoxShown("Variablenliste nicht vorhanden")) << LastBox();
}

TEST_F(PrintCommandsTest, DruckenInTheFlowChartPrintsTheFlowChart) {
    TAW& main = Start();
    // The path is queued for the file dialog of "&Neu..", which makes the project whose flow chart
    // is printed below.
    dialogs.answers = {dir / "projekte/FLUSS.PRJ"};
    HeadlessBoxes().answers = {true};
    Choose(main, 130);  // "&Neu.."
    Choose(main, 124);  // "&Ablaufplan"
    TACW& flow = *WindowTable[cwAblaufplan];
    ASSERT_EQ(flow.viewType, kViewAblaufplan);
    for (const int code : {163, kCmdDrucken}) {  // "&Ablaufplan Drucken..", "Drucken"
        SCOPED_TRACE(code);
        std::remove(pdf.c_str());
        dialogOwners.clear();
        HeadlessBoxes().answers = {true};  // "Ablaufplan drucken?"
        ExecChildWindowCommand(flow, TCommandCode(code));
        ASSERT_EQ(dialogOwners.size(), 1u) << LastBox();
        EXPECT_EQ(dialogOwners[0], flow.Ref());
        ASSERT_EQ(Pages(), 1);
        const std::string text = PageText(1);
        for (const char* expected : {"Start", "Schritt 1", "Schritt 4"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
}


TEST_F(PrintCommandsTest, APageHoldsItsRowsLessElevenElementsUnderTheHeader) {
    // 11 of the rows do not carry elements, so 40 rows leave 29.
    EXPECT_EQ(ListRowsPerPage(40), 29);
    TAW& main = Start();
    Choose(main, 60);  // "&Variable"
    TACW& window = *WindowTable[cwVariable];
    const int rows = UseRowsPerPage(40, true);
    ASSERT_GE(rows, 40);
    const int perPage = rows - 11;
    // The second page gets 11 elements whatever the spacing gave: 41 rows make 30 per page and 41
    // variables, split into 30 and 11.
    const int count = perPage + 11;  // 40 rows: pages of 29 and 11
    AddVariables(count);
    // The window was opened before the variables were added to the model, so its list is marked
    // for refilling and refreshed before it is printed.
    core->Model().listChanged[lkVariablen] = kListRefill;
    RefreshListWindows(*core);
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(window, TCommandCode(344));
    ASSERT_EQ(Pages(), 2) << LastBox();
    const std::map<int, int> at = PageOfVariables(count, 2);
    ASSERT_EQ(int(at.size()), count);
    // Checks the exact break: variable perPage is the last on page 1 and the next one opens page
    // 2.
    for (int k = 1; k <= count; ++k) EXPECT_EQ(at.at(k), k <= perPage ? 1 : 2) << k;
    for (int page = 1; page <= 2; ++page) {
        const std::string text = PageText(page);
        for (const std::string& line : {std::string("Projekt :"), std::string("Projektdatei :"),
                                        std::string("gedruckt:"), std::string("Variable"),
                                        "Seite " + std::to_string(page)})
            EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
}

TEST_F(PrintCommandsTest, AFlowChartOfAHundredStepsGoesOverItsPages) {
    TAW& main = Start();
    dialogs.answers = {dir / "projekte/HUNDERT.PRJ"};
    HeadlessBoxes().answers = {true};
    Choose(main, 130);  // "&Neu.."
    ProjectModel& m = core->Model();
    Prozess& p = m.prozesse.Current();
    // The process is stretched directly in the model, before the flow chart is opened. The step
    // count and the range of the first branch are set together so that the branch covers all 100
    // steps.
    p.stepCount = 100;
    p.branches[0].firstStep = 1;
    p.branches[0].lastStep = 100;
    p.name = "Hundert";
    Choose(main, 124);  // "&Ablaufplan"
    TACW& flow = *WindowTable[cwAblaufplan];
    ASSERT_EQ(flow.viewType, kViewAblaufplan);
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(flow, TCommandCode(163));
    EXPECT_TRUE(BoxShown("Ablaufplan drucken?")) << LastBox();
    const int pages = Pages();
    ASSERT_GE(pages, 3);
    // The pages are joined because the test does not fix which page a step stands on, only that
    // the sampled steps from the start, middle and end were printed.
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PageText(page);
        EXPECT_NE(text.find("Seite " + std::to_string(page)), std::string::npos) << text;
        EXPECT_NE(text.find("Ablaufplan Prozess 1 :Hundert"), std::string::npos) << text;
        all += text;
    }
    for (const int step : {1, 2, 50, 99, 100})
        EXPECT_NE(all.find("Schritt " + std::to_string(step)), std::string::npos) << step;
    // "Nein": nothing printed.
    std::remove(pdf.c_str());
    dialogOwners.clear();
    HeadlessBoxes().answers = {false};
    ExecChildWindowCommand(flow, TCommandCode(163));
    EXPECT_TRUE(dialogOwners.empty());
    EXPECT_EQ(Pages(), 0);
}

TEST_F(PrintCommandsTest, TheSelectedProcedureDefinitionAndTheSystemProcedureList) {
    TAW& main = Start();
    ProjectModel& m = core->Model();
    m.uprocs->count = 1;
    procfunctyp& r = *m.uprocs->Find(1);
    r.head.name = "Fuellen";
    SetRoutineText(r.text, "x = 1;");
    Choose(main, 62);  // "&Prozeduren"
    TACW* window = WindowTable[cwProzeduren];
    ASSERT_NE(window, nullptr);
    window->currentLine = 1;
    HeadlessBoxes().answers = {true};
    // Prints the one routine on the window's current line, here "Fuellen", and not the list.
    ExecChildWindowCommand(*window, TCommandCode(348));
    EXPECT_TRUE(BoxShown("Proc drucken?")) << LastBox();
    ASSERT_EQ(Pages(), 1);
    EXPECT_NE(PageText(1).find("Fuellen"), std::string::npos) << PageText(1);
    EXPECT_NE(PageText(1).find("Seite 1"), std::string::npos);

    std::remove(pdf.c_str());
    HeadlessBoxes().answers = {true};
    // The same window also prints the system procedures. Their number is not set by the test, so
    // at least one page is asked for and only the first header is checked.
    ExecChildWindowCommand(*window, TCommandCode(340));
    ASSERT_GE(Pages(), 1) << LastBox();
    EXPECT_NE(PageText(1).find("System-Prozeduren Seite 1"), std::string::npos) << PageText(1);
}

}  // namespace
}  // namespace valdoran
