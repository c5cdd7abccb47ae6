#pragma once
// The elements that show texts and pictures: text output fields (kind 7),
// value output fields (8), variable-name fields (42), list fields (43) and
// bitmap elements (22). Their box is placed by its top-left corner without
// the component scale; texts are drawn in the element font.
//
// Painters never change the record beyond its drawn-box stores: the bitmap
// element records the size it drew in its drawn box, and its width and
// height entries keep what the user set.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/numbers/real6.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The list field's variable list: a count at 75 and entries of 6 bytes from
// 77 (operand class, element number), within the 162-byte list state.
inline constexpr std::size_t kVisuListCountAt = 75;
inline constexpr std::size_t kVisuListEntriesAt = 77;
inline constexpr int kVisuListMaxEntries = 26;
// The placeholder of a missing picture: 100 x 100 pixels.
inline constexpr int kBitmapPlaceholderSize = 100;

void PaintTextOutputField(int mode, int number, VisuRecordSpan element, Extended ox, Extended oy,
                          std::string_view startText);
void PaintValueOutputField(int mode, int number, VisuRecordSpan element, Extended ox,
                           Extended oy);
void PaintVarNameField(int mode, int number, VisuRecordSpan element, Extended ox, Extended oy);
void PaintListField(int mode, int number, VisuRecordSpan element, Extended ox, Extended oy);
void PaintBitmapElement(int mode, VisuRecordSpan element, Extended ox, Extended oy);
// The common painter of kinds 7, 8 and 42: L the label, V the value text,
// k the edit cursor position; shape 0 a rectangle behind, else an ellipse.
void PaintTextField(int mode, int number, bool multiLine, std::string_view value,
                    std::string_view label, int cursor, VisuRecordSpan element, Extended ox,
                    Extended oy, int shape);
struct TValueOutputText {
    std::string text;
    int cursor = 0;
};
TValueOutputText FormatValueOutputText(ConstVisuRecordSpan element);
// Entry 7 with its unit when linked, else in the project's number format.
std::string FormatLinkedValueText(ConstVisuRecordSpan element);
// The upper-cased extension is ".BMP".
bool IsBmpFileName(std::string_view fileName);

void DrawTextFieldTexts(ConstVisuRecordSpan element, bool multiLine, std::string_view label,
                        std::string_view value, int cursor, const TRect& box, int colour1,
                        int colour2);
void DrawBoxText(std::string_view text, const TRect& box, bool centred, int fontHeight);
void DrawMultiLineText(std::string_view text, const TRect& box, bool centred, int fontHeight);
// The number of lines DrawMultiLineText writes: per CR-separated piece its
// length div 120 + 1.
int CountMultiLineRows(std::string_view text);
// A picture in the program's own monochrome format drawn into the canvas;
// its size, and whether the file could be read.
bool ReadDbmPicture(std::string_view fileName, ICanvas& canvas, int& width, int& height);
// The frame of a picture that is not drawn, titled, with the file name of
// picture k under the title.
inline constexpr std::string_view kBitmapMissingTitle = "Bitmap fehlt:";
void DrawBitmapPlaceholder(int k, ConstVisuRecordSpan element, int x, int y,
                           VisuRecordSpan store, std::string_view title = "Bitmap:");

}  // namespace valdoran
