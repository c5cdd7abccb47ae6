/*
 * Lets the user edit one element record of a visualisation in a modal dialog whose rows depend on
 * the kind in the record's first byte. ShowVisuObjectDialog hands Tvisibobjektdlg a view of the
 * record; the constructor copies it, builds the items and calls SetupWindow, which fills them from
 * the copy. The variable and extra buttons change only that copy, and canclose reads the inputs
 * into a further working copy that reaches the record once its checks pass. Project folder, cast
 * and open dialog count are shared statics, so folder and cast must be set before a dialog needs
 * them.
 */
#include "dialogs/visu/element_dialog.h"

#include <QAbstractButton>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "dialogs/dialog_show.h"
#include "dialogs/visu/condition_dialog.h"
#include "editing/elements/list_support.h"
#include "dialogs/variables/variable_tree.h"
#include "foundation/drawing/colours.h"
#include "foundation/files/path_map.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/record_text.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_hooks.h"
#include "project/records/cast_records.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/file_search_dialog.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {
namespace {

// Offsets of 16-bit fields within a row's entry; add them to EntryAt(row), not to the record
// start.
constexpr std::size_t kEntryLinkAt = 12;
constexpr std::size_t kEntryClassAt = 14;
constexpr std::size_t kEntryNumberAt = 16;
// Offsets from the record start. A file field takes 81 bytes, one length byte and up to 80
// characters: 73 + 81 = 154, so the first file field ends right where the second begins.
constexpr std::size_t kFile1At = 73;
constexpr std::size_t kFile2At = 154;
constexpr std::size_t kProcessAt = 294;
constexpr std::size_t kDescriptionAt = 307;

std::int16_t I16(ConstVisuRecordSpan r, std::size_t at) { return LoadAt<std::int16_t>(r.data(), at); }
// Keeps the low 16 bits. A variable number of 40000 is stored as -25536, so readers of that field
// cast it back to uint16_t to get 40000 again.
void PutI16(VisuRecordSpan r, std::size_t at, int v) { StoreAt(r.data(), at, static_cast<std::int16_t>(v)); }
std::string Str(ConstVisuRecordSpan r, std::size_t at, std::size_t cap) {
    return ShortStrAt(r, at, cap);
}
// Writes a length byte followed by the characters, cut at cap. The whole field of cap + 1 bytes is
// zeroed first so that no rest of a longer old text stays in the record; the caller must leave
// that much room after at.
void PutStr(VisuRecordSpan r, std::size_t at, std::size_t cap, const std::string& s) {
    const std::size_t n = std::min(s.size(), cap);
    std::fill(r.begin() + at, r.begin() + at + cap + 1, std::uint8_t{0});
    r[at] = static_cast<std::uint8_t>(n);
    std::memcpy(r.data() + at + 1, s.data(), n);
}

// Entry index (0..16) of a grid row.
int EntryOf(int row) { return GetVisuRowEntryNumber(row) - 1; }
std::size_t EntryAt(int row) { return GetVisuRowEntry(row); }

void RowRange(int row, Extended& lo, Extended& hi) {
    if (row <= 4) lo = -10000, hi = 10000;
    else if (row <= 9) lo = -100000000, hi = 100000000;
    else lo = -1000000, hi = 1000000;
}

// Holds a borrowed pointer, null until SetVisuDialogCast is called; the person choice is skipped
// while it is null.
TCastTable*& DialogCast() {
    static TCastTable* cast = nullptr;
    return cast;
}

std::string& ProjectFolderForDialogs() {
    static std::string folder;
    return folder;
}

}  // namespace

