/*
 * Makes the controls that windows and dialogs create at run time and keeps the aligned ones in
 * place. A creator frees the control its QPointer still holds, builds and sets up the new one,
 * hands it to Place, shows it and stores it in the QPointer. Place writes the alignment into a
 * dynamic property; the owner's TAlignedLayout reads it at every resize of the owner, and a
 * splitter reads it to find the control it resizes. The drive and folder boxes keep the Windows
 * form of a folder as item data and turn it into a real path only to look at the disk.
 */
#include "ui/framework/controls/control_creators.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "foundation/drawing/environment.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "platform/qt_canvas.h"
#include "platform/qt_convert.h"

namespace valdoran {

namespace {

constexpr const char* kAlignProperty = "controlAlign";
constexpr int kPickerDayOf1980 = 29221;  // 1 January 1980 as a picker day value
const QDate kPickerDayZero(1899, 12, 30);

TPackedDate FirstOf1980() {
    return PackDate(1, 1, std::uint16_t(YearToPacked(1980)));
}

// Inverse of PackedOf: both count days from kPickerDayZero, so a date set into a picker and read
// back stays the same day.
QDate QDateOf(TPackedDate date) {
    return kPickerDayZero.addDays(qint64(std::llround(DatePickerValue(date))));
}

TPackedDate PackedOf(const QDate& day) {
    return PackedDateOfPickerValue(double(kPickerDayZero.daysTo(day)));
}

// Lays out the aligned children of a widget in the order they were made:
// top and bottom ones take the full width from the edges inwards, left and
// right ones the height that is left, and one filling the owner the rest.
class TAlignedLayout : public QObject {
  public:
    // The owner is also the QObject parent, so the layout is deleted with it and owner_ cannot
    // outlive its widget.
    explicit TAlignedLayout(QWidget* owner) : QObject(owner), owner_(owner) {
        setObjectName(kName);
        owner->installEventFilter(this);
    }
    // One per owner, found by its name (the class has no meta object of its own).
    static TAlignedLayout& Of(QWidget* owner) {
        // The cast rests on the name alone, so no other non-widget child of an owner may carry
        // kName.
        for (QObject* child : owner->children())
            if (!child->isWidgetType() && child->objectName() == kName)
                return *static_cast<TAlignedLayout*>(child);
        return *new TAlignedLayout(owner);
    }
    // Each docked control keeps its size across the docking direction and takes its strip off the
    // free rectangle, so creation order decides who gets the corners. In an owner of 200 x 100, a
    // top control 20 high gets 0..19, a bottom one 30 high gets 70..99, and a filling one the 50
    // rows from 20 to 69. Hidden children take their strip too.
    void Apply() {
        QRect free = owner_->rect();
        QWidget* client = nullptr;
        for (QObject* child : owner_->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow()) continue;
            switch (w->property(kAlignProperty).toInt()) {
                case caTop:
                    w->setGeometry(free.left(), free.top(), free.width(), w->height());
                    free.setTop(free.top() + w->height());
                    break;
                case caBottom:
                    // QRect::bottom() is the last row inside the rectangle, not the one after it,
                    // hence the + 1; right() below works the same way.
                    w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(),
                                   w->height());
                    free.setBottom(free.bottom() - w->height());
                    break;
                case caLeft:
                    w->setGeometry(free.left(), free.top(), w->width(), free.height());
                    free.setLeft(free.left() + w->width());
                    break;
                case caRight:
                    w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(),
                                   free.height());
                    free.setRight(free.right() - w->width());
                    break;
                case caClient:
                    // Placed only after the loop, when all docked strips are taken off, so its
                    // place in the creation order does not matter. With several filling children
                    // only the last one is sized.
                    client = w;
                    break;
                default:
                    break;
            }
        }
        if (client) client->setGeometry(free);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ && event->type() == QEvent::Resize) Apply();
        // False lets the resize go on to the owner's own handling.
        return false;
    }

  private:
    static constexpr const char* kName = "valdoranAlignedLayout";
    QWidget* owner_;
};

