/*
 * Paints the text, value, variable-name and list fields and the bitmap elements of a 2D display on
 * the output canvas. The painters of the first three build a label and a value text from the
 * record and the global VisuProjekt and hand them to PaintTextField, which stores the drawn box,
 * lets the mode decide, and then paints background, font and texts in that order. The list field
 * paints itself because its height follows its rows, and the bitmap stores its box only when the
 * drawn size is known. Text alignment is shared canvas state, so the text routines set it back to
 * left-bottom when they finish.
 */
#include "visu/painters/field_painters.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/palette.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/paths.h"
#include "foundation/files/records.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/char_codes.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_buffer.h"
#include "project/names/operand_texts.h"
#include "project/names/project_translation.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_element_helpers.h"
#include "visu/geometry/visu_geometry.h"
#include "visu/marks/flow_animation.h"
#include "visu/painters/painter_support.h"
#include "visu/resources/element_resources.h"

namespace valdoran {

namespace {

constexpr std::size_t kLineWidth = 120;
constexpr std::size_t kValueTextCap = 255;

std::string OwnName(ConstVisuRecordSpan e) {
    return GetVisuObjectOwnName(e);
}

TRect FieldBox(ConstVisuRecordSpan e, Extended ox, Extended oy) {
    int left, top, w, h;
    GetVisuElementPixelRect(e, left, top, w, h, ox, oy);
    return {left, top, left + w, top + h};
}

void DrawFieldBackground(const TRect& box, int shape, int c1, int c2) {
    // Nothing is drawn only when both indexes mean no colour; with one real colour, the shape
    // still shows as a fill or an outline.
    if (c1 >= kVisuNoColour && c2 >= kVisuNoColour) return;
    if (shape == 0) {
        DrawRectStyled(box.left, box.top, box.right, box.bottom, c1, c2, 1);
    } else {
        const int w = box.right - box.left, h = box.bottom - box.top;
        DrawFilledEllipse(box.left + w / 2, box.top + h / 2, w / 2, h / 2, GetIndexColor(c1), c1,
                          c2, 1);
    }
}

bool IsEndValueAsStart(int operandClass, int number) {
    // Class 1 is the only operand class looked up among the project's variables; any other class
    // gives false before the number is used.
    if (operandClass != 1 || !VisuProjekt) return false;
    // The class and number come from the record: only a variable of the
    // project counts.
    if (!VisuProjekt->variablen.ValidPos(std::size_t(std::max(number, 0)))) return false;
    return VisuProjekt->variablen[std::size_t(number)].wertZuStartwert != 0;
}

std::string UserText(std::string text) {
    if (text.size() > kValueTextCap) text.resize(kValueTextCap);
    return text;
}

}  // namespace

bool IsBmpFileName(std::string_view fileName) {
    return UpperCaseStr(GetFileExtDot(fileName)) == ".BMP";
}

// ---- Texts in the box --------------------------------------------------------------

void DrawBoxText(std::string_view text, const TRect& box, bool centred, int h) {
    SetBrushStyleClear();
    const int w = box.right - box.left, hh = box.bottom - box.top;
    // The text hangs on its bottom edge, so adding the font height before halving centres it
    // vertically: in a box 40 high with h = 14, y is top + 27 and the text covers 13 to 27.
    const int y = box.top + (hh + h) / 2;
    if (centred) {
        AlignTextCenterBottom();
        DrawTextAtTranslated(box.left + w / 2, y, text);
    } else {
        AlignTextLeftBottom();
        DrawTextAtTranslated(box.left + 4, y, text);
    }
    AlignTextLeftBottom();
}

// The result is at least 1, even for an empty text, so it can be used as a divisor. A piece of 119
// characters counts as one row, one of 120 as two and one of 250 as three; a trailing CR adds a
// row for the empty piece behind it.
int CountMultiLineRows(std::string_view text) {
    int n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\r', start);
        const std::size_t len = (end == std::string_view::npos ? text.size() : end) - start;
        n += int(len / kLineWidth) + 1;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return n;
}

void DrawMultiLineText(std::string_view text, const TRect& box, bool centred, int h) {
    SetBrushStyleClear();
    const int n = CountMultiLineRows(text);
    if (n <= 1) {
        DrawBoxText(text, box, centred, h);
        return;
    }
    const int w = box.right - box.left;
    // The first line stands in the middle of its share of the box, and the following ones step by
    // the font height, not by the share. With a box 60 high and three rows, the share is 20, so
    // the lines lie at 10, 10 + h and 10 + 2h below the top.
    const int band = (box.bottom - box.top) / n;
    int y = box.top;
    std::string rest(text);
    if (centred)
        SetOutputAlignment(0, 0);
    else
        AlignTextLeftBaseline();
    // The loop ends at the counted rows or when the text is used up, whichever comes first.
    for (int i = 0; i < n && !rest.empty(); ++i) {
        const std::string line = SplitFirstLine(kLineWidth, rest);
        DrawTextAtTranslated(centred ? box.left + w / 2 : box.left + 3, y + band / 2, line);
        y += h;
    }
    AlignTextLeftBottom();
}

void DrawTextFieldTexts(ConstVisuRecordSpan e, bool multiLine, std::string_view label,
                        std::string_view value, int cursor, const TRect& box, int c1, int c2) {
    const int h = GetVisuFontHeight(VisuProjekt, e);
    const bool centred = RealToByte(Prop(e, 1)) != 0;
    // There are three layouts: one text, centred if entry 1 says so; label and value joined by a
    // blank, when entry 9 is 0; or the value in a column of its own, starting entry 9 percent
    // right of the box's left edge. Only the last one shows the edit cursor.
    if (multiLine || value.empty()) {
        std::string text(label);
        if (!value.empty()) text += " " + std::string(value);
        if (multiLine)
            DrawMultiLineText(text, box, centred, h);
        else
            DrawBoxText(text, box, centred, h);
        return;
    }
    if (Prop(e, 9) == 0) {
        DrawBoxText(std::string(label) + " " + std::string(value), box, false, h);
        return;
    }
    DrawBoxText(label, box, false, h);
    const int x2 = box.left + PercentToPixel(Prop(e, 9));
    // Entry 10 is the value column's background. 0 stands for the field's own colour 1, and a
    // rectangle is painted only if the colour differs from it and is a real one.
    int back = RealToWordLimited(Prop(e, 10));
    if (back == 0) back = c1;
    if (back != c1 && back < kVisuNoColour)
        DrawRectStyled(x2, box.top, box.right, box.bottom, back, c2, 1);
    // The column keeps the full box width and so reaches past the right edge; left-aligned text
    // uses only its left, top and bottom.
    const TRect column{x2, box.top, x2 + (box.right - box.left), box.bottom};
    DrawBoxText(value, column, false, h);
    if (cursor > 0) {
        // The cursor is an underscore behind a copy of the text before it, drawn over the value
        // with a clear brush. For "12.5" and cursor 3 the mark is "12_", which puts the underscore
        // under the point. A cursor beyond the text lands right behind its last character.
        const std::string mark =
            std::string(value.substr(0, std::min<std::size_t>(std::size_t(cursor - 1), value.size()))) +
            "_";
        DrawBoxText(mark, column, false, h);
    }
}

void PaintTextField(int mode, int number, bool multiLine, std::string_view value,
                    std::string_view label, int cursor, VisuRecordSpan e, Extended ox,
                    Extended oy, int shape) {
    const TRect box = FieldBox(e, ox, oy);
    // The box is stored before the mode is tested, so modes that draw nothing still leave the
    // current geometry in the record.
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom);
    if (!PaintsInFull(mode, box)) return;
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    DrawFieldBackground(box, shape, c1, c2);
    // An element number of 0 or less gets the background but no text.
    if (number <= 0) return;
    UseVisuElementFont(e);
    DrawTextFieldTexts(e, multiLine, label, value, cursor, box, c1, c2);
}

