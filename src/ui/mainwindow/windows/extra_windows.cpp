/*
 * Builds and runs the tool windows beside the main window: scroll bar panels for camera, position
 * and light, the automatic read-out status, text viewer and editor, help, tree windows and an
 * on-screen keyboard. They share one form class whose kind selects the menu, the painting and what
 * a close has to ask. A panel's bar writes into the current scene or the chosen object, and the
 * texts beside it are read back from there at the next paint. The update functions go the other
 * way, from data to bars, with signals blocked. Work outside these windows is reached through a
 * shared set of hooks, many of which may be unset.
 */
#include "ui/mainwindow/windows/extra_windows.h"

#include "ui/framework/controls/list_views.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLayout>
#include <QBoxLayout>
#include <QMenuBar>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "platform/list_controls.h"
#include "platform/menus.h"
#include "ui/framework/menu_builder.h"
#include "ui/framework/window_switches.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/date_text.h"
#include "foundation/text/short_string.h"
#include "platform/qt_convert.h"
#include "project/visu/kamera_param.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/dialogs/memo_files.h"

namespace valdoran {

namespace {

constexpr TColorRef kInfoTipColour = 0x00E1FFFF;
constexpr TColorRef kWhite = 0x00FFFFFF;
constexpr int kRowHeight = 20;
constexpr int kBarWidth = 200;

// One scroll bar of a panel: its id, range, large change and row.
struct TPanelBar {
    int id;
    int low;
    int high;
    int large;  // 0: a fortieth of the range, at least 1
};

int CharWidth(const QWidget& w) {
    // At least 1, because the keyboard's cell width is a multiple of this value and is used as a
    // divisor.
    return std::max(1, w.fontMetrics().averageCharWidth());
}

std::string Whole(Extended v) {
    // Rounds to the nearest whole number, halves away from zero: 12.5 gives "13" and -12.5 gives
    // "-13".
    return std::to_string(static_cast<long long>(std::llround(static_cast<double>(v))));
}

std::string Fixed2(Extended v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// Turns a bar id into its index in the form's bars array: 900 gives 1 and 908 gives 9. Index 0 is
// not used.
int Slot(int id) {
    return id - 899;
}

// The axis ranges come from the scene's extents at the moment the panel is created; later extents
// need a new panel. The order of the entries is the order of the rows.
std::vector<TPanelBar> PanelBars(TZusatzKind kind, const TSceneExtents& e) {
    const int x = e.x;
    const int y = e.y;
    const int z = e.z;
    switch (kind) {
        case zkKamera:
            return {{900, 0, 180, 18},          {901, -10, 380, 18},
                    {903, -x, x, std::max(1, x / 40)}, {904, -y, y, std::max(1, y / 40)},
                    {905, 0, z, std::max(1, z / 40)},  {906, 1, 10000, 50},
                    {907, -100, 200, 0},        {908, -100, 200, 0}};
        case zkPosition:
            return {{900, 0, 180, 0},  {901, -10, 380, 0}, {902, -180, 180, 0},
                    {903, -x, x, 0},   {904, -y, y, 0},    {905, -z, z, 0}};
        case zkLicht:
            return {{900, -x, x, std::max(1, x / 20)}, {901, -y, y, std::max(1, y / 20)},
                    {902, -z, z, std::max(1, z / 20)}, {903, 0, 100, 5},
                    {904, 0, 100, 5}};
        default:
            return {};
    }
}

// Maps a camera bar to its camera entry, for scrolling as well as for setting the bars. The camera
// panel has no bar 902, so that id gives -1 like any other unknown one.
int KameraEntryOfBar(int id) {
    switch (id) {
        case 900: return kKamHub;
        case 901: return kKamDreh;
        case 903: return kKamX;
        case 904: return kKamY;
        case 905: return kKamZ;
        case 906: return kKamZoom;
        case 907: return kKamProjX;
        case 908: return kKamProjY;
        default: return -1;
    }
}

// Hands out a pointer into the object, so one mapping serves both writing in Scrolled and reading
// in UpdatePositionScrollBars. An unknown id gives nullptr.
Extended* LageField(TObjektLage& o, int id) {
    switch (id) {
        case 900: return &o.hub;
        case 901: return &o.dreh;
        case 902: return &o.kipp;
        case 903: return &o.x;
        case 904: return &o.y;
        case 905: return &o.z;
        default: return nullptr;
    }
}

// A hook that is not set is skipped.
void Call(const std::function<void()>& f) {
    if (f) f();
}

// A hook that is not set counts as "no".
bool Ask(const std::function<bool()>& f) {
    return f && f();
}

void SetBar(tzusatzform* form, int id, Extended value) {
    if (!form || Slot(id) < 1 || Slot(id) > 9) return;
    QScrollBar* bar = form->bars[std::size_t(Slot(id))];
    if (!bar) return;
    // Without the blocker, setting a bar from the data would run Scrolled, which would write the
    // rounded value back and store an undo step.
    const QSignalBlocker block(bar);
    // The scroll bar holds whole numbers and clamps to its own range, so the bar can differ from
    // the stored value, which stays untouched here.
    bar->setValue(int(std::lround(static_cast<double>(value))));
}

// Creates the form anew and adds one scroll bar for each PanelBars entry. A form already held in
// the pointer is deleted on the way, so this is not a call for merely showing a panel again.
void CreatePanel(QWidget* owner, QPointer<tzusatzform>& form, TZusatzKind kind,
                 std::string_view caption, int tag, int height) {
    CreateZusatzform(owner, kind, caption, form, tag, 440, height, 50, 200);
    tzusatzform* f = form;
    const int cw = CharWidth(*f);
    // The left 22 character widths hold label and value, followed by the bar and a 30 pixel
    // margin. With characters 7 pixels wide the bars start at 154 and the form is 384 wide.
    f->resize(22 * cw + 230, height);
    const auto bars = PanelBars(kind, CurrentScene().extents);
    for (std::size_t row = 0; row < bars.size(); ++row) {
        const TPanelBar& b = bars[row];
        auto* bar = new QScrollBar(Qt::Horizontal, f);
        bar->setProperty("tag", b.id);
        bar->setRange(b.low, b.high);
        // A large change of 0 falls back to a fortieth of the range: -10 to 380 spans 390 and
        // gives 9.
        bar->setPageStep(b.large > 0 ? b.large : std::max(1, (b.high - b.low) / 40));
        // Row 0 starts at y = 16 and each further row 20 pixels lower; paintEvent steps its texts
        // by the same row height.
        bar->setGeometry(22 * cw, kRowHeight * int(row + 1) - 4, kBarWidth, 16);
        const int id = b.id;
        // The form is the connection's context object, so the connection ends with it and the
        // captured pointer is not used afterwards.
        QObject::connect(bar, &QScrollBar::valueChanged, f,
                         [f, id](int value) { f->Scrolled(id, value); });
        bar->show();  // shown with the panel
        f->bars[std::size_t(Slot(b.id))] = bar;
    }
    // CreateZusatzform has already shown the form, so the finished panel is hidden again until
    // someone asks for it.
    f->hide();
}

}  // namespace

// Gives 0 for kinds without a menu bar, which BuildZusatzMenu takes as its signal to stop.
int ZusatzMenuNumber(TZusatzKind kind) {
    switch (kind) {
        case zkTree: return 96;
        case zkSysTree: return 97;
        case zkSysTreeCaller: return 98;
        case zkHandbuch: return 99;
        case zkTextViewer: return 214;
        default: return 0;
    }
}

// Gives the status text row by row. The interval is kept in seconds and shown in hours, so 5400 is
// passed on as 1.5; the remaining time is added only while the read-out is active.
std::vector<std::string> AutoReadoutRows(const AutoReadoutState& state) {
    std::vector<std::string> rows = {
        "Autoauslesen aktiviert: " + BoolToYesNoStr(state.active),
        "Autoauslesen eingeschaltet: " + BoolToYesNoStr(state.on),
        "Leseabstand(h): " + RealToStrDefault(Extended(state.intervalS) / 3600),
        Cp1252("Nächster Auslesevorgang: ") + LinZeitToDateStr(state.next) + " " +
            LinZeitToTimeStr(state.next),
    };
    if (state.active) {
        // An overdue read-out has no time left.
        const std::int32_t left = std::max<std::int32_t>(0, state.next - state.now);
        // Hours are not wrapped at a day: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", int(left / 3600), int(left / 60 % 60),
                      int(left % 60));
        rows.push_back(std::string("in (h:m:s): ") + buf);
    }
    return rows;
}

// The numbers are command codes handled by ElementTreeMenuClick. An empty list means the kind has
// no popup, and contextMenuEvent relies on that.
std::vector<std::pair<int, std::string>> ZusatzPopupOptions(TZusatzKind kind) {
    if (kind != zkAutoauslesen) return {};
    return {{861, "Autoauslesen einschalten"},
            {862, "Autoauslesen ausschalten"},
            {891, "Aktualisieren"}};
}

// Common target of the menu bar and the popup menu. Codes not handled here go to the form's own
// treeCommand when one is set, and every path ends in a repaint.
void ElementTreeMenuClick(tzusatzform& form, int code) {
    TExtraWindowHooks& h = ExtraWindowHooks();
    switch (code) {
        case 861:
            if (h.autoReadOn) h.autoReadOn();
            break;
        case 862:
            if (h.autoReadOff) h.autoReadOff();
            break;
        case 891:
        case 892:
            break;  // a repaint
        case 70:
        case 71:
            // Code 70 expands the whole tree and 71 collapses it. A form without a tree lets both
            // codes fall through to treeCommand.
            if (form.tree) {
                form.tree->ExpandAll(code == 70);
                break;
            }
            [[fallthrough]];
        default:
            if (form.treeCommand) form.treeCommand(code);
            break;
    }
    form.update();
}

void BuildZusatzMenu(tzusatzform& form) {
    const int number = ZusatzMenuNumber(form.kind);
    // The bar goes before the menu whose actions it displays. Both are dropped before the number
    // is tested, so a form that changes to a kind without a menu loses its old one.
    delete form.menuBar.data();
    form.menu.reset();
    if (number == 0) return;
    TraceIf(WindowTraceSwitch, "zu changemenu1 " + std::to_string(number));
    const TMenuCatalogue& catalogue = MainWindowHooks().menuCatalogue;
    if (catalogue) {
        // The click handler holds a guarded pointer, which turns null when the form is destroyed;
        // a late click then does nothing.
        QPointer<tzusatzform> target(&form);
        form.menu = BuildMainMenu(number, catalogue, [target](TMenuItem& item) {
            if (target) ElementTreeMenuClick(*target, item.tag);
        });
        if (form.menu) {
            auto* bar = new QMenuBar(&form);
            for (int i = 0; i < form.menu->Items().Count(); ++i)
                bar->addAction(form.menu->Items().Item(i).Action());
            form.menuBar = bar;
            // A layout reserves the bar's space itself. Without one the bar is placed by hand, and
            // ClientRect and resizeEvent have to allow for its height.
            if (QLayout* layout = form.layout()) {
                layout->setMenuBar(bar);
            } else {
                bar->setGeometry(0, 0, form.width(), bar->sizeHint().height());
                bar->show();
            }
        }
    }
    TraceIf(WindowTraceSwitch, "zu changemenu2 " + std::to_string(number));
}

// Fills the form with a tree under a new layout. The caller owns the tree through the unique_ptr
// while the form keeps a plain pointer to its control, so the tree must live as long as the form
// can receive menu clicks. The form must not have a layout yet.
tvxtreeview& AttachZusatzTree(tzusatzform& form, std::unique_ptr<tvxtreeview>& tree) {
    tree = std::make_unique<tvxtreeview>(&form, 0, 0, form.width(), form.height());
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    // A menu bar placed by hand before now moves into the layout, so the tree starts below it.
    if (form.menuBar) layout->setMenuBar(form.menuBar);
    form.tree = &tree->control;
    layout->addWidget(tree->control.Widget());
    return *tree;
}

// One set of hooks for all these windows, made at the first call. Code here tests a hook before
// calling it, directly or through Call and Ask.
TExtraWindowHooks& ExtraWindowHooks() {
    static TExtraWindowHooks hooks;
    return hooks;
}

TStandardExtraWindows& ExtraWindows() {
    static TStandardExtraWindows windows;
    return windows;
}

// Start and end labels of the section that ShowTextViewer loads when useLabel is set; a caller
// fills both before that call.
std::string ViewerLabel;
std::string ViewerEndLabel;

tzusatzform::tzusatzform(QWidget* owner, int tag) : QWidget(owner, Qt::Tool), tag_(tag) {
    setProperty("tag", tag);
    setAutoFillBackground(true);
    // The keyboard form gets no buttons. This must be decided by the tag, because CreateZusatzform
    // sets the kind only after construction.
    if (tag == kTagSoftKeyboard) return;
    const auto makeButton = [this](const char* caption, int buttonTag, int result) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setProperty("tag", buttonTag);
        const int cw = CharWidth(*this);
        // Two characters wider than the caption: "Cancel" gets 8 character widths. Both buttons
        // share one position and start hidden.
        b->setGeometry(20, 20, (int(std::char_traits<char>::length(caption)) + 2) * cw,
                       2 * fontMetrics().height());
        b->setDefault(true);
        b->hide();
        QObject::connect(b, &QPushButton::clicked, this, [this, result] {
            // The result is stored before close(), so it is already in place when closeEvent runs:
            // 1 for OK, 2 for Cancel. CreateZusatzform starts it at 0.
            general = result;
            close();
        });
        return b;
    };
    okButton = makeButton("OK", 1, 1);
    cancelButton = makeButton("Cancel", 2, 2);
}

