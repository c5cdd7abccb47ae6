/*
 * Wraps Qt's tree widget as two controls, a flat list and a tree, both laid into a window's client
 * area. Rows and nodes keep their data word and picture indexes in item data roles, so the Qt
 * items themselves are the store. Qt signals pass through lambdas that check a shared state block,
 * then run a copy of the caller's handler through Call or Run. The same block tells the
 * destructor, through FreeView, whether the view may be deleted at once or must wait for a running
 * handler. List setters that must not look like a user's edit block the view's signals.
 */
#include "platform/list_controls.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/qt_convert.h"
#include "platform/window.h"

namespace valdoran {

namespace {

// The list also uses the role just after this one, kDataRole + 1, for a row's sub-item count, so a
// new role has to start above kSelectedImageRole.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

// The client area lays its controls out side by side, the list taking the
// rest of the width.
QBoxLayout& ClientLayout(TWindow& owner) {
    // One layout per client area, made by the first control that asks and owned by the client
    // widget; later controls join it, which is what puts them side by side.
    QWidget* client = owner.ClientWidget();
    if (auto* layout = qobject_cast<QBoxLayout*>(client->layout())) return *layout;
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return *layout;
}

// Codes other than 1 and 2 fall back to left, so a column with the default code 0 needs no case of
// its own.
Qt::Alignment AlignmentOf(int code) {
    if (code == 1) return Qt::AlignRight | Qt::AlignVCenter;
    if (code == 2) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Runs a handler of a control. The handler is a copy, so that it outlives
// the control should the handler free it; false when it did.
template <class Handler>
bool Run(const std::shared_ptr<TControlHandlerState>& state, Handler handler) {
    // A reference of its own keeps the flags readable after the handler has destroyed the control
    // and its handlers_ member.
    const std::shared_ptr<TControlHandlerState> keep = state;
    // A count and not a flag, because handlers can nest: one that runs an event loop may let a
    // second one start, and the view may be deleted at once only when the count is back at 0.
    ++keep->running;
    handler();
    --keep->running;
    return !keep->freed;
}

// An empty handler counts as success. The function is taken by value, so a member such as onClick
// is copied before it runs and may be reassigned or destroyed meanwhile.
bool Call(const std::shared_ptr<TControlHandlerState>& state, std::function<void()> f) {
    return !f || Run(state, std::move(f));
}

// The view of a freed control: deleted now, or, while one of the control's
// handlers is still running, hidden, out of the layout and deleted once the
// event that called the handler has returned to the event loop (the view's
// own event code still runs on after the handler).
void FreeView(QPointer<QTreeWidget>& view, TControlHandlerState& state) {
    // Set before the view is looked at, so that a handler still running learns of the end of its
    // control even when the view has already gone.
    state.freed = true;
    // The QPointer is null when the client widget was destroyed first and took its child view
    // along; deleting again would be a double free.
    if (!view) return;
    if (state.running == 0) {
        delete view.data();
        return;
    }
    view->hide();
    if (QWidget* parent = view->parentWidget())
        if (QLayout* layout = parent->layout()) layout->removeWidget(view);
    view->deleteLater();
}

}  // namespace

// --- list ---------------------------------------------------------------------

TListControl::TListControl(TWindow& owner, int tagValue, bool sorted, bool isReadOnly)
    : tag(tagValue), readOnly(isReadOnly), owner_(owner),
      view_(new QTreeWidget(owner.ClientWidget())) {
    // Tag 7 names the view "_7"; tags of 1 and below leave it unnamed.
    if (tag > 1) view_->setObjectName(QString("_%1").arg(tag));
    view_->setRootIsDecorated(false);
    // Lets Qt measure a single row for the whole list, which holds only as long as the rows are
    // equally high.
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSortingEnabled(false);
    if (sorted) view_->sortByColumn(0, Qt::AscendingOrder);
    view_->header()->setSectionsClickable(!sorted);
    view_->setHeaderHidden(true);
    // Qt opens no editor by itself; the double-click handler below does so by calling editItem.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Each handler first asks whether the control is still there: a freed
    // control's view may still deliver an event before it goes.
    const std::shared_ptr<TControlHandlerState> state = handlers_;
    QObject::connect(view_, &QTreeWidget::itemClicked, [this, state] {
        // The freed check has to stay first: Selected and onClick are reached through this, which
        // dangles once the control is gone, while the captured state lives on.
        if (!state->freed && Selected() >= 0) Call(state, onClick);
    });
    QObject::connect(view_, &QTreeWidget::itemDoubleClicked,
                     [this, state](QTreeWidgetItem* item, int) {
                         if (state->freed || Selected() < 0) return;
                         // A double click has two meanings: a read-only list reports it, an
                         // editable one opens the editor on the caption, and the result then
                         // arrives through itemChanged.
                         if (readOnly)
                             Call(state, onDoubleClick);
                         else
                             view_->editItem(item, 0);
                     });
    QObject::connect(view_, &QTreeWidget::customContextMenuRequested, [this, state] {
        if (!state->freed && Selected() >= 0) Call(state, onPopup);
    });
    QObject::connect(view_, &QTreeWidget::itemChanged,
                     [this, state](QTreeWidgetItem* item, int column) {
                         // Only column 0, the caption, is reported; changes to sub-item columns
                         // end here. AddRow and SetCaption block the view's signals and so do not
                         // arrive.
                         if (state->freed || column != 0 || !onEdited) return;
                         std::string text = FromQString(item->text(0));
                         const auto edited = onEdited;
                         // The handler gets the text by reference and may replace it. A false
                         // result means the control is gone, so neither the item nor any member
                         // may be touched after it.
                         if (!Run(state, [&] { edited(text); })) return;
                         // The handler may have rewritten the rows.
                         if (view_->indexOfTopLevelItem(item) < 0) return;
                         // Without the block, writing the text back would raise itemChanged again
                         // and call the handler a second time.
                         const QSignalBlocker block(view_);
                         item->setText(0, ToQString(text));
                     });
    // The user sizes a column between half and four times its set width.
    QObject::connect(view_->header(), &QHeaderView::sectionResized,
                     [this, state](int index, int, int size) {
                         if (state->freed) return;
                         const int k = index + 1;
                         // AddSubItem can widen the view beyond the columns given to SetColumns;
                         // such columns have no set width and so no limits.
                         if (k > int(columns_.size())) return;
                         // A set width of 80 allows 40 to 320, so a drag to 20 is put back to 40.
                         // A set width of 0 gives the range 0 to 1.
                         const int limited =
                             std::clamp(size, ColumnMinWidth(k), std::max(1, ColumnMaxWidth(k)));
                         // Resizing raises this signal once more, now with a size inside the
                         // limits, so the second pass changes nothing and the recursion ends.
                         if (limited != size) view_->header()->resizeSection(index, limited);
                     });
    ClientLayout(owner).addWidget(view_, 1);
    view_->show();
}

// May be called again at any time, as the view leaves the layout before it gets its new place. The
// layout keeps the order of the calls: left goes to the front, fill and right go to the end, so a
// right-hand list has to be placed after the one that fills.
void TListControl::Place(int placement, int left, int top, int width, int height) {
    placement_ = placement;
    QBoxLayout& layout = ClientLayout(owner_);
    layout.removeWidget(view_);
    // Undoes the fixed width of an earlier left or right placing; otherwise a list switched to
    // fill would keep that width.
    view_->setMinimumWidth(0);
    view_->setMaximumWidth(QWIDGETSIZE_MAX);
    switch (placement) {
        case kPlaceFill:
            layout.addWidget(view_, 1);
            break;
        case kPlaceLeft:
            view_->setFixedWidth(std::max(width, 1));
            layout.insertWidget(0, view_);
            break;
        case kPlaceRight:
            view_->setFixedWidth(std::max(width, 1));
            layout.addWidget(view_);
            break;
        default:
            // The view stays out of the layout here, so its bounds hold until the next call;
            // negative sizes become 0.
            view_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
            break;
    }
    view_->show();
}

// Rows hold icons, not references to the pictures, so the rows present are redone from their
// stored indexes. Rows and pictures may therefore come in either order: a row with index 2 stays
// blank with two pictures and gets its icon once a third is supplied.
void TListControl::SetImages(std::vector<QPixmap> images) {
    images_ = std::move(images);
    for (int row = 0; row < RowCount(); ++row) {
        QTreeWidgetItem* item = Item(row);
        const int index = item->data(0, kImageRole).toInt();
        item->setIcon(0, index >= 0 && index < int(images_.size()) ? QIcon(images_[std::size_t(index)])
                                                                   : QIcon());
    }
}

// Switching on resets the marks of all rows, even when the boxes were on before.
void TListControl::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    const QSignalBlocker block(view_);
    for (int row = 0; row < RowCount(); ++row) {
        QTreeWidgetItem* item = Item(row);
        if (on)
            item->setCheckState(0, Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool TListControl::Checked(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item && checkBoxes_ && item->checkState(0) == Qt::Checked;
}

void TListControl::SetHotTrack(bool on) {
    hotTrack_ = on;
    view_->setMouseTracking(on);
    // The cursor belongs on the viewport, the child widget that draws the rows and gets the mouse.
    view_->viewport()->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    view_->setStyleSheet(on ? "QTreeView::item:hover { text-decoration: underline; }" : "");
}

void TListControl::SetFont(const QFont& font) {
    view_->setFont(font);
}

// Returns the index as stored, even when no picture exists for it; -1 stands for a missing row as
// well as for a row without a picture.
int TListControl::ImageIndex(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item ? item->data(0, kImageRole).toInt() : -1;
}

TListControl::~TListControl() {
    FreeView(view_, *handlers_);
}

void TListControl::SetColumns(const std::vector<TListColumn>& columns) {
    // Stored before the widths are set: setColumnWidth raises sectionResized, whose handler would
    // otherwise clamp the new widths to the limits of the old columns.
    columns_ = columns;
    // Even an empty column list leaves one column, since the row captions need it.
    view_->setColumnCount(std::max<int>(1, int(columns.size())));
    // The hidden header doubles as the mark of a plain list; ReportView and ColumnCount read it
    // back.
    view_->setHeaderHidden(columns.size() <= 1);
    QStringList captions;
    for (const TListColumn& c : columns) captions << ToQString(c.caption);
    view_->setHeaderLabels(captions);
    for (int k = 0; k < int(columns.size()); ++k) {
        view_->setColumnWidth(k, columns[std::size_t(k)].width);
        view_->headerItem()->setTextAlignment(k, AlignmentOf(columns[std::size_t(k)].alignment));
    }
}

// Half the set width, not the present one, so repeated sizing by the user cannot move the limits:
// 80 gives 40, 75 gives 37. Columns without a set width give 0.
int TListControl::ColumnMinWidth(int k) const {
    return k >= 1 && k <= int(columns_.size()) ? columns_[std::size_t(k - 1)].width / 2 : 0;
}

int TListControl::ColumnMaxWidth(int k) const {
    return k >= 1 && k <= int(columns_.size()) ? columns_[std::size_t(k - 1)].width * 4 : 0;
}

// The present width, after any sizing by the user. It is checked against the view's columns, so
// columns added by AddSubItem answer too.
int TListControl::ColumnWidth(int k) const {
    return k >= 1 && k <= view_->columnCount() ? view_->columnWidth(k - 1) : 0;
}

int TListControl::ColumnAlignment(int k) const {
    return k >= 1 && k <= int(columns_.size()) ? columns_[std::size_t(k - 1)].alignment : 0;
}

// A plain list reports 1 even when sub-items have added further columns to the view.
int TListControl::ColumnCount() const {
    return view_->isHeaderHidden() ? 1 : view_->columnCount();
}

bool TListControl::ReportView() const {
    return !view_->isHeaderHidden();
}

std::string TListControl::ColumnCaption(int k) const {
    return FromQString(view_->headerItem()->text(k - 1));
}

void TListControl::SetColumnCaption(int k, std::string_view caption) {
    if (k >= 1 && k <= view_->columnCount())
        view_->headerItem()->setText(k - 1, ToQString(caption));
}

// The common range check: the row methods go through it and treat null as no such row, so the -1
// of Selected can be passed on to them.
QTreeWidgetItem* TListControl::Item(int row) const {
    return row >= 0 && row < view_->topLevelItemCount() ? view_->topLevelItem(row) : nullptr;
}

int TListControl::AddRow(std::string_view caption, std::uint32_t data, int imageIndex) {
    // Mutes the view's own signals only, so that filling the list does not run onEdited; the model
    // still tells the view about the new row.
    const QSignalBlocker block(view_);
    auto* item = new QTreeWidgetItem(view_);
    item->setText(0, ToQString(caption));
    item->setData(0, kDataRole, QVariant::fromValue<quint32>(data));
    // The number of sub-items so far, which AddSubItem raises to find the next column.
    item->setData(0, kDataRole + 1, 0);
    // Kept even when no such picture exists yet, for a later SetImages.
    item->setData(0, kImageRole, imageIndex);
    if (imageIndex >= 0 && imageIndex < int(images_.size()))
        item->setIcon(0, QIcon(images_[std::size_t(imageIndex)]));
    if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
    // Items are not editable by default, and without the flag editItem would open no editor.
    if (!readOnly) item->setFlags(item->flags() | Qt::ItemIsEditable);
    // Alignment is copied from the header when the row is made; rows added before SetColumns keep
    // what they had.
    for (int k = 0; k < view_->columnCount(); ++k)
        item->setTextAlignment(k, Qt::Alignment(view_->headerItem()->textAlignment(k)));
    // An unsorted list appends: the search for the row would make filling
    // a long list quadratic.
    if (!view_->isSortingEnabled()) return view_->topLevelItemCount() - 1;
    return view_->indexOfTopLevelItem(item);
}

// Sub-item n, counted from 0, sits in view column n + 1, behind the caption.
void TListControl::AddSubItem(int row, std::string_view text) {
    QTreeWidgetItem* item = Item(row);
    if (!item) return;
    const QSignalBlocker block(view_);
    const int count = item->data(0, kDataRole + 1).toInt();
    // With one sub-item in a two-column view, count + 1 is 2, so the view grows to three columns
    // and the text goes into column 2.
    if (count + 1 >= view_->columnCount()) view_->setColumnCount(count + 2);
    item->setText(count + 1, ToQString(text));
    item->setData(0, kDataRole + 1, count + 1);
}

int TListControl::SubItemCount(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item ? item->data(0, kDataRole + 1).toInt() : 0;
}

int TListControl::RowCount() const {
    return view_->topLevelItemCount();
}

void TListControl::ClearRows() {
    const QSignalBlocker block(view_);
    view_->clear();
}

std::string TListControl::Caption(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item ? FromQString(item->text(0)) : std::string();
}

void TListControl::SetCaption(int row, std::string_view text) {
    if (QTreeWidgetItem* item = Item(row)) {
        const QSignalBlocker block(view_);
        item->setText(0, ToQString(text));
    }
}

std::string TListControl::SubItem(int row, int sub) const {
    const QTreeWidgetItem* item = Item(row);
    // Checked against the row's own count, not the view's columns, so a cell that was never added
    // is told apart from one the row has.
    if (!item || sub < 0 || sub >= SubItemCount(row)) return {};
    return FromQString(item->text(sub + 1));
}

void TListControl::SetSubItem(int row, int sub, std::string_view text) {
    QTreeWidgetItem* item = Item(row);
    if (!item || sub < 0 || sub >= SubItemCount(row)) return;
    const QSignalBlocker block(view_);
    item->setText(sub + 1, ToQString(text));
}

std::uint32_t TListControl::Data(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item ? item->data(0, kDataRole).value<quint32>() : 0;
}

int TListControl::Selected() const {
    const auto items = view_->selectedItems();
    return items.isEmpty() ? -1 : view_->indexOfTopLevelItem(items.front());
}

// A row out of range clears the selection. Click handlers listen to mouse signals, so selecting
// from code does not run them.
void TListControl::Select(int row) {
    QTreeWidgetItem* item = Item(row);
    if (!item) {
        ClearSelection();
        return;
    }
    view_->clearSelection();
    item->setSelected(true);
    view_->setCurrentItem(item);
}

void TListControl::ClearSelection() {
    view_->clearSelection();
}

void TListControl::ScrollBy(int pixels) {
    // The scroll bar counts pixels only in this mode; per item, the same number would jump that
    // many rows. The bar itself stops at its ends.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->value() + pixels);
}

int TListControl::ScrollOffset() const {
    return view_->verticalScrollBar()->value();
}

// --- tree ---------------------------------------------------------------------

TTreeControl::TTreeControl(TWindow& owner, int width)
    : TTreeControl(owner.ClientWidget(), 0, 0, 0, 0) {
    // The delegated constructor got zero bounds and set no geometry, so the layout alone decides
    // position and size.
    QBoxLayout& layout = ClientLayout(owner);
    if (width > 0) {
        view_->setFixedWidth(width);
        layout.insertWidget(0, view_);
    } else {
        layout.addWidget(view_, 1);
    }
}

TTreeControl::TTreeControl(QWidget* parent, int left, int top, int width, int height)
    : view_(new QTreeWidget(parent)) {
    // Bounds without a positive width and height are ignored, leaving the placing to the caller.
    if (width > 0 && height > 0) view_->setGeometry(left, top, width, height);
    view_->setHeaderHidden(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    const std::shared_ptr<TControlHandlerState> state = handlers_;
    QObject::connect(view_, &QTreeWidget::itemClicked, [this, state] {
        // Unlike in the list, no selection is required, so a handler must expect Selected to
        // return null.
        if (!state->freed) Call(state, onClick);
    });
    QObject::connect(view_, &QTreeWidget::itemDoubleClicked, [this, state] {
        if (!state->freed) Call(state, onDoubleClick);
    });
    QObject::connect(view_, &QTreeWidget::customContextMenuRequested, [this, state] {
        if (state->freed || !onPopup) return;
        // Copied because the handler may free the tree, and onPopup with it, while it runs.
        const auto popup = onPopup;
        bool handled = false;
        Run(state, [&] { popup(handled); });
    });
    view_->show();
}

TTreeControl::~TTreeControl() {
    FreeView(view_, *handlers_);
}

// The tree owns the node returned; the pointer is good until Clear, or until the view is deleted.
TTreeControl::Node TTreeControl::AddChild(Node parent, std::string_view text, std::uint32_t data,
                                          int image, int selectedImage) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(view_);
    node->setText(0, ToQString(text));
    node->setData(0, kDataRole, QVariant::fromValue<quint32>(data));
    node->setData(0, kImageRole, image);
    node->setData(0, kSelectedImageRole, selectedImage);
    ShowNodePicture(node);
    return node;
}

TTreeControl::Node TTreeControl::AddSibling(Node sibling, std::string_view text,
                                            std::uint32_t data, int image, int selectedImage) {
    // A top-level sibling has no parent item, so the new node also becomes top-level. It is
    // appended as the last child, not put directly after the sibling.
    return AddChild(sibling ? sibling->parent() : nullptr, text, data, image, selectedImage);
}

int TTreeControl::ImageIndex(Node node) const {
    return node ? node->data(0, kImageRole).toInt() : -1;
}

int TTreeControl::SelectedImageIndex(Node node) const {
    return node ? node->data(0, kSelectedImageRole).toInt() : -1;
}

QPixmap TTreeControl::NodePicture(Node node) const {
    if (!node) return {};
    // Decided by the selection at the time of the call; an index outside the pictures gives an
    // empty pixmap.
    const int index = node->isSelected() ? SelectedImageIndex(node) : ImageIndex(node);
    return index >= 0 && index < int(images_.size()) ? images_[std::size_t(index)] : QPixmap();
}

// The node's icon: its image, and its selected image in the selected mode.
void TTreeControl::ShowNodePicture(Node node) const {
    auto picture = [this](int index) {
        return index >= 0 && index < int(images_.size()) ? images_[std::size_t(index)] : QPixmap();
    };
    const QPixmap normal = picture(ImageIndex(node));
    const QPixmap selected = picture(SelectedImageIndex(node));
    // Both pictures go into one icon and Qt picks by the node's state, so a change of selection
    // needs no update here.
    QIcon icon;
    if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
    if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
    node->setIcon(0, icon);
}

void TTreeControl::SetImages(std::vector<QPixmap> images) {
    images_ = std::move(images);
    // Icons are built when a node is added, so nodes already present must be rebuilt from their
    // stored indexes.
    for (Node node : AllNodes()) ShowNodePicture(node);
}

void TTreeControl::SetFont(const QFont& font) {
    view_->setFont(font);
}

// Deletes the items, so node pointers held by callers are invalid afterwards.
void TTreeControl::Clear() {
    view_->clear();
}

std::vector<TTreeControl::Node> TTreeControl::AllNodes() const {
    std::vector<Node> nodes;
    // A parent is listed before its children: A with A1 and A2, followed by B, gives A, A1, A2, B.
    // The std::function gives the lambda a name by which it can call itself.
    std::function<void(Node)> walk = [&](Node n) {
        nodes.push_back(n);
        for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
    };
    if (!view_) return nodes;  // its window went, and the view with it
    for (int i = 0; i < view_->topLevelItemCount(); ++i) walk(view_->topLevelItem(i));
    return nodes;
}

std::uint32_t TTreeControl::Data(Node node) const {
    return node ? node->data(0, kDataRole).value<quint32>() : 0;
}

std::string TTreeControl::Text(Node node) const {
    return node ? FromQString(node->text(0)) : std::string();
}

TTreeControl::Node TTreeControl::Selected() const {
    const auto items = view_->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

void TTreeControl::Select(Node node) {
    view_->clearSelection();
    if (!node) return;
    node->setSelected(true);
    // Also makes the node current, so keyboard movement continues from it.
    view_->setCurrentItem(node);
}

void TTreeControl::ClearSelection() {
    view_->clearSelection();
}

void TTreeControl::Expand(Node node, bool expanded) {
    if (node) node->setExpanded(expanded);
}

bool TTreeControl::Expanded(Node node) const {
    return node && node->isExpanded();
}

void TTreeControl::ExpandAll(bool expanded) {
    if (expanded)
        view_->expandAll();
    else
        view_->collapseAll();
}

}  // namespace valdoran
