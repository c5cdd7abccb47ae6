/*
 * Drives the dialogs that create and edit procedures and functions. A new routine passes through
 * the name dialog and then the code dialog, an existing one goes straight to the code dialog, and
 * in head line mode the name and parameters are read from the code itself. Tests prepare the
 * record, take a snapshot where a refusal is expected, queue the answers in the order the dialogs
 * open, and then make the call. The record may change just when OK is accepted, which is checked
 * by comparing it bytewise with the snapshot.
 */
#include "dialogs/code/routine_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "dialogs/support/info_capture.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// `rec` is the record handed to the dialogs and `before` its snapshot; both live in the fixture
// because helpers and queued lambdas share them.
class RoutineDialogs : public DialogTest {
  protected:
    // "Summe" serves twice: routine bodies assign it, so it must exist for them to compile, and
    // the name dialog has to refuse it as already taken.
    RoutineDialogs() {
        AVAR v{};
        v.name = "Summe";
        model->variablen.Append(v);
        ClearProcFuncRec(*rec);
    }
    // An existing routine at number 1 of its table.
    procfunctyp& StoreExisting(bool function, const char* name, const char* body) {
        // Functions and procedures have separate tables, so number 1 can exist in both.
        TProcFuncTable& t = function ? *model->ufuncs : *model->uprocs;
        procfunctyp& r = *t.Find(1);
        ClearProcFuncRec(r);
        r.head.name = name;
        r.head.isFunction = function ? 1 : 0;
        r.head.paramCount = 1;
        r.head.paramNames[0] = "a";
        SetRoutineText(r.text, body);
        t.count = 1;
        *rec = r;
        return r;
    }
    // Compares the whole record, so a change to the head, the text or the compiled code shows up
    // alike.
    bool SameAsBefore() const { return std::memcmp(rec.get(), before.get(), sizeof *rec) == 0; }
    bool BoxStarting(const std::string& start) const {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.rfind(start, 0) == 0) return true;
        return false;
    }
    // The next dialog: the entries, then OK; cancel when OK is refused.
    void OkWith(std::function<void(TDialogDriver&)> entries, int ok = kIdOk) {
        // `entries` is copied into the lambda because it runs after OkWith has returned. The
        // button is a parameter since the name dialog is confirmed with kIdOkWeiter instead of
        // kIdOk.
        dialogs.Then([this, entries, ok](TDialogDriver& d) {
            entries(d);
            resultAfterOk = d.Press(ok);
            if (resultAfterOk == 0) d.Press(kIdCancel);
        });
    }
    // Must come after the record is prepared and before the dialog is called; taken earlier, it
    // would report the preparation itself as a change.
    void Snapshot() { *before = *rec; }

    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    std::unique_ptr<procfunctyp> rec = std::make_unique<procfunctyp>();
    std::unique_ptr<procfunctyp> before = std::make_unique<procfunctyp>();
    TCodeDialogServices services;
    int resultAfterOk = -1;
};

// The counts 0 and 8 are the accepted limits, 9 and -1 lie just outside. "1Addiere" with 9 is
// wrong twice, and the name is the failure reported because it is read first.
TEST_F(RoutineDialogs, TheNameDialogTakesZeroToEightParametersAndNamesTheFirstFailure) {
    const struct {
        const char* name;
        const char* count;
        bool accepted;
        const char* message;
    } cases[] = {
        {"Addiere", "0", true, ""},
        {"Addiere", "8", true, ""},
        {"Addiere", "9", false, "Ganzzahl-Wert 9 muß >=0 und <=8 sein"},
        {"Addiere", "-1", false, "Ganzzahl-Wert -1 muß >=0 und <=8 sein"},
        {"1Addiere", "9", false, "1Addiere :Unzulässiger Name!"},
        {"Summe", "2", false, "Summe :Name existiert bereits"},
    };
    for (const auto& c : cases) {
        // Boxes pile up over the cases. Without clearing them, the comparison with exactly one
        // message would also see those of the row before.
        HeadlessBoxes().Clear();
        ClearProcFuncRec(*rec);
        Snapshot();
        OkWith([&](TDialogDriver& d) {
            d.SetText(rnName, c.name);
            d.SetText(rnParamCount, c.count);
        }, kIdOkWeiter);
        EXPECT_EQ(ShowProcFuncNameDlg(nullptr, *model, *rec, 5, 1), c.accepted) << c.name << c.count;
        if (c.accepted) {
            EXPECT_EQ(rec->head.name.str(), c.name);
            EXPECT_EQ(std::to_string(rec->head.paramCount), c.count);
            continue;
        }
        EXPECT_TRUE(SameAsBefore()) << c.name << c.count;
        // One message, the first failure in reading order; no bare
        // "Fehler" after it (the item is focused with a beep).
        std::vector<std::string> messages;
        for (const auto& box : HeadlessBoxes().shown) messages.push_back(box.text);
        EXPECT_EQ(messages, std::vector<std::string>{Cp1252(c.message)}) << c.name << c.count;
    }
}

