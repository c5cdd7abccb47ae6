#pragma once
// The text of the next information window ("Fehlerinfo" and the like) a
// dialog under test shows, read and closed with OK.

#include <memory>
#include <string>

#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran::testing_support {

struct TShownInfo {
    std::string caption;
    std::string text;
};

inline std::shared_ptr<TShownInfo> CaptureNextInfo(TScriptedDialogs& dialogs) {
    auto info = std::make_shared<TShownInfo>();
    dialogs.Then([info](TDialogDriver& d) {
        info->caption = d.Caption();
        info->text = d.Text(200);
        d.Press(kIdOk);
    });
    return info;
}

}  // namespace valdoran::testing_support
