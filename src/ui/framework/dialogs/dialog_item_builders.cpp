/*
 * Fills item records owned by the caller with position, size, id, kind, style and caption; no
 * control is created here. The control helpers all end in AddDlgItem, which takes a zero number or
 * an empty caption as "keep what the record has", so a record can be filled in several steps.
 * Standard buttons get there through AddDlgStdButton, AddDlgButtonCentred and AddDlgButtonAt. The
 * two standard rows also read DialogSettings and use up the help request in DialogState, so that
 * request has to be set before the row is built.
 */
#include "ui/framework/dialogs/dialog_item_builders.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// Kinds without a case of their own, such as group boxes, keep the old style, and the given one is
// dropped for them.
std::uint32_t StyleForKind(int kind, std::uint32_t given, std::uint32_t old) {
    switch (kind) {
        case dkLabel:
            return given;
        case dkButton:
        case dkRadioButton:
        case dkButton2:
        case dkEdit:
        case dkNumberEdit:
        case dkSpinEdit:
            return given | kStyleChildTab;
        case dkListBox:
        case dkComboBox:
            return given | kStyleChildVScrollTab;
        case dkCheckBox:
            return given | kStyleAutoCheckBox;
        default:
            return old;
    }
}

// A caption whose translation has 14 characters gives 14 columns; with translation off the same
// button gets the minimum, whatever its length.
int StdButtonWidth(std::string_view caption) {
    if (!TranslationActive) return kMinButtonWidth;
    return GetCaptionColumns(caption);
}

}  // namespace

// Stores zero and empty values too, unlike AddDlgItem. The width is kept in two fields, width and
// cols, and the position is left alone.
void SetDlgHeader(int width, int height, std::string_view caption, TDlgItemRec& header) {
    header.width = std::int16_t(width);
    header.cols = std::uint16_t(width);
    header.height = std::uint16_t(height);
    header.caption = caption;
}

void SetDlgHeaderAt(int x, int y, int width, int height, std::string_view caption,
                    TDlgItemRec& header) {
    SetDlgHeader(width, height, caption, header);
    header.x = std::int16_t(x);
    header.y = std::int16_t(y);
}

void AddDlgItem(int x, int y, int id, int kind, int width, int height, std::string_view caption,
                std::uint32_t style, TDlgItemRec& rec) {
    if (kind != 0) rec.kind = std::uint16_t(kind);
    // Zero means "not given" here, so a record with x 12 cannot be moved to column 0 by this call;
    // it stays at 12.
    if (x != 0) rec.x = std::int16_t(x);
    if (y != 0) rec.y = std::int16_t(y);
    if (id != 0) rec.id = id;
    if (width != 0) rec.cols = std::uint16_t(width);
    if (height != 0) rec.height = std::uint16_t(height);
    // Taken from cols, not from the parameter: with width 0 and cols 30 in the record, width
    // becomes 30.
    rec.width = std::int16_t(rec.cols);
    if (!caption.empty()) rec.caption = caption;
    // Uses the kind in the record, since the parameter may be 0, and therefore has to come after
    // the kind is stored. For a label, style 0 clears the old style.
    rec.style = StyleForKind(rec.kind, style, rec.style);
}

// An empty caption or hint clears the field here, where AddDlgItem would keep the old caption.
void SetDlgItemCaptionHint(TDlgItemRec& rec, std::string_view caption, std::string_view hint) {
    rec.caption = caption;
    rec.hint = hint;
}

void AddDlgLabel(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec) {
    AddDlgItem(x, y, kLabelIdBase + n, dkLabel, width, 1, caption, 0, rec);
}

// Shares the id range of the labels, so n must differ from theirs: label 4 and group box 4 would
// both get 204.
void AddDlgGroupBox(int x, int y, int n, int width, int height, std::string_view caption,
                    TDlgItemRec& rec) {
    AddDlgItem(x, y, kLabelIdBase + n, dkGroupBox, width, height, caption, 0, rec);
}

void AddDlgEdit(int x, int y, int n, int width, std::string_view text, TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkEdit, width, 1, text, 0, rec);
}

