#pragma once
// The captions that count the elements of a list ("&Variable (2)",
// "IO-Karten (1)") and the options that need an element are made when a
// menu is built; each window's menu notes the counts it was built with.
// After every command the dispatchers hand on, and on every idle pass, the
// counts are compared with those; the menu of each window whose counts
// changed is built again, so that no caption stays stale.

namespace valdoran {

class TACW;

// The counts the window's menu was just built with.
void NoteMenuCounts(const TACW& window);
// True when a menu was built again.
bool RebuildMenusOnCountChange();
// Every window's menu counts as built with nothing: the next check builds
// every menu again.
void ForgetMenuCounts();

}  // namespace valdoran
