/*
 * Edits a camera block through three states: the caller's block, the dialog's working copy, and a
 * scratch copy made when closing is checked. The constructor decides which rows appear and in
 * which form, builds the item table and then calls SetupWindow, which fills the controls from the
 * working copy. Choosing a variable changes the working copy at once, while values and link boxes
 * stay in the controls until canclose reads them. canclose passes the scratch copy to the other
 * two once the last row has been accepted.
 */
#include "dialogs/visu/camera_dialog.h"

#include <QAbstractButton>
#include <QWidget>

#include "dialogs/dialog_show.h"
#include "dialogs/variables/variable_tree.h"
#include "dialogs/visu/element_dialog.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/names/operand_texts.h"
#include "project/visu/visu_props.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {
namespace {

constexpr int kCameraKind = 60;
// Row entries are counted from a point 454 bytes before the block, so this is subtracted to get an
// offset inside it: entry 490 gives 36.
constexpr std::size_t kBlockAt = 454;
// Offsets within one row's entry; the six-byte value starts the entry and these three 16-bit words
// end it. For row 2 at 54 the link flag is at 66, the class at 68 and the number at 70.
constexpr std::size_t kLinkAt = 12;
constexpr std::size_t kClassAt = 14;
constexpr std::size_t kNumberAt = 16;
constexpr int kZoomRow = 6;
constexpr Extended kZoomScale = 300;

std::int16_t I16(const TKameraParamRec& k, std::size_t at) { return LoadAt<std::int16_t>(k.bytes.data(), at); }
void PutI16(TKameraParamRec& k, std::size_t at, int v) {
    StoreAt(k.bytes.data(), at, static_cast<std::int16_t>(v));
}
Extended RowValue(const TKameraParamRec& k, int row) {
    return LoadAt<TReal6>(k.bytes.data(), KameraRowOffset(row)).ToExtended();
}
void SetRowValue(TKameraParamRec& k, int row, Extended v) {
    StoreAt(k.bytes.data(), KameraRowOffset(row), TReal6::From(v));
}

}  // namespace

std::size_t KameraRowOffset(int row) {
    const std::size_t at = GetVisuRowEntry(row);
    // The subtraction is unsigned, so an entry below the block would wrap to a huge offset without
    // this test.
    return at >= kBlockAt ? at - kBlockAt : 0;
}

