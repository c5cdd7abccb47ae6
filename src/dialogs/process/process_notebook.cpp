#include "dialogs/process/process_notebook.h"

#include <QTabWidget>
#include <algorithm>

#include "dialogs/dialog_show.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_settings.h"

namespace valdoran {

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 30;

}  // namespace

TProzessNotebookDlg::TProzessNotebookDlg(TWindowRef owner, ProjectModel& model, int pageCount)
    : Tvxdialog(owner) {
    const int count = std::clamp(pageCount, 1, std::min(kNotebookPagesMax, kMaxProzesse));
    GetDlgLineMetrics();
    lineheight = std::uint16_t(lineheight + 4);
    rowunit = std::uint16_t(lineheight / 2);
    TDlgItemArray& p = *par;
    AddDlgButtonRow3(kWidth, kHeight - 5, 1, "OK", StandardCaptions.CaptionApply.view(),
                     StandardCaptions.CaptionCancel.view(), kIdOk, kIdExtra, kIdCancel, p);
    p[1].hint = "Die Daten aus allen Karteikarten übernehmen und den Dialog beenden."_cp;
    p[2].hint = "Die Daten aus dieser Karteikarte jetzt übernehmen und den Dialog fortsetzen."_cp;
    p[3].hint = "Den Dialog abbrechen.";
    itemcount = 3;
    labelcount = 0;
    inputcount = 0;
    SetDlgHeaderAt(10, 10, kWidth, kHeight, "Prozessdaten", p[0]);
    SetupWindow();
    // Each page's dialog is built on its page.
    for (int k = 1; k <= count; ++k) {
        auto* page = new QWidget();
        pagecontrol_->addTab(page, QString("Prozess %1").arg(k));
        DialogState.hostForNext = page;
        pages_.push_back(std::make_unique<Tprozessdatendlg>(owner, model.prozesse[k]));
        DialogState.hostForNext = nullptr;
        sheetids_.push_back(pages_.back()->dialogid);
    }
    QObject::connect(pagecontrol_, &QTabWidget::currentChanged, Form(),
                     [this](int index) { ActivatePage(index + 1); });
    ActivatePage(1);
}

TProzessNotebookDlg::~TProzessNotebookDlg() {
    pages_.clear();
}

void TProzessNotebookDlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    QWidget* host = Host();
    pagecontrol_ = new QTabWidget(host);
    pagecontrol_->setGeometry(1, 1, std::max(1, host->width() - 12),
                              std::max(1, host->height() - 8 * int(rowunit)));
    pagecontrol_->show();
}

void TProzessNotebookDlg::ActivatePage(int k) {
    if (k < 1 || k > PageCount()) return;
    currentsheet = k - 1;
    if (pagecontrol_->currentIndex() != currentsheet) pagecontrol_->setCurrentIndex(currentsheet);
    dialogid = sheetids_[std::size_t(currentsheet)];
    DialogState.helpContext = dialogid;
}

bool TProzessNotebookDlg::AcceptSheet(int k) {
    const bool ok = Page(k).canclose();
    sheetflags[std::size_t(k - 1)] = ok ? 1 : 0;
    if (ok) ShowMeldung("Daten aus Blatt " + std::to_string(k) + " wurden übernommen"_cp);
    return ok;
}

int TProzessNotebookDlg::CheckSheets() {
    for (int k = 1; k <= PageCount(); ++k) {
        if (!Page(k).canclose()) return k;
        sheetflags[std::size_t(k - 1)] = 1;
    }
    return 0;
}

bool TProzessNotebookDlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    const int failing = CheckSheets();
    if (failing == 0) return true;
    ActivatePage(failing);
    return false;
}

void TProzessNotebookDlg::zusatzbutton() {
    AcceptSheet(CurrentPage());
}

TProcessNotebookResult ShowProcessNotebook(TWindowRef owner, ProjectModel& model, int firstPage) {
    TProcessNotebookResult result;
    const int count = std::clamp<int>(model.param.prozessZahl, 1, kMaxProzesse);
    {
        TProzessNotebookDlg notebook(owner, model, count);
        notebook.ActivatePage(std::clamp(firstPage, 1, notebook.PageCount()));
        result.ok = notebook.ShowModal() == kIdOk;
        result.lastPage = notebook.CurrentPage();
        result.applied = notebook.sheetflags;
    }
    InvalidateOwner(owner);
    return result;
}

}  // namespace valdoran