// The bounds come first because the layout reads the docked control's width or height from them;
// the property must be set before Apply, which would otherwise skip the control. Negative sizes
// become 0.
void Place(QWidget* w, QWidget* owner, int alignment, int left, int top, int width, int height) {
    w->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    w->setProperty(kAlignProperty, alignment);
    if (alignment != caNone && owner) TAlignedLayout::Of(owner).Apply();
}

template <class T>
void FreeHeld(QPointer<T>& held) {
    // The QPointer turns null by itself when the owner has already deleted the control, so nothing
    // is deleted twice; deleting null does nothing.
    delete held.data();
    held = nullptr;
}

// The splitter: dragging it resizes the aligned control it touches.
class TSplitterBar : public QFrame {
  public:
    TSplitterBar(QWidget* owner, int kind) : QFrame(owner), kind_(kind) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
    }

  protected:
    // Global positions are used because the bar itself moves during a drag, which would shift
    // positions measured relative to it.
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->globalPosition().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (kind_ == 1) Drag(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (kind_ == 2 || kind_ == 3) Drag(e->globalPosition().toPoint());
    }

  private:
    bool Vertical() const {
        const int a = property(kAlignProperty).toInt();
        return a == caLeft || a == caRight;
    }
    // The control aligned the same way whose edge touches the bar.
    QWidget* Neighbour() const {
        // The layout docks controls in creation order, so the control to be resized must be made
        // before the bar to lie on its outer side. A left panel 100 wide ends at right() = 99 and
        // its bar starts at x = 100, which matches. A bar with no alignment or filling the owner
        // matches nothing, and dragging it has no effect.
        const int a = property(kAlignProperty).toInt();
        for (QObject* child : parentWidget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w == this || w->property(kAlignProperty).toInt() != a) continue;
            const QRect g = w->geometry();
            if ((a == caLeft && g.right() + 1 == x()) || (a == caRight && g.left() == x() + width()) ||
                (a == caTop && g.bottom() + 1 == y()) ||
                (a == caBottom && g.top() == y() + height()))
                return w;
        }
        return nullptr;
    }
    void Drag(const QPoint& to) {
        QWidget* w = Neighbour();
        if (!w) return;
        const int a = property(kAlignProperty).toInt();
        const int delta = Vertical() ? to.x() - pressed_.x() : to.y() - pressed_.y();
        // Left and top controls grow with the mouse, right and bottom ones against it: moving a
        // right-hand bar 15 pixels to the left gives delta -15 and widens its neighbour by 15.
        const int grow = a == caLeft || a == caTop ? delta : -delta;
        if (Vertical())
            w->resize(std::max(kMinSize, w->width() + grow), w->height());
        else
            w->resize(w->width(), std::max(kMinSize, w->height() + grow));
        // Kind 1 drags once per mouse move, so the next step must count from here; otherwise the
        // distance already applied would be added again.
        pressed_ = to;
        // Only the size was changed above; the layout now moves the bar and the other aligned
        // controls to match it.
        TAlignedLayout::Of(parentWidget()).Apply();
    }

    static constexpr int kMinSize = 10;
    int kind_;
    QPoint pressed_;
};

}  // namespace

// --- date picker ------------------------------------------------------------

double DatePickerValue(TPackedDate date) {
    return double(DaysBetween(FirstOf1980(), date) + kPickerDayOf1980);
}

TPackedDate PackedDateOfPickerValue(double value) {
    // Rounds to whole days counted from 1 January 1980: 29221 gives 1 - 1 = 0, that day itself,
    // and 29222.4 gives 2 - 1 = 1, the 2nd of January.
    const std::int32_t d = std::int32_t(std::lround(value - (kPickerDayOf1980 - 1))) - 1;
    return DayNumberToDate(DateToDayNumber(FirstOf1980()) + d);
}