// ---- The field kinds ---------------------------------------------------------------

void PaintTextOutputField(int mode, int number, VisuRecordSpan e, Extended ox, Extended oy,
                          std::string_view startText) {
    const int n = RealToWordLimited(Prop(e, 7));
    std::string text(startText);
    // Text variables are numbered from 1. The count is 0 without a project, so this range test
    // also guards the dereference of VisuProjekt; outside it the start text is shown alone.
    if (mode == kVisuDrawFull && n >= 1 && n <= VisuTextVarCount()) {
        const std::string t = GetTextVarText(*VisuProjekt, n);
        const std::string name = OwnName(e);
        // A name beginning with an underscore suppresses the start text. The character codes are
        // converted after joining, so codes in either part are replaced.
        text = (!name.empty() && name[0] == '_') ? t : std::string(startText) + t;
        text = CharCodesToStr(text);
    }
    PaintTextField(mode, number, true, "", text, 0, e, ox, oy, RealToByte(Prop(e, 9)));
}

TValueOutputText FormatValueOutputText(ConstVisuRecordSpan e) {
    TValueOutputText out;
    const int d = RealToByte(Prop(e, 6));
    const bool fixed = Prop(e, 1) <= 0;
    // Entry 13 asks for a width, held to 12 at most; it is used only for linked values.
    const int width = std::min<int>(RealToByte(Prop(e, 13)), 12);
    const Extended v = Prop(e, 7);
    if (PropLinked(e, 7) && VisuProjekt) {
        const TValueDisplayKind kind =
            GetVariableType(*VisuProjekt, PropLinkClass(e, 7), PropLinkNumber(e, 7));
        out.text = ValueToStrByKind(false, fixed, width, d, kind, v);
        out.cursor = RealToByte(Prop(e, 14));
        out.text += " " + VisuLinkedUnit(e, 7);
    } else if (fixed) {
        // The width d + 2 leaves room for one digit and the point: two decimals give a width of 4,
        // as in "3.14".
        out.text = RealToStrFmt(v, d + 2, d);
    } else {
        out.text = VisuNumberText(v);
    }
    // The star marks a project variable whose wertZuStartwert is set. It follows the unit and is
    // added before the text is cut to 255 characters.
    if (IsEndValueAsStart(PropLinkClass(e, 7), PropLinkNumber(e, 7))) out.text += "*";
    out.text = UserText(out.text);
    return out;
}

