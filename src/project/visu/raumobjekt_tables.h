#pragma once
// The two tables of 3D body records (bodies and body definitions), 101
// records each (indices 0..100) of 59531 bytes: the body data, a 16-bit
// value and a byte, copied as a whole. The room for a table is obtained
// when a record is first stored; until then every record reads as zeros.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace valdoran {

inline constexpr std::size_t kRaumobjektSize = 59531;
inline constexpr int kMaxRaumobjekt = 100;

using RaumobjektSpan = std::span<std::uint8_t, kRaumobjektSize>;
using ConstRaumobjektSpan = std::span<const std::uint8_t, kRaumobjektSize>;

class TRaumobjektTables {
  public:
    // Copies record index out; an index outside 0..100 reads record 0 and
    // gives false.
    bool GetRaumobjekt(int index, RaumobjektSpan buffer) const;
    bool GetRaumobjektDef(int index, RaumobjektSpan buffer) const;
    // Copies the buffer into record index; outside 0..100 nothing is
    // written (false).
    bool PutRaumobjekt(int index, ConstRaumobjektSpan buffer);
    bool PutRaumobjektDef(int index, ConstRaumobjektSpan buffer);

  private:
    static bool Get(const std::vector<std::uint8_t>& table, int index, RaumobjektSpan buffer);
    static bool Put(std::vector<std::uint8_t>& table, int index, ConstRaumobjektSpan buffer);

    std::vector<std::uint8_t> bodies_;
    std::vector<std::uint8_t> defs_;
};

}  // namespace valdoran