// The two queued answers are used in order: the first for the name dialog, the second for the code
// dialog, which by then has two parameters to fill.
TEST_F(RoutineDialogs, ANewProcedureGoesThroughBothDialogsAndCompilesWithItsParameters) {
    OkWith([](TDialogDriver& d) {
        d.SetText(rnName, "Addiere");
        d.SetText(rnParamCount, "2");
    }, kIdOkWeiter);
    OkWith([](TDialogDriver& d) {
        // Controls of the parameters follow one another, so rdParamName + 1 is the name of the
        // second. Its var box is left alone, which makes "b" a value parameter.
        d.SetText(rdParamName, "ziel");
        d.SetChecked(rdParamVar, true);
        d.SetText(rdParamName + 1, "b");
        d.SetText(rdCode, "ziel = ziel + b;\nSumme = ziel;");
    });
    ASSERT_TRUE(EditRoutine(nullptr, *model, *rec, false, 1, false, services));
    EXPECT_EQ(rec->head.name.str(), "Addiere");
    ASSERT_EQ(int(rec->head.paramCount), 2);
    EXPECT_EQ(rec->head.paramNames[0].str(), "ziel");
    EXPECT_EQ(int(rec->head.paramKinds[0]), int(pkVar));
    EXPECT_EQ(int(rec->head.paramKinds[1]), int(pkValue));
    // Line breaks typed as "\n" are stored as "\r\n".
    EXPECT_EQ(RoutineText(rec->text), "ziel = ziel + b;\r\nSumme = ziel;");
    EXPECT_GT(int(rec->code.tokenCount), 0);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].caption, "Daten der Prozedur eingeben:Addiere");
}

// The code dialog edits a copy: a refused OK followed by "Abbruch" leaves
// names, parameters and code as they were.
TEST_F(RoutineDialogs, ARefusedBodyAndCancelLeaveTheWholeRecordAsItWas) {
    // The stored routine has a name already, so no name dialog opens and one queued answer per
    // call is enough.
    StoreExisting(false, "Melden", "Summe = a;");
    Snapshot();
    OkWith([](TDialogDriver& d) {
        d.SetText(rdParamName, "neu");
        d.SetChecked(rdParamVar, true);
        d.SetText(rdCode, "Summe = 1;\nSumme = Unbekannt;");
    });
    // Set up after the code dialog's answers and before the call, because the info window appears
    // while OK is being handled. The result is filled in during EditRoutine and must not be read
    // earlier.
    const auto info = testing_support::CaptureNextInfo(dialogs);
    EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, false, 1, false, services));
    EXPECT_EQ(resultAfterOk, 0);
    EXPECT_TRUE(SameAsBefore());
    EXPECT_EQ(info->caption, "Fehlerinfo");
    EXPECT_EQ(info->text.rfind("Fehler in Zeile 2: ", 0), 0u) << info->text;
    EXPECT_NE(info->text.find("1: Summe = 1;"), std::string::npos) << info->text;
    EXPECT_NE(info->text.find("2: Summe = Unbekannt;"), std::string::npos) << info->text;

    OkWith([](TDialogDriver& d) { d.SetText(rdCode, "   "); });  // an empty body
    EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, false, 1, false, services));
    EXPECT_TRUE(SameAsBefore());
    // The stored body stays in place here, so the parameter name "1a" is the one thing wrong.
    OkWith([](TDialogDriver& d) { d.SetText(rdParamName, "1a"); });  // a bad parameter name
    EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, false, 1, false, services));
    EXPECT_TRUE(SameAsBefore());
}

