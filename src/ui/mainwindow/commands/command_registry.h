#pragma once
// The command handlers by dispatcher and code. The window layer registers
// its own at start-up, and every later subsystem adds the handlers of its
// codes; a code the command table names whose handler is not registered yet
// reports that the command is not available.

#include <functional>
#include <map>
#include <utility>

#include "ui/mainwindow/commands/command_codes.h"

namespace valdoran {

class TACW;

// Gets the window whose dispatcher runs and the code.
using TCommandHandler = std::function<void(TACW& window, TCommandCode code)>;

class TCommandRegistry {
  public:
    // A handler registered again replaces the earlier one.
    void Register(TDispatcher dispatcher, TCommandCode code, TCommandHandler handler);
    // The same handler for first..last.
    void RegisterRange(TDispatcher dispatcher, TCommandCode first, TCommandCode last,
                       const TCommandHandler& handler);
    // nullptr when none is registered.
    const TCommandHandler* Find(TDispatcher dispatcher, TCommandCode code) const;
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

  private:
    std::map<std::pair<TDispatcher, TCommandCode>, TCommandHandler> handlers_;
};

// The program's registry.
TCommandRegistry& CommandHandlers();

}  // namespace valdoran
