/*
 * Runs a dialog made of a tab widget above a row of buttons, with blank pages that are reached
 * through Sheet(). Each change of tab goes through SheetChanged, which keeps the current index and
 * the help context in step. zusatzbutton passes the current sheet to the accept callback and
 * stores its result as that sheet's flag, while canclose asks the check callback whether closing
 * may go on. Tab indices start at 0, but names and callback numbers start at 1.
 */
#include "ui/framework/generic/tab_sheet_dialog.h"

#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/messages/trace.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

// The dialog itself is always top-level.
TWindowRef TopLevel(TWindowRef owner) {
    // This runs while the base-class argument is evaluated, so the host is already cleared when
    // the Tvxdialog constructor starts; the constructor body would be too late.
    DialogState.hostForNext = nullptr;
    return owner;
}

}  // namespace

ttabsheetdlg::ttabsheetdlg(TWindowRef owner, TSheetNames& names, TSheetFlags& flags,
                           TAcceptSheet acceptsheet, TCheckSheets checksheets, int count,
                           int tabsPerRow, int heightRows, int widthColumns, bool help)
    : Tvxdialog(TopLevel(owner)),
      sheetcount(std::uint8_t(std::clamp(count, 0, kMaxSheets))),
      tabsperrow(std::uint8_t(tabsPerRow)),
      sheetnames(names),
      checksheets(std::move(checksheets)),
      acceptsheet(std::move(acceptsheet)),
      sheetflags(flags) {
    // The shared setting is off while this dialog is built and gets its previous value back at the
    // end.
    const bool hintLine = DialogSettings.hintLine;
    DialogSettings.hintLine = false;
    // Entry 0 is the dialog title, so the tab names start at 1; only they are translated and
    // clipped here.
    for (int i = 1; i <= sheetcount; ++i)
        sheetnames[std::size_t(i)] =
            ClipText(TranslateUiText(sheetnames[std::size_t(i)].view()), 40);
    GetDlgLineMetrics();
    // For example, a line height of 16 becomes 20 and rowunit 10; SetupWindow then leaves eight
    // units, 80 pixels, below the tabs.
    lineheight = std::uint16_t(lineheight + 4);
    rowunit = std::uint16_t(lineheight / 2);
    BuildTabDialogItems(widthColumns, heightRows, help);
    SetupWindow();
    DialogSettings.hintLine = hintLine;
}

void ttabsheetdlg::BuildTabDialogItems(int w, int h, bool help) {
    TDlgItemArray& p = *par;
    const int row = h - 5;
    if (help) {
        AddDlgButtonRow4(w, row, 1, "OK", StandardCaptions.CaptionApply.view(),
                         StandardCaptions.CaptionCancel.view(), StandardCaptions.CaptionHelp.view(),
                         kIdOk, kIdExtra, kIdCancel, kIdHelp, p);
        itemcount = 4;
    } else {
        AddDlgButtonRow3(w, row, 1, "OK", StandardCaptions.CaptionApply.view(),
                         StandardCaptions.CaptionCancel.view(), kIdOk, kIdExtra, kIdCancel, p);
        itemcount = 3;
    }
    helpon = help ? 1 : 0;
    // Both button rows begin with the same three buttons, so these hints fit with or without help.
    p[1].hint = "Die Daten aus allen Karteikarten übernehmen und den Dialog beenden."_cp;
    p[2].hint = "Die Daten aus dieser Karteikarte jetzt übernehmen und den Dialog fortsetzen."_cp;
    p[3].hint = "Den Dialog abbrechen.";
    labelcount = 0;
    inputcount = 0;
    placement = 0;
    SetDlgHeaderAt(10, 10, w, h, ClipText(sheetnames[0].view(), 80), p[0]);
}

void ttabsheetdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The form is the Qt parent and deletes the tab widget; addTab likewise gives the parentless
    // sheets an owner.
    pagecontrol = new QTabWidget(Form());
    const QRect client = Form()->contentsRect();
    pagecontrol->setGeometry(1, 1, std::max(1, client.width() - 12),
                        std::max(1, client.height() - 8 * rowunit));
    pagecontrol->setTabPosition(QTabWidget::North);
    pagecontrol->tabBar()->setExpanding(false);
    pagecontrol->setUsesScrollButtons(false);
    pagecontrol->setDocumentMode(false);
    for (int i = 0; i < sheetcount; ++i) {
        auto* sheet = new QWidget;
        sheet->setAutoFillBackground(true);
        sheet->setBackgroundRole(QPalette::Button);
        sheets[std::size_t(i)] = sheet;
        pagecontrol->addTab(sheet, ToQString(sheetnames[std::size_t(i + 1)].view()));
    }
    pagecontrol->show();
    QObject::connect(pagecontrol, &QTabWidget::currentChanged, Form(),
                     [this](int index) { SheetChanged(index); });
    // Adding the first tab already made it current before the signal was connected, so the initial
    // state is set by hand. Without any sheets the index is -1 and the call does nothing.
    SheetChanged(pagecontrol->currentIndex());
    if (DialogSettings.traceLevel > 1) WriteTraceLine("tabsheetdlg.SetupWindow");
}

QWidget* ttabsheetdlg::Sheet(int i) const {
    return i >= 0 && i < sheetcount ? sheets[std::size_t(i)] : nullptr;
}

void ttabsheetdlg::SelectSheet(int i) {
    if (!pagecontrol || i < 0 || i >= sheetcount) return;
    // Qt sends no currentChanged for the tab already shown, so its state is refreshed directly.
    if (pagecontrol->currentIndex() == i) {
        SheetChanged(i);
    } else {
        pagecontrol->setCurrentIndex(i);
    }
}

void ttabsheetdlg::SheetChanged(int index) {
    if (index < 0 || index >= sheetcount) return;
    currentsheet = std::int16_t(index);
    // The id is looked up on every call, so a changed entry in sheetids takes effect at the next
    // selection of that sheet.
    const std::uint16_t id = sheetids[std::size_t(index)];
    dialogid = id;
    DialogState.helpContext = id;
}

void ttabsheetdlg::zusatzbutton() {
    if (currentsheet < 0 || currentsheet >= sheetcount || !acceptsheet) return;
    // The callback gets the number starting at 1, the flag array the index: for the third tab, 3
    // and 2.
    sheetflags[std::size_t(currentsheet)] = acceptsheet(currentsheet + 1);
    if (DialogSettings.traceLevel > 1)
        WriteTraceLine("tabsheet " + std::to_string(currentsheet + 1) + " übernommen"_cp);
}

bool ttabsheetdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int failing = checksheets ? checksheets() : 0;
    if (failing <= 0) return true;
    // A result of 3 means sheets 1 and 2 passed: flags 0 and 1 are set and tab index 2 is shown. A
    // number beyond sheetcount flags every sheet and leaves the tab as it is, but still keeps the
    // dialog open.
    for (int i = 0; i < std::min<int>(failing - 1, sheetcount); ++i) sheetflags[std::size_t(i)] = 1;
    SelectSheet(failing - 1);
    return false;
}

}  // namespace valdoran