// Advances i past each item it adds, so the caller can go on at the next free index. The ids
// passed to the builders are the item ids less 300: row 1 passes 1, 2 and 3 for the items 301, 302
// and 303 that the id functions in the header return.
void AddVisuGridRowItems(TDlgItemArray& p, int& i, const TVisuRowDef& row, int r, bool withLink) {
    const int y = 5 + 2 * r;
    switch (row.valueKind) {
        case TVisuValueKind::Check: AddDlgCheckBox(27, y, 3 * r - 2, 10, "", p[i]); break;
        case TVisuValueKind::Colour:
        // The drop-down is as wide as the other value cells, so that the
        // variable button beside it leaves it in view; its list opens at
        // twice that width (ShowVisuGridValue).
        case TVisuValueKind::Choice: AddDlgDropDownList(27, y, 3 * r - 2, 10, 10, p[i]); break;
        // The label is built with 0 in place of an id, so the value id is set by hand;
        // ShowVisuGridValue finds the cell by it.
        case TVisuValueKind::ReadOnly: AddDlgLabel(27, y, 0, 10, "", p[i]); p[i].id = VisuDlgValueId(r); break;
        default: AddDlgEdit(27, y, 3 * r - 2, 10, "", p[i]); p[i].cols = 10; break;
    }
    p[i].hint = row.valueKind == TVisuValueKind::Colour ? Cp1252("Eine Farbe wählen.") : row.hint;
    ++i;
    if (!withLink) return;
    AddDlgButton(false, 39, y, 3 * r - 1, 20, "--", p[i]);
    p[i++].hint = Cp1252("Die mit der Eigenschaft verknüpfte Variable wählen.");
    AddDlgCheckBox(61, y, 3 * r, 12, Cp1252("Verknüpfen"), p[i]);
    p[i++].hint = Cp1252("Wählen, ob die Verknüpfung aktiv ist.");
}

// Expects v in display units; SetupWindow has already scaled it where the record stores another
// unit.
void ShowVisuGridValue(Tvxdialog& d, const TVisuRowDef& row, int r, Extended v) {
    const int id = VisuDlgValueId(r);
    switch (row.valueKind) {
        case TVisuValueKind::Check: SetDlgItemChecked(d, id, v != 0); break;
        case TVisuValueKind::Colour:
            FillDlgColourCombo(d, id, 17, false, static_cast<int>(v));
            WidenDlgComboList(d, id, 2);
            break;
        case TVisuValueKind::Choice:
            for (const char* t : {"Mann", "Frau", "Hosenfrau"}) AddDlgComboString(d, id, t);
            SetDlgComboSel(d, id, static_cast<int>(v));
            WidenDlgComboList(d, id, 2);
            break;
        case TVisuValueKind::ReadOnly: SetDlgItemReal(d, id, v, 2); break;
        default: SetDlgItemReal(d, id, v, row.decimals); break;
    }
}

// On entry value must hold the stored value: a read-only row leaves it as it is, and a number cell
// starts from it. On false value may hold a bad selection such as -1, so the caller must drop it.
bool ReadVisuGridValue(Tvxdialog& d, const TVisuRowDef& row, int r, Extended& value, int& errorId) {
    const int id = VisuDlgValueId(r);
    bool ok = true;
    switch (row.valueKind) {
        case TVisuValueKind::Check: value = ReadDlgItemChecked(d, id) ? 1 : 0; break;
        case TVisuValueKind::Colour: {
            const int sel = ReadDlgComboSel(d, id);
            // The upper bound matches the 17 passed to FillDlgColourCombo; change both together.
            if (sel < 0 || sel > 17) {
                ShowMeldung((r == 12 ? "Fehler Rahmenfarbe" : "Fehler farbe") + std::to_string(sel));
                errorId = id;
                ok = false;
            }
            value = sel;
            break;
        }
        case TVisuValueKind::Choice: {
            const int sel = ReadDlgComboSel(d, id);
            if (sel < 0 || sel > 2) {
                errorId = id;
                ok = false;
            }
            value = sel;
            break;
        }
        case TVisuValueKind::ReadOnly: break;
        default: {
            Extended lo = 0, hi = 0;
            RowRange(r, lo, hi);
            TReal6 v = TReal6::From(value);
            ReadDlgRealInRange(d, id, v, TReal6::From(lo), TReal6::From(hi), ok, errorId);
            value = v;
            break;
        }
    }
    return ok;
}

int& OpenVisuDialogCount() {
    static int count = 0;
    return count;
}

std::string MakeVisuFileRelative(const std::string& projectFolder, const std::string& file) {
    return MakeFileRelativeToFolder(projectFolder, file);
}

