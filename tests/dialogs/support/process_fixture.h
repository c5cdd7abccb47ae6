/*
 * Prepares processes 1 to 3 with three steps each, numbered from 1. Tests reach them through P,
 * compare copies with SameProcess and look for messages with Told.
 */
#pragma once
// A project model with processes whose steps the step and process dialogs
// list, and the check that a message was shown.

#include <cstring>
#include <memory>
#include <string>

#include "project/model/model.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran::testing_support {

class ProcessDialogTest : public DialogTest {
  protected:
    ProcessDialogTest() : model(std::make_unique<ProjectModel>()) {
        // The count is 1 although three processes are filled; a test that needs 2 or 3 to count
        // has to raise it.
        model->param.prozessZahl = 1;
        for (int p = 1; p <= 3; ++p) {
            Prozess& pr = model->prozesse[p];
            pr.name = "Prozess" + std::to_string(p);
            pr.cycleTime = TReal6::From(100.0L);
            pr.stepCount = 3;
            for (int s = 1; s <= 3; ++s) pr.Schritt(s).stepNr = std::uint8_t(s);
        }
    }
    Prozess& P(int p) { return model->prozesse[p]; }

    static bool SameProcess(const Prozess& a, const Prozess& b) {
        // Compares the whole record bytewise, so changes in fields a test does not name are found
        // too.
        return std::memcmp(&a, &b, sizeof(Prozess)) == 0;
    }
    static bool Told(const std::string& part) {
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<ProjectModel> model;
};

}  // namespace valdoran::testing_support
