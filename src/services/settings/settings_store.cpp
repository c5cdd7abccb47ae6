/*
 * Keeps a registry-like tree of keys and values in a text file and offers registry-style access to
 * it. The store holds full key paths, each with its named values; TRegistry adds a root, a current
 * key and a write permission, and saves the whole store after each value it writes. The functions
 * below it build display lists of a key's contents and walk whole roots, optionally exporting what
 * they find. Load must come before Save for an existing file: it brings in the old contents, and a
 * file it finds damaged blocks saving until a later Load succeeds.
 */
#include "services/settings/settings_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

// Load compares the first line with this text exactly, so changing it makes existing stores count
// as damaged.
constexpr const char* kHeader = "# valdoran settings store 1";
const char* const kRootNames[] = {"HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                  "HKEY_CURRENT_CONFIG", "All Sections"};

// Keeps a name or text on one line and free of "=", so that the first "=" of a stored line is the
// separator. The text a=b\c becomes a\eb\\c.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '=') out += "\\e";
        else out.push_back(c);
    }
    return out;
}

bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        // A backslash at the very end or before an unknown letter is an error, which Load reports
        // as damage.
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out.push_back('\\'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 'e': out.push_back('='); break;
            default: return false;
        }
    }
    return true;
}

// Changes a to z only; umlauts and other bytes above ASCII stay as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

bool IsRootPath(const std::string& key) {
    // Stops before the sixth name, "All Sections", which is a choice for the search and not a key.
    for (int i = 0; i < 5; ++i)
        if (key == kRootNames[i]) return true;
    return false;
}

}  // namespace

std::string TSettingsStore::DefaultFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset. Without HOME the path starts at the working
    // directory.
    std::string base = xdg && *xdg ? xdg : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.config";
    return base + "/valdoran/settings.store";
}

TSettingsStore& TSettingsStore::Program() {
    // Built and loaded once, at the first call; later calls return the same store.
    static TSettingsStore store = [] {
        TSettingsStore s(DefaultFile());
        s.Load();
        return s;
    }();
    return store;
}

TSettingsStore::TSettingsStore(std::string file) : file_(std::move(file)) {}

bool TSettingsStore::Load() {
    keys_.clear();
    damaged_ = false;
    // A store without a file name lives in memory only. Loading it succeeds, while Save returns
    // false.
    if (file_.empty()) return true;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return true;  // no store yet
    std::string line, key;
    int number = 0;
    // The one way out for every format error: it drops what was read so far, so no half-read store
    // is used, and sets the flag that keeps Save from replacing the file.
    auto damaged = [&](const std::string& why) {
        damaged_ = true;
        keys_.clear();
        Message("Einstellungsdatei beschädigt ("_cp + file_ + ", Zeile " + std::to_string(number) + ": " + why +
                "); sie bleibt unverändert"_cp);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != kHeader) return damaged("keine Kennung");
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) return damaged("Schlüssel"_cp);
            key = line.substr(1, line.size() - 2);
            // Creates the key even when no value follows, so empty keys survive a save and a load.
            keys_[key];
            continue;
        }
        // A value line is name, "=", a type letter, ":" and the text. For an empty text, "a=s:",
        // the "=" is at 1 and the length is 4, exactly the eq + 3 required here. A value before
        // the first key line is refused.
        const std::size_t eq = line.find('=');
        if (key.empty() || eq == std::string::npos || eq + 2 >= line.size() + 1 || line.size() < eq + 3 ||
            line[eq + 2] != ':')
            return damaged("Wert");
        std::string name, text;
        if (!Unescape(std::string_view(line).substr(0, eq), name) ||
            !Unescape(std::string_view(line).substr(eq + 3), text))
            return damaged("Wert");
        TRegValue v;
        if (line[eq + 1] == 'd') {
            char* end = nullptr;
            v.isNumber = true;
            v.number = std::strtoll(text.c_str(), &end, 10);
            // The whole text must be a number: "12x" leaves end at the x. The empty text needs its
            // own test, since there end already stands on the terminator.
            if (text.empty() || *end != '\0') return damaged("Zahl");
        } else if (line[eq + 1] == 's') {
            v.text = text;
        } else {
            return damaged("Werttyp");
        }
        // When a name occurs twice under a key, the later line wins.
        keys_[key][name] = v;
    }
    // An existing file without a single line lacks the header and counts as damaged, unlike a file
    // that does not exist.
    if (number == 0) return damaged("leer");
    return true;
}

