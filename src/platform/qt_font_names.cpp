/*
 * Maps a font name to a family by searching a small fixed table. The name is trimmed and
 * lower-cased for the search, so " Courier New " gives "DejaVu Sans Mono"; a name without an entry
 * comes back trimmed, in its own case.
 */
#include "platform/qt_font_names.h"

#include <array>

#include "platform/qt_convert.h"

namespace valdoran {

namespace {

struct TFaceMapping {
    std::string_view name;  // lower case
    const char* family;
};

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr const char* kSerif = "DejaVu Serif";

// An entry with a capital letter would never match, because the search compares exactly with a
// lower-cased name.
constexpr std::array<TFaceMapping, 14> kFaces{{
    {"arial", kSans},
    {"ariel", kSans},
    {"helvetica", kSans},
    {"ms sans serif", kSans},
    {"tahoma", kSans},
    {"verdana", kSans},
    {"system", kSans},
    {"courier", kMono},
    {"courier new", kMono},
    {"fixedsys", kMono},
    {"terminal", kMono},
    {"lucida console", kMono},
    {"times new roman", kSerif},
    {"ms serif", kSerif},
}};

}  // namespace

QString InstalledFontFamily(std::string_view name) {
    const QString given = ToQString(name).trimmed();
    const std::string lower = given.toLower().toStdString();
    for (const TFaceMapping& face : kFaces)
        if (lower == face.name) return QString::fromLatin1(face.family);
    return given;
}

}  // namespace valdoran