// A caption that the record already has stays, because AddDlgItem passes over the empty text.
void AddDlgEmptyEdit(int x, int y, int n, int width, TDlgItemRec& rec) {
    AddDlgEdit(x, y, n, width, "", rec);
}

// A memo has the kind of an edit; the multi-line style and a height above one row set it apart.
// StyleForKind adds the tab style.
void AddDlgMemo(int x, int y, int n, int width, int lines, std::string_view text,
                TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkEdit, width, lines, text,
               kStyleVScroll | kStyleThickFrame | kStyleWantReturn | kStyleMultiLine, rec);
}

void AddDlgNumberEdit(int x, int y, int n, int width, std::string_view text, TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkNumberEdit, width, 1, text, 0, rec);
}

void AddDlgSpinEdit(int x, int y, int n, int width, std::int32_t lowest, std::int32_t highest,
                    std::string_view caption, TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkSpinEdit, width, 1, caption, 0, rec);
    // The bounds are written even when they are 0, unlike the fields AddDlgItem fills. The step is
    // fixed at 1.
    rec.minvalue = TReal6::From(lowest);
    rec.maxvalue = TReal6::From(highest);
    rec.stepvalue = TReal6::From(1.0L);
}

void AddDlgCheckBox(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkCheckBox, width, 1, caption, 0, rec);
}

void AddDlgRadioButton(int x, int y, int n, int width, std::string_view caption, TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkRadioButton, width, 1, caption, 0, rec);
}

// Has no caption parameter, so a caption already in the record is kept.
void AddDlgComboBox(int x, int y, int n, int width, int lines, std::uint32_t style,
                    TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkComboBox, width, lines, "", style, rec);
}

void AddDlgDropDownList(int x, int y, int n, int width, int lines, TDlgItemRec& rec) {
    AddDlgComboBox(x, y, n, width, lines, kStyleDropDownList, rec);
}

void AddDlgListBox(int x, int y, int n, int width, int lines, std::uint32_t style,
                   TDlgItemRec& rec) {
    AddDlgItem(x, y, kInputIdBase + n, dkListBox, width, lines, "", style, rec);
}

void AddDlgButton(bool centred, int x, int y, int n, int width, std::string_view caption,
                  TDlgItemRec& rec) {
    // Whole-number division: centre 40 and width 15 give 40 - 7 = 33 as the left column.
    const int left = centred ? x - width / 2 : x;
    AddDlgItem(left, y, kInputIdBase + n, dkButton, width, 1, caption, 0, rec);
}

void AddDlgButtonAt(int x, int y, int id, int width, int height, std::string_view caption,
                    TDlgItemRec& rec) {
    AddDlgItem(x, y, id, dkButton, width, height, ClipText(caption, 40), 0, rec);
}

void AddDlgButtonCentred(int x, int y, int id, int width, int height, std::string_view caption,
                         TDlgItemRec& rec) {
    AddDlgButtonAt(x - width / 2, y, id, width, height, caption, rec);
}

void AddDlgStdButton(int x, int y, int id, std::string_view caption, TDlgItemRec& rec) {
    // Clipped before it is measured, so the width belongs to the text the button will carry.
    const std::string c = ClipText(caption, 40);
    AddDlgButtonCentred(x, y, id, StdButtonWidth(c), 2, c, rec);
}

void AddDlgOkButton(int x, int y, TDlgItemRec& rec) {
    AddDlgStdButton(x, y, kIdOk, "OK", rec);
}

void AddDlgCancelButton(int x, int y, TDlgItemRec& rec) {
    AddDlgStdButton(x, y, kIdCancel, StandardCaptions.CaptionCancel.view(), rec);
}

void AddDlgHelpButton(int x, int y, TDlgItemRec& rec) {
    AddDlgStdButton(x, y, kIdHelp, StandardCaptions.CaptionHelp.view(), rec);
}