tzusatzform::~tzusatzform() = default;

// The area left for content. The bar's height is taken off only when it was placed by hand; setTop
// moves the upper edge and leaves the lower one where it is.
QRect tzusatzform::ClientRect() const {
    QRect r = rect();
    if (menuBar && !layout()) r.setTop(menuBar->height());
    return r;
}

// Takes a bar's new position into the data and tells whether anything was stored. A blocking modal
// state refuses the change before any value is touched, and the bar itself is not moved back.
bool tzusatzform::Scrolled(int id, int position) {
    if (Ask(ExtraWindowHooks().modalBlocked)) return false;
    TExtraWindowHooks& h = ExtraWindowHooks();
    TSceneSettings& scene = CurrentScene();
    bool changed = false;
    switch (kind) {
        case zkKamera: {
            const int entry = KameraEntryOfBar(id);
            if (entry < 0) break;
            // Zoom is stored at three tenths of the bar position: position 1000 is stored as about
            // 300, which PanelTexts divides by 300 and shows as "1.00".
            const Extended v = entry == kKamZoom ? Extended(position) / 3.3333333L
                                                 : Extended(position);
            SetKameraValue(scene.kamera, entry, v);
            scene.visusModified = true;
            Call(h.storeUndo);
            // While a project runs, the main window is not repainted from here; the value and the
            // undo step are stored all the same.
            if (!Ask(h.projectRunning)) Call(h.repaintMain);
            changed = true;
            break;
        }
        case zkPosition: {
            // Without a chosen object there is nothing to move, so neither undo nor repaint is
            // called.
            TObjektLage* o = h.chosenObject ? h.chosenObject() : nullptr;
            Extended* field = o ? LageField(*o, id) : nullptr;
            if (!field) break;
            *field = position;
            Call(h.storeUndo);
            Call(h.repaintMain);
            changed = true;
            break;
        }
        case zkLicht: {
            switch (id) {
                case 900: SetKameraValue(scene.kamera, kKamLichtX, position); break;
                case 901: SetKameraValue(scene.kamera, kKamLichtY, position); break;
                case 902: SetKameraValue(scene.kamera, kKamLichtZ, position); break;
                // The bar runs in percent while the intensity is kept as a fraction: position 75
                // is stored as 0.75.
                case 903: scene.lichtIntensitaet = Extended(position) / 100; break;
                case 904: scene.reflektionProzent = position; break;
                // The break leaves only the inner switch, so id 0 carries the "unknown bar" result
                // to the test below it.
                default: id = 0; break;
            }
            if (id == 0) break;
            scene.lichtChanged = true;
            scene.settings3DChanged = true;
            Call(h.storeUndo);
            if (!Ask(h.projectRunning)) Call(h.repaintMain);
            changed = true;
            break;
        }
        default:
            break;
    }
    update();
    return changed;
}

