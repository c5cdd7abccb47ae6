#pragma once
// The command table: for every code 0..1075 that either dispatcher knows,
// the caption of the menu option that carries it and, for each dispatcher,
// how it handles the code. A named handler is looked up in the command
// registry by the code; a code the table does not list (or lists with no
// handler in either dispatcher) is not implemented.

#include <span>
#include <string>

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

enum class TRoute : std::uint8_t {
    None,     // this dispatcher does not handle the code
    Handler,  // the handler registered for the code
    Nothing,  // handled by doing nothing
    Camera,   // a camera step on the chosen object
};

struct THandlerRef {
    TRoute route = TRoute::None;
    const char* name = "";  // the handler's name; "" when it has none of its own
};

struct TCommandEntry {
    TCommandCode code;
    const char* caption;  // UTF-8, "" for codes no menu option carries
    THandlerRef main;
    THandlerRef child;

    const THandlerRef& Of(TDispatcher d) const { return d == TDispatcher::Main ? main : child; }
};

// The whole table, in ascending order of the codes.
std::span<const TCommandEntry> CommandTable();
// The entry of a code; nullptr when the table does not list it.
const TCommandEntry* FindCommandEntry(TCommandCode code);

// How a message names the command: the caption (without "&") and the
// handler's name, or "Befehl " + the code when neither exists (Windows-1252).
std::string CommandTitle(TCommandCode code, const THandlerRef& handler);

}  // namespace valdoran