QDateTimeEdit* CreateDatePicker(QWidget* owner, int left, int top, int width, int height,
                                QPointer<QDateTimeEdit>& picker) {
    FreeHeld(picker);
    auto* p = new QDateEdit(owner);
    p->setCalendarPopup(true);
    p->setDisplayFormat("dd.MM.yyyy");
    p->setDate(QDate::currentDate());
    Place(p, owner, caNone, left, top, width, height);
    p->show();
    picker = p;
    return p;
}

// The date is clamped even without a picker. This relies on packed dates comparing in calendar
// order, and std::clamp needs lowest <= highest, which the first test ensures.
void SetDatePickerRange(TPackedDate lowest, TPackedDate highest, TPackedDate& date,
                        QDateTimeEdit* picker) {
    if (highest < lowest) return;
    date = std::clamp(date, lowest, highest);
    if (!picker) return;
    // The range goes in before the date, since the picker's former range might not admit the new
    // date.
    picker->setDateRange(QDateOf(lowest), QDateOf(highest));
    picker->setDate(QDateOf(date));
}

// Without a picker the caller's date keeps its value.
void ReadDatePicker(const QDateTimeEdit* picker, TPackedDate& date) {
    if (picker) date = PackedOf(picker->date());
}

// --- memos ------------------------------------------------------------------