// Reads label and value pairs straight from the scene or the chosen object, so a repaint is enough
// to show new values. Kinds that are not panels give an empty list, and paintEvent then draws
// nothing further.
std::vector<std::pair<std::string, std::string>> tzusatzform::PanelTexts() const {
    const TSceneSettings& scene = CurrentScene();
    const TKameraParamRec& k = scene.kamera;
    switch (kind) {
        case zkKamera:
            return {{Cp1252("Hubwinkel(°):"), Whole(KameraValue(k, kKamHub))},
                    {Cp1252("Drehwinkel(°):"), Whole(KameraValue(k, kKamDreh))},
                    {"X:", Whole(KameraValue(k, kKamX))},
                    {"Y:", Whole(KameraValue(k, kKamY))},
                    {"Z:", Whole(KameraValue(k, kKamZ))},
                    {"Zoom:", Fixed2(KameraValue(k, kKamZoom) / 300)},
                    {"X-Pr-Zentrum(%):", Whole(KameraValue(k, kKamProjX))},
                    {"Y-Pr-Zentrum(%):", Whole(KameraValue(k, kKamProjY))}};
        case zkPosition: {
            const TObjektLage* o =
                ExtraWindowHooks().chosenObject ? ExtraWindowHooks().chosenObject() : nullptr;
            // With no object chosen, the values of a default TObjektLage are shown.
            const TObjektLage l = o ? *o : TObjektLage{};
            return {{Cp1252("Hubwinkel(°):"), Whole(l.hub)}, {Cp1252("Drehwinkel(°):"), Whole(l.dreh)},
                    {"X-Pos:", Whole(l.x)},          {"Y-Pos:", Whole(l.y)},
                    {"Z-Pos:", Whole(l.z)}};
        }
        case zkLicht:
            return {{"Licht-X:", Whole(KameraValue(k, kKamLichtX))},
                    {"Licht-Y:", Whole(KameraValue(k, kKamLichtY))},
                    {"Licht-Z:", Whole(KameraValue(k, kKamLichtZ))},
                    {"Licht:", Fixed2(scene.lichtIntensitaet)},
                    {"Reflektion %:", Fixed2(scene.reflektionProzent / 100)}};
        default:
            return {};
    }
}