bool TSettingsStore::Save() {
    if (damaged_) {
        Message("Einstellungen nicht gespeichert: die beschädigte Datei "_cp + file_ + " bleibt erhalten");
        return false;
    }
    if (file_.empty()) return false;
    std::error_code ec;
    // The error is not examined here; if the folder is missing, opening the temporary file below
    // fails and is reported.
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
    const std::string temp = file_ + ".tmp";
    {
        // The stream lives in a block of its own, so the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Message("Einstellungen nicht gespeichert: " + temp);
            return false;
        }
        out << kHeader << "\n";
        for (const auto& [key, values] : keys_) {
            out << "[" << key << "]\n";
            for (const auto& [name, v] : values)
                out << Escape(name) << (v.isNumber ? "=d:" + std::to_string(v.number) : "=s:" + Escape(v.text))
                    << "\n";
        }
        // Pushes out the buffered text so that a write error, such as a full disk, shows in the
        // test before the old file is replaced.
        out.flush();
        if (!out) {
            Message("Einstellungen nicht gespeichert: " + temp);
            return false;
        }
    }
    // Until this step the old settings file is untouched, so a failure earlier on leaves it
    // complete.
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        Message("Einstellungen nicht gespeichert: " + file_);
        return false;
    }
    return true;
}

// The five roots exist even in an empty store, so opening one needs no create permission.
bool TSettingsStore::KeyExists(const std::string& key) const { return IsRootPath(key) || keys_.count(key) != 0; }

void TSettingsStore::CreateKey(const std::string& key) {
    // Every key on the way exists too.
    std::size_t at = key.find('\\');
    // For A\B\C this enters A and A\B, and the line after the loop A\B\C itself. Indexing an
    // existing key keeps its values.
    while (at != std::string::npos) {
        keys_[key.substr(0, at)];
        at = key.find('\\', at + 1);
    }
    keys_[key];
}

