/*
 * Measures the heap, keeps one reading as a base and draws base and growth in kB. NoteStartHeapUse
 * must run before DrawHeapInfo, or the whole use counts as growth.
 */
#include "ui/mainwindow/windows/heap_info.h"

#include <malloc.h>

#include <string>

#include "foundation/numbers/number_text.h"

namespace valdoran {

std::int64_t StartHeapUse = 0;

std::int64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are missing from uordblks, so hblkhd is added.
    return std::int64_t(info.uordblks + info.hblkhd);
}

void NoteStartHeapUse() {
    StartHeapUse = HeapInUse();
}

namespace {

std::string KiloBytes(std::int64_t bytes) {
    return LongToStrWidth(std::int32_t(bytes / 1024), 6) + " kB";
}

}  // namespace

void DrawHeapInfo(ICanvas& canvas, int rowHeight, std::int64_t currentUse) {
    const auto row = [&](int r, const std::string& text) {
        canvas.TextOut(0, (r - 1) * rowHeight, text);
    };
    row(2, " Basisheap:" + KiloBytes(StartHeapUse));
    row(3, " Zusatzheap:");
    row(4, "Aktuell:" + KiloBytes(currentUse - StartHeapUse));
}

}  // namespace valdoran
