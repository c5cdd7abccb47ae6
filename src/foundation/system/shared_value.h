#pragma once
// A number that one thread writes and another reads to show it (a worker's
// progress that the window paints): each read and each write is whole, in
// no order with anything else. Copies read the value once. One writer:
// `+=` is a read and a write, not one step.

#include <atomic>

namespace valdoran {

template <class T>
class TSharedValue {
  public:
    constexpr TSharedValue(T v = T{}) noexcept : v_(v) {}  // NOLINT: reads like the number it holds
    TSharedValue(const TSharedValue& o) noexcept : v_(o.load()) {}
    TSharedValue& operator=(const TSharedValue& o) noexcept {
        store(o.load());
        return *this;
    }
    TSharedValue& operator=(T v) noexcept {
        store(v);
        return *this;
    }
    TSharedValue& operator+=(T d) noexcept {
        store(load() + d);
        return *this;
    }
    operator T() const noexcept { return load(); }  // NOLINT
    T load() const noexcept { return v_.load(std::memory_order_relaxed); }
    void store(T v) noexcept { v_.store(v, std::memory_order_relaxed); }

  private:
    std::atomic<T> v_;
};

}  // namespace valdoran