std::string FormatLinkedValueText(ConstVisuRecordSpan e) {
    const Extended v = Prop(e, 7);
    if (PropLinked(e, 7) && VisuProjekt) {
        const TValueDisplayKind kind =
            GetVariableType(*VisuProjekt, PropLinkClass(e, 7), PropLinkNumber(e, 7));
        return UserText(ValueToStrDefault(kind, v) + " " + VisuLinkedUnit(e, 7));
    }
    return VisuNumberText(v);
}

void PaintValueOutputField(int mode, int number, VisuRecordSpan e, Extended ox, Extended oy) {
    const std::string name = OwnName(e);
    std::string label;
    // The name chooses the label: "Temp" is translated and shown, "_x" gives way to the long text
    // of the linked variable, and "__x" leaves the label empty.
    if (name.empty() || name[0] != '_')
        label = TranslateProjektText(name);
    else if ((name.size() < 2 || name[1] != '_') && PropLinked(e, 7))
        label = VisuLinkedLongText(e, 7);
    const TValueOutputText v = FormatValueOutputText(e);
    PaintTextField(mode, number, false, v.text, label, v.cursor, e, ox, oy, 0);
}

void PaintVarNameField(int mode, int number, VisuRecordSpan e, Extended ox, Extended oy) {
    const std::string label =
        PropLinked(e, 7) ? VisuLinkedLongText(e, 7) : GetVisuTranslatedName(e);
    // The offsets are rounded to whole numbers here, unlike in the other fields, which pass them
    // on unrounded.
    PaintTextField(mode, number, true, "", label, 0, e, RealToSmallIntCounted(ox),
                   RealToSmallIntCounted(oy), 0);
}

