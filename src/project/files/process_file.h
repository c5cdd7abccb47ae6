#pragma once
// The process file (.PRZ): the processes of a project written field by
// field, steps, logic blocks, gates, inputs and branches only as far as
// they are in use.
//
// The file holds processes 1..count, then the control process of slot 15
// (with 15 processes that is process 15 once more). One process, in order:
// name (text), number (2), creation and change date (4 each), cycle time
// in whole ms (4), cycle divider (4), de-skew offset (2), version (2), step
// count (1), the words at 67, 69, abort step, end step (2 each), effective
// cycle time in whole ms (4), the bytes at 79..83, the last branch index
// (1), cycle time and effective cycle time (6-byte reals), the spare text;
// then every step, every step's logic block, the branches 0..last (6 bytes
// each) and every step's mark byte.
//
// A step: action count (2), step number (1), mark (1), name (text), and per
// action its statement number (2) and the bytes at 4, 5, 6. A logic block:
// the bytes at 324, 325, 326, 328, 327, 329, 350 (328 before 327), the
// words at 340..348, the short text, then per gate 0..last its bytes at 0,
// 1, 52, 53 and per input its condition number (2) and bytes 2, 3, 4.
//
// Integers are little-endian; a text is its length byte and that many
// characters. A read beyond the end of the file sets the read-error state
// (ByteFileEof), after which nothing more of the process is taken; a count
// above what its table holds (more than 100 steps, 10 actions, 6 gates, 10
// inputs or 21 branches) is a damaged file and sets it too. A text longer
// than its field keeps what fits.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "foundation/files/file_io.h"
#include "foundation/numbers/real6.h"
#include "foundation/text/short_string.h"
#include "project/model/process_table.h"
#include "project/records/process.h"

namespace valdoran {

// One process at the file's position.
void WriteProzess(TFile& file, const Prozess& p);
// Clears the whole record, then reads one process.
void ReadProzess(TFile& file, Prozess& p);

// Rewrites the file with processes 1..count and then slot 15; false when it
// could not be written (an existing file then stays as it was).
bool WriteProzesse(std::string_view name, int count, const ProcessTable& table);

struct TProzesseRead {
    bool ok = false;  // the file could be opened
    int failed = 0;   // processes 1..count that could not be read (slot 15 not counted)
};

// Reads processes 1..count and slot 15. After the first read error every
// further process (that one included) gets the defaults of a new process
// (its number, today's date, the base cycle time) and counts as failed;
// every process is renumbered. A file that cannot be opened changes nothing.
TProzesseRead ReadProzesse(std::string_view name, int count, ProcessTable& table,
                           TReal6 baseCycleTime);

// Process n (1..) of a file, read through processes 1..n; false (p
// unchanged) when the file cannot be opened or a read error occurs first.
bool ReadProzessNr(std::string_view name, int n, Prozess& p);

// The names (cut to 80) of the processes a file holds, read one after
// another until the end of the file or the first read error, at most as
// many as there are places; the number of names found, 0 when the file
// cannot be opened.
std::size_t ListProzessNames(std::string_view name, std::span<TShortStr<80>> names);

}  // namespace valdoran