std::vector<std::string> tzusatzform::InfoRows() const {
    if (kind != zkAutoauslesen) return {};
    const auto& state = ExtraWindowHooks().autoReadState;
    // Without the state hook the rows are built from a default state.
    return AutoReadoutRows(state ? state() : AutoReadoutState{});
}

void tzusatzform::ShowPopup(const QPoint& globalPos) {
    const auto options = ZusatzPopupOptions(kind);
    if (options.empty()) return;
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu cannot be a local object; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<tzusatzform> target(this);
    for (const auto& [code, caption] : options) {
        QAction* action = menu->addAction(ToQString(caption));
        action->setData(code);
        QObject::connect(action, &QAction::triggered, this, [target, code = code] {
            if (target) ElementTreeMenuClick(*target, code);
        });
    }
    menu->popup(globalPos);
}

void tzusatzform::contextMenuEvent(QContextMenuEvent* event) {
    // Kinds without popup options leave the event to the base class.
    if (ZusatzPopupOptions(kind).empty()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    ShowPopup(event->globalPos());
    event->accept();
}

void tzusatzform::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (kind == zkSoftKeyboard) {
        PaintKeyboard(painter);
        return;
    }
    if (kind == zkAutoauslesen) {
        // One text row each from row 2, at column 2.
        const int cw = CharWidth(*this);
        const int lh = fontMetrics().height();
        int row = 2;
        for (const std::string& text : InfoRows()) {
            // The y coordinate is the text's baseline: with a line height of 16, row 2 is drawn 32
            // pixels below the top of the client area.
            painter.drawText(2 * cw, ClientRect().top() + row * lh, ToQString(text));
            ++row;
        }
        return;
    }
    const auto texts = PanelTexts();
    if (texts.empty()) return;
    const int cw = CharWidth(*this);
    // The value column depends on the label lengths of the panel. It is counted from the label's
    // start, so the camera values begin at 18 character widths, 4 before the bars.
    const int valueAt = kind == zkLicht ? 14 * cw : (kind == zkPosition ? 18 * cw : 17 * cw);
    int y = kRowHeight;
    for (const auto& [label, value] : texts) {
        // The first baseline is at y = 28, within the first bar's span of 16 to 32.
        painter.drawText(cw, y + 8, ToQString(label));
        painter.drawText(cw + valueAt, y + 8, ToQString(value));
        y += kRowHeight;
    }
}