void PaintListField(int mode, int number, VisuRecordSpan e, Extended ox, Extended oy) {
    int first = RealToWordLimited(Prop(e, 9));
    if (first == 0) first = 1;
    const int last = std::min<int>(RealToWordLimited(Prop(e, 10)), VisuTextVarCount());
    // The count comes from the record: no more entries than the list state holds.
    const int m = std::clamp<int>(LoadAt<std::int16_t>(e.data(), kVisuListCountAt), 0,
                                  kVisuListMaxEntries);
    // A last number below the first gives no text rows. With entries 9 = 2 and 10 = 5, four text
    // variables and two list entries, last becomes 4, so there are 3 + 2 + 1 = 6 rows, the final
    // one being spare.
    const int textRows = std::max(0, last - first + 1);
    const int rows = m + textRows + 1;
    const int h = GetVisuFontHeight(VisuProjekt, e);
    TRect box = FieldBox(e, ox, oy);
    // The height from the record is replaced before the box is stored, so the drawn box covers the
    // rows.
    box.bottom = box.top + h * rows;
    SetVisuDrawnBox(e, box.left, box.top, box.right, box.bottom);
    if (!PaintsInFull(mode, box)) return;
    int c1, c2;
    GetVisuObjectColors(e, c1, c2);
    DrawFieldBackground(box, 0, c1, c2);
    if (number <= 0) return;
    UseVisuElementFont(e);
    SetBrushStyleClear();
    AlignTextLeftBaseline();
    const int w = box.right - box.left;
    int y = box.top + h / 2;
    // Text hangs on its baseline while y is the middle of a row, so it is lowered by a third of
    // the font height.
    const int lift = h / 3;
    // first is at least 1 and last is 0 without a project, so the body runs only when VisuProjekt
    // exists.
    for (int i = first; i <= last; ++i) {
        const std::string text = VisuProjekt->textvars[std::size_t(i)].text.str();
        DrawTextAt(box.left + 3, y + lift, TranslateProjektText(text));
        y += h;
    }
    for (int j = 0; j < m; ++j) {
        const std::size_t at = kVisuListEntriesAt + 6 * std::size_t(j);
        const int cls = LoadAt<std::int16_t>(e.data(), at);
        const int nr = LoadAt<std::uint16_t>(e.data(), at + 2);
        if (VisuProjekt) {
            DrawTextAt(box.left + 3, y + lift, GetOperandText(*VisuProjekt, cls, nr));
            TReal6 value;
            // An operand whose value cannot be read keeps its row and shows its name alone.
            if (GetVariableValue(*VisuProjekt, cls, nr, value))
                DrawTextAt(box.left + w / 2, y + lift,
                           RealToStrDefault(value.ToExtended()) + " " +
                               GetVarUnitByClass(*VisuProjekt, cls, nr));
        }
        y += h;
    }
    AlignTextLeftBottom();
}

// ---- Bitmaps -------------------------------------------------------------------------

bool ReadDbmPicture(std::string_view fileName, ICanvas& canvas, int& width, int& height) {
    // The size starts at 0, so a file that sets no size is reported as unread.
    width = height = 0;
    DrawMonoPicture(fileName, 0, 0, canvas, width, height);
    return width > 0 && height > 0;
}

// Pen and file name come from e, while the drawn box goes into store.
void DrawBitmapPlaceholder(int k, ConstVisuRecordSpan e, int x, int y, VisuRecordSpan store,
                           std::string_view title) {
    const int size = kBitmapPlaceholderSize;
    SetVisuDrawnBox(store, x, y, x + size, y + size);
    DrawFrameRect(x, y, x + size, y + size, kVisuBlack, SelectionPenWidth(e));
    const int cw = std::max<int>(TextScreen.CharWidth, 1), ch = TextScreen.CharHeight;
    SetBrushStyleClear();
    AlignTextLeftTop();
    DrawTextAt(x + cw, y, title);
    // The name is cut into pieces that fit the frame: a character width of 8 gives 100 / 8 = 12,
    // less 3 for the margin, so 9 characters a row. The minimum of 5 also keeps the loop's step
    // above zero.
    int n = size / cw;
    if (n > 2) n -= 3;
    n = std::max(n, 5);
    const std::string name = GetVisuFileName(e, k);
    int row = y + ch;
    for (std::size_t at = 0; at < name.size(); at += std::size_t(n)) {
        DrawTextAt(x + cw, row, name.substr(at, std::size_t(n)));
        row += ch;
    }
    AlignTextLeftBottom();
}

