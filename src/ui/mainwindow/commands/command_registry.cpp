/*
 * Keeps one handler for each pair of dispatcher and code, so the same number can mean different
 * things in the two dispatchers.
 */
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

void TCommandRegistry::Register(TDispatcher dispatcher, TCommandCode code,
                                TCommandHandler handler) {
    handlers_[{dispatcher, code}] = std::move(handler);
}

void TCommandRegistry::RegisterRange(TDispatcher dispatcher, TCommandCode first, TCommandCode last,
                                     const TCommandHandler& handler) {
    // The counter is an int because a 16-bit one would wrap and never end with last at 65535.
    for (int code = first; code <= last; ++code) Register(dispatcher, TCommandCode(code), handler);
}

const TCommandHandler* TCommandRegistry::Find(TDispatcher dispatcher, TCommandCode code) const {
    const auto it = handlers_.find({dispatcher, code});
    return it == handlers_.end() ? nullptr : &it->second;
}

TCommandRegistry& CommandHandlers() {
    static TCommandRegistry registry;
    return registry;
}

}  // namespace valdoran
