#pragma once
// The images of the HTML export: 16 row images "valdoran_R<n>.gif" and 16
// column images "valdoran_C<n>.gif" (n = 0..15); the HTML writer marks
// which of them a page uses.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/fonts.h"

namespace valdoran {

inline constexpr int kHtmlImages = 16;

std::string ImageFileNameR(int n);
std::string ImageFileNameC(int n);

struct THtmlImageUse {
    std::array<bool, kHtmlImages> rows{};
    std::array<bool, kHtmlImages> columns{};
};

// The number of the 32 images missing in the folder; each missing one is
// reported ("Datei fehlt:" and its path) when report is given.
int CheckHtmlImages(std::string_view folder,
                    const std::function<void(const std::string&)>& report = {});
// Creates the target folder when missing and copies the used images (all
// with the flag), overwriting; the number that could not be copied.
int CopyHtmlImages(bool all, const THtmlImageUse& use, std::string_view sourceFolder,
                   std::string_view targetFolder);

// The parameters of an HTML page: the display scale (percent / 100), the
// font, two texts of up to 255 characters, the unit and two cleared fields.
struct THtmlParams {
    double scale = 1;
    TFontDesc font{};
    std::string text1;
    std::string text2;
    std::string unit = "px";
    std::array<std::uint8_t, 21> field1{};
    std::array<std::uint8_t, 21> field2{};
};
void InitHtmlParams(std::string_view text1, std::string_view text2, const TFontDesc& font,
                    int displayScalePercent, THtmlParams& params);

}  // namespace valdoran
