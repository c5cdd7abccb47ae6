/*
 * Checks how routine calls and operand names are inserted into an edit control, with the same
 * tests run for a single-line and a multi-line Qt edit. InsertRoutineCall writes the call and
 * notes in TRoutineArgs how many parameter places are open; InsertOperandName then fills those
 * places one after another. The same args object must therefore accompany one edit through the
 * whole sequence.
 */
#include "dialogs/code/code_tools.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

// Gives function 1 "Mittel" three parameters and leaves procedure 1 "Piep" without a parameter
// count of its own. Clearing comes before the head is filled, since it would wipe the name and
// count again.
std::unique_ptr<ProjectModel> ModelWithMittel() {
    auto m = std::make_unique<ProjectModel>();
    procfunctyp& r = *m->ufuncs->Find(1);
    ClearProcFuncRec(r);
    r.head.name = "Mittel";
    r.head.isFunction = 1;
    r.head.paramCount = 3;
    m->ufuncs->count = 1;
    procfunctyp& p = *m->uprocs->Find(1);
    ClearProcFuncRec(p);
    p.head.name = "Piep";
    m->uprocs->count = 1;
    return m;
}

// Declared without a body: an edit type that has no specialization below compiles but fails to
// link.
template <class Edit>
void PutCaretAtEnd(Edit& edit);
template <>
void PutCaretAtEnd(QLineEdit& edit) {
    // False moves the caret without extending a selection; moveCursor does the same by default.
    edit.end(false);
}
template <>
void PutCaretAtEnd(QPlainTextEdit& edit) {
    edit.moveCursor(QTextCursor::End);
}

template <class Edit>
class CodeTools : public ::testing::Test {};
using EditKinds = ::testing::Types<QLineEdit, QPlainTextEdit>;
TYPED_TEST_SUITE(CodeTools, EditKinds);

// The call's places are filled from left to right by the insertions that
// follow it; the caret ends behind the call.
TYPED_TEST(CodeTools, ACallOfThreeParametersIsFilledByThreeInsertions) {
    auto m = ModelWithMittel();
    TypeParam edit;
    SetWindowStr(&edit, "x = ");
    PutCaretAtEnd(edit);
    TRoutineArgs args;
    InsertRoutineCall(*m, &edit, args, "Mittel");
    // Three parameters need two commas. Each insertion takes one place, so pending runs from 3
    // down to 0, and of "c (Var,Wert)" just the name before the blank is inserted.
    EXPECT_EQ(WindowStr(&edit), "x = Mittel(,,);");
    EXPECT_EQ(args.pending, 3);
    for (const char* name : {"a", "b", "c (Var,Wert)"})
        InsertOperandName(nullptr, *m, &edit, args, name);
    EXPECT_EQ(WindowStr(&edit), "x = Mittel(a,b,c);");
    EXPECT_EQ(args.pending, 0);
    // With no place pending, the name goes in at the caret, which now stands behind the semicolon.
    InsertOperandName(nullptr, *m, &edit, args, "y");
    EXPECT_EQ(WindowStr(&edit), "x = Mittel(a,b,c);y");
}

// "Fehlt" is in neither table, yet it is inserted like a routine without parameters, with closed
// brackets and nothing pending.
TYPED_TEST(CodeTools, CallsWithoutParametersAndOfUnknownRoutinesCloseAtOnce) {
    auto m = ModelWithMittel();
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"Piep", "Piep();"}, {"Fehlt", "Fehlt();"}};
    for (const auto& c : cases) {
        TypeParam edit;
        TRoutineArgs args;
        InsertRoutineCall(*m, &edit, args, c.name);
        EXPECT_EQ(WindowStr(&edit), c.text);
        EXPECT_EQ(args.pending, 0);
    }
}

}  // namespace
}  // namespace valdoran
