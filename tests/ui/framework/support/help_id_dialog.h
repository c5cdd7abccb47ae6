#pragma once
// A dialog with a help id (0 for none), as the element dialogs have: a
// label, an edit (id 300, the first edit's), the standard buttons and
// optionally a picture in its header.

#include "platform/bitmap.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"

namespace valdoran::testing_support {

inline constexpr int kHelpIdDialogEdit = 300;

class THelpIdDialog : public Tvxdialog {
  public:
    explicit THelpIdDialog(int id, const IBitmap* picture = nullptr) {
        if (id != 0) SetDialogId(id);
        TDlgItemArray& p = *par;
        p[0].picture = picture;
        AddDlgLabel(1, 1, 0, 10, "Wert", p[1]);
        AddDlgEdit(12, 1, 0, 10, "", p[2]);
        int count = 4;
        AddDlgStdButtons(40, 6, 3, count, p);
        labelcount = 1;
        inputcount = 1;
        itemcount = std::uint16_t(count);
        SetDlgHeader(40, 12, "Hilfe", p[0]);
        SetupWindow();
    }
};

}  // namespace valdoran::testing_support
