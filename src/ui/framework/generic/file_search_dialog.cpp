/*
 * Runs a file search while the dialog is being built and lets the user inspect, save or choose
 * from its results. The constructor lays out the items and then calls SetupWindow, which performs
 * the whole search and fills both the drop-down list and the map from entry text to relative path.
 * ShowEntry and canclose take the selected text through that map and FoundFilePath to a full path.
 * The two functions at the end work on copies of the file name, so the caller's variable changes
 * only after a successful choice.
 */
#include "ui/framework/generic/file_search_dialog.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/media.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/system_error.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "platform/qt_convert.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/file_choice.h"

namespace valdoran {

namespace {

constexpr int kIdList = 300;
constexpr int kIdInfo = 301;
constexpr int kIdSave = 302;
constexpr const char* kListFile = "FILES.TXT";

}  // namespace

// The file name is held by reference, so the caller's string must outlive the dialog; canclose
// writes it. Start directory and suffix are stored in their final form first, because the label
// and the search use the stored values.
Tfilesuchdlg::Tfilesuchdlg(TWindowRef owner, TFileInfoCallback callback, bool trace,
                           std::string_view caption, std::string_view description,
                           std::string_view startDir, std::string_view suffix,
                           std::string& fileName)
    : Tvxdialog(owner),
      callback_(std::move(callback)),
      trace_(trace),
      startDir_(ClipText(startDir, 255)),
      suffix_(SearchSuffix(suffix)),
      fileName_(fileName) {
    if (trace_) ShowMessageText("fscreate1");
    GetDlgLineMetrics();
    // The metrics must have been fetched before they are adjusted here. A line height of 16 would
    // become 20, and the row unit half of that, 10.
    lineheight = std::uint16_t(lineheight + 4);
    rowunit = std::uint16_t(lineheight / 2);
    TDlgItemArray& p = *par;
    AddDlgLabel(2, 1, 0, 80, std::string(description) + " in " + startDir_, p[1]);
    AddDlgDropDownList(2, 3, 0, 80, 20, p[2]);
    p[2].style |= kStyleComboSorted;
    AddDlgButtonAt(2, 34, kIdInfo, 10, 2, "Info", p[3]);
    AddDlgButtonAt(20, 34, kIdSave, 10, 2, "Speichern", p[4]);
    if (trace_) ShowMessageText("fscreate2");
    // p[0] is the header and p[1] to p[4] are taken, so the standard buttons start at index 5. The
    // item count is read from this variable after the builder call.
    int count = 6;
    AddDlgStdButtons(84, 38, 5, count, p);
    labelcount = 1;
    inputcount = 3;
    itemcount = std::uint16_t(count);
    SetDlgHeader(84, 44, caption, p[0]);
    if (trace_) ShowMessageText("fscreate3");
    // Called during construction, so this class's own version runs; the item array and the counts
    // must be complete by now.
    SetupWindow();
}

// Defined here because the header only forward-declares QLabel, and destroying the unique_ptr
// needs the complete type.
Tfilesuchdlg::~Tfilesuchdlg() = default;

QWidget* Tfilesuchdlg::Preview() const {
    return preview_.get();
}

void Tfilesuchdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    if (auto* info = qobject_cast<QPushButton*>(FindControl(kIdInfo)))
        SetButtonHandler(info, [this] { ShowEntry(); });
    if (auto* save = qobject_cast<QPushButton*>(FindControl(kIdSave)))
        SetButtonHandler(save, [this] { SaveList(); });
    auto* list = qobject_cast<QComboBox*>(FindControl(kIdList));
    // A right click on the list or on the form itself does the same as "Info"; a missing widget is
    // skipped.
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(Form())}) {
        if (!w) continue;
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [this] { ShowEntry(); });
    }
    if (trace_) ShowMessageText("vor makefilelist");
    result_ = SearchFiles(Owner(), startDir_, suffix_, trace_);
    if (trace_) ShowMessageText("nach makefilelist");
    QStringList entries;
    for (const TFoundFile& f : result_.files) {
        // The entry text contains name and folder, so files of the same name in different folders
        // keep separate keys.
        pathOfEntry_[f.entry] = f.relativePath;
        entries << ToQString(f.entry);
    }
    // The list may be ordered differently from result_.files, since paths are looked up by text
    // and not by index.
    entries.sort();
    if (!list) return;
    list->setProperty("sorted", false);  // filled in order at once
    list->addItems(entries);
    if (list->count() > 0) {
        list->setCurrentIndex(0);
        // The popup is deferred to the event loop because the dialog is not yet shown while it is
        // being built. With the list as context object, the call is dropped if the list is
        // destroyed first.
        QTimer::singleShot(0, list, [list] {
            if (list->isVisible()) list->showPopup();
        });
    }
}

