#include "dialogs/variables/variable_tree.h"

#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/numbers/bits.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

constexpr int kLastPlainSysVar = 26;
constexpr int kLastColourConstant = 42;
constexpr int kTreeFrameId = 200;

QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const std::string& text,
                         std::int32_t value) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, ToQString(text));
    node->setData(0, Qt::UserRole, value);
    return node;
}

QTreeWidgetItem* AddGroup(QTreeWidget* tree, const std::string& caption) {
    return AddNode(tree, nullptr, caption, -1);
}

bool HasDefaultPVarName(const ProjectModel& m, int n) {
    return m.sysvars[std::size_t(n)].name.str() == MakePVarName(n - kFirstPVarSysVar + 1);
}

}  // namespace

std::int32_t TreeNodeValue(int cls, int number) {
    return MakeLongHiLo(std::uint16_t(cls), std::uint16_t(number));
}

QTreeWidgetItem* FillVariableTree(const ProjectModel& m, QTreeWidget* tree,
                                  const TVariableTreeOptions& options, int selectClass,
                                  int selectNumber) {
    tree->clear();
    QTreeWidgetItem* selected = nullptr;
    const std::int32_t wanted = TreeNodeValue(selectClass, selectNumber);
    auto add = [&](QTreeWidgetItem* parent, const std::string& text, int cls, int number) {
        QTreeWidgetItem* node = AddNode(tree, parent, text, TreeNodeValue(cls, number));
        if (TreeNodeValue(cls, number) == wanted) selected = node;
    };
    if (options.none) {
        QTreeWidgetItem* none = AddNode(tree, nullptr, "--", TreeNodeValue(kTreeNoneClass, 0));
        if (selectClass == kTreeNoneClass || selectNumber == 0) selected = none;
    }
    if (options.newVariable) add(nullptr, "Neue Variable", kTreeNewClass, 0);
    const int sysCount = int(m.sysvars.Count());
    QTreeWidgetItem* group = AddGroup(tree, "System-Variable");
    for (int n = 1; n <= std::min(sysCount, kLastPlainSysVar); ++n)
        add(group, GetSysVarInfo(m, n), 0, n);
    if (options.colourConstants) {
        group = AddGroup(tree, "Farbkonstanten");
        for (int n = kLastPlainSysVar + 1; n <= std::min(sysCount, kLastColourConstant); ++n)
            add(group, GetSysVarInfo(m, n), 0, n);
    }
    const int lastPVar = std::min(sysCount, kLastPVarSysVar);
    bool named = false;
    for (int n = kFirstPVarSysVar; n <= lastPVar; ++n) named = named || !HasDefaultPVarName(m, n);
    if (named) {
        group = AddGroup(tree, "benannte Prozess-Variable");
        for (int n = kFirstPVarSysVar; n <= lastPVar; ++n)
            if (!HasDefaultPVarName(m, n)) add(group, GetSysVarInfo(m, n), 0, n);
    }
    if (lastPVar >= kFirstPVarSysVar) {
        group = AddGroup(tree, "unbenannte Prozess-Variable");
        for (int n = kFirstPVarSysVar; n <= lastPVar; ++n)
            if (HasDefaultPVarName(m, n)) add(group, GetSysVarInfo(m, n), 0, n);
    }
    const int vars = int(m.variablen.Count());
    if (vars > 0) {
        group = AddGroup(tree, "Variable");
        for (int i = 1; i <= vars; ++i) {
            const int n = m.nameIndexes.variablen.entries[std::size_t(i)];
            add(group, GetVariableKindText(m, n), 1, n);
        }
    }
    const int ioVars = int(m.iovars.Count());
    if (ioVars > 0) {
        group = AddGroup(tree, "IO-Variable");
        for (int i = 1; i <= ioVars; ++i) {
            const int n = m.nameIndexes.ioVariablen.entries[std::size_t(i)];
            add(group, GetIOVariableInfo(m, n), 2, n);
        }
    }
    const int textVars = int(m.textvars.Count());
    if (textVars > 0) {
        group = AddGroup(tree, "Textvariable");
        for (int n = 1; n <= textVars; ++n) add(group, GetTextVarName(m, n), 63, n);
    }
    return selected;
}

