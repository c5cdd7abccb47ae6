// The platform's file dialog with its options, driven from inside its
// modal loop: the create prompt asks before it takes a new file and "No"
// keeps the dialog open; an existing file is taken unasked.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "platform/qt_translations.h"

namespace valdoran {
namespace {

// Plays the user: in the file dialog types the next name and confirms; in
// a question answers the next answer. Records the questions.
class DialogUser {
  public:
    DialogUser(std::vector<std::string> names, std::vector<bool> answers)
        : names_(std::move(names)), answers_(std::move(answers)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
        timer_.start();
    }
    std::vector<std::string> questions;

  private:
    void Act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions.push_back(box->text().toStdString());
            const bool yes = next_answer_ < answers_.size() && answers_[next_answer_++];
            QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
            if (!button) button = box->button(QMessageBox::Ok);  // a notice
            if (button)
                button->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (next_name_ >= names_.size()) {
                dialog->reject();
                return;
            }
            // Typed into the name field, as a user does: a selection in the
            // list may still be waiting for the folder's model to load.
            const QString name = QString::fromStdString(names_[next_name_++]);
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            else
                dialog->selectFile(name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    }
    QTimer timer_;
    std::vector<std::string> names_;
    std::vector<bool> answers_;
    std::size_t next_name_ = 0, next_answer_ = 0;
};

TEST(FileDialogs, TheCreatePromptAsksBeforeANewFileAndNoKeepsTheDialogOpen) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "alt.txt") << "x";
    const std::string neu = dir / "neu.txt", alt = dir / "alt.txt";
    const struct {
        bool createPrompt;
        std::vector<std::string> names;  // then cancelled
        std::vector<bool> answers;
        std::optional<std::string> chosen;
        std::size_t questions;
    } cases[] = {
        {true, {neu, neu}, {false, true}, neu, 2},  // No: still open; Yes: taken
        {true, {neu}, {false}, std::nullopt, 1},
        {true, {alt}, {}, alt, 0},  // an existing file: no question
        {false, {neu}, {}, neu, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.front() + (c.createPrompt ? " with prompt" : ""));
        TFileDialogRequest request;
        request.open = false;
        request.caption = "Speichern";
        request.startName = dir.path();
        request.createPrompt = c.createPrompt;
        request.overwritePrompt = false;
        DialogUser user(c.names, c.answers);
        const auto chosen = FileDialogs().Choose(nullptr, request);
        EXPECT_EQ(chosen, c.chosen);
        ASSERT_EQ(user.questions.size(), c.questions);
        for (const std::string& q : user.questions)
            EXPECT_EQ(q, "\xE2\x80\x9Eneu.txt\xE2\x80\x9C existiert nicht.\nDatei erstellen?");
    }
}

TEST(FileDialogs, AnOpenDialogWhoseFileMustExistTakesNoMissingFile) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "da.txt") << "x";
    TFileDialogRequest request;
    request.open = true;
    request.mustExist = true;
    request.startName = dir.path();
    DialogUser user({dir / "fehlt.txt", dir / "da.txt"}, {});
    EXPECT_EQ(FileDialogs().Choose(nullptr, request), std::optional<std::string>(dir / "da.txt"));
    EXPECT_EQ(user.questions.size(), 1u);  // the dialog's notice on the missing file
}

// Every text a user reads in the open file dialog, as it stands the moment
// the dialog shows: labels, buttons with their tips, the column heads of
// the list and the entries of the side bar and the type box.
std::vector<std::string> ShownFileDialogTexts(const std::string& folder) {
    std::vector<std::string> texts;
    QTimer timer;
    timer.setInterval(50);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || ++ticks < 4) return;  // let the folder's model load
        const auto add = [&](const QString& t) {
            if (!t.trimmed().isEmpty()) texts.push_back(t.toStdString());
        };
        for (auto* label : dialog->findChildren<QLabel*>()) add(label->text());
        for (auto* button : dialog->findChildren<QAbstractButton*>()) {
            add(button->text());
            add(button->toolTip());
        }
        for (auto* action : dialog->findChildren<QAction*>()) add(action->text());
        for (auto* box : dialog->findChildren<QComboBox*>())
            for (int k = 0; k < box->count(); ++k) add(box->itemText(k));
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = view->model();
            if (!m) continue;
            for (int c = 0; c < m->columnCount(); ++c) add(m->headerData(c, Qt::Horizontal).toString());
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < m->rowCount(root) && r < 8; ++r)
                for (int c = 0; c < m->columnCount(root); ++c) add(m->index(r, c, root).data().toString());
        }
        dialog->reject();
    });
    timer.start();
    TFileDialogRequest request;
    request.open = true;
    request.caption = "Projekt \xC3\xB6ffnen";
    request.startName = folder;
    request.filter = "Projektdatei (*.PRJ *.prj)";
    FileDialogs().Choose(nullptr, request);
    return texts;
}

// With the German program language the dialog is German throughout, also
// where Qt's texts follow the machine's locale (here plain C) rather than
// the catalogue: the sizes and dates in the file list.
TEST(FileDialogs, WithTheGermanCatalogueEveryPartOfTheDialogIsGerman) {
    testing_support::TempFolder dir;
    std::ofstream(dir / "a.prj") << "x";
    std::filesystem::create_directory(dir / "b");
    const QLocale before;
    ASSERT_TRUE(UseQtTranslations("de"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // as the program sets it
    const std::vector<std::string> texts = ShownFileDialogTexts(dir.path());
    UseQtTranslations("en");
    QLocale::setDefault(before);
    const auto shown = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    for (const char* german : {"Suchen in:", "Datei&name:", "Dateien des Typs:", "&\xC3\x96""ffnen",
                               "Abbrechen", "Zur\xC3\xBC""ck", "Neuen Ordner erstellen", "Gr\xC3\xB6\xC3\x9F""e",
                               "\xC3\x84""nderungsdatum", "Verzeichnis"})
        EXPECT_TRUE(shown(german)) << german;
    const QFileInfo file(QString::fromStdString(dir / "a.prj"));
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(shown(german.formattedDataSize(1).toStdString()));
    EXPECT_TRUE(shown(german.toString(file.lastModified(), QLocale::ShortFormat).toStdString()));
    for (const std::string& t : texts)
        for (const char* english : {"bytes", "Dec", "Look in", "Cancel", "Open", "File name", "Folder", "document"})
            EXPECT_EQ(t.find(english), std::string::npos) << t;
}

}  // namespace
}  // namespace valdoran