void PaintBitmapElement(int mode, VisuRecordSpan e, Extended ox, Extended oy) {
    const TRect corner = GetVisuCornerBoxPixel(e, ox, oy);
    const int x = corner.left, y = corner.top;
    // Entry 7 switches between the element's two pictures: 0 shows the first, any other value the
    // second.
    const int k = Prop(e, 7) == 0 ? 1 : 2;
    const std::string file = GetVisuFileName(e, k);
    const bool nonBmp = !IsBmpFileName(file);
    IBitmap* picture = VisuElementBitmap(e, k);
    ICanvas* canvas = OutputCanvas();
    if (mode == kVisuDrawFull && !picture && !file.empty()) {
        // The pictures are read from their files when the element is first
        // drawn in full, and again after they were freed.
        LoadVisuBitmapPair(e);
        picture = VisuElementBitmap(e, k);
    }
    // Every mode but full drawing ends here with the placeholder, as does a full drawing without a
    // picture object or canvas.
    if (mode != kVisuDrawFull || !picture || !canvas) {
        DrawBitmapPlaceholder(k, e, x, y, e);
        return;
    }
    if (nonBmp) {
        // The picture object's size follows the file's.
        const std::string path = VisuFilePath(file);
        int w = 0, h = 0;
        if (ICanvas* own = picture->Canvas()) {
            // The first reading finds the file's size. If the picture object differs, it is
            // resized and the file read again, because the first reading was drawn on a surface of
            // the old size.
            if (ReadDbmPicture(path, *own, w, h) && (w != picture->Width() || h != picture->Height())) {
                picture->SetSize(w, h);
                ReadDbmPicture(path, *own, w, h);
            }
        }
    }
    if (picture->Empty()) {
        // The file is not there or holds no picture.
        DrawBitmapPlaceholder(k, e, x, y, e, kBitmapMissingTitle);
        return;
    }
    const int pw = picture->Width();
    // With entry 1 above 0, entry 6 is the wanted width in percent: 50 for a picture 25 percent
    // wide gives a scale of 2. Otherwise it is a percentage of the natural size, so 150 gives 1.5.
    Extended s = Prop(e, 1) > 0 ? Prop(e, 6) / PixelToPercent(pw).ToExtended() : Prop(e, 6) / 100;
    // A division by a zero width gives infinity or NaN, which is replaced by the natural size.
    if (!std::isfinite(s)) s = 1;
    // Pictures not in BMP format snap to their natural size when the scale lies between 0.9 and
    // 1.1, so 0.95 is drawn as 1.
    if (nonBmp && std::fabs(s - 1) < 0.1L) s = 1;
    const TRect drawn = DrawPicture(*canvas, picture, x, y, s, s, 0);
    // The rectangle DrawPicture returns replaces any box a placeholder stored earlier.
    SetVisuDrawnBox(e, drawn.left, drawn.top, drawn.right, drawn.bottom);
    if (Prop(e, 11) > 0) DrawFrameRect(drawn.left, drawn.top, drawn.right, drawn.bottom, kVisuBlack, 3);
    if (nonBmp) {
        DrawFrameRect(drawn.left - 1, drawn.top - 1, drawn.right + 1, drawn.bottom + 1, kVisuBlack, 1);
        SetBrushStyleClear();
        // The element font is not used in this painter, so the caption sets a default font and
        // refreshes the metrics instead of taking over whatever the last painter left.
        canvas->SetFont(TFont{});
        UseCanvasFontMetrics();
        AlignTextLeftBottom();
        DrawTextAt(drawn.right + 11, drawn.bottom + 1, "BM Scaling Factor:" + RealToStrDefault(s));
    }
}

}  // namespace valdoran