QPlainTextEdit* CreateMemoEx(QWidget* owner, int alignment, int left, int top, int width,
                             int height, const TMemoOptions& o, QPointer<QPlainTextEdit>& memo) {
    FreeHeld(memo);
    auto* m = new QPlainTextEdit(owner);
    // 0 stands for "no colour given", so the palette is left alone.
    if (o.colour != 0) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, ToQColor(o.colour));
        m->setPalette(p);
    }
    if (o.font) m->setFont(QtCanvas::MakeQFont(*o.font));
    m->setHorizontalScrollBarPolicy(o.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAsNeeded);
    m->setVerticalScrollBarPolicy(o.verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m->setLineWrapMode(o.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m->setReadOnly(o.readOnly);
    m->setTabChangesFocus(false);  // tabs are text
    // The selection stays visible while another control has the focus.
    QPalette p = m->palette();
    // p is read from the memo again, so a background colour set above is kept when this palette
    // replaces it.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    m->setPalette(p);
    Place(m, owner, alignment, left, top, width, height);
    m->show();
    memo = m;
    return m;
}

QPlainTextEdit* CreateBottomMemo(QWidget* owner, int top, int height, const TMemoOptions& options,
                                 QPointer<QPlainTextEdit>& memo) {
    // The top and the screen's width are only starting values: with an owner, Place runs the
    // layout at once, which fits the memo to the free width and moves it to the bottom edge. Only
    // the height lasts.
    return CreateMemoEx(owner, caBottom, 0, top, Environment.ScreenWidth, height, options, memo);
}

QPlainTextEdit* CreateRightMemo(QWidget* owner, int left, int width, const TMemoOptions& options,
                                QPointer<QPlainTextEdit>& memo) {
    return CreateMemoEx(owner, caRight, left, 0, width, Environment.ScreenHeight, options, memo);
}

// --- splitter and progress bar -------------------------------------------------

QFrame* CreateSplitter(QWidget* owner, int alignment, int kind, int left, int top, int width,
                       int height, QPointer<QFrame>& splitter) {
    FreeHeld(splitter);
    auto* s = new TSplitterBar(owner, kind);
    // A bar docked left or right is dragged sideways, any other up and down; this is the same
    // division as TSplitterBar::Vertical.
    s->setCursor(alignment == caLeft || alignment == caRight ? Qt::SplitHCursor
                                                             : Qt::SplitVCursor);
    Place(s, owner, alignment, left, top, width, height);
    s->show();
    splitter = s;
    return s;
}

QProgressBar* CreateProgressBar(QWidget* owner, int left, int top, int width, int height,
                                int alignment, int minimum, int maximum, int step, int position,
                                QPointer<QProgressBar>& bar) {
    FreeHeld(bar);
    auto* b = new QProgressBar(owner);
    // A maximum below the minimum gives a range of that one value instead of a reversed one.
    b->setRange(minimum, std::max(minimum, maximum));
    b->setValue(std::clamp(position, b->minimum(), b->maximum()));
    // Kept as a dynamic property on the bar, where StepProgressBar finds it; a bar without the
    // property reads as step 0 and does not move.
    b->setProperty("step", step);
    b->setTextVisible(false);
    Place(b, owner, alignment, left, top, width, height);
    b->show();
    bar = b;
    return b;
}

void StepProgressBar(QProgressBar* bar) {
    if (!bar) return;
    const int next = bar->value() + bar->property("step").toInt();
    // QProgressBar ignores values outside its range, so without the clamp a bar at 95 of 100 with
    // step 10 would stay at 95 instead of filling up.
    bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
}

// --- drive and folder boxes ------------------------------------------------------

namespace {

constexpr int kFolderRole = Qt::UserRole;

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// The Windows form of a drive's root ("C:\").
std::string DriveRootFolder(char drive) {
    // The cast matters: toupper is undefined for negative char values. Anything but a letter falls
    // back to C.
    const char letter = char(std::toupper(static_cast<unsigned char>(drive)));
    return std::string(1, letter >= 'A' && letter <= 'Z' ? letter : 'C') + ":\\";
}

// Drops trailing backslashes but keeps those of a root: "C:\media\" becomes "C:\media", while
// "C:\" with its three characters stays.
std::string Trimmed(std::string folder) {
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return folder;
}

}  // namespace

std::vector<std::string> DriveComboEntries() {
    std::vector<std::string> entries;
    auto add = [&entries](const std::string& folder) {
        if (folder.empty()) return;
        const std::string f = Trimmed(folder);
        for (const std::string& e : entries)
            if (UpperCaseStr(e) == UpperCaseStr(f)) return;
        entries.push_back(f);
    };
    add("C:\\");
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (DriveRoot(letter) != "/") add(DriveRootFolder(letter));
    std::vector<std::string> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !QDir(volume.rootPath()).exists()) continue;
        const std::string folder = WindowsPathOf(volume.rootPath().toStdString());
        if (!folder.empty()) volumes.push_back(WithBackslash(folder));
    }
    // Mounted volumes are put in order by name here, so the entries do not depend on the order in
    // which the system reports them.
    std::sort(volumes.begin(), volumes.end());
    for (const std::string& v : volumes) add(v);
    return entries;
}

QComboBox* CreateDriveCombo(QWidget* owner, int left, int top, int width, int height, char drive,
                            QPointer<QComboBox>& box) {
    FreeHeld(box);
    auto* b = new QComboBox(owner);
    b->setFrame(true);
    const std::string root = UpperCaseStr(Trimmed(DriveRootFolder(drive)));
    // Entry 0 stays current when no entry equals the drive's root; a drive that is not a letter
    // looks for C:\.
    int current = 0;
    for (const std::string& entry : DriveComboEntries()) {
        b->addItem(ToQString(entry), ToQString(entry));
        if (UpperCaseStr(entry) == root) current = b->count() - 1;
    }
    b->setCurrentIndex(current);
    Place(b, owner, caNone, left, top, width, height);
    b->show();
    box = b;
    return b;
}

std::string DriveComboFolder(const QComboBox* box) {
    if (!box || box->currentIndex() < 0) return {};
    return FromQString(box->currentData().toString());
}

TDirListBox::TDirListBox(QWidget* parent) : QListWidget(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // SetDirectory clears the list and so deletes the item, whose folder must therefore be read
    // first and the item not touched afterwards. onChange is called from here alone, so setting
    // the directory from code does not report it.
    auto open = [this](QListWidgetItem* item) {
        if (!item) return;
        if (SetDirectory(FromQString(item->data(kFolderRole).toString())) && onChange)
            onChange(directory_);
    };
    QObject::connect(this, &QListWidget::itemActivated, open);
}

