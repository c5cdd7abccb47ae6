#include "platform/menus.h"

#include <QEventLoop>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>

#include "platform/qt_convert.h"
#include "platform/window.h"

namespace valdoran {

TMenuItem::TMenuItem(std::string_view caption, int tagValue)
    : tag(tagValue), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, [this] { Triggered(); });
    QObject::connect(action_.get(), &QAction::hovered, [this] {
        if (IWindowHost* host = WindowHost()) host->SetHint(hint_);
    });
    SetCaption(caption);
}

TMenuItem::~TMenuItem() {
    // The entries go first, then the submenu that shows them.
    items_.clear();
    groups_.clear();
    submenu_.reset();
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    if (!submenu_) MakeSubMenu();
    item->parent_ = this;
    submenu_->addAction(item->Action());
    items_.push_back(std::move(item));
    TMenuItem& added = *items_.back();
    if (added.radio_) added.SetRadio(true);
    return added;
}

void TMenuItem::MakeSubMenu() {
    // The entry now stands for its submenu: Qt finds shortcuts of the
    // entries below through the submenu's own action, so that action takes
    // the entry's place.
    submenu_ = std::make_unique<QMenu>();
    QAction* title = submenu_->menuAction();
    title->setText(action_->text());
    title->setStatusTip(action_->statusTip());
    title->setToolTip(action_->toolTip());
    title->setEnabled(action_->isEnabled());
    title->setVisible(action_->isVisible());
    title->setIcon(action_->icon());
    title->setFont(action_->font());
    QObject::connect(title, &QAction::hovered, [this] {
        if (IWindowHost* host = WindowHost()) host->SetHint(hint_);
    });
    QObject::connect(submenu_.get(), &QMenu::aboutToHide, [] {
        if (IWindowHost* host = WindowHost()) host->SetHint({});
    });
    if (parent_ && parent_->submenu_) {
        parent_->submenu_->insertAction(action_.get(), title);
        parent_->submenu_->removeAction(action_.get());
    }
}

TMenuItem& TMenuItem::Add(std::string_view caption, int tagValue) {
    return Add(std::make_unique<TMenuItem>(caption, tagValue));
}

void TMenuItem::Clear() {
    if (submenu_) submenu_->clear();
    items_.clear();
    groups_.clear();
}

void TMenuItem::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    Action()->setSeparator(IsSeparator());
    Action()->setText(IsSeparator() ? QString() : ToQString(caption_));
}

void TMenuItem::SetHint(std::string_view hint) {
    hint_ = std::string(hint);
    Action()->setStatusTip(ToQString(hint_));
    Action()->setToolTip(ToQString(hint_));
}

void TMenuItem::SyncCheck() {
    // Only entries that can carry a mark show a box for it.
    action_->setCheckable(checked_ || autoCheck_ || radio_);
    action_->setChecked(checked_);
    // A radio group's look may have taken a mark from a neighbour; one
    // round of repair, so that marks that disagree cannot chase each other.
    static bool repairing = false;
    if (!radio_ || !parent_ || repairing) return;
    repairing = true;
    for (auto& sibling : parent_->items_)
        if (sibling.get() != this && sibling->radio_ && sibling->groupIndex == groupIndex &&
            sibling->action_->isChecked() != sibling->checked_)
            sibling->SyncCheck();
    repairing = false;
}

void TMenuItem::TakeCheckFromGroup() {
    if (!radio_ || !checked_ || !parent_) return;
    for (auto& sibling : parent_->items_) {
        if (sibling.get() == this || !sibling->radio_ || sibling->groupIndex != groupIndex)
            continue;
        sibling->checked_ = false;
        sibling->SyncCheck();
    }
}

void TMenuItem::SetChecked(bool checked) {
    checked_ = checked;
    TakeCheckFromGroup();
    SyncCheck();
}

void TMenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Action()->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible) {
    visible_ = visible;
    Action()->setVisible(visible);
}

void TMenuItem::SetRadio(bool radio) {
    radio_ = radio;
    if (radio && parent_) {
        // The radio look comes from a group; the marks are kept by us.
        for (auto& group : parent_->groups_)
            if (group->property("groupIndex").toInt() == groupIndex) {
                group->addAction(action_.get());
                TakeCheckFromGroup();
                SyncCheck();
                return;
            }
        auto group = std::make_unique<QActionGroup>(nullptr);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->setProperty("groupIndex", int(groupIndex));
        group->addAction(action_.get());
        parent_->groups_.push_back(std::move(group));
        TakeCheckFromGroup();
    } else if (!radio && action_->actionGroup()) {
        action_->actionGroup()->removeAction(action_.get());
    }
    SyncCheck();
}

void TMenuItem::SetAutoCheck(bool autoCheck) {
    autoCheck_ = autoCheck;
    SyncCheck();
}

void TMenuItem::SetDefault(bool isDefault) {
    default_ = isDefault;
    QFont font = Action()->font();
    font.setBold(isDefault);
    Action()->setFont(font);
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
    shortcut_ = shortcut;
    const int keys = QtKeysOfShortCut(shortcut);
    action_->setShortcut(keys ? QKeySequence(QKeyCombination::fromCombined(keys)) : QKeySequence());
}

void TMenuItem::SetIcon(const TBitmap& icon) {
    icon_ = icon;
    Action()->setIcon(icon.Empty() ? QIcon() : QIcon(QPixmap::fromImage(icon.Image())));
}

void TMenuItem::ClearIcon() {
    icon_.reset();
    Action()->setIcon(QIcon());
}

void TMenuItem::Triggered() {
    // Qt has already flipped a checkable action: the mark goes back until the
    // click is handled. The click itself comes from the message loop once
    // the menu has closed, so a handler may rebuild or free the menu; a
    // click for an entry freed meanwhile is dropped with its action.
    SyncCheck();
    QMetaObject::invokeMethod(
        action_.get(), [this] { Activate(); }, Qt::QueuedConnection);
}

void TMenuItem::Activate() {
    if (!enabled_ || !items_.empty() || IsSeparator()) return;
    if (autoCheck_) checked_ = !checked_;
    TakeCheckFromGroup();
    SyncCheck();
    if (const auto handler = onClick) handler(*this);
}

void TMenuItem::Click() {
    Activate();
}

TMainMenu::~TMainMenu() {
    if (window_) window_->SetMenu(nullptr);
}

TPopupMenu::TPopupMenu(std::string_view popupName) : name(popupName) {}

QMenu* TPopupMenu::Menu() {
    return root_.SubMenu();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    if (QMenu* menu = Menu()) menu->popup(QPoint(screenX, screenY));
}

void TPopupMenu::PopupAndWait(int screenX, int screenY) {
    if (QMenu* menu = Menu()) menu->exec(QPoint(screenX, screenY));
}

bool TPopupMenu::IsOpen() const {
    const QMenu* menu = const_cast<TMenuItem&>(root_).SubMenu();
    return menu && menu->isVisible();
}

void TPopupMenu::CloseMenu() {
    if (QMenu* menu = Menu()) menu->close();
}

}  // namespace valdoran