// Removes the key and everything below it, in memory only; a Save has to follow to make it last.
bool TSettingsStore::DeleteKey(const std::string& key) {
    bool any = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        // The backslash in the prefix keeps siblings apart: deleting A\B takes A\B\C along but
        // leaves A\BC.
        if (it->first == key || it->first.rfind(key + "\\", 0) == 0) {
            it = keys_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

std::vector<std::string> TSettingsStore::SubKeys(const std::string& key) const {
    // Only the next path part is wanted, and deeper keys repeat it: A\B\C and A\B\D both give B
    // below A. The set keeps one of each, sorted.
    std::set<std::string> names;
    const std::string prefix = key.empty() ? std::string() : key + "\\";
    for (const auto& [k, v] : keys_) {
        if (k.size() <= prefix.size() || k.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = k.substr(prefix.size());
        names.insert(rest.substr(0, rest.find('\\')));
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> TSettingsStore::ValueNames(const std::string& key) const {
    std::vector<std::string> names;
    if (auto it = keys_.find(key); it != keys_.end())
        for (const auto& [n, v] : it->second) names.push_back(n);
    return names;
}

// Returns null for a missing key or name. The pointer leads into the store, so it must not be kept
// across a DeleteKey or a Load.
const TRegValue* TSettingsStore::Value(const std::string& key, const std::string& name) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return nullptr;
    auto v = it->second.find(name);
    return v == it->second.end() ? nullptr : &v->second;
}

void TSettingsStore::SetValue(const std::string& key, const std::string& name, TRegValue value) {
    CreateKey(key);
    keys_[key][name] = std::move(value);
}

std::string GetRegRootKeyName(int index) { return index >= 0 && index <= 5 ? kRootNames[index] : ""; }
// One index less than for the names: "All Sections" at 5 has no handle and gives -1.
int GetRegRootKeyHandle(int index) { return index >= 0 && index <= 4 ? index : -1; }

// Cuts the root off the path and returns its index: HKEY_USERS\A\B gives 3 and leaves A\B. The
// comparison is case-sensitive. Without a known root the result is 5 and the path stays unchanged.
int SplitRegRootKey(std::string& path) {
    const std::string first = path.substr(0, path.find('\\'));
    for (int i = 0; i < 5; ++i)
        if (first == kRootNames[i]) {
            path = first.size() < path.size() ? path.substr(first.size() + 1) : std::string();
            return i;
        }
    return 5;
}

bool TRegistry::OpenKey(const std::string& keyIn, bool create) {
    std::string key = keyIn;
    const std::string root = GetRegRootKeyName(int(root_));
    std::string full;
    // A leading backslash starts at the root, other names go below the current key. With
    // HKEY_CURRENT_USER\A open, "B" means HKEY_CURRENT_USER\A\B and "\B" means
    // HKEY_CURRENT_USER\B. An empty name opens the root.
    if (!key.empty() && key.front() == '\\') key.erase(0, 1);
    else if (!current_.empty() && !key.empty()) full = current_ + "\\" + key;
    if (full.empty()) full = key.empty() ? root : root + "\\" + key;
    while (!full.empty() && full.back() == '\\') full.pop_back();
    if (!store_.KeyExists(full)) {
        // On failure current_ keeps the key opened before.
        if (!create || !write_) return false;
        // The new key is in memory only until the next written value saves the store.
        store_.CreateKey(full);
    }
    current_ = full;
    return true;
}

// Without an open key the list is empty; SubKeys would take the empty path as a request for the
// roots.
std::vector<std::string> TRegistry::GetKeyNames() const { return current_.empty() ? std::vector<std::string>{} : store_.SubKeys(current_); }
std::vector<std::string> TRegistry::GetValueNames() const { return store_.ValueNames(current_); }
bool TRegistry::ValueExists(const std::string& name) const { return Read(name) != nullptr; }
const TRegValue* TRegistry::Read(const std::string& name) const { return store_.Value(current_, name); }

std::string TRegistry::ReadString(const std::string& name) const {
    const TRegValue* v = Read(name);
    // A number is not converted: it reads as an empty string, just like a missing value.
    return v && !v->isNumber ? v->text : std::string();
}

bool TRegistry::WriteString(const std::string& name, const std::string& text) {
    // Writing needs both the permission and an open key. If saving fails afterwards, false comes
    // back although the store in memory already holds the value.
    if (!write_ || current_.empty()) return false;
    store_.SetValue(current_, name, TRegValue{false, 0, text});
    return store_.Save();
}

bool TRegistry::WriteInteger(const std::string& name, std::int64_t n) {
    if (!write_ || current_.empty()) return false;
    store_.SetValue(current_, name, TRegValue{true, n, {}});
    return store_.Save();
}

// The prefix marks numbers in the lists: 42 becomes "DD42". Filters in ReadKey are compared with
// this form.
std::string RegValueText(const TRegValue& v) { return v.isNumber ? "DD" + std::to_string(v.number) : v.text; }

namespace {

// Builds parallel lists of names and values for one key; row 0 is the heading with the full path.
// The rows are the key's values, or its subkeys when it has no values or a prefix is given. With
// write set, a missing key is created and the value is added unless a row already matches.
TRegKeyResult ReadKey(const std::string& pathIn, const std::string& nameFilter, const std::string& valueFilter,
                      const std::string& prefix, bool& found, bool write, TSettingsStore& store) {
    TRegKeyResult r;
    found = false;
    std::string path = pathIn;
    int root = SplitRegRootKey(path);
    // A path without a root name is taken below HKEY_CURRENT_USER.
    if (root == 5) root = 0;
    TRegistry reg(store, write);
    reg.SetRootKey(TRegRootKey(root));
    const std::string head = GetRegRootKeyName(root) + "\\" + path;
    r.names.push_back(head);
    r.values.push_back("");
    if (!reg.OpenKey("\\" + path, write)) {
        r.count = 1;
        return r;
    }
    std::vector<std::string> names = reg.GetValueNames();
    // Shows 30 values at most, and found is judged from these alone.
    if (names.size() > 30) names.resize(30);
    for (const std::string& n : names) {
        const std::string text = RegValueText(*reg.Read(n));
        r.names.push_back(n);
        r.values.push_back(text);
        if ((nameFilter.empty() || n == nameFilter) && (valueFilter.empty() || text == valueFilter)) found = true;
    }
    // Without filters each value would match, so found is taken back to false.
    if (nameFilter.empty() && valueFilter.empty()) found = false;
    if (names.empty() || !prefix.empty()) {
        // Keeps the heading and drops the value rows, because subkeys are listed from here on.
        r.names.resize(1);
        r.values.resize(1);
        int matches = 0;
        for (const std::string& k : reg.GetKeyNames()) {
            // The heading counts too: 31 rows are the heading and 30 subkeys, and matches stops at
            // 30 with them.
            if (int(r.names.size()) > 30) break;
            if (!prefix.empty() && Upper(k).rfind(Upper(prefix), 0) != 0) continue;
            ++matches;
            if (prefix.empty() && k == "InprocServer32") {
                TRegistry sub(store);
                sub.SetRootKey(TRegRootKey(root));
                if (sub.OpenKey("\\" + path + "\\" + k, false)) {
                    // When this subkey can be opened, its values replace the subkeys gathered so
                    // far and end the list, so the caller sees the server's entries directly.
                    r.names.resize(1);
                    r.values.resize(1);
                    for (const std::string& n : sub.GetValueNames()) {
                        r.names.push_back(n);
                        r.values.push_back(RegValueText(*sub.Read(n)));
                    }
                    break;
                }
            }
            r.names.push_back(k);
            r.values.push_back("");
        }
        // The heading then shows the search and its count, for example ...\Software\Va* 3.
        if (!prefix.empty()) r.names[0] = head + "\\" + prefix + "* " + std::to_string(matches);
    }
    // Runs only when no row matched name and value. An old value of the same name keeps its row
    // with the old text, and the new pair follows as the last row.
    if (write && !found) {
        reg.WriteString(nameFilter, valueFilter);
        r.names.push_back(nameFilter);
        r.values.push_back(valueFilter);
    }
    r.count = int(r.names.size());
    return r;
}

// Accepts text with a colon and a backslash, but not with a percent sign, as in %SystemRoot%, or a
// doubled backslash.
bool IsPlainFilePath(const std::string& t) {
    return t.find(':') != std::string::npos && t.find('\\') != std::string::npos && t.find('%') == std::string::npos &&
           t.find("\\\\") == std::string::npos;
}

}  // namespace

TRegKeyResult ReadRegistryKey(const std::string& path, const std::string& nameFilter, const std::string& valueFilter,
                              const std::string& prefixFilter, bool& found, TSettingsStore& store) {
    return ReadKey(path, nameFilter, valueFilter, prefixFilter, found, false, store);
}

// found tells what was there before: true means that the value already matched and nothing was
// written.
TRegKeyResult WriteRegistryValue(const std::string& path, const std::string& name, const std::string& value,
                                 bool& found, TSettingsStore& store) {
    return ReadKey(path, name, value, "", found, true, store);
}

TRegKeyResult ReadRegistryKeyAt(const std::string& path, const std::string& keyName, const std::string& nameFilter,
                                TSettingsStore& store) {
    bool found = false;
    return ReadRegistryKey(path + "\\" + keyName, nameFilter, "", "", found, store);
}

TRegKeyResult ReadClsidKey(const std::string& classId, TSettingsStore& store) {
    bool found = false;
    return ReadRegistryKey("HKEY_CLASSES_ROOT\\CLSID\\" + classId, "", "", "", found, store);
}

std::string GetComServerPath(const std::string& classId, TSettingsStore& store) {
    // LocalServer32 is tried first; InprocServer32 is read only if the first gives no plain path.
    for (const char* sub : {"LocalServer32", "InprocServer32"}) {
        bool found = false;
        const TRegKeyResult r =
            ReadRegistryKey("HKEY_CLASSES_ROOT\\CLSID\\" + classId + "\\" + sub, "", "", "", found, store);
        std::string path;
        // Starts at 1 to skip the heading. With several plain paths the last one is taken.
        for (int i = 1; i < r.count; ++i)
            if (IsPlainFilePath(r.values[std::size_t(i)])) path = r.values[std::size_t(i)];
        if (!path.empty()) {
            // Drops what follows the first comma, then the quotes: "C:\A\b.exe",1 gives
            // C:\A\b.exe.
            path = path.substr(0, path.find(','));
            path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
            return path;
        }
    }
    return {};
}

TRegKeyResult ReadTapiRegistration(TSettingsStore& store) {
    return ReadClsidKey("{21D6D48E-A88B-11D0-83DD-00AA003CCABD}", store);
}

// Walks one root or all five and gathers display lines in r.nodes. Mode 0 writes no export, mode 1
// exports each line, and from mode 2 on values that look like paths are checked and only the
// resulting error lines are exported.
TRegExploreResult ExploreRegistry(int mode, int root, const std::string& search, const std::string& exportFile,
                                  TSettingsStore& store, const std::function<bool()>& cancelled) {
    TRegExploreResult r;
    std::vector<std::string> guids;
    // Replaces each text in braces with a short number, the same one for the same content in upper
    // case: {ab}x{AB} becomes {GUID1}x{GUID1}. The first 40 different ones are remembered; further
    // ones become {GUID?}.
    auto normalise = [&](std::string text) {
        std::string out;
        for (;;) {
            const std::size_t a = text.find('{');
            const std::size_t b = a == std::string::npos ? a : text.find('}', a);
            if (b == std::string::npos) break;
            const std::string g = Upper(text.substr(a + 1, b - a - 1));
            auto it = std::find(guids.begin(), guids.end(), g);
            if (it == guids.end() && guids.size() < 40) it = guids.insert(guids.end(), g);
            const std::string number = it == guids.end() ? "?" : std::to_string(it - guids.begin() + 1);
            out += text.substr(0, a) + "{GUID" + number + "}";
            text = text.substr(b + 1);
        }
        return out + text;
    };
    std::ofstream out;
    const std::string temp = exportFile + ".tmp";
    if (mode >= 1) out.open(temp, std::ios::binary | std::ios::trunc);
    std::string rootName;
    auto add = [&](int depth, const std::string& text, const std::string& exportText, bool fileError) {
        r.nodes.push_back({depth, text});
        if (fileError) ++r.errorNodes;
        if (out.is_open() && (mode == 1 || fileError)) out << rootName << " " << exportText << "\r\n";
    };
    add(0, "Suche Start HKEY=" + std::to_string(root), "Suche Start HKEY=" + std::to_string(root), false);
    auto check = [&](int depth, const std::string& value) {
        if (mode < 2 || value.find(':') == std::string::npos || value.find('\\') == std::string::npos) return;
        std::string path = value;
        const std::size_t eq = path.find('=');
        if (eq != std::string::npos) {
            const std::string before = path.substr(0, eq);
            // With "=" in the value, the left side is taken if it looks like a path itself,
            // otherwise the right side.
            path = before.find(':') != std::string::npos && before.find('\\') != std::string::npos ? before
                                                                                                  : path.substr(eq + 1);
        }
        if (!path.empty() && path.front() == '@') path.erase(0, 1);
        path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
        std::string upper = Upper(path);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) add(depth, "Dateifehler:  " + upper, upper, true);
        // A hit carries the error flag too, which brings it into the mode 2 export and into
        // errorNodes. A missing file whose path also matches the search adds two lines.
        if (!search.empty() && upper.find(Upper(search)) != std::string::npos) {
            ++r.pathsFound;
            add(depth, "Dateifehler: pfad: " + upper, upper, true);
        }
    };
    std::function<void(const std::string&, int)> walk = [&](const std::string& key, int depth) {
        ++r.keysVisited;
        const std::vector<std::string> subs = store.SubKeys(key);
        const std::vector<std::string> values = store.ValueNames(key);
        const std::string last = key.substr(key.rfind('\\') == std::string::npos ? 0 : key.rfind('\\') + 1);
        // A key with neither values nor subkeys is counted in keysVisited but gets no line.
        if (!subs.empty() || !values.empty()) add(depth, normalise(last), normalise(last), false);
        int n = 0;
        for (const std::string& name : values) {
            const std::string text = RegValueText(*store.Value(key, name));
            const std::string line = "\t:(" + std::to_string(++n) + ")\"" + name + "\" = \"" + text + "\"";
            // Gets the raw text, since the replaced braces would change the path. It runs before
            // the value's own line is added, so an error line stands above its value.
            check(depth + 1, text);
            add(depth + 1, normalise(line), normalise(line), false);
        }
        // Limits the recursion; the values of a key at depth 50 are still listed, its subkeys are
        // not.
        if (depth >= 50) return;
        for (const std::string& s : subs) {
            // Each level asks again on the way back, so the callback has to go on returning true
            // for the whole walk to end.
            if (cancelled && cancelled()) return;
            walk(key + "\\" + s, depth + 1);
        }
    };
    for (int i = root <= 4 ? root : 0; i <= (root <= 4 ? root : 4); ++i) {
        if (cancelled && cancelled()) break;
        rootName = GetRegRootKeyName(i);
        walk(rootName, 1);
    }
    // The closing lines carry the name of the root asked for, "All Sections" for 5, and not the
    // one walked last.
    rootName = GetRegRootKeyName(root);
    add(0, "Suche beendet", "Suche beendet", false);
    // Lists what each number stands for, so {GUID3} in a line can be looked up under GUID3.
    for (std::size_t i = 0; i < guids.size(); ++i) {
        const std::string g = "GUID" + std::to_string(i + 1) + "=" + guids[i];
        add(0, g, g, false);
    }
    if (out.is_open()) {
        // Closed first so that all lines are written before the rename. This happens after a
        // cancel as well, and the export then holds the lines gathered up to there.
        out.close();
        std::error_code ec;
        std::filesystem::rename(temp, exportFile, ec);
    }
    return r;
}

}  // namespace valdoran
