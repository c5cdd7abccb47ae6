#pragma once
// FixedTable: a table of element records with a fixed capacity, allocated
// once and reused by every project.
//
// Entries count from 1; Count() tells how many are valid. Records above the
// count keep whatever they hold (a file with fewer records leaves them
// unchanged). An insertion into a full table is refused with the table's
// message, reported through ReportProjectMessage.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/model/project_hooks.h"

namespace valdoran {

// What a table reports when it is full, unless it names its own text.
inline constexpr std::string_view kTableFullText = "Maximalzahl erreicht";

// The outcome of loading records from the bytes of a file.
template <class Rec, std::size_t N>
class FixedTable {
    static_assert(std::is_trivially_copyable_v<Rec>, "table records are stored as bytes");

  public:
    static constexpr std::size_t capacity = N;
    static constexpr std::size_t kRecordSize = sizeof(Rec);
    static constexpr std::size_t kSizeInBytes = N * sizeof(Rec);

    // fullText: UTF-8, the message of a refused insertion.
    explicit FixedTable(std::string_view fullText = kTableFullText)
        : recs_(std::make_unique<std::array<Rec, N>>()), fullText_(Cp1252(fullText)) {}

    FixedTable(const FixedTable&) = delete;
    FixedTable& operator=(const FixedTable&) = delete;

    std::size_t Count() const { return count_; }
    bool Full() const { return count_ >= N; }

    // Sets the count of valid entries; refused (false) beyond the capacity.
    bool SetCount(std::size_t n) {
        if (n > N) return false;
        count_ = n;
        return true;
    }

    // Entry pos, 1..capacity; any other position throws std::out_of_range.
    Rec& operator[](std::size_t pos) { return (*recs_)[Index(pos)]; }
    const Rec& operator[](std::size_t pos) const { return (*recs_)[Index(pos)]; }
    bool ValidPos(std::size_t pos) const { return pos >= 1 && pos <= count_; }

    // Appends as entry count + 1; the position, or 0 when the table is full.
    std::size_t Append(const Rec& rec) {
        if (!RefuseWhenFull()) return 0;
        (*recs_)[count_] = rec;
        return ++count_;
    }

    // Inserts at pos (1..count + 1), moving later entries up; the position,
    // or 0 when the table is full or pos is outside 1..count + 1.
    std::size_t InsertAt(std::size_t pos, const Rec& rec) {
        if (pos < 1 || pos > count_ + 1) return 0;
        if (!RefuseWhenFull()) return 0;
        auto& a = *recs_;
        std::copy_backward(a.begin() + (pos - 1), a.begin() + count_, a.begin() + count_ + 1);
        a[pos - 1] = rec;
        ++count_;
        return pos;
    }

    // Removes entry pos (1..count), moving later entries down; the freed
    // last entry is cleared. False for a position outside 1..count.
    bool Remove(std::size_t pos) {
        if (!ValidPos(pos)) return false;
        auto& a = *recs_;
        std::copy(a.begin() + pos, a.begin() + count_, a.begin() + (pos - 1));
        a[count_ - 1] = Rec{};
        --count_;
        return true;
    }

    // Every entry cleared, count 0.
    void Clear() {
        std::fill(recs_->begin(), recs_->end(), Rec{});
        count_ = 0;
    }

    std::span<Rec> Slots() { return std::span<Rec>(*recs_); }
    std::span<const Rec> Slots() const { return std::span<const Rec>(*recs_); }
    std::span<Rec> Used() { return Slots().first(count_); }
    std::span<const Rec> Used() const { return Slots().first(count_); }

  private:
    std::size_t Index(std::size_t pos) const {
        if (pos < 1 || pos > N) throw std::out_of_range("table position outside 1..capacity");
        return pos - 1;
    }
    bool RefuseWhenFull() {
        if (!Full()) return true;
        ReportProjectMessage(fullText_);
        return false;
    }

    std::unique_ptr<std::array<Rec, N>> recs_;
    std::size_t count_ = 0;
    std::string fullText_;
};

}  // namespace valdoran
