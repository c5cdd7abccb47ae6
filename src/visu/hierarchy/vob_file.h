#pragma once
// Element export files (.VOB): 760-byte element records, no header.
// Record 1 is the exported element with parent 0; then each of its
// components (in element order) with parent 1, the record number of its
// owner in the file. After an element that is an object reference with a
// definition number above 0, while fewer than 100 records are written, the
// definition it shows follows with parent 0 and its own components with the
// definition's record number as parent, recursively. A definition is
// written once: a second reference to it (or a definition that shows
// itself) writes nothing more. Definition numbers of references are written
// as they stand in the source data set.
//
// Reading takes the whole file or nothing: the size must be whole records,
// every record a known kind and the data set must have a free slot for
// every record, before anything is taken. Each record is copied as
// CopyVisuRecord copies (run-time fields cleared); parents are mapped from
// file record numbers to the new elements (a parent that names no
// definition of the file makes the element top level); a reference's
// definition number is mapped to the definition the file holds for it (the
// record that follows the first reference to that number), else 0. Then
// the set's hierarchy is checked.

#include <string>
#include <vector>

#include "project/visu/visu_record.h"

namespace valdoran {

class VisuDatasets;

inline constexpr int kMaxVobRecords = 100;

struct TVobResult {
    bool ok = false;
    int records = 0;       // records written or taken
    int firstElement = 0;  // import: the new number of record 1
    std::string message;   // why nothing was done; empty on success
};

// The element's tree as the records of an export file, links removed with
// unlink.
std::vector<VisibobjektBytes> MakeVobRecords(const VisuDatensatzSlot& set, int count, int element,
                                             bool unlink);
// Writes the file (a temporary file renamed over the target); path in the
// stored Windows form.
TVobResult ExportVobFile(bool unlink, const VisuDatensatzSlot& set, int count, const std::string& path,
                         int element);
TVobResult ExportVobFile(bool unlink, VisuDatasets& sets, int group, const std::string& path, int element);

// Takes the records into the set; count grows as slots behind it are used.
TVobResult ImportVobRecords(const std::vector<VisibobjektBytes>& records, VisuDatensatzSlot& set, int& count);
// Reads the file into the current data set of the group.
TVobResult ImportVobFile(VisuDatasets& sets, int group, const std::string& path);
TVobResult ImportVobFile(VisuDatensatzSlot& set, int& count, const std::string& path);

}  // namespace valdoran