TVariableTreeDlg::TVariableTreeDlg(TWindowRef owner, const ProjectModel& m,
                                   std::string_view caption, std::string_view okCaption,
                                   std::string_view cancelCaption, int width, int rows,
                                   const TVariableTreeOptions& options, std::int32_t& value)
    : Tvxdialog(owner), m_(m), options_(options), value_(value) {
    GetDlgMetrics();
    TDlgItemArray& p = *par;
    AddDlgGroupBox(1, 1, 0, width - 2, rows - 4, "", p[1]);
    labelcount = 1;
    inputcount = 0;
    AddDlgStdButton(width / 3, rows - 2, kIdOk, okCaption, p[2]);
    AddDlgStdButton(2 * width / 3, rows - 2, kIdCancel, cancelCaption, p[3]);
    itemcount = 3;
    SetDlgHeader(width, rows + 1, caption, p[0]);
    SetupWindow();
}

void TVariableTreeDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    auto* frame = qobject_cast<QGroupBox*>(FindControl(kTreeFrameId));
    tree_ = new QTreeWidget(frame ? static_cast<QWidget*>(frame) : Host());
    tree_->setHeaderHidden(true);
    if (frame) {
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(tree_);
    }
    std::uint16_t cls = 0;
    std::uint16_t number = 0;
    SplitLong(value_, cls, number);
    if (QTreeWidgetItem* node = FillVariableTree(m_, tree_, options_, cls, number))
        tree_->setCurrentItem(node);
    tree_->expandAll();
}

bool TVariableTreeDlg::SelectValue(std::int32_t value) {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == value) {
            tree_->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

bool TVariableTreeDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    QTreeWidgetItem* node = tree_ ? tree_->currentItem() : nullptr;
    const std::int32_t value = node ? node->data(0, Qt::UserRole).toInt() : -1;
    if (value < 0) return false;  // a group: the dialog stays open
    value_ = value;
    return true;
}

bool AskVariableChoice(TWindowRef owner, ProjectModel& m, std::string_view caption,
                       std::string_view okCaption, std::string_view cancelCaption, int& cls,
                       int& number, const TVariableTreeOptions& options) {
    std::int32_t value = TreeNodeValue(number == 0 ? kTreeNoneClass : cls, number);
    {
        TVariableTreeDlg dialog(owner, m, caption, okCaption, cancelCaption, 50, 30, options,
                                value);
        if (dialog.ShowModal() != kIdOk) return false;
    }
    std::uint16_t chosenClass = 0;
    std::uint16_t chosenNumber = 0;
    SplitLong(value, chosenClass, chosenNumber);
    if (chosenClass == kTreeNoneClass) {
        cls = 0;
        number = 0;
        return true;
    }
    if (chosenClass == kTreeNewClass) {
        int created = 0;
        if (!CreateNewVariableQuiet(owner, m, created)) return false;
        cls = 1;
        number = created;
        return true;
    }
    cls = chosenClass;
    number = chosenNumber;
    return true;
}

bool AskVariableForCode(TWindowRef owner, ProjectModel& m, int& cls, int& number) {
    TVariableTreeOptions options;
    options.colourConstants = true;
    options.newVariable = true;
    return AskVariableChoice(owner, m, "Variable in Code einfügen"_cp, "Einfügen"_cp, "Abbruch", cls,
                             number, options);
}

bool AskProcessNumber(TWindowRef owner, ProjectModel& m, std::string_view caption, int& cls,
                      int& number, std::uint16_t& process) {
    if (!AskVariableChoice(owner, m, caption, "OK", "Abbruch", cls, number, {})) return false;
    if (IsPVarOperand(cls, number))
        return AskWordValue(owner, "Prozessnr. wählen"_cp, "Prozessnr.", process, 0, 15);
    return true;
}

}  // namespace valdoran
