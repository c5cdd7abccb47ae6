#pragma once
// How the loop runs an exchange with the slave: the line part on the
// line's worker (ComWorker) with the busy flag raised from the start until
// its end has reached the loop, then the end on the loop's thread, where
// the slave state, boxes, history and views are touched. A second exchange
// while one runs is refused with a status text.
//
// A long wait shows a progress that the user can cancel: the window layer
// installs SlaveProgressHooks(); the cancel raises LineAbortRequest, which
// the waits of the slave link check.

#include <functional>
#include <string>

namespace valdoran {

struct TSlaveProgressHooks {
    // Shows the progress with its title; `cancel` runs on the loop when the
    // user cancels.
    std::function<void(const std::string& title, std::function<void()> cancel)> show;
    std::function<void()> hide;
};
TSlaveProgressHooks& SlaveProgressHooks();

struct TSlaveExchangeOptions {
    std::string title;     // the status text while it runs and when refused
    bool progress = false; // show the cancellable progress
};

// False (nothing started, "<title>: die Leitung ist belegt" in the status
// line) while another exchange runs. Called on the loop's thread.
bool RunSlaveExchange(const TSlaveExchangeOptions& options, std::function<void()> line,
                      std::function<void()> done);
// Whether an exchange with the slave runs (the worker or the busy flag).
bool SlaveExchangeRunning();

}  // namespace valdoran