// A function returns its result by assigning to its own name. The first body assigns just "Summe"
// and is refused; the second assigns "Doppelt" and is stored.
TEST_F(RoutineDialogs, AFunctionMustAssignItsResult) {
    StoreExisting(true, "Doppelt", "Doppelt = a * 2;");
    Snapshot();
    OkWith([](TDialogDriver& d) { d.SetText(rdCode, "Summe = a * 2;"); });
    EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, true, 1, false, services));
    EXPECT_TRUE(SameAsBefore());
    EXPECT_TRUE(BoxStarting("Funktionsresultat nicht definiert"));

    OkWith([](TDialogDriver& d) { d.SetText(rdCode, "Doppelt = a + a;"); });
    ASSERT_TRUE(EditRoutine(nullptr, *model, *rec, true, 1, false, services));
    EXPECT_EQ(RoutineText(rec->text), "Doppelt = a + a;");
}

// The code field shows the head line above the body. On OK the head is split off again: name and
// parameters go into the record's head, and the stored text is the bare "a = b;".
TEST_F(RoutineDialogs, InHeadLineModeTheHeadIsReadFromTheCode) {
    StoreExisting(false, "Melden", "Summe = a;");
    OkWith([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(rdCode), "procedure Melden(a);\nSumme = a;");
        d.SetText(rdCode, "procedure P(var a;b);\na = b;");
    });
    ASSERT_TRUE(EditRoutine(nullptr, *model, *rec, false, 1, true, services));
    EXPECT_EQ(rec->head.name.str(), "P");
    ASSERT_EQ(int(rec->head.paramCount), 2);
    EXPECT_EQ(int(rec->head.paramKinds[0]), int(pkVar));
    EXPECT_EQ(rec->head.paramNames[1].str(), "b");
    EXPECT_EQ(RoutineText(rec->text), "a = b;");
    EXPECT_EQ(dialogs.shown.size(), 1u);  // no name dialog in this mode
}

// Each row breaks one rule of the head: keyword, number of parameters, word before a parameter,
// parameter name. The record must survive each refusal, so the rows can share one snapshot.
TEST_F(RoutineDialogs, InHeadLineModeAWrongHeadIsRefusedWithItsMessage) {
    StoreExisting(false, "Melden", "Summe = a;");
    Snapshot();
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"function Melden(a);\nSumme = a;", "FUNCTION gefunden PROCEDURE erwartet"},
        {"procedure Melden(a;b;c;d;e;f;g;h;i);\nSumme = a;", "Höchstens 8 Parameter möglich"},
        {"procedure Melden(ref a);\nSumme = a;", "VAR erwartet"},
        {"procedure Melden(1a);\nSumme = 1;", "1a:unzulässiger Name"},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        // `c` may be captured by reference because the dialog is run within the same pass of the
        // loop.
        OkWith([&](TDialogDriver& d) { d.SetText(rdCode, c.code); });
        EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, false, 1, true, services)) << c.code;
        EXPECT_TRUE(SameAsBefore()) << c.code;
        EXPECT_TRUE(BoxStarting(Cp1252(c.message))) << c.code;
    }
}

// Blank lines and spaces do not count as a body. In head line mode that is judged behind the head,
// so "procedure Melden(a);" is refused although the field is not empty.
TEST_F(RoutineDialogs, ARoutineWithoutBodyIsRefusedWithAMessageAndKeepsItsRecord) {
    StoreExisting(false, "Melden", "Summe = a;");
    Snapshot();
    const struct {
        bool headLine;
        const char* code;
    } cases[] = {
        {true, "procedure Melden(a);"},
        {true, "procedure Melden(a);\r\n  \r\n"},
        {false, ""},
        {false, " \r\n"},
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        OkWith([&](TDialogDriver& d) { d.SetText(rdCode, c.code); });
        EXPECT_FALSE(EditRoutine(nullptr, *model, *rec, false, 1, c.headLine, services)) << c.code;
        // Shows that OK was pressed and turned down; an unchanged record alone would also fit a
        // plain cancel.
        EXPECT_EQ(resultAfterOk, 0) << c.code;
        EXPECT_TRUE(SameAsBefore()) << c.code;
        EXPECT_TRUE(BoxStarting("Kein Code eingegeben")) << c.code;
    }
}

}  // namespace
}  // namespace valdoran
