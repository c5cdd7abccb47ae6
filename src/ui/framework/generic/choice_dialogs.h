#pragma once
// Picking one entry out of a list: a combo box, a list box or a column of
// radio buttons over a table of texts; combo and list boxes whose entries
// come from callbacks; a drop-down list over a table of names; the colour
// set of a function graph; and the small choices of a media suffix and of
// the way a file is searched. Each returns true exactly when the dialog
// closed with OK; otherwise the caller's variables keep their values.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/messages/ui_hooks.h"
#include "foundation/text/short_string.h"

class QWidget;

namespace valdoran {

class IBitmap;

// Entries 0..80 of up to 80 characters.
using TChoiceTextArray = std::array<TShortStr<80>, 81>;

// Given an entry number (from 1): its description (none by default).
extern std::function<std::string(int entry)> ListChoiceDescriber;

// index: the position of the chosen entry in the shown list (0 = entry
// first), -1 when none.
bool AskChoiceCombo(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                    const TChoiceTextArray& hints, std::int16_t& index);
bool AskChoiceList(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                   std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                   const TChoiceTextArray& hints, std::int16_t& index);
bool AskChoiceRadio(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, int first, int last, const TChoiceTextArray& texts,
                    const TChoiceTextArray& hints, std::int16_t& index);
// Radio buttons at the column with a picture left of each: button i shows
// images[numbers[i] - 1] (numbers 1-based; a 0 ends the list).
struct TChoicePictures {
    std::vector<std::uint8_t> numbers;
    std::vector<const IBitmap*> images;
};
bool AskChoiceRadioPictures(TWindowRef owner, int radioColumn, int labelWidth, int controlWidth,
                            std::string_view caption, std::string_view prompt, int first,
                            int last, const TChoicePictures& pictures,
                            const TChoiceTextArray& texts, const TChoiceTextArray& hints,
                            std::int16_t& index);
bool AskChoiceOfTwo(TWindowRef owner, int labelWidth, int controlWidth, std::string_view caption,
                    std::string_view prompt, std::string_view text0, std::string_view text1,
                    std::int16_t& index);

using TChoiceEntry = std::function<void(int index, std::string& text)>;
using TChoiceFill = std::function<void(QWidget* control)>;
// An empty list cancels the dialog before anybody sees it.
bool AskChoiceComboFilled(TWindowRef owner, int labelWidth, int controlWidth,
                          std::string_view caption, std::string_view prompt, int first, int last,
                          const TChoiceEntry& entry, const TChoiceFill& fill, std::int16_t& index);
bool AskListChoiceFilled(TWindowRef owner, int x, int y, int labelWidth, int controlWidth,
                         bool describe, std::string_view caption, std::string_view prompt,
                         int first, int last, const TChoiceEntry& entry, const TChoiceFill& fill,
                         std::int16_t& index);
// index: a table index lowest..highest.
template <class Table>
bool AskListChoice(TWindowRef owner, std::string_view caption, std::string_view prompt,
                   const Table& texts, std::uint8_t lowest, std::uint8_t highest,
                   std::int16_t& index);

// The 17 colour indexes of a function graph: background, labelling, up to
// 15 lines. Mode 0 keeps background and labelling, mode 1 the background.
bool AskFunctionColours(TWindowRef owner, std::string_view caption, int mode, int first, int last,
                        std::array<std::uint8_t, 17>& colours, std::uint8_t& lineWidth,
                        const TShortStr<40>* names);

// ".BMP", ".WAV", ".AVI", ".EXE".
std::string GetMediaSuffix(int index);
bool IsMediaFileName(std::string_view name);
bool AskFileType(TWindowRef owner, std::string& suffix);
// kind: the position of the chosen way (0..2).
bool AskFileSearchKind(TWindowRef owner, std::int16_t& kind);

// The table dialog behind AskListChoice.
bool AskListChoiceTexts(TWindowRef owner, std::string_view caption, std::string_view prompt,
                        const std::function<std::string(int)>& text, std::uint8_t lowest,
                        std::uint8_t highest, std::int16_t& index);
template <class Table>
bool AskListChoice(TWindowRef owner, std::string_view caption, std::string_view prompt,
                   const Table& texts, std::uint8_t lowest, std::uint8_t highest,
                   std::int16_t& index) {
    return AskListChoiceTexts(
        owner, caption, prompt,
        [&texts](int i) { return std::string(texts[std::size_t(i)].view()); }, lowest, highest,
        index);
}

}  // namespace valdoran
