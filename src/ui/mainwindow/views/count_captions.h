#pragma once
// The captions that count the elements of a list ("&Variable (2)",
// "IO-Karten (1)") and the options that need an element are made when a
// menu is built. After every command the dispatchers hand on, and on every
// idle pass, the counts are compared with those the menus were built with;
// when one changed, the menus of the main window and of every child window
// that has one are built again, so that no caption stays stale.

namespace valdoran {

// True when the menus were built again.
bool RebuildMenusOnCountChange();
// The next check compares with nothing and builds every menu again.
void ForgetMenuCounts();

}  // namespace valdoran