// Builds the item array in a fixed order: header at index 0, then labels, inputs and standard
// buttons from index 1 on. The element is only copied here; its span is kept for canclose, so the
// record must outlive the dialog.
Tvisibobjektdlg::Tvisibobjektdlg(TWindowRef owner, ProjectModel& model, VisuRecordSpan element,
                                 int number, bool positionForm)
    : Tvxdialog(owner), model_(model), element_(element), number_(number) {
    std::copy(element.begin(), element.end(), copy_.begin());
    SetDialogId(360);
    GetDlgLineMetrics();
    const int kind = copy_[0];
    // Without link columns the dialog also has no process number and description items, and
    // canclose then leaves those two fields as they were.
    linkColumns_ = !(kind == 60 || IsVisuObjektDef(kind));
    schema_ = BuildVisuRowSchema(positionForm, kind);
    states_ = VisuRowStates(schema_, linkColumns_);
    // The comparison is shown only where row 9 carries the visibility. Its code and value sit at
    // +10 and +8 of the entry, the pair that canclose lets the user edit.
    if (schema_.rows[9].label == "Sichtbar") {
        const int code = I16(Span(), EntryAt(9) + 10);
        if (code > 0)
            schema_.rows[9].label += "(Vergleich: vkn" + MakeCompareText(code, I16(Span(), EntryAt(9) + 8)) + ")";
    }
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    if (linkColumns_ && !schema_.clearKindLine) {
        visibobjekt e;
        std::memcpy(&e, copy_.data(), sizeof e);
        const std::string art = IsVisuObjektRef(kind) ? MakeVisuObjectTitle(e) : GetVisuKindName(kind);
        AddDlgLabel(1, 1, i, 25, "Art: " + art, p[i]);
        p[i++].hint = "Der Typ des Elements.";
    }
    AddDlgLabel(1, 3, i, 25, "Name", p[i]);
    p[i++].hint = Cp1252("Der Name des Elements. Bei beschrifteten Elementen (Buttons etc.) ist der Name zugleich die Beschriftung");
    AddDlgLabel(27, 5, i, 10, "Wert", p[i]);
    p[i++].hint = "Gibt den Wert der Eigenschaft an.";
    if (linkColumns_) {
        AddDlgLabel(39, 5, i, 20, "Variable", p[i]);
        p[i++].hint = Cp1252("Gibt die mit der Eigenschaft verknüpfte Variable an.");
        AddDlgLabel(61, 5, i, 12, Cp1252("Verknüpfung"), p[i]);
        p[i++].hint = Cp1252("Gibt an, ob die Verknüpfung aktiv ist.");
    }
    for (int r = 1; r <= kVisuGridRows; ++r) {
        const TVisuRowDef& row = schema_.Row(r);
        if (row.state == 0) continue;
        AddDlgLabel(1, 5 + 2 * r, 20 + r, 25, row.label, p[i]);
        p[i++].hint = row.hint;
    }
    if (linkColumns_) {
        AddDlgLabel(2, 35, i, 24, "PVAR-DS-Nr", p[i]);
        p[i++].hint = Cp1252("Ein Wert >0 bestimmt die Prozessnr von Prozessvariablen, die bei der Verknüpfung verwendet werden.");
        AddDlgLabel(2, 37, i, 24, "Hilfetext/Bemerkung", p[i]);
        p[i++].hint = "";
    }
    // Labels are counted as the items added so far, so every fixed label has to be added above
    // this line. With five heading labels and 14 visible rows, i is 20 before the two labels of
    // the link columns and 22 after them, which gives 21.
    labelcount = std::uint16_t(i - 1);
    for (int r = 1; r <= kVisuGridRows; ++r) {
        const TVisuRowDef& row = schema_.Row(r);
        // State 1 gives a value cell alone; state 2 adds the variable button and link box if the
        // kind has link columns.
        if (row.state != 0) AddVisuGridRowItems(p, i, row, r, row.state == 2 && linkColumns_);
    }
    AddDlgEdit(27, 3, 43, 40, "", p[i]);
    p[i++].hint = Cp1252("Den Namen des Elements wählen.");
    if (linkColumns_) {
        AddDlgEdit(27, 35, 44, 10, "", p[i++]);
        AddDlgEdit(27, 37, 45, 40, "", p[i]);
        p[i++].hint = "Hilfetext";
    }
    int line = 40;
    const bool text = IsVisuTextKind(kind);
    // Must agree with what FillExtraLines writes for the same kind. The cap below protects
    // extraLineIds_ and extra_, which have two places each.
    extraLines_ = kind == 60 ? 0 : (text ? 1 : 0) + (kind == 3 || kind == 44 || kind == 54 ? 1 : 0) + (kind == 22 ? 2 : 0);
    extraLines_ = std::min(extraLines_, 2);
    for (int k = 0; k < extraLines_; ++k) {
        AddDlgLabel(1, line, 40 + k, 70, "", p[i]);
        extraLineIds_[k] = p[i].id;
        ++i;
        line += 2;
    }
    // A text kind takes the font caption even if it also has a bitmap; zusatzbutton tests the text
    // kinds first in the same way.
    const char* extraCaption = text ? "Schrift" : kind == 22 ? "Bitmaps" : kind == 32 ? "Sichtbarkeit"
                               : kind == 44 ? "AVI-Datei" : kind == 54 ? "Bitmap" : nullptr;
    if (extraCaption) {
        AddDlgButton(false, 1, line, 46, 10, extraCaption, p[i++]);
        line += 2;
    }
    // The extra lines are labels, but they are added after labelcount was taken and so count as
    // inputs here.
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(75, line, i, count, p);
    itemcount = std::uint16_t(i - 1 + count);
    // The height follows the last line used: two extra lines stand at 40 and 42, the extra button
    // at 44, the standard buttons at 46, and the dialog is 52 high.
    SetDlgHeader(75, line + 6, Cp1252("Daten des Elements ändern"), p[0]);
    // The texts must exist before SetupWindow copies them into the controls.
    FillExtraLines();
    SetupWindow();
}

