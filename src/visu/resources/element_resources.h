#pragma once
// The run-time picture and font objects of elements: bitmap 1 and 2 of
// bitmap elements (kind 22), the picture of a 3D picture (kind 54), the
// font objects of the text kinds, and the background picture of a data
// set. The records hold a 32-bit handle for each at 282, 286 and 290 (0 for
// none); the objects themselves live in one program-wide table, so that a
// stored or copied record never carries a pointer. Opening a display loads
// and makes them, closing it frees them.

#include <cstdint>
#include <string_view>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/picture_files.h"
#include "project/visu/visu_record.h"

namespace valdoran {

class VisuDatasets;

inline constexpr std::size_t kVisuBitmap1At = 282;
inline constexpr std::size_t kVisuBitmap2At = 286;
inline constexpr std::size_t kVisuFontObjectAt = 290;
inline constexpr std::size_t kVisuFileName1At = 73;
inline constexpr std::size_t kVisuFileName2At = 154;
inline constexpr std::size_t kVisuListStateAt = 73;
inline constexpr std::size_t kVisuListStateSize = 162;

// The folder that stored file names without a root lie in (the project's
// folder, in the Windows form); empty: the current folder.
void SetVisuFilesFolder(std::string_view folder);
// The stored name of a picture file as it is opened: a rooted one as it
// stands, any other below that folder.
std::string VisuFilePath(std::string_view stored);

// The file name of picture k (1 or 2): String[80] at 73 + 81 (k - 1).
std::string GetVisuFileName(ConstVisuRecordSpan element, int k);
void SetVisuFileName(VisuRecordSpan element, int k, std::string_view name);

// The picture object of picture k (1 or 2); nullptr when there is none.
IBitmap* VisuElementBitmap(ConstVisuRecordSpan element, int k);
// Makes picture k's object hold the bitmap (freeing what it held); a null
// bitmap leaves none.
void SetVisuElementBitmap(VisuRecordSpan element, int k, TBitmapObject bitmap);
void FreeVisuElementBitmap(VisuRecordSpan element, int k);
// The element's font object; nullptr when there is none.
const TFont* VisuElementFontObject(ConstVisuRecordSpan element);
// Objects held in the table (for the leak checks of tests and the program
// information).
std::size_t VisuResourceCount();

// Trace lines of pictures and fonts that cannot be made go to the trace
// file while this is on.
extern bool VisuResourceTraces;

void LoadVisuElementBitmaps(int count, VisuDatensatzSlot& set);
void LoadVisuBitmapPair(VisuRecordSpan element);
void LoadVisuBitmapElement(VisuRecordSpan element);
void LoadVisuBitmapPairIfKind22(VisuRecordSpan element);
// Bitmaps 1 and 2 of kind 22 and the picture of kind 54.
void FreeVisuElementBitmaps(int count, VisuDatensatzSlot& set);
void MakeVisuElementFonts(int count, VisuDatensatzSlot& set);
void MakeVisuElementFont(VisuRecordSpan element);
void FreeVisuElementFonts(int count, VisuDatensatzSlot& set);
void FreeVisuElementFont(VisuRecordSpan element);
// Frees the bitmap and loads file name 1 of the head record into it;
// width and height of what was loaded (0, 0 for nothing).
void LoadVisuBackgroundBitmap(ConstVisuRecordSpan head, TBitmapObject& bitmap, TPoint& size);
// The same with the head record of the group's current data set; the
// bitmap is freed and nothing loaded while the group has none.
void LoadVisuBackgroundBitmap(VisuDatasets& sets, int group, TBitmapObject& bitmap, TPoint& size);
// The 162-byte list state of every list field (kind 43) or selection field
// (kind 41).
void ClearListenfeldState(int count, VisuDatensatzSlot& set);
void ClearAuswahlfeldState(int count, VisuDatensatzSlot& set);

}  // namespace valdoran
