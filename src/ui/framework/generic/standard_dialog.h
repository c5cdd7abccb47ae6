#pragma once
// The standard dialog: a caller-filled item array of n labels (records
// 1..n) and n inputs (records n + 1..2n), each input carrying its value
// (edits in caption, check boxes, radio buttons, number and spin edits in
// stepvalue with their limits in minvalue and maxvalue). The dialog lays
// the pairs out itself, works on its own copy and hands the values back
// only on OK, when every number is readable and within its limits.

#include "foundation/dialogs/dialog_items.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

class Tstandarddlg : public Tvxdialog {
  public:
    Tstandarddlg(TWindowRef owner, int dialogId, bool help, int n, TDlgItemArray& items);
    void SetupWindow() override;
    bool canclose() override;
    // The caller's records with the values read at the last successful close.
    const TDlgItemArray& Values() const { return values_; }
    int InputCount() const { return n_; }

  private:
    TDlgItemArray values_;  // the caller's records as given, read back into
    int n_;
};

// True on OK; then the input records of the array hold the values read
// (their layout fields stay the caller's). Cancel leaves the array as it was.
bool ShowStandardDlg(TWindowRef owner, int dialogId, bool help, int n, TDlgItemArray& items);

}  // namespace valdoran
