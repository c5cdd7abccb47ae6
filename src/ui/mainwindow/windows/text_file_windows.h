#pragma once
// The program's text windows 1..5: each a window of its own, owned by the
// main window, holding one multi-line edit field on a white background.
// The program installs one TTextFileWindows as the engine's text windows.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/text_windows.h"

class QPlainTextEdit;

namespace valdoran {

class TWindow;

class TTextFileWindows : public ITextWindows {
  public:
    TTextFileWindows();
    ~TTextFileWindows() override;

    bool Exists(int nr) const override;
    void Create(int nr, const std::string& caption, bool readOnly) override;
    void Destroy(int nr) override;
    bool ReadOnly(int nr) const override;
    std::vector<std::string> Lines(int nr) const override;
    void SetLines(int nr, const std::vector<std::string>& lines) override;
    bool Modified(int nr) const override;
    void SetModified(int nr, bool modified) override;
    void SetCaption(int nr, const std::string& caption) override;
    void Show(int nr, bool show) override;

    // The window and its edit field, for tests; nullptr when it does not exist.
    TWindow* Window(int nr) const;
    QPlainTextEdit* Edit(int nr) const;

  private:
    struct TTextWindow;
    std::array<std::unique_ptr<TTextWindow>, kTextWindowCount> windows_;
};

}  // namespace valdoran
