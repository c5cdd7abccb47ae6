/*
 * Fills request records for the platform's folder, colour and font dialogs and converts the
 * answers back into the application's own forms. Each choice works on a request or a copy and
 * writes to the caller's variables after a confirmed answer. Folder paths are mapped to the
 * platform's form on the way in and back to the Windows form on the way out. Both font functions
 * share ChooseFontOnDesc, which also keeps the size within its limits.
 */
#include "ui/framework/generic/folder_colour_font_choice.h"

#include <algorithm>

#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/numbers/bits.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/drawing/text_screen.h"
#include "platform/file_dialogs.h"
#include "platform/window.h"
#include "ui/framework/generic/working_folder.h"

namespace valdoran {

namespace {

TWindow* OwnerWindow(TWindowRef owner) {
    return TWindow::FromRef(owner);
}

}  // namespace

// The directory is kept by reference, so the caller's string must outlive this object; caption and
// start directory are copied.
TdirwahlDlg1::TdirwahlDlg1(TWindowRef owner, std::string& directory, std::string_view caption,
                           std::string_view startDirectory)
    : owner_(owner),
      directory_(directory),
      caption_(ClipText(caption, 255)),
      startDirectory_(ClipText(startDirectory, 255)) {}

int TdirwahlDlg1::ShowModal() {
    TFolderDialogRequest request;
    request.caption = Utf8(TranslateUiText(caption_));
    request.startFolder = startDirectory_.empty() ? std::string() : MapPath(startDirectory_);
    // A named object on purpose: it has to live until the function returns, so that its scope
    // covers the folder dialog.
    const TWorkingFolderKept folder(request.startFolder);
    const auto chosen = FileDialogs().ChooseFolder(OwnerWindow(owner_), request);
    // An empty answer counts as cancel, and the caller's directory is not touched.
    if (!chosen || chosen->empty()) return 2;
    chosen_ = WindowsPathOf(*chosen);
    return canclose() ? 1 : 2;
}

bool TdirwahlDlg1::canclose() {
    directory_ = ClipText(chosen_, 255);
    return true;
}

bool AskDirectory(TWindowRef owner, std::string_view caption, std::string& directory) {
    std::string chosen = directory;
    TdirwahlDlg1 dialog(owner, chosen, caption, GetFileDirNoSlash(directory));
    if (dialog.ShowModal() != 1) return false;
    // "C:\DATA" becomes "C:\DATA\", while a root such as "C:\" already ends in the separator and
    // stays as it is.
    if (chosen.empty() || chosen.back() != '\\') chosen += '\\';
    directory = ClipText(chosen, 255);
    return true;
}

std::string CustomColourEntry(TColorRef colour) {
    return "ColorA=" + LongToHexStr(std::int32_t(colour));
}

bool AskColour(TWindowRef owner, bool fullOpen, bool allowFullOpen, bool help, TColorRef& colour) {
    TColourDialogRequest request;
    request.colour = colour;
    request.custom = {colour};
    request.fullOpen = fullOpen;
    // The request carries the opposite sense of the parameter: allowFullOpen false sets
    // preventFullOpen.
    request.preventFullOpen = !allowFullOpen;
    request.help = help;
    const auto chosen = FileDialogs().ChooseColour(OwnerWindow(owner), request);
    if (!chosen) return false;
    colour = *chosen;
    return true;
}

namespace {

bool ChooseFontOnDesc(TWindowRef owner, std::string_view caption, bool fixedPitch, int lowest,
                      int highest, TFontDesc& desc, TFontObject& font) {
    TFontObject preset;
    DescToFont(false, desc, preset);
    TFontDialogRequest request;
    request.caption = Utf8(TranslateUiText(ClipText(caption, 80)));
    request.font = *preset;
    request.minSize = lowest;
    // A highest size below the lowest is raised to it, so 12 and 8 give the range 12 to 12.
    // std::clamp below requires a lower limit that does not exceed the upper one.
    request.maxSize = std::max(lowest, highest);
    request.fixedPitchOnly = fixedPitch;
    const auto chosen = FileDialogs().ChooseFont(OwnerWindow(owner), request);
    if (!chosen) return false;
    TFont picked = *chosen;
    // The limits apply to points, not to the stored height, so the height is converted, clamped
    // and converted back. With a range of 8 to 24, a picked size of 30 points becomes 24.
    const int points =
        std::clamp(FontSizeForHeight(picked.height), request.minSize, request.maxSize);
    picked.height = FontHeightForSize(points);
    // The font object must be prepared before the assignment through it. Object and descriptor are
    // both made from the clamped font, so they describe the same size.
    NewFont(font);
    *font = picked;
    FontToDesc(false, picked, desc);
    return true;
}

}  // namespace

bool AskFont(TWindowRef owner, std::string_view caption, TFontDesc& desc, TFontObject& font) {
    return ChooseFontOnDesc(owner, caption, false, 1, 100, desc, font);
}

bool AskFontRec(TWindowRef owner, std::string_view caption, bool fixedPitch, int lowestSize,
                int highestSize, TFontDesc& desc) {
    // Needed only because the shared function fills a font object; it is dropped on return and the
    // descriptor carries the result.
    TFontObject passing;
    return ChooseFontOnDesc(owner, caption, fixedPitch, lowestSize, highestSize, desc, passing);
}

}  // namespace valdoran
