/*
 * Builds the names of the row and column images of an exported page, looks for those files in a
 * folder, copies the used ones to the target folder and fills the page parameters with starting
 * values. Checking and copying go through the same two name functions, so a changed name pattern
 * affects both.
 */
#include "export/html/html_images.h"

#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/text/strings.h"

namespace valdoran {

std::string ImageFileNameR(int n) {
    return "valdoran_R" + std::to_string(n) + ".gif";
}

std::string ImageFileNameC(int n) {
    return "valdoran_C" + std::to_string(n) + ".gif";
}

int CheckHtmlImages(std::string_view folder, const std::function<void(const std::string&)>& report) {
    int missing = 0;
    for (int n = 0; n < kHtmlImages; ++n) {
        for (const std::string& name : {ImageFileNameR(n), ImageFileNameC(n)}) {
            const std::string path = AddBackslash(folder) + name;
            if (FileExists(path)) continue;
            ++missing;
            if (report) report("Datei fehlt:" + path);
        }
    }
    return missing;
}

int CopyHtmlImages(bool all, const THtmlImageUse& use, std::string_view sourceFolder,
                   std::string_view targetFolder) {
    if (!DirExists(targetFolder)) ForceDirectory(targetFolder);
    int failed = 0;
    for (int n = 0; n < kHtmlImages; ++n) {
        const auto copy = [&](bool used, const std::string& name) {
            if (!all && !used) return;
            int sysError = 0;
            // An unused image has returned above and does not count; a failed copy is counted and
            // the loop goes on.
            if (CopyFileBetweenDirs(sourceFolder, targetFolder, name, sysError) != kCopyDone) ++failed;
        };
        copy(use.rows[static_cast<std::size_t>(n)], ImageFileNameR(n));
        copy(use.columns[static_cast<std::size_t>(n)], ImageFileNameC(n));
    }
    return failed;
}

void InitHtmlParams(std::string_view text1, std::string_view text2, const TFontDesc& font,
                    int displayScalePercent, THtmlParams& params) {
    // The reset gives the unit and both byte fields their defaults. The texts and the font are
    // read after it, so they must not refer into params.
    params = THtmlParams{};
    params.scale = displayScalePercent / 100.0;
    params.font = font;
    params.text1 = std::string(text1.substr(0, 255));
    params.text2 = std::string(text2.substr(0, 255));
}

}  // namespace valdoran
