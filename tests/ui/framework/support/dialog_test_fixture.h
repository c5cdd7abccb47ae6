#pragma once
// A clean dialog and message state around each dialog test, with a
// scripted dialog runner installed.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/support/dialog_driver.h"

namespace valdoran::testing_support {

// The offsets of the bytes in which two records differ.
template <class Rec>
std::vector<std::size_t> ChangedBytes(const Rec& a, const Rec& b) {
    std::vector<std::size_t> at;
    const auto* x = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* y = reinterpret_cast<const std::uint8_t*>(&b);
    for (std::size_t k = 0; k < sizeof(Rec); ++k)
        if (x[k] != y[k]) at.push_back(k);
    return at;
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        CloseModelessBox();
        Reset();
    }

    static void Reset() {
        ResetMessageService();
        ResetDialogState();
        ResetTextHooks();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        BoxState = TBoxState{};
    }

    // The headless record of the boxes with this caption.
    static std::vector<std::string> BoxTexts(const std::string& caption) {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.caption == caption) texts.push_back(b.text);
        return texts;
    }

    // The texts of the information messages, and the last one ("" for none).
    static std::vector<std::string> InfoTexts() {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (!b.systemBox && b.kind == TMessageDlgKind::Information) texts.push_back(b.text);
        return texts;
    }
    static std::string LastInfo() {
        const auto texts = InfoTexts();
        return texts.empty() ? std::string() : texts.back();
    }

    TScriptedDialogs dialogs;
};

}  // namespace valdoran::testing_support