// Closing can be stopped at two points, each by ignoring the event and returning: a refused end of
// the automatic read-out, and a failed save of edited text.
void tzusatzform::closeEvent(QCloseEvent* event) {
    if (okButton) okButton->hide();
    if (cancelButton) cancelButton->hide();
    // The question is asked only while the read-out is active and the program is not shutting
    // down. Agreeing switches the read-out off before the window closes.
    if (kind == zkAutoauslesen && Ask(ExtraWindowHooks().autoReadActive) &&
        !Ask(ExtraWindowHooks().shuttingDown)) {
        if (!AskYesNo(Cp1252("Autoauslesen wird deaktiviert! Schließen?"))) {
            event->ignore();
            return;
        }
        Call(ExtraWindowHooks().autoReadOff);
    }
    // Answering no skips the save and lets the window close.
    if (kind == zkTextEdit && memo && memo->document()->isModified() &&
        AskYesNo(fileName + " Speichern?")) {
        bool ok = false;
        SaveMemoToFile(fileName, memo, ok);
        if (!ok) {  // the old file stays, and so does the typed text
            event->ignore();
            return;
        }
        memo->document()->setModified(false);
        // Reported only after a successful save, so listeners find the new content in the file.
        Call(ExtraWindowHooks().screenplayChanged);
    }
    event->accept();
}

void tzusatzform::mousePressEvent(QMouseEvent* event) {
    if (kind == zkSoftKeyboard && event->button() == Qt::LeftButton)
        KeyboardClick(int(event->position().x()), int(event->position().y()));
    QWidget::mousePressEvent(event);
}

void tzusatzform::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without a layout nothing resizes the children, so this is done by hand. The bar comes first
    // because ClientRect subtracts its height.
    if (menuBar && !layout()) menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    if (memo) memo->setGeometry(ClientRect());
    if (rich) rich->setGeometry(ClientRect());
}

// Finds what was clicked from the cell sizes, key edges and grid width that PaintKeyboard stored
// at its last run, so any change to the drawing must keep these fields in step. Rows count in cell
// heights: 0 is the text, 1 the keys, and from 2 on the character grid.
void tzusatzform::KeyboardClick(int x, int y) {
    TSoftKeyboard& k = keyboard;
    // The cell under the point: the grid starts one character width in.
    const int cw = CharWidth(*this);
    // The left margin gives column -1. With characters 7 wide and cells 28 wide, x = 40 gives (40
    // - 7) / 28 = column 1.
    const int column = x < cw ? -1 : (x - cw) / std::max(1, k.cellWidth);
    const int row = y / std::max(1, k.cellHeight);
    if (row >= 2) {
        const int code = k.GridCode(column, row);
        // A negative code means the point has no character, and nothing is typed.
        if (code >= 0) k.Type(std::uint8_t(code));
    } else if (row == 1) {
        const int keys = k.doubleByte ? 8 : 6;
        for (int i = 0; i < keys; ++i) {
            if (x < k.keyLeft[std::size_t(i)] || x > k.keyRight[std::size_t(i)]) continue;
            // The index becomes the key directly, so the labels in PaintKeyboard must stand in the
            // order of TSoftKey.
            const auto key = static_cast<TSoftKey>(i);
            // Enter hands the row and a copy of the text to the hook and then hides the keyboard;
            // Esc hides it without handing anything over.
            if (key == TSoftKey::Enter) {
                if (ExtraWindowHooks().keyboardEnter)
                    ExtraWindowHooks().keyboardEnter(k.row, std::string(k.text.view()));
                hide();
            } else if (key == TSoftKey::Esc) {
                hide();
            } else {
                k.Press(key);
            }
            break;
        }
    }
    update();
}