// Derives the extra lines from copy_, bitmap or video before font, so it has to run again after
// each change made by zusatzbutton.
void Tvisibobjektdlg::FillExtraLines() {
    const int kind = copy_[0];
    int k = 0;
    auto put = [&](const std::string& t) {
        if (k < 2) extra_[static_cast<std::size_t>(k++)] = t;
    };
    if (kind == 3 || kind == 54) put("BM: " + Str(Span(), kFile1At, 80));
    if (kind == 22) {
        put("BM1: " + Str(Span(), kFile1At, 80));
        put("BM2: " + Str(Span(), kFile2At, 80));
    }
    if (kind == 44) put("AVI: " + Str(Span(), kFile1At, 80));
    if (IsVisuTextKind(kind) && kind != 60) {
        TFontDesc font;
        std::memcpy(&font, copy_.data() + kVisuFontAt, sizeof font);
        // A zero first byte of the font field stands for the standard font, whatever the remaining
        // bytes hold.
        put(copy_[kVisuFontAt] == 0 ? std::string("Schrift: Standard-Schrift")
                                     : "Schrift: " + font.name.str() + " " + std::to_string(font.size));
    }
}

// Brings copy_ into the state the dialog shows, then fills the controls from it. The constructor
// calls it once all items are described.
void Tvisibobjektdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    auto rec = Span();
    for (int r = 1; r <= kVisuGridRows; ++r) {
        const std::uint8_t state = states_[static_cast<std::size_t>(r)];
        // A row that is not shown gets a fixed value, 1 for row 10 and 0 for the others. canclose
        // skips such rows, so this value is what an accepted dialog stores.
        if (state == 0) SetPropValue(rec, EntryOf(r), r == 10 ? 1 : 0);
        // A row without a link box must not keep an active link, since the user could neither see
        // it nor switch it off.
        if (state < 2 || !linkColumns_) PutI16(rec, EntryAt(r) + kEntryLinkAt, 0);
    }
    const std::string name = GetVisuObjectOwnName(rec);
    std::string caption = Cp1252("Daten des Elements # ändern");
    caption.replace(caption.find('#'), 1, name);
    if (Form()) Form()->setWindowTitle(QString::fromLatin1(caption.c_str()));
    // Overwrites the first six bytes of the row 4 entry, so it has to come before the loop that
    // reads the values for display.
    if (copy_[0] == 21) std::memcpy(copy_.data() + EntryAt(4), copy_.data() + 20, 6);
    for (int r = 1; r <= kVisuGridRows; ++r) {
        const TVisuRowDef& row = schema_.Row(r);
        if (row.state == 0) continue;
        Extended v = GetPropValue(rec, EntryOf(r));
        // Kind 60 stores row 6 as 300 times the displayed value: a stored 600 appears as 2, and
        // canclose turns an entered 2 back into 600.
        if (copy_[0] == 60 && r == 6) v /= 300;
        ShowVisuGridValue(*this, row, r, v);
        if (row.state == 2 && linkColumns_) {
            const int number = static_cast<std::uint16_t>(I16(rec, EntryAt(r) + kEntryNumberAt));
            const int cls = I16(rec, EntryAt(r) + kEntryClassAt);
            SetDlgItemStrMax(*this, VisuDlgVariableId(r), number == 0 ? std::string("--") : GetOperandText(model_, cls, number), 40);
            SetDlgItemChecked(*this, VisuDlgLinkId(r), I16(rec, EntryAt(r) + kEntryLinkAt) != 0);
            // The row is captured by value because the loop variable is gone when the button is
            // pressed.
            if (auto* b = qobject_cast<QAbstractButton*>(FindControl(VisuDlgVariableId(r))))
                SetButtonHandler(b, [this, r] { ChooseRowVariable(r); });
        }
    }
    SetDlgItemStrMax(*this, kVisuDlgName, name, 40);
    if (linkColumns_) {
        SetDlgItemLong(*this, kVisuDlgProcess, copy_[kProcessAt], 2);
        SetDlgItemStrMax(*this, kVisuDlgDescription, Str(rec, kDescriptionAt, 80), 80);
    }
    for (int k = 0; k < extraLines_; ++k)
        SetDlgItemStr(*this, extraLineIds_[k], extra_[static_cast<std::size_t>(k)]);
    // The button exists only for kinds with an extra caption; the null test covers the rest.
    if (auto* b = qobject_cast<QAbstractButton*>(FindControl(kVisuDlgExtra)))
        SetButtonHandler(b, [this] { zusatzbutton(); });
}