void TDirListBox::keyPressEvent(QKeyEvent* event) {
    // The base class activates the current item but leaves Return ignored, which would pass it on
    // to the parent. Accepting must therefore follow this call.
    QListWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

std::string TDirListBox::FolderOf(int row) const {
    const QListWidgetItem* entry = row >= 0 && row < count() ? this->item(row) : nullptr;
    return entry ? FromQString(entry->data(kFolderRole).toString()) : std::string();
}

// The argument is copied before anything changes, since it may be a view into directory_ or an
// item. The checks come before the first change, so a refused folder leaves list and directory as
// they were.
bool TDirListBox::SetDirectory(std::string_view directory) {
    const std::string folder = Trimmed(std::string(directory));
    const QDir dir(QString::fromStdString(MapPath(folder)));
    if (folder.empty() || !dir.exists()) return false;
    directory_ = folder;
    clear();
    // The way down: the drive's root, then one component after the other.
    std::vector<std::string> parts;
    std::string rest = folder;
    const std::size_t colon = rest.find(':');
    std::string path = colon == std::string::npos ? "\\" : rest.substr(0, colon + 1) + "\\";
    rest = colon == std::string::npos ? rest : rest.substr(colon + 1);
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string::npos) end = rest.size();
        // Empty components are skipped, so the leading backslash and doubled ones give no entry.
        if (end > start) parts.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    int level = 0;
    auto add = [this](const std::string& text, const std::string& full, int depth) {
        // Two spaces per level show the depth, so the text is no usable folder name; the full
        // folder goes into the item's data.
        auto* entry = new QListWidgetItem(ToQString(std::string(std::size_t(depth) * 2, ' ') + text));
        entry->setData(kFolderRole, ToQString(full));
        addItem(entry);
        return entry;
    };
    QListWidgetItem* current = add(path, path, level);
    for (const std::string& part : parts) {
        path = WithBackslash(path) + part;
        current = add(part, path, ++level);
    }
    std::vector<std::string> subs;
    // Hidden folders are listed as well; names for which WindowsEntryName returns nothing are left
    // out.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                             QDir::Name | QDir::IgnoreCase))
        if (auto windowsName = WindowsEntryName(name.toStdString())) subs.push_back(*windowsName);
    for (const std::string& sub : subs) add(sub, WithBackslash(path) + sub, level + 1);
    // current is the last entry of the way down, the directory itself; the loop over its
    // sub-folders leaves it unchanged.
    setCurrentItem(current);
    return true;
}

TDirListBox* CreateDirListBox(QWidget* owner, QWidget* parent, int left, int top, int width,
                              int height, char drive, std::string_view directory,
                              QPointer<TDirListBox>& box) {
    FreeHeld(box);
    QWidget* holder = parent ? parent : owner;
    auto* b = new TDirListBox(holder);
    std::string dir = ClipText(directory, 80);
    // With drive D, "" becomes "D:\", and both "data" and "\data" become "D:\data". A directory
    // containing a colon is taken as it is, and the drive then serves only as the fallback.
    if (dir.empty())
        dir = DriveRootFolder(drive);
    else if (dir.find(':') == std::string::npos && dir.front() != '\\')
        dir = DriveRootFolder(drive) + dir;
    else if (dir.front() == '\\')
        dir = DriveRootFolder(drive).substr(0, 2) + dir;
    // If even the drive's root is refused, the list stays empty and Directory() returns an empty
    // string.
    if (!b->SetDirectory(dir)) b->SetDirectory(DriveRootFolder(drive));
    Place(b, holder, caNone, left, top, width, height);
    b->show();
    box = b;
    return b;
}

}  // namespace valdoran