// Draws the keyboard and at the same time records the layout that KeyboardClick needs. It also
// moves the character page along with the cursor, so painting changes the keyboard's state.
void tzusatzform::PaintKeyboard(QPainter& painter) {
    TSoftKeyboard& k = keyboard;
    const int cw = CharWidth(*this);
    const int lh = fontMetrics().height();
    k.cellHeight = 2 * lh;
    k.cellWidth = 4 * cw;
    // Row 0: the text, the character at the cursor underlined.
    const std::string_view text = k.text.view();
    int x = cw;
    for (int pos = 1; pos <= int(text.size());) {
        // Positions are 1-based and advance by the character's byte length, so a two-byte
        // character is drawn as one. The minimum of 1 guarantees that the loop moves on.
        const int len = std::max(1, k.CharLength(pos));
        const QString ch = ToQString(text.substr(std::size_t(pos - 1), std::size_t(len)));
        QFont f = painter.font();
        f.setUnderline(pos == k.cursor);
        painter.setFont(f);
        painter.drawText(x, lh, ch);
        x += cw + 5;
        pos += len;
    }
    QFont plain = painter.font();
    plain.setUnderline(false);
    painter.setFont(plain);
    // The page follows the cursor only when the cursor has moved since the last paint; a page
    // changed while it stands still is kept.
    if (k.doubleByte && k.cursor != k.lastCursor) {
        const int len = k.CharLength(k.cursor);
        // For a two-byte character the page is its first byte; for a single byte it is 0.
        k.page = len == 2 ? std::uint8_t(text[std::size_t(k.cursor - 1)]) : 0;
    }
    k.lastCursor = k.cursor;
    // Row 1: the keys.
    static const char* const kKeys[] = {"->", "<-", "DEL", "INS", "ENTER", "ESC",
                                        "NEXT PAGE", "PREV PAGE"};
    const int keys = k.doubleByte ? 8 : 6;
    const int keyY = k.cellHeight + 2;
    x = cw;
    for (int i = 0; i < keys; ++i) {
        const QString label = QString::fromLatin1(kKeys[i]);
        const int w = painter.fontMetrics().horizontalAdvance(label);
        painter.drawRect(x - 2, keyY, w + 4, lh + 2);
        painter.drawText(x, keyY + lh - 2, label);
        // The first key reaches to the window's left edge; the others begin one character width
        // before their label.
        k.keyLeft[std::size_t(i)] = i == 0 ? 0 : x - cw;
        k.keyRight[std::size_t(i)] = x + w;
        x += w + 2 * cw;
    }
    QString mode = k.insert ? QStringLiteral("Insert") : QStringLiteral("Overwrite");
    if (k.doubleByte) mode = QStringLiteral("Page:%1  ").arg(k.page) + mode;
    painter.drawText(x, keyY + lh - 2, mode);
    // From row 2: the grid of characters 32..255.
    const int gridY = 2 * k.cellHeight + 2;
    // At least one cell per row, since the value divides below. A width of 300 with characters 7
    // wide and cells 28 wide gives 293 / 28 = 10.
    k.perRow = std::max(1, (width() - cw) / k.cellWidth);
    // The cursor may stand behind the last character; -1 then matches no cell, so none is
    // highlighted.
    const int under = k.cursor <= int(text.size()) ? std::uint8_t(text[std::size_t(k.cursor - 1)]) : -1;
    k.codeAtCursor = under;
    for (int code = 32; code <= 255; ++code) {
        const int i = code - 32;
        // With 10 cells per row, code 45 has index 13 and lands in column 3 of the second grid
        // row.
        const int cx = cw + (i % k.perRow) * k.cellWidth;
        const int cy = gridY + (i / k.perRow) * k.cellHeight;
        const QRect cell(cx, cy, k.cellWidth - 2, k.cellHeight - 2);
        if (code == under) painter.fillRect(cell, Qt::yellow);
        painter.drawRect(cell);
        const char c = char(code);
        // On a page above 128 each cell shows the two-byte character made of the page and the
        // cell's code; otherwise it shows the single byte.
        std::string s = k.doubleByte && k.page > 128 ? std::string{char(k.page), c} : std::string(1, c);
        painter.drawText(cell, Qt::AlignCenter, ToQString(s));
        // After the loop this holds the lower edge of the last grid row.
        k.gridEnd = cy + k.cellHeight;
    }
}

