#pragma once
// The message service's boxes on Qt: the standard message dialog of each
// kind and the system box with caption, icon and button flags.
//
// Texts are shown as plain text (never as markup), every line of them. A
// box opens above the active modal dialog (else the active window, else the
// main window), modal, with the focus, which goes back when it closes.

#include <QMessageBox>
#include <memory>

#include "foundation/messages/messages.h"

namespace valdoran {

class TQtMessageBoxes : public IMessageBoxes {
  public:
    bool MessageDialog(TMessageDlgKind kind, const std::string& text) override;
    int SystemBox(const std::string& caption, const std::string& text,
                  std::uint32_t flags) override;

    // The boxes as they are shown; each button carries its id in the
    // property "buttonId".
    static std::unique_ptr<QMessageBox> MakeMessageDialog(TMessageDlgKind kind,
                                                          const std::string& text);
    static std::unique_ptr<QMessageBox> MakeSystemBox(const std::string& caption,
                                                      const std::string& text, std::uint32_t flags);
    // Shows the box modally and gives the id of the pressed button (0 when
    // the box was closed without one).
    static int RunBox(QMessageBox& box);
};

// Further button flags and ids of system boxes.
inline constexpr std::uint32_t MB_OKCANCEL = 0x0001;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x0003;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x0040;
inline constexpr int IDCANCEL = 2;

}  // namespace valdoran