// Stores class and number in copy_ at once, so cancelling the element dialog still discards them.
// The link box is left alone: choosing a variable does not activate the link.
void Tvisibobjektdlg::ChooseRowVariable(int row) {
    auto rec = Span();
    int cls = I16(rec, EntryAt(row) + kEntryClassAt);
    int number = static_cast<std::uint16_t>(I16(rec, EntryAt(row) + kEntryNumberAt));
    if (!AskVariableChoice(Owner(), model_, Cp1252("Variable wählen"), "OK", "Abbruch", cls, number, {}))
        return;
    PutI16(rec, EntryAt(row) + kEntryClassAt, cls);
    PutI16(rec, EntryAt(row) + kEntryNumberAt, number);
    SetDlgItemStrMax(*this, VisuDlgVariableId(row), number == 0 ? std::string("--") : GetOperandText(model_, cls, number), 40);
}

// Returns false and leaves the field untouched if the user cancels or the file cannot be made
// relative to the project folder. Slot 1 writes the first file field, any other slot the second.
bool Tvisibobjektdlg::ChooseFile(int slot, const char* title, const char* filter, const char* ext) {
    std::string file;
    if (!AskOpenFileName(Owner(), filter, Cp1252(title), ext, file)) return false;
    const std::string rel = MakeVisuFileRelative(ProjectFolderForDialogs(), file);
    if (rel.empty()) {
        ShowFehlerMeldung(Cp1252("Die Datei liegt nicht im Projektordner: ") + file);
        return false;
    }
    PutStr(Span(), slot == 1 ? kFile1At : kFile2At, 80, rel);
    return true;
}

