#pragma once
// Frames per second of a drawing step: one warm-up frame, then as many
// frames as fit in the given seconds, timed by the steady clock.

#include <chrono>

namespace valdoran::bench {

template <class Frame>
double FramesPerSecond(double seconds, Frame frame) {
    using Clock = std::chrono::steady_clock;
    frame();  // warm up
    int frames = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        frame();
        ++frames;
    }
    return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace valdoran::bench
