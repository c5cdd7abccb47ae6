#pragma once
// Helpers for tests of the window layer.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace valdoran::testing_support {

// Handles the messages that are waiting, a few rounds (queued calls that
// post further ones).
inline void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// From inside the next modal loop: hands the active modal box to the check
// and presses the button with the id it returns (0: closes the box).
inline void AnswerNextBox(std::function<int(QMessageBox&)> check) {
    QTimer::singleShot(0, [check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const int id = check(*box);
        for (QAbstractButton* button : box->buttons())
            if (button->property("buttonId").toInt() == id && id != 0) {
                button->click();
                return;
            }
        box->reject();
    });
}

}  // namespace valdoran::testing_support