// Runs the choices that belong to the kind, then refreshes the extra lines. Cancelled choices
// leave copy_ unchanged, so the refresh is harmless after them.
void Tvisibobjektdlg::zusatzbutton() {
    const int kind = copy_[0];
    if (IsVisuTextKind(kind)) {
        // The question appears only if the element has its own font. Answering no leads on to the
        // font choice, which starts from the present font.
        if (copy_[kVisuFontAt] != 0 && AskFrage("Standardschrift verwenden?")) {
            copy_[kVisuFontAt] = 0;
        } else {
            TFontDesc font;
            std::memcpy(&font, copy_.data() + kVisuFontAt, sizeof font);
            TFontObject made;
            if (AskFont(Owner(), "Anzeigefont eingeben", font, made))
                std::memcpy(copy_.data() + kVisuFontAt, &font, sizeof font);
        }
        if (kind == 3) {
            // With a bitmap set, yes clears the field and no offers another file; with none set,
            // the file choice opens directly.
            if (Str(Span(), kFile1At, 80).empty() || !AskFrage(Cp1252("Bitmap löschen?")))
                ChooseFile(1, "BMP wählen", "BMP-Datei", "*.BMP");
            else
                PutStr(Span(), kFile1At, 80, "");
        }
    } else if (kind == 22) {
        ChooseFile(1, "1. Bitmap wählen", "Bitmapdatei", "*.BMP");
        ChooseFile(2, "2. Bitmap wählen", "Bitmapdatei", "*.BMP");
    } else if (kind == 44) {
        if (AskFrage("AVI in Unterverzeichnissen suchen?")) {
            // The search starts in the project folder, whose files are the
            // only ones an element may name.
            std::string file;
            // The search takes a Windows path and its result goes through MapPath again, so that
            // folder and file are compared in the same mapped form.
            const std::string folder = MapPath(ProjectFolderForDialogs());
            if (RunFileSearchDlg(Owner(), {}, false, Cp1252("AVI wählen"), "AVI-Datei", WindowsPathOf(folder), ".AVI",
                                 file)) {
                const std::string rel = MakeVisuFileRelative(folder, MapPath(file));
                if (rel.empty()) ShowFehlerMeldung(Cp1252("Die Datei liegt nicht im Projektordner: ") + file);
                else PutStr(Span(), kFile1At, 80, rel);
            }
        } else {
            ChooseFile(1, "AVI wählen", "AVI-Datei", "*.AVI");
        }
    } else if (kind == 54) {
        ChooseFile(1, "BMP wählen", "BMP-Datei", "*.BMP");
    } else {
        ShowMeldung("Keine Zusatzeigenschaft vorhanden");
        return;
    }
    FillExtraLines();
    for (int k = 0; k < extraLines_; ++k)
        SetDlgItemStr(*this, extraLineIds_[k], extra_[static_cast<std::size_t>(k)]);
}

// Called to accept the dialog; false keeps it open. Checks run in the order rows, name and process
// number, input variable, visibility condition, and the record is written after the last of them.
bool Tvisibobjektdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from copy_ carries over the variables, fonts and files chosen by buttons. A failed
    // check drops work, so neither copy_ nor the element is left half changed.
    VisibobjektBytes work = copy_;
    VisuRecordSpan rec(work);
    bool ok = true;
    int errorId = 0;
    const int kind = work[0];
    for (int r = 1; r <= kVisuGridRows && ok; ++r) {
        const TVisuRowDef& row = schema_.Row(r);
        if (row.state == 0) continue;
        // Read before the cell, because a read-only row returns this value unchanged and it is
        // then written back.
        Extended value = GetPropValue(rec, EntryOf(r));
        ok = ReadVisuGridValue(*this, row, r, value, errorId);
        if (!ok) break;
        if (kind == 60 && r == 6) value *= 300;
        SetPropValue(rec, EntryOf(r), value);
        // Kind 3 keeps the value of row 8 in the property with index 6 as well. The index counts
        // from 0, as the result of EntryOf does.
        if (kind == 3 && r == 8) SetPropValue(rec, 6, value);
        if (row.state == 2 && linkColumns_)
            PutI16(rec, EntryAt(r) + kEntryLinkAt, ReadDlgItemChecked(*this, VisuDlgLinkId(r)) ? 1 : 0);
    }
    if (ok) {
        // The name field covers bytes 32 to 72, length byte included, and so ends just before the
        // first file field at 73.
        PutStr(rec, 32, 40, ReadDlgItemStr(*this, kVisuDlgName, 40));
        if (linkColumns_) {
            std::uint8_t process = work[kProcessAt];
            ReadDlgByteInRange(*this, kVisuDlgProcess, process, 0, 15, ok, errorId);
            // The byte is taken over only if it lies in 0 to 15; otherwise ok is false and the
            // error branch below puts the focus on the item.
            if (ok) work[kProcessAt] = process;
            PutStr(rec, kDescriptionAt, 80, ReadDlgItemStr(*this, kVisuDlgDescription, 80));
        }
    }
    if (!ok) {
        FocusDlgItemError(*this, errorId, true);
        return false;
    }
    // An input element writes to the variable of its row 8. A linked variable that is read-only is
    // refused outright, while a missing link may be accepted by the user.
    if (IsVisuInputKind(kind)) {
        const std::size_t at = GetVisuRowEntry(8);
        const bool linked = I16(rec, at + kEntryLinkAt) != 0;
        if (linked && IsVariableReadOnly(model_, I16(rec, at + kEntryClassAt),
                                         static_cast<std::uint16_t>(I16(rec, at + kEntryNumberAt)))) {
            ShowMeldung(Cp1252("Der mit der Eigenschaft Wert verknüpften Variable kann kein Wert zugewiesen werden"));
            return false;
        }
        if (!linked && !AskFrage("Dialogwert ist nicht verknüpft, dennoch Dialog beenden?"_cp)) return false;
    }
    // A linked visibility follows its condition.
    if (states_[9] == 2 && linkColumns_ && I16(rec, EntryAt(9) + kEntryLinkAt) != 0) {
        std::int16_t value = I16(rec, EntryAt(9) + 8);
        std::int16_t code = I16(rec, EntryAt(9) + 10);
        // Cancelling the condition dialog keeps the old value and code but does not stop the
        // element dialog from closing.
        if (ShowVisuConditionDialog(Owner(), value, code)) {
            PutI16(rec, EntryAt(9) + 8, value);
            PutI16(rec, EntryAt(9) + 10, code);
        }
    }
    // The one place where the dialog writes the element. copy_ follows so that Copy() returns the
    // accepted state.
    std::copy(work.begin(), work.end(), element_.begin());
    copy_ = work;
    return true;
}

