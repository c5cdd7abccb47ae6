#pragma once
// A deadline source for the run timer that the test passes by hand: each
// Pass delivers that many deadlines while the timer is armed.

#include "platform/timers.h"

namespace valdoran::testing_support {

class HandDeadlines : public TDeadlineSource {
  public:
    void Arm(int milliseconds) override {
        armed = true;
        interval = milliseconds;
    }
    void Disarm() override { armed = false; }
    bool Armed() const override { return armed; }
    void Pass(int deadlines) {
        if (armed && onDeadlines) onDeadlines(deadlines);
    }
    bool armed = false;
    int interval = 0;
};

}  // namespace valdoran::testing_support