void AddDlgWeiterButton(int x, int y, TDlgItemRec& rec) {
    AddDlgStdButton(x, y, kIdOkWeiter, StandardCaptions.CaptionNextStep.view(), rec);
    // Replaces a hint stored earlier; a caller who wants another one must set it after this call.
    rec.hint =
        "Den Dialog beenden, die eingegebenen Werte übernehmen und einen weiteren Dialog aufrufen."_cp;
}

// With offset 0 and width 80 the centres are 26 and 52, or 20, 40 and 60 with help. The caller has
// to keep record first + 2 free for the help button.
void AddDlgStdButtons(int w, int y, int first, int& count, TDlgItemArray& items) {
    const int o = DialogSettings.buttonRowOffset;
    auto rec = [&](int k) -> TDlgItemRec& { return items[std::size_t(first + k)]; };
    if (DialogSettings.helpButtons && DialogState.helpButtonRequested) {
        const int q = w / 4;
        AddDlgOkButton(o + q, y, rec(0));
        AddDlgCancelButton(o + 2 * q, y, rec(1));
        AddDlgHelpButton(o + 3 * q, y, rec(2));
        ++count;
    } else {
        AddDlgOkButton(o + w / 3, y, rec(0));
        AddDlgCancelButton(o + 2 * (w / 3), y, rec(1));
    }
    // Cleared on both paths, so that one dialog's request does not reach the next dialog.
    DialogState.helpButtonRequested = false;
}

// Unlike the row for single arrays, this one does not add the button row offset.
void AddPairedDlgStdButtons(int w, int y, int first, int& count, TDlgItemPairArray& pairs) {
    auto rec = [&](int k) -> TDlgItemRec& { return PairSecond(pairs, std::size_t(first + k)); };
    if (DialogSettings.helpButtons && DialogState.helpButtonRequested) {
        const int q = w / 4;
        AddDlgOkButton(q, y, rec(0));
        AddDlgCancelButton(2 * q, y, rec(1));
        // The copy gives the help record filled fields where AddDlgItem sets none. It must come
        // before the help call, which then puts in its own position, id and caption.
        rec(2) = rec(0);
        AddDlgHelpButton(3 * q, y, rec(2));
        ++count;
    } else {
        AddDlgOkButton(w / 3, y, rec(0));
        AddDlgCancelButton(2 * (w / 3), y, rec(1));
    }
    DialogState.helpButtonRequested = false;
}

// Width 60 puts the centres at 15, 30 and 45. Captions are cut to 20 characters before the button
// is measured.
void AddDlgButtonRow3(int w, int y, int first, std::string_view c1, std::string_view c2,
                      std::string_view c3, int id1, int id2, int id3, TDlgItemArray& items) {
    const int q = w / 4;
    AddDlgStdButton(q, y, id1, ClipText(c1, 20), items[std::size_t(first)]);
    AddDlgStdButton(2 * q, y, id2, ClipText(c2, 20), items[std::size_t(first + 1)]);
    AddDlgStdButton(3 * q, y, id3, ClipText(c3, 20), items[std::size_t(first + 2)]);
}

void AddDlgButtonRow4(int w, int y, int first, std::string_view c1, std::string_view c2,
                      std::string_view c3, std::string_view c4, int id1, int id2, int id3, int id4,
                      TDlgItemArray& items) {
    // Four buttons divide the width into fifths: 80 gives centres at 16, 32, 48 and 64.
    const int q = w / 5;
    const std::string_view captions[] = {c1, c2, c3, c4};
    const int ids[] = {id1, id2, id3, id4};
    for (int k = 0; k < 4; ++k)
        AddDlgStdButton((k + 1) * q, y, ids[k], ClipText(captions[k], 20),
                        items[std::size_t(first + k)]);
}

int GetCaptionColumns(std::string_view caption) {
    const int n = int(TranslateUiText(caption).size());
    return std::clamp(n, kMinButtonWidth, kMaxButtonWidth);
}

int GetTextColumns(std::string_view text, int max) {
    int n = int(TranslateUiText(text).size());
    // Four characters give 6 columns but five give 5. The maximum is applied last and wins over
    // the extra two.
    if (n < 5) n += 2;
    return std::min(n, max);
}

}  // namespace valdoran
