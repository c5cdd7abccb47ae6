#pragma once
// "Sichtbarkeitsbedingung festlegen": the comparison (codes 2..7) and the
// compare value of an element's visibility entry.

#include <cstdint>

#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kVisuCondOperator = 301;
inline constexpr int kVisuCondValue = 302;

class tvisibparamdlg : public Tvxdialog {
  public:
    tvisibparamdlg(TWindowRef owner, std::int16_t& compareValue, std::int16_t& compareCode);
    void SetupWindow() override;
    bool canclose() override;

  private:
    std::int16_t& value_;
    std::int16_t& code_;
};

// True on OK; cancel leaves both untouched.
bool ShowVisuConditionDialog(TWindowRef owner, std::int16_t& compareValue, std::int16_t& compareCode);

}  // namespace valdoran
