#include "comm/slave/slave_exchange.h"

#include "comm/port/com_worker.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_protocol.h"
#include "foundation/messages/messages.h"

namespace valdoran {

TSlaveProgressHooks& SlaveProgressHooks() {
    static TSlaveProgressHooks hooks;
    return hooks;
}

bool SlaveExchangeRunning() { return ComWorker().Busy() || SlaveComBusy() != 0; }

bool RunSlaveExchange(const TSlaveExchangeOptions& options, std::function<void()> line,
                      std::function<void()> done) {
    if (SlaveExchangeRunning()) {
        SetMainStatusText(0, 0, options.title + ": die Leitung ist belegt");
        return false;
    }
    // Raised here, on the loop, so that nothing slips in before the worker
    // takes the line; lowered when the end has reached the loop.
    SlaveComBusy() = 1;
    LineAbortRequest() = false;
    if (!options.title.empty()) SetMainStatusText(0, 0, options.title + " ...");
    const bool progress = options.progress && SlaveProgressHooks().show;
    if (progress) SlaveProgressHooks().show(options.title, [] { LineAbortRequest() = true; });
    const std::string title = options.title;
    PublishConnectionShown();
    auto job = [line = std::move(line)] {
        line();
        PublishConnectionShown();  // what the exchange left, for the screen until its end is taken
    };
    const bool started = ComWorker().Start(std::move(job), [progress, title, done = std::move(done)] {
        if (progress && SlaveProgressHooks().hide) SlaveProgressHooks().hide();
        if (!title.empty()) SetMainStatusText(0, 0, title + ": beendet");
        SlaveComBusy() = 0;
        LineAbortRequest() = false;
        if (done) done();
    });
    if (!started) {
        if (progress && SlaveProgressHooks().hide) SlaveProgressHooks().hide();
        SlaveComBusy() = 0;
        SetMainStatusText(0, 0, options.title + ": die Leitung ist belegt");
    }
    return started;
}

}  // namespace valdoran
