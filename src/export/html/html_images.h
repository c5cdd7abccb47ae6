#pragma once
// The images of the HTML export: 16 row images "valdoran_R<n>.gif" and 16
// column images "valdoran_C<n>.gif" (n = 0..15); the HTML writer marks
// which of them a page uses.

#include <array>
#include <functional>
#include <string>
#include <string_view>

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

}  // namespace valdoran
