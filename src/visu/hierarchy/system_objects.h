#pragma once
// The system objects: a data set of its own (visu group 0) holding object
// definitions that every project can take, kept in the program folder's
// system-object file (.VST; older .VSS and .VZS pairs are converted on
// reading). Read on first use; written (a temporary file renamed over the
// old one) after every change.

#include <memory>
#include <string>

#include "project/model/model.h"

namespace valdoran {

struct TSystemObjects {
    std::unique_ptr<VisuDatensatzSlot> set = std::make_unique<VisuDatensatzSlot>();
    int count = 0;
    bool loaded = false;
    std::string vst, vss, vzs;  // the file names, stored Windows form
};
TSystemObjects& SystemObjects();

// Names the files; the set is read again at the next use.
void SetSystemObjectFiles(const std::string& vst, const std::string& vss, const std::string& vzs);
// Reads the files once; an empty set when there are none.
TSystemObjects& LoadedSystemObjects();
// Writes the set (head count included); false when the file could not be
// written, the old file then stays.
bool SaveSystemObjects();

}  // namespace valdoran
