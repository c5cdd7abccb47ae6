#pragma once
// The storage-process window "Speicherprozesse" (view 18) as a list
// control: one row per storage process with its number, column count,
// kind, interval, file, record count, start and end of recording and, in
// the full form, its variables. A click chooses the storage process the
// window's commands act on; in the edit form a double click changes it.
// The rows follow the model each time the view is painted; the list hides
// while the window shows another view and goes when the view is left.

#include <memory>

#include "lists/windows/element_list_window.h"

namespace valdoran {

class TACW;
class ValdoranProgram;
class TCommandRegistry;

inline constexpr int kSpeicherprozessListPlain = 0;    // number, columns, kind, interval
inline constexpr int kSpeicherprozessListFiles = 1;    // and file, records, start, end
inline constexpr int kSpeicherprozessListEdit = 2;     // and the variables; double click changes

// The list kind of the storage processes 1..count at a detail level.
TElementListKind SpeicherprozessListKind(ProjectModel& m, int kind);

// The list in the window (the one held in `list` freed first) with the
// selected storage process's row selected.
TElementListWindow& CreateSpeicherprozessList(ProjectModel& m, int kind, int selected, TACW& window,
                                              std::unique_ptr<TElementListWindow>& list);

// The storage-process list of the window; none when it shows none.
TElementListWindow* SpeicherprozessWindowList(const TACW& window);
// Enters the list in the window's view 18.
void ShowSpeicherprozessList(ValdoranProgram& program, TACW& window);

// The painter of view 18 and the clean-up when the view is left.
void RegisterSpeicherprozessList(ValdoranProgram& program);

}  // namespace valdoran