// Replaces the form held in the pointer by a new one, sets it up for its kind and leaves it
// visible. The old form and its contents are destroyed, so callers that want to reuse a window
// test the pointer first.
void CreateZusatzform(QWidget* owner, TZusatzKind kind, std::string_view caption,
                      QPointer<tzusatzform>& form, int tag, int width, int height, int top,
                      int left) {
    delete form.data();
    form = new tzusatzform(owner, tag);
    tzusatzform* f = form;
    SetupToolForm(ClipText(caption, 80), false, f, left, top, width, height);
    f->keyboard.text.assign("");
    f->keyboard.cursor = 1;
    f->general = 0;
    f->kind = kind;
    Qt::WindowFlags flags = f->windowFlags();
    if (kind == zkKamera || kind == zkLicht) {
        flags = Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                Qt::MSWindowsFixedSizeDialogHint;
    } else if (kind == zkSoftKeyboard || kind == zkBesetzung) {
        flags = Qt::Window;
    }
    // Qt hides a widget when its window flags change, so show() has to come after this.
    f->setWindowFlags(flags);
    if (kind == zkObjektInfo || kind == zkKamera || kind == zkAutoauslesen ||
        kind == zkPosition || kind == zkSoftKeyboard || kind == zkLicht || kind == zkBesetzung)
        f->setBackgroundRole(QPalette::Base);
    f->setProperty("menu", ZusatzMenuNumber(kind));
    // Needs the kind set above, which selects the menu.
    BuildZusatzMenu(*f);
    f->show();
}

void CreateAutoReadoutWindow(QWidget* owner) {
    QPointer<tzusatzform>& form = ExtraWindows().autoauslesen;
    CreateZusatzform(owner, zkAutoauslesen, "Autoauslesen", form, kTagAutoauslesen, 440, 300, 200, 50);
    // Created hidden; ShowAutoReadoutWindow brings it up when it is wanted.
    form->hide();
}

void ShowAutoReadoutWindow(QWidget* owner) {
    QPointer<tzusatzform>& form = ExtraWindows().autoauslesen;
    // The guarded pointer is null before the first use and after the form was destroyed, and both
    // cases create it anew.
    if (!form) CreateAutoReadoutWindow(owner);
    form->show();
    form->raise();
    form->update();
}

void RefreshAutoReadoutWindow() {
    // A hidden window needs no refresh, as showing it paints the current state.
    if (tzusatzform* form = ExtraWindows().autoauslesen; form && form->isVisible()) form->update();
}

void CreateCameraSettingWindow(QWidget* owner, QPointer<tzusatzform>& form) {
    CreatePanel(owner, form, zkKamera, "Kameraeinstellung", kTagKamera, 240);
}

void CreatePositionWindow(QWidget* owner, QPointer<tzusatzform>& form) {
    CreatePanel(owner, form, zkPosition, "Position", kTagPosition, 160);
}

void CreateLightSourceWindow(QWidget* owner, QPointer<tzusatzform>& form) {
    CreatePanel(owner, form, zkLicht, "Lichtquelle", kTagLicht, 160);
}

// Carries the scene's camera values to the bars, the reverse of Scrolled. A null form is accepted.
void UpdateCameraSettingScrollBars(tzusatzform* form, const TSceneSettings& scene) {
    if (!form) return;
    const TKameraParamRec& k = scene.kamera;
    for (int id : {900, 901, 903, 904, 905, 906, 907, 908}) {
        const int entry = KameraEntryOfBar(id);
        const Extended v = KameraValue(k, entry);
        // Undoes the scaling in Scrolled: a stored zoom of 300 puts the bar at 1000.
        SetBar(form, id, entry == kKamZoom ? v * 3.3333333L : v);
        // The bar of a linked entry is hidden, so it cannot be dragged; its text stays visible.
        if (QScrollBar* bar = form->bars[std::size_t(Slot(id))])
            bar->setVisible(!KameraLinked(k, entry));
    }
    form->update();
}

void UpdatePositionScrollBars(tzusatzform* form) {
    if (!form) return;
    TObjektLage* o = ExtraWindowHooks().chosenObject ? ExtraWindowHooks().chosenObject() : nullptr;
    if (!o) return;
    // Each id from 900 to 905 has a field in LageField, so the result can be dereferenced here.
    for (int id = 900; id <= 905; ++id) SetBar(form, id, *LageField(*o, id));
    form->update();
}

