/*
 * Puts a tree above two buttons and returns the data of the node picked with OK. AskTreeChoice
 * builds the dialog around a local result; the constructor lays out the buttons and calls
 * SetupWindow, which creates the tree and lets the caller's fill callback load it before the
 * dialog is shown. canclose then asks accept, or else the tree's selection, for the data and
 * writes it through the shared reference.
 */
#include "ui/framework/generic/tree_choice.h"

#include <QWidget>
#include <algorithm>
#include <memory>

#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/base_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

class Ttreeviewdlg : public Tvxdialog {
  public:
    Ttreeviewdlg(TWindowRef owner, std::string_view caption, std::string_view okCaption,
                 std::string_view cancelCaption, int width, int rows, std::int32_t& result,
                 TTreeChoiceFill fill, TTreeChoiceAccept accept)
        : Tvxdialog(owner), result_(result), fill_(std::move(fill)), accept_(std::move(accept)) {
        GetDlgMetricsWide();
        // At least 2 rows, so that the tree keeps one: its height is rows - 1 row units, so 9 for
        // 10 rows, with the buttons at row 10.
        rows = std::max(rows, 2);
        treeheight = std::uint16_t(rowunit * (rows - 1));
        TDlgItemArray& p = *par;
        const int o = DialogSettings.buttonRowOffset;
        AddDlgOkButton(o + width / 3, rows, p[1]);
        AddDlgCancelButton(o + 2 * (width / 3), rows, p[2]);
        p[1].caption = ClipText(okCaption, 80);
        p[2].caption = ClipText(cancelCaption, 80);
        itemcount = 2;
        SetDlgHeader(width, rows + 5, caption, p[0]);
        SetupWindow();
    }

    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        // The tree over the whole width at the top, above the buttons.
        tree_ = std::make_unique<tvxtreeview>(Host(), 0, 0, Host()->width(), treeheight);
        if (fill_) fill_(*tree_, result_);
    }

    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        std::int32_t data = 0;
        if (accept_) {
            accept_(*tree_, data);
        } else if (TTreeControl::Node node = tree_->control.Selected()) {
            data = std::int32_t(tree_->control.Data(node));
        }
        if (data == 0) return false;
        result_ = data;
        return true;
    }

  private:
    std::int32_t& result_;
    TTreeChoiceFill fill_;
    TTreeChoiceAccept accept_;
    std::unique_ptr<tvxtreeview> tree_;
};

}  // namespace

bool AskTreeChoice(TWindowRef owner, std::string_view caption, std::string_view okCaption,
                   std::string_view cancelCaption, int width, int rows, std::int32_t& result,
                   const TTreeChoiceFill& fill, const TTreeChoiceAccept& accept) {
    // Declared before the dialog, which holds a reference to it. It starts as the current value
    // for fill to use, and Cancel leaves result untouched.
    std::int32_t chosen = result;
    Ttreeviewdlg dialog(owner, caption, okCaption, cancelCaption, width, rows, chosen, fill,
                        accept);
    if (dialog.ShowModal() != kIdOk) return false;
    result = chosen;
    return true;
}

}  // namespace valdoran
