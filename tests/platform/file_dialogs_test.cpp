// The platform's file dialog with its options, driven from inside its
// modal loop: the create prompt asks before it takes a new file and "No"
// keeps the dialog open; an existing file is taken unasked.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <optional>
#include <vector>

#include "foundation/support/temp_folder.h"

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

}  // namespace
}  // namespace valdoran