Tvokameradlg::Tvokameradlg(TWindowRef owner, ProjectModel& model, TKameraParamRec& kamera, bool linksAllowed,
                           const std::string& title)
    : Tvxdialog(owner), model_(model), kamera_(kamera), copy_(kamera), links_(linksAllowed), title_(title) {
    SetDialogId(111);
    GetDlgLineMetrics();
    schema_ = BuildVisuRowSchema(false, kCameraKind);
    // 0 hides the row, 1 shows only its value, 2 adds the variable button and the link box. Later
    // loops go by this state, so controls that were not built are not touched.
    for (int r = 1; r <= kVisuGridRows; ++r)
        states_[static_cast<std::size_t>(r)] = schema_.Row(r).state == 0 ? 0 : (links_ ? 2 : 1);
    states_[0] = 0;
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    AddDlgLabel(27, 5, i, 10, "Wert", p[i]);
    p[i++].hint = "Gibt den Wert der Eigenschaft an.";
    if (links_) {
        AddDlgLabel(39, 5, i, 20, "Variable", p[i]);
        p[i++].hint = Cp1252("Gibt die mit der Eigenschaft verknüpfte Variable an.");
        AddDlgLabel(61, 5, i, 12, Cp1252("Verknüpfung"), p[i]);
        p[i++].hint = Cp1252("Gibt an, ob die Verknüpfung aktiv ist.");
    }
    for (int r = 1; r <= kVisuGridRows; ++r) {
        if (RowState(r) == 0) continue;
        // Row label ids start at 21, clear of the headings, which use the running index 1 to 3.
        // The line depends on r alone, so a hidden row leaves a gap.
        AddDlgLabel(1, 5 + 2 * r, 20 + r, 25, schema_.Row(r).label, p[i]);
        p[i++].hint = schema_.Row(r).hint;
    }
    // Both counts come from the running index, so the labels must all be added before the first
    // input.
    labelcount = std::uint16_t(i - 1);
    for (int r = 1; r <= kVisuGridRows; ++r)
        if (RowState(r) != 0) AddVisuGridRowItems(p, i, schema_.Row(r), r, RowState(r) == 2);
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    const int line = 5 + 2 * kVisuGridRows + 3;
    AddDlgStdButtons(75, line, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(75, line + 6, title_, p[0]);
    // Comes last because it needs the states, the schema and the finished item table.
    SetupWindow();
}

void Tvokameradlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    if (Form()) Form()->setWindowTitle(QString::fromLatin1(ApplyTranslateHook(title_).c_str()));
    for (int r = 1; r <= kVisuGridRows; ++r) {
        if (RowState(r) == 0) continue;
        Extended v = RowValue(copy_, r);
        // A stored zoom of 600 is shown as 2; canclose multiplies by the same scale again.
        if (r == kZoomRow) v /= kZoomScale;
        ShowVisuGridValue(*this, schema_.Row(r), r, v);
        if (RowState(r) != 2) continue;
        const std::size_t at = KameraRowOffset(r);
        // The word is stored signed but means 0 to 65535: number 40000 is held as -25536 and the
        // cast brings it back. 0 stands for no variable and is shown as "--".
        const int number = static_cast<std::uint16_t>(I16(copy_, at + kNumberAt));
        const int cls = I16(copy_, at + kClassAt);
        SetDlgItemStrMax(*this, VisuDlgVariableId(r),
                         number == 0 ? std::string("--") : GetOperandText(model_, cls, number), 40);
        SetDlgItemChecked(*this, VisuDlgLinkId(r), I16(copy_, at + kLinkAt) != 0);
        if (auto* b = qobject_cast<QAbstractButton*>(FindControl(VisuDlgVariableId(r))))
            SetButtonHandler(b, [this, r] { ChooseRowVariable(r); });
    }
}

void Tvokameradlg::ChooseRowVariable(int row) {
    const std::size_t at = KameraRowOffset(row);
    int cls = I16(copy_, at + kClassAt);
    int number = static_cast<std::uint16_t>(I16(copy_, at + kNumberAt));
    // The choice works on locals, so cancelling it leaves the working copy and the button text as
    // they were.
    if (!AskVariableChoice(Owner(), model_, Cp1252("Variable wählen"), "OK", "Abbruch", cls, number, {}))
        return;
    PutI16(copy_, at + kClassAt, cls);
    PutI16(copy_, at + kNumberAt, number);
    SetDlgItemStrMax(*this, VisuDlgVariableId(row),
                     number == 0 ? std::string("--") : GetOperandText(model_, cls, number), 40);
}

bool Tvokameradlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from copy_ brings in variables chosen so far, and a row that fails halfway leaves
    // copy_ and the caller's block unchanged.
    TKameraParamRec work = copy_;
    int errorId = 0;
    for (int r = 1; r <= kVisuGridRows; ++r) {
        if (RowState(r) == 0) continue;
        Extended value = RowValue(work, r);
        if (r == kZoomRow) value /= kZoomScale;
        if (!ReadVisuGridValue(*this, schema_.Row(r), r, value, errorId)) {
            FocusDlgItemError(*this, errorId, true);
            return false;
        }
        if (r == kZoomRow) value *= kZoomScale;
        SetRowValue(work, r, value);
        // Without the link column there is no box to read, so the stored flag is kept.
        if (RowState(r) == 2)
            PutI16(work, KameraRowOffset(r) + kLinkAt, ReadDlgItemChecked(*this, VisuDlgLinkId(r)) ? 1 : 0);
    }
    copy_ = work;
    kamera_ = work;
    return true;
}

bool ShowKameraDialog(TWindowRef owner, ProjectModel& model, bool linksAllowed, const std::string& title,
                      TKameraParamRec& kamera) {
    Tvokameradlg d(owner, model, kamera, linksAllowed, title.substr(0, 80));
    return d.ShowModal() == 1;
}

}  // namespace valdoran
