#pragma once
// Choosing a node of the tree choice dialog in a test: the tree on the
// dialog's host, the node whose text is given (or whose data is the value).

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdint>
#include <string_view>

#include "platform/qt_convert.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran::testing_support {

inline QTreeWidget* ChoiceTree(TDialogDriver& d) {
    return d.dialog.Host() ? d.dialog.Host()->findChild<QTreeWidget*>() : nullptr;
}

// The first node whose text starts with the text; false when none does.
inline bool SelectTreeNode(TDialogDriver& d, std::string_view text) {
    QTreeWidget* tree = ChoiceTree(d);
    if (!tree) return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (FromQString((*it)->text(0)).rfind(text, 0) == 0) {
            tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

}  // namespace valdoran::testing_support