// Returns false without opening anything if the group has no current set or n lies outside 1 to
// kMaxVisuElemente.
bool ShowVisuObjectDialog(TWindowRef owner, ProjectModel& model, VisuDatasets& sets, bool positionForm,
                          int n, int group) {
    VisuDatensatzSlot* set = sets.Current(group);
    if (!set || n < 1 || n > static_cast<int>(kMaxVisuElemente)) return false;
    ++OpenVisuDialogCount();
    bool ok = false;
    try {
        Tvisibobjektdlg d(owner, model, VisuRecord(*set, static_cast<std::size_t>(n)), n, positionForm);
        ok = d.ShowModal() == 1;
    } catch (...) {
        // The count must fall on this path too, or it would report an open dialog for good after
        // an exception.
        --OpenVisuDialogCount();
        throw;
    }
    --OpenVisuDialogCount();
    auto rec = VisuRecord(*set, static_cast<std::size_t>(n));
    // Runs only after OK, on the record just written, and reads the kind from it. Cancelling the
    // person choice keeps the old person in byte 7 and still counts as a change.
    if (ok && rec[0] == 37 && DialogCast()) {
        std::uint8_t person = rec[7];
        if (AskVisuPersonChoice(owner, *DialogCast(), person)) rec[7] = person;
    }
    InvalidateWindow(owner);
    return ok;
}

bool EditVisuObjectDialog(TWindowRef owner, ProjectModel& model, VisuDatasets& sets, int group, int n,
                          bool withUndo) {
    if (!ShowVisuObjectDialog(owner, model, sets, false, n, group)) return false;
    // Called after the record and any person choice are written, so both belong to the same step.
    if (withUndo) sets.SaveUndoState(group, true, Cp1252("Ändern"));
    return true;
}

// The folder is shared by all element dialogs and read at the moment a file is chosen, so a change
// also affects a dialog that is already open.
void SetVisuDialogProjectFolder(const std::string& folder) { ProjectFolderForDialogs() = folder; }
const std::string& VisuDialogProjectFolder() { return ProjectFolderForDialogs(); }

// The table is not copied. It must stay alive while it is set; pass null before it is destroyed.
void SetVisuDialogCast(TCastTable* cast) { DialogCast() = cast; }

// Leaves person unchanged and returns false if there is no list hook or the user cancels.
bool AskVisuPersonChoice(TWindowRef owner, const TCastTable& cast, std::uint8_t& person) {
    std::vector<std::string> entries = {"0 ohne"};
    for (int n = 1; n <= std::min<int>(cast.count, kMaxCast); ++n) {
        std::string e = std::to_string(n) + " " + cast.persons[static_cast<std::size_t>(n - 1)].name.str();
        if (e.size() > 80) e.resize(80);
        entries.push_back(e);
    }
    if (!ChooseListEntryHook) return false;
    const int chosen = ChooseListEntryHook(owner, Cp1252("Person wählen"), "Person", entries, person + 1);
    if (chosen < 1) return false;
    person = static_cast<std::uint8_t>(chosen - 1);
    return true;
}

}  // namespace valdoran
