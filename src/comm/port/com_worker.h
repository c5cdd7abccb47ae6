#pragma once
// The worker that runs one exchange on the line (a transfer, a modem
// dialogue, an SMS) beside the event loop: the loop starts it and gets
// its end handed back (ComLoopPost), so the window and the run timer keep
// their pace while a wait runs. One exchange at a time: a second start
// while one runs is refused.

#include <atomic>
#include <functional>
#include <thread>

namespace valdoran {

class TComWorker {
  public:
    ~TComWorker();
    bool Busy() const { return busy_; }
    // Runs `job` on the worker; `done` follows on the loop's thread. False
    // (nothing started) while another exchange runs.
    bool Start(std::function<void()> job, std::function<void()> done = {});
    // Waits for the running exchange to end (tests and the program's end).
    void Join();

  private:
    std::thread thread_;
    std::atomic<bool> busy_{false};
};

TComWorker& ComWorker();

}  // namespace valdoran
