#pragma once
// The hint that the options of a command code show unless an option carries
// a hint of its own.

namespace valdoran::menus {

struct TCommandHint {
    const char* text = nullptr;  // UTF-8; nullptr: the code has none
    bool withCount = false;      // the hint carries the element count too
};

TCommandHint CommandHint(int code);

}  // namespace valdoran::menus
