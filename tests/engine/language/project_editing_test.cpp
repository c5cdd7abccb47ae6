/*
 * Exercises edits to a loaded project and the questions they put to the user: renaming variables,
 * finding parameters that hide globals, adding an empty data set, sending commands by SMS and
 * editing a storage process. The tests work on a small model that the fixture builds anew for each
 * of them. Questions and errors end up as headless boxes, and the answers queued there decide
 * which way an edit goes. An edit that takes effect is then read back from the model's tables and
 * change flags. The phone service and the dialog hook are process-wide, so the tests that install
 * them also remove them.
 */
#include "engine/language/project_editing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/slave_service.h"
#include "foundation/text/cp1252.h"

#include "foundation/messages/messages.h"
#include "project/model/change_flags.h"
#include "project/visu/visu_record.h"

namespace valdoran {
namespace {

// Gives each test two variables, "Druck" as number 1 and "Temperatur" as number 2, and one
// statement. The routine tables start empty and are filled by the tests that need them.
class ProjectEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        InitAnweisungTable(*model->anweisungen);
        InitBedingungTable(*model->bedingungen);
        ClearProcFuncTable(*model->uprocs);
        ClearProcFuncTable(*model->ufuncs);
        model->variablen.SetCount(0);
        for (const char* name : {"Druck", "Temperatur"}) {
            AVAR v;
            v.name = name;
            model->variablen.Append(v);
        }
        TAnweisungTable& t = *model->anweisungen;
        t.count = 1;
        // The name stands on both sides of the assignment, so a rename that stops after the first
        // hit is noticed.
        SetRoutineText(t.items[1].text, "Druck := Druck + 1");
    }
    void TearDown() override { HeadlessBoxes().Clear(); }
    // Appends a routine with its parameter names. Routines are numbered from 1, hence the raised
    // count as the number for Find, while the parameter names are stored from index 0.
    void Routine(TProcFuncTable& table, const char* name, std::initializer_list<const char*> params) {
        ++table.count;
        procfunctyp* rec = table.Find(table.count);
        rec->head.name = name;
        rec->head.paramCount = std::uint8_t(params.size());
        int k = 0;
        for (const char* p : params) rec->head.paramNames[k++] = p;
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
};

TEST_F(ProjectEditingTest, ARenameChecksTheNameAndTheSourceFollowsOnYes) {
    // Blanks around the name are dropped before comparing, so this equals the variable's present
    // name and counts as no change.
    std::string name = "  Druck ";
    // Set to true beforehand, so that the false below must come from the call.
    bool changed = true;
    RenameVariable(*model, 1, name, changed);  // its own name: nothing, no question
    EXPECT_FALSE(changed);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());

    name = "Temperatur";  // another element has it
    RenameVariable(*model, 1, name, changed);
    EXPECT_FALSE(changed);
    // The name is passed by reference and comes back as the variable's present name, so a caller
    // that shows it again does not keep the refused one.
    EXPECT_EQ(name, "Druck");
    EXPECT_EQ(model->variablen[1].name.str(), "Druck");
    EXPECT_EQ(+model->changeFlags[cfVariablen], 0);

    HeadlessBoxes().Clear();
    // One answer for one question. The rename further down finds no answer left, which counts as
    // No.
    HeadlessBoxes().answers = {true};
    name = " Kesseldruck";
    RenameVariable(*model, 1, name, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(model->variablen[1].name.str(), "Kesseldruck");
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text,
              "Quellcode aktualisieren?   Druck  im Quellcode durch  Kesseldruck  ersetzen?");
    EXPECT_EQ(RoutineText(model->anweisungen->items[1].text), "Kesseldruck := Kesseldruck + 1");
    EXPECT_EQ(+model->changeFlags[cfVariablen], kChangedByEditor);

    name = "Druck";  // answered No: the source keeps its names
    RenameVariable(*model, 1, name, changed);
    // The flag reports the new name of the variable itself. Declining the question skips the
    // source text and does not undo the rename.
    EXPECT_TRUE(changed);
    EXPECT_EQ(RoutineText(model->anweisungen->items[1].text), "Kesseldruck := Kesseldruck + 1");
}

TEST_F(ProjectEditingTest, ParametersNamedLikeGlobalsAreListedOnceEach) {
    // One parameter of each routine shares its name with a global variable; "Dauer" and "a" do not
    // and must stay out of the list.
    Routine(*model->uprocs, "Heizen", {"Temperatur", "Dauer"});
    Routine(*model->ufuncs, "Mittel", {"a", "Druck"});
    int count = 0;
    std::string list;
    CheckParamNameClash(*model, count, list);
    EXPECT_EQ(count, 2);
    // Procedures are listed before functions, and each entry ends with its own line break, the
    // last one too.
    EXPECT_EQ(list,
              "Temperatur :Parametername der Prozedur Heizen ist globaler Bezeichner\r\n"
              "Druck :Parametername der Funktion Mittel ist globaler Bezeichner\r\n");
}

