#pragma once
// Scripts of the dialogs a new visualisation element opens: the kind
// chooser picks the kind's line, the element dialog gets the name.

#include <string>

#include "dialogs/visu/element_dialog.h"
#include "dialogs/visu/kind_chooser.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran::testing_support {

inline void ScriptNewVisuElement(TScriptedDialogs& dialogs, int kind, const std::string& name) {
    dialogs.Then([kind](TDialogDriver& d) {
        auto& chooser = dynamic_cast<Tvotypdlg&>(d.dialog);
        int line = 0;
        for (const auto& e : chooser.Entries()) {
            if (e.text.empty()) continue;
            if (e.kind == kind && e.definition == 0) break;
            ++line;
        }
        d.Select(kVisuKindListId, line);
        d.Press(kIdOk);
    });
    dialogs.Then([name](TDialogDriver& d) {
        d.SetText(kVisuDlgName, name);
        d.Press(kIdOk);
    });
}

}  // namespace valdoran::testing_support