void UpdateLightScrollBars(tzusatzform* form, const TSceneSettings& scene) {
    if (!form) return;
    SetBar(form, 900, KameraValue(scene.kamera, kKamLichtX));
    SetBar(form, 901, KameraValue(scene.kamera, kKamLichtY));
    SetBar(form, 902, KameraValue(scene.kamera, kKamLichtZ));
    // Intensity goes back from fraction to percent, 0.75 to 75; the reflection is already kept in
    // percent.
    SetBar(form, 903, scene.lichtIntensitaet * 100);
    SetBar(form, 904, scene.reflektionProzent);
    form->update();
}

// Shows a file read-only in a form that is created at the first call and reused afterwards. With
// useLabel the text is the section between ViewerLabel and ViewerEndLabel, otherwise the whole
// file is loaded.
void ShowTextViewer(QWidget* owner, std::string_view caption, TZusatzKind kind, bool useLabel,
                    QPointer<tzusatzform>& form, const std::string& fileName, bool header) {
    if (!form) {
        CreateZusatzform(owner, kind, caption, form, kTagTextViewer, 440, 300, 50, 200);
        tdlgmemo* memo = nullptr;
        CreateClientMemo(form, kInfoTipColour, nullptr, memo, true, true, true);
        // With this policy Qt passes a right click on to the parent, so the form decides about a
        // popup.
        memo->setContextMenuPolicy(Qt::NoContextMenu);
        form->memo = memo;
    }
    // A reused form may change its kind. The menu is rebuilt before the memo is placed, because
    // ClientRect depends on the menu bar.
    if (form->kind != kind) {
        form->kind = kind;
        BuildZusatzMenu(*form);
    }
    form->memo->setGeometry(form->ClientRect());
    form->setWindowTitle(ToQString(ClipText(caption, 80)));
    form->fileName = fileName;
    bool ok = false;
    if (useLabel)
        LoadMemoSection(fileName, ViewerLabel, ViewerEndLabel, ok, form->memo);
    else
        LoadTextFileIntoMemo(fileName, header, false, ok, form->memo, false);
    form->show();
    form->memo->document()->setModified(false);
}

void ShowTextEditWindow(QWidget* owner, std::string_view caption, TZusatzKind kind,
                        const std::string& fileName, QPointer<tzusatzform>& form) {
    const std::size_t cut = fileName.find_last_of("\\/");
    // The title shows the bare name, cut after the last slash or backslash: "dir\a.txt" is shown
    // as "a.txt".
    const std::string bare = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
    const std::string title = std::string(caption) + ":" + bare;
    if (!form) {
        CreateZusatzform(owner, kind, title, form, kTagTextViewer, 440, 300, 50, 200);
        tdlgmemo* memo = nullptr;
        CreateClientMemo(form, kWhite, nullptr, memo, true, false, true);
        form->memo = memo;
    }
    if (form->kind != kind) {
        form->kind = kind;
        BuildZusatzMenu(*form);
    }
    form->memo->setGeometry(form->ClientRect());
    form->setWindowTitle(ToQString(ClipText(title, 80)));
    // The name is kept with its path, since closeEvent saves to it.
    form->fileName = fileName;
    bool ok = false;
    LoadMemoFromFile(fileName, form->memo, ok);
    form->show();
    // Cleared after loading, so closeEvent asks about saving only when the text was changed later.
    form->memo->document()->setModified(false);
}

void ShowHelpText(QWidget* owner, std::string_view text) {
    QPointer<tzusatzform>& form = ExtraWindows().hilfe;
    // The form and its text field are made once; later calls only replace the text.
    if (!form) {
        CreateZusatzform(owner, zkHilfe, "Hilfe", form, kTagHilfe, 440, 400, 50, 200);
        auto* rich = new QTextEdit(form);
        rich->setReadOnly(true);
        QPalette p = rich->palette();
        p.setColor(QPalette::Base, ToQColor(kInfoTipColour));
        rich->setPalette(p);
        rich->setGeometry(form->ClientRect());
        rich->show();
        form->rich = rich;
    }
    form->rich->setPlainText(ToQStringLines(text));
    form->show();
}

void OpenSoftKeyboard(QWidget* owner, std::string_view rowText, int row, bool doubleByte) {
    QPointer<tzusatzform>& form = ExtraWindows().softKeyboard;
    if (!form) {
        // The window is made almost as large as the primary screen; the fixed size serves when no
        // screen is reported.
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->geometry()
                                 : QRect(0, 0, 1280, 1024);
        CreateZusatzform(owner, zkSoftKeyboard, "Softkeyboard", form, kTagSoftKeyboard,
                         screen.width() - 100, screen.height() - 50, 1, 1);
    }
    // Open comes after the creation, because CreateZusatzform resets the keyboard's text and
    // cursor. It runs at each call, so a reused form takes the new row and text.
    form->keyboard.Open(rowText, doubleByte, row);
    form->show();
    form->update();
}

}  // namespace valdoran