std::string Tfilesuchdlg::SelectedPath() const {
    auto* list = qobject_cast<QComboBox*>(FindControl(kIdList));
    if (!list || list->currentIndex() < 0) return {};
    const auto it = pathOfEntry_.find(FromQString(list->currentText()));
    return it == pathOfEntry_.end() ? std::string() : it->second;
}

void Tfilesuchdlg::ShowEntry() {
    if (trace_) ShowMessageText("fileContextPopup0");
    const std::string relative = SelectedPath();
    if (relative.empty()) return;
    const std::string path = FoundFilePath(startDir_, relative);
    // Testing the search suffix is enough to choose the viewer, as each listed file has exactly
    // that extension.
    if (suffix_ == ".BMP") {
        QImage image(ToQString(MapPath(path)));
        if (image.isNull()) {
            ShowMessageText(path + " Error:" + std::to_string(1));
            return;
        }
        const int larger = std::max(image.width(), image.height());
        // Small bitmaps are enlarged by a whole factor until the larger side exceeds 100 pixels:
        // 40 gives 100 / 40 + 1 = 3, so 120 pixels; 99 gives 2; from 100 on the factor is 1. A
        // loaded image has sides of at least 1, so the division is defined.
        zoom = larger < 100 ? 100 / larger + 1 : 1;
        // The label is created for the first bitmap and reused afterwards, so one preview window
        // serves the whole dialog.
        if (!preview_) {
            preview_ = std::make_unique<QLabel>();
            preview_->setWindowFlags(Qt::Tool);
            preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        preview_->setPixmap(zoom == 1 ? pixmap
                                      : pixmap.scaled(image.width() * zoom,
                                                      image.height() * zoom));
        preview_->setContentsMargins(1, 1, 0, 0);
        preview_->setGeometry(0, 0, image.width() * zoom + 20, image.height() * zoom + 40);
        preview_->show();
    } else if (suffix_ == ".WAV") {
        bool isWav = false;
        PlayWaveFile(Owner(), 0, path, isWav);
    } else if (callback_) {
        callback_(0, 0, path);
    } else {
        InfoMessageBox("fileContextPopup");
    }
}

void Tfilesuchdlg::SaveList() {
    if (trace_) ShowMessageText("savefilelist");
    TTextFile file;
    if (!OpenTextWrite(file, kListFile)) {
        ShowMessageText(std::string(kListFile) + ": " + SystemErrorText(errno));
        return;
    }
    auto* list = qobject_cast<QComboBox*>(FindControl(kIdList));
    try {
        for (int i = 0; list && i < list->count(); ++i)
            file.WriteLine(FromQString(list->itemText(i)));
        // Close is inside the try block, so an exception from closing also discards the file and
        // is reported instead of the success message.
        file.Close();
    } catch (const std::exception& e) {
        file.Discard();
        ShowMessageText(std::string(kListFile) + ": " + e.what());
        return;
    }
    ShowMessageText("Liste wurde gespeichert!!");
}

bool Tfilesuchdlg::canclose() {
    const std::string relative = SelectedPath();
    // OK is refused without a selection, so with an empty result the dialog can't return a file
    // name.
    if (relative.empty()) return false;
    ShowMessageText(relative);
    fileName_ = ClipText(FoundFilePath(startDir_, relative), 255);
    if (preview_) preview_->hide();
    return true;
}

bool RunFileSearchDlg(TWindowRef owner, TFileInfoCallback callback, bool trace,
                      std::string_view caption, std::string_view description,
                      std::string_view startDir, std::string_view suffix, std::string& fileName) {
    // The dialog writes into this copy; the caller's variable is set only after OK.
    std::string chosen = fileName;
    Tfilesuchdlg dialog(owner, std::move(callback), trace, caption, description, startDir, suffix,
                        chosen);
    if (dialog.ShowModal() != kIdOk) return false;
    fileName = chosen;
    return true;
}

bool AskProjectFile(TWindowRef owner, TFileInfoCallback callback, bool trace,
                    std::string_view caption, std::string_view description,
                    std::string_view startDir, std::string_view suffix, std::string& fileName) {
    std::string start(startDir);
    if (!AskAnyFileDir(owner, "Projektdatei", "Start-Verzeichnis wählen "_cp, start)) return false;
    // A bare drive such as "D:" means the current directory of that drive under Windows rules; the
    // added "\" makes it the root.
    if (start.size() == 2 && start[1] == ':') start += '\\';
    std::string chosen = fileName;
    if (!RunFileSearchDlg(owner, std::move(callback), trace, caption, description, start, suffix,
                          chosen))
        return false;
    // Checked before the assignment, so a missing file leaves the caller's variable unchanged.
    if (!FileExists(chosen)) {
        InfoMessageBox(ShownPath(chosen) + ":Datei nicht gefunden!!!");
        return false;
    }
    fileName = chosen;
    return true;
}

}  // namespace valdoran
