// Replaces the global operator new and delete of the engine tests with a
// counting form over malloc.

#include "engine/support/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so allocations made by other static initializers before main are counted
// correctly too.
std::atomic<std::size_t> allocations{0};

// Returns null on failure and leaves it to the calling operator to throw or pass it on. malloc(0)
// may return null, which would look like a failure, so an empty request asks for 1 byte.
void* Allocate(std::size_t size) {
    // Relaxed order is enough: no increment is lost, and no other data is published through the
    // counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at
    // alignment 16 give 35 / 16 * 16 = 32. Size 0 stays 0 and becomes one whole alignment unit
    // below.
    const std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}

}  // namespace

namespace valdoran::testing_support {

// The total never goes down on delete and includes every thread, so a stretch of work is measured
// as the difference of two readings.
std::size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace valdoran::testing_support

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand the null to the caller; throwing from a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, align);
}

// Memory from malloc and from aligned_alloc is both released with free, so every delete form can
// ignore its size and alignment arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow delete forms run when a constructor throws inside a new (std::nothrow) expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