TEST_F(ProjectEditingTest, AnEmptyDataSetFollowsTheLastOne) {
    VisuDatensatzSlot& set = (*model->bedfeld.sets)[2];
    // Leaves old content in the slot, a value in the raw data and a head count of 5, so that the
    // zeros below show it was really cleared.
    set[100] = 7;
    SetVisuHeadCount(VisuRecord(set, 0), 5);
    int number = 2;
    AddEmptyDatensatz(*model, 2, number);
    // The number goes from 2 to 3 while the slot cleared is the one at index 2: slots count from
    // 0, data set numbers from 1.
    EXPECT_EQ(number, 3);
    EXPECT_EQ(set[100], 0);
    EXPECT_EQ(GetVisuHeadCount(VisuRecord(set, 0)), 0);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A phone that records what it is asked to send.
class RecordingPhone : public ISlaveService {
  public:
    // Records the call before it returns, so a send that is made to fail is still listed. A result
    // of 0 means sent; the test uses 1 for failure.
    int sendhandymessage(const std::string& number, const std::string& text) override {
        sent.push_back(number + ":" + text);
        return result;
    }
    std::string SlavePhoneNumber() const override { return "0171"; }
    std::vector<std::string> sent;
    int result = 0;
};

TEST_F(ProjectEditingTest, ACommandGoesBySmsAfterTheQuestionAndAFailureIsShown) {
    RecordingPhone phone;
    // The service is installed as a plain pointer to a local object and must be taken back before
    // that object goes out of scope. The checks in between are EXPECTs, which do not leave the
    // test early.
    InstallSlaveService(&phone);
    // With No as the answer the phone is never reached, and the call returns false just as for a
    // failed send.
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(SendSmsCommand("", 20, ""));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Befehl per SMS senden?");
    EXPECT_TRUE(phone.sent.empty());

    HeadlessBoxes().answers = {true, true};
    // An empty question is replaced by the standard one, and a given question is shown as it
    // stands. The message is the command word, followed by a blank and the parameter text if there
    // is any: "MO", but "SET x=5".
    EXPECT_TRUE(SendSmsCommand("", 20, ""));
    EXPECT_TRUE(SendSmsCommand("Wert setzen?", 21, "x=5"));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Wert setzen?");
    EXPECT_EQ(phone.sent, (std::vector<std::string>{"0171:MO", "0171:SET x=5"}));

    // The question is answered with Yes, so the false below comes from the phone's result, and the
    // error box follows the question.
    phone.result = 1;
    HeadlessBoxes().answers = {true};
    EXPECT_FALSE(SendSmsCommand("", 22, ""));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Fehler beim Senden der SMS!");
    InstallSlaveService(nullptr);

    // Without a phone nothing goes out and the failure is shown.
    HeadlessBoxes().answers = {true};
    EXPECT_FALSE(SendSmsCommand("", 20, ""));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Fehler beim Senden der SMS!");

    const std::pair<int, const char*> words[] = {{20, "MO"},       {21, "SET"},     {22, "STATUS"},
                                                 {23, "GET"},      {49, "PROGEXIT"}, {51, "PRJSTART"},
                                                 {52, "PRJENDE"}, {53, "PRJABBRUCH"}, {47, "??"}};
    for (const auto& [code, word] : words) EXPECT_EQ(GetSlaveTextCommandWord(code), word) << code;
}

TEST_F(ProjectEditingTest, AStorageProcessIsEditedInItsDialogOrNotAtAll) {
    TSpeicherprozRec rec{};
    bool ok = true;
    // Without a dialog there is nothing to edit with: ok is cleared, a message is shown and the
    // model is not marked as changed.
    EditSpeicherprozessDlgHook = nullptr;
    EditSpeicherprozess(*model, true, nullptr, rec, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Der Speicherprozess-Dialog ist nicht verfügbar"_cp);
    EXPECT_EQ(model->changeFlags[cfSpeicherproz], 0);

    // The order matters. Both passes use the same model and nothing resets its flags in between,
    // so the cancelled edit has to come first to find them still 0.
    for (const bool answer : {false, true}) {
        EditSpeicherprozessDlgHook = [answer](bool isNew, TWindowRef, TSpeicherprozRec& r) {
            EXPECT_FALSE(isNew);
            // The record is altered even when the dialog is cancelled, so the change marks must
            // follow the dialog's answer and not a difference in the record.
            r.spaltenzahl = 3;
            return answer;
        };
        EditSpeicherprozess(*model, false, nullptr, rec, ok);
        EXPECT_EQ(ok, answer);
        EXPECT_EQ(model->changeFlags[cfSpeicherproz], answer ? kChangedByEditor : 0);
        // An accepted edit also asks for the list of storage processes to be filled again, since
        // its entries may now be out of date.
        EXPECT_EQ(model->listChanged[lkSpeicherprozesse], answer ? kListRefill : 0);
    }
    // The hook outlives the test, so it is removed here.
    EditSpeicherprozessDlgHook = nullptr;
}

}  // namespace
}  // namespace valdoran
