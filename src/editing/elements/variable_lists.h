#pragma once
// The three short lists of variable references beside the element tables:
// the graphic variables (up to 9, positions from 0), the monitor variables
// (up to 20, positions from 1) and the recorded variables of each storage
// process (up to 20, positions from 1); and the decoding of the packed
// values a slave sends for the monitor variables.

#include <array>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr int kMaxPackedValues = 20;
inline constexpr int kMaxPackedBits = 1000;

struct TPackedValues {
    std::array<TReal6, kMaxPackedValues + 1> values{};  // 1..count
    int count = 0;
};

// 7 bits per character (c - 32, most significant first), at most 1000 bits;
// every 32 bits are an IEEE single, lowest byte first; at most 20 values.
// Characters beyond the 1000 bits are not decoded.
TPackedValues DecodePackedValues(std::string_view text);

class VariableLists {
  public:
    explicit VariableLists(ProjectModel& m) : m_(m) {}

    // Each true when the list changed; a full list or a position outside
    // it changes nothing.
    bool InsertGraphicVariable(int position, const TOperandRef& ref);  // 0..count
    bool DeleteGraphicVariable(bool confirm, int position);            // 0..count - 1
    bool InsertMonitorVariable(int position, const TOperandRef& ref);  // 1..count + 1
    bool DeleteMonitorVariable(bool confirm, int position);            // 1..count
    bool InsertStorageVariable(int storage, int position, const TOperandRef& ref);
    bool DeleteStorageVariable(bool confirm, int storage, int position);

    // Set after an insert or delete that needs the list view's menu rebuilt.
    bool menuRebuild = false;

  private:
    ProjectModel& m_;
};

}  // namespace valdoran
