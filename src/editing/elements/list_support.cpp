/*
 * Carries out list commands on the project model: building numbered variable arrays, tying file
 * names to the project folder and switching a driver's flag. Dialogs and the name check reach
 * NewVariableArray as hooks, and a missing dialog hook ends it just as a cancel would. File names
 * are checked in both directions: MakeFileRelativeToFolder when a chosen file is stored,
 * ConfinedProjectFile when a name is turned back into a path. An element number outside its list
 * makes a command return without changing the model.
 */
#include "editing/elements/list_support.h"

#include <cctype>
#include <filesystem>

#include "foundation/messages/media.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "engine/routines/routine_file_names.h"
#include "project/names/sorted_indexes.h"
#include "project/variables/value_texts.h"

namespace valdoran {
namespace {

constexpr int kViewVariables = 13;
constexpr int kViewIOVariables = 14;

bool NameFree(const TVariableArrayHooks& h, bool io, int number, const std::string& name) {
    // Without a checkName hook every name is accepted.
    return !h.checkName || h.checkName(io, number, name);
}

// "Ein7" gives ("Ein", 7); a name without a trailing number gives 1.
void SplitTrailingNumber(const std::string& name, std::string& text, int& number) {
    // The cast below keeps characters above 127, such as umlauts in code page 1252, from reaching
    // isdigit as negative values.
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    text = name.substr(0, end);
    // At most six digits are read, which keeps stoi inside the range of int.
    const std::string digits = name.substr(end, 6);
    number = digits.empty() ? 1 : std::stoi(digits);
}

}  // namespace

std::string MakeFileRelativeToFolder(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return {};
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    // A relative file name counts from the folder, not from the working directory.
    // weakly_canonical also accepts a file that does not exist yet, and with an error code it
    // reports file system errors without throwing.
    const fs::path f = fs::path(file).is_absolute() ? fs::weakly_canonical(fs::path(file), ec)
                                                    : fs::weakly_canonical(base / file, ec);
    const fs::path rel = f.lexically_relative(base);
    // The relative path is empty when the two share no root, such as different drives. For the
    // folder /p/a, the file /p/b/x.wav gives ../b/x.wav and is refused, while sub/../x.wav gives
    // x.wav. The first part is compared as a whole, so a name like ..x.wav is not taken for a step
    // upwards.
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

int NewVariableArray(ProjectModel& m, const TVariableArrayHooks& h, int viewType, int& current) {
    const bool io = viewType == kViewIOVariables;
    if (viewType != kViewVariables && !io) return 0;
    const int count = static_cast<int>(io ? m.iovars.Count() : m.variablen.Count());
    const int limit = static_cast<int>(io ? kMaxIOVars : kMaxVariablen);
    // An array of variables needs at least two free slots to start, one of IO variables just one.
    if (count >= (io ? limit : limit - 1)) return 0;
    int wanted = 2;
    if (!h.askCount || !h.askCount(limit - count, wanted) || wanted < 1) return 0;
    // The hook's answer is capped again, so the rest does not depend on the dialog keeping to the
    // highest value it was given.
    wanted = std::min(wanted, limit - count);
    int made = 0;
    if (!io) {
        AVAR first{};
        if (!h.editVariable || !h.editVariable(count + 1, first)) return 0;
        const std::string base = first.name.str();
        first.readCount = 0;
        first.writeCount = 0;
        // b counts attempts, not elements made: with base Ein, 3 wanted and Ein2 refused, the
        // result is Ein1 and Ein3, and 2 is returned.
        for (int b = 1; b <= wanted && m.variablen.Count() < kMaxVariablen; ++b) {
            AVAR rec = first;
            rec.name = ClipText(base + std::to_string(b), 20);
            if (!NameFree(h, false, static_cast<int>(m.variablen.Count()) + 1, rec.name.str())) continue;
            if (m.variablen.Append(rec) == 0) break;
            current = static_cast<int>(m.variablen.Count());
            ++made;
        }
        m.changeFlags[cfVariablen] = kChangedByEditor;
        SortVariableIndex(m);
    } else {
        IOVAR first{};
        if (!h.editIOVariable || !h.editIOVariable(count + 1, first)) return 0;
        std::string text;
        int c = 1;
        SplitTrailingNumber(first.name.str(), text, c);
        first.readCount = 0;
        first.writeCount = 0;
        const int channel = first.kanal;
        for (int b = 0; b < wanted && m.iovars.Count() < kMaxIOVars; ++b) {
            IOVAR rec = first;
            rec.name = ClipText(text + std::to_string(c + b), 20);
            // Name and channel both follow b, so they stay in step across a refused name: from
            // Ein7 on channel 3, Ein9 gets channel 5 even when Ein8 was skipped.
            rec.kanal = static_cast<std::int16_t>(channel + b);
            if (!NameFree(h, true, static_cast<int>(m.iovars.Count()) + 1, rec.name.str())) continue;
            if (m.iovars.Append(rec) == 0) break;
            current = static_cast<int>(m.iovars.Count());
            ++made;
        }
        m.changeFlags[cfIOVars] = kChangedByEditor;
        SortIOVariableIndex(m);
    }
    return made;
}

bool SetTextVarFileName(ProjectModel& m, const std::string& projectFolder, int n, const std::string& chosen) {
    if (n < 1 || n > static_cast<int>(m.textvars.Count()) || chosen.empty()) return false;
    const std::string rel = MakeFileRelativeToFolder(projectFolder, chosen);
    if (rel.empty()) {
        ShowFehlerMeldung("Die Datei liegt nicht im Projektordner: "_cp + chosen);
        return false;
    }
    m.textvars[static_cast<std::size_t>(n)].text = ClipText(rel, 249);
    m.changeFlags[cfTextVars] = kChangedByEditor;
    return true;
}

namespace {

// The native path of a name inside the project folder; empty (with the
// refusal message) for a name that leaves it.
std::string ConfinedProjectFile(const std::string& projectFolder, const std::string& name) {
    if (!IsConfinedFileName(name)) {
        ShowFehlerMeldung(RefusedFileNameText(name));
        return {};
    }
    // The name is checked as it was given and converted afterwards. Systems other than Windows
    // treat a backslash as an ordinary character, so wav\ton.wav would otherwise be one file name
    // instead of a folder and a file.
    std::string native = name;
    for (char& c : native)
        if (c == '\\') c = '/';
    return (std::filesystem::path(projectFolder) / native).string();
}

}  // namespace

std::string TextVarProjectFile(const ProjectModel& m, const std::string& projectFolder, int n) {
    if (n < 1 || n > static_cast<int>(m.textvars.Count())) return {};
    return ConfinedProjectFile(projectFolder, m.textvars[static_cast<std::size_t>(n)].text.str());
}

std::string PlayTextVarWave(ProjectModel& m, const std::string& projectFolder, int n, bool& isWav) {
    // Set first so that the early returns leave a defined value. A returned path alone does not
    // mean a wave file was found; the caller has to look at isWav.
    isWav = false;
    if (n < 1 || n > static_cast<int>(m.textvars.Count())) return {};
    const std::string path = ConfinedProjectFile(projectFolder, GetTextVarText(m, n));
    if (!path.empty()) PlayWaveFile(TWindowRef{}, -1, path, isWav);
    return path;
}

bool ToggleDriverLock(ProjectModel& m, int n) {
    if (n < 1 || n > static_cast<int>(m.treiber.Count())) return false;
    TTreiberRec& rec = m.treiber[static_cast<std::size_t>(n)];
    rec.flag = rec.flag == 0 ? 1 : 0;
    m.changeFlags[cfTreiber] = kChangedByEditor;
    return true;
}

}  // namespace valdoran
