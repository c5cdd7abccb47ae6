#pragma once
// The settings store: a hierarchical key-value store of our own in the
// user's configuration folder, in place of a system registry. Keys are
// paths below five roots ("HKEY_CURRENT_USER" ...); a value is a text or a
// number. The file is text: "[root\key\path]" lines followed by
// "name=s:text" or "name=d:number" lines; written to a temporary file and
// renamed. A damaged file is reported through the store's message hook and
// kept: the store then refuses to write over it.
//
// `TRegistry` opens one key of the store at a time, as the callers of the
// registry layer expect.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

enum class TRegRootKey : std::uint8_t {
    CurrentUser = 0,
    ClassesRoot = 1,
    LocalMachine = 2,
    Users = 3,
    CurrentConfig = 4,
    AllSections = 5,
};

struct TRegValue {
    bool isNumber = false;
    std::int64_t number = 0;
    std::string text;
};

class TSettingsStore {
  public:
    // The file of the store: $XDG_CONFIG_HOME (else ~/.config) + "/valdoran/settings.store".
    static std::string DefaultFile();
    static TSettingsStore& Program();  // the program's store, loaded on first use

    explicit TSettingsStore(std::string file = {});
    // Reads the file; a missing file is an empty store. False when damaged
    // (reported, the file kept and the store read-only).
    bool Load();
    // Writes temp + rename; false (reported) when read-only or writing failed.
    bool Save();
    bool Damaged() const { return damaged_; }
    const std::string& File() const { return file_; }

    // Full key paths: root name + "\" + key path, case kept, compared as given.
    bool KeyExists(const std::string& key) const;
    void CreateKey(const std::string& key);
    bool DeleteKey(const std::string& key);
    std::vector<std::string> SubKeys(const std::string& key) const;
    std::vector<std::string> ValueNames(const std::string& key) const;
    const TRegValue* Value(const std::string& key, const std::string& name) const;
    void SetValue(const std::string& key, const std::string& name, TRegValue value);

    std::function<void(std::string_view)> onMessage;

  private:
    void Message(std::string_view text) const {
        if (onMessage) onMessage(text);
    }
    std::string file_;
    std::map<std::string, std::map<std::string, TRegValue>> keys_;
    bool damaged_ = false;
};

// Root names and handles (the handle of a root is its index; none for 5).
std::string GetRegRootKeyName(int index);
int GetRegRootKeyHandle(int index);
// The first "\"-part of the path when it is a root name: its index, the
// part removed; else 5 and the path unchanged.
int SplitRegRootKey(std::string& path);

// One key opened at a time, as the registry class of the old platform.
class TRegistry {
  public:
    explicit TRegistry(TSettingsStore& store = TSettingsStore::Program(), bool write = false)
        : store_(store), write_(write) {}
    void SetRootKey(TRegRootKey root) { root_ = root; }
    TRegRootKey RootKey() const { return root_; }
    // A key path of the root ("\" first: absolute, else below the open key).
    bool OpenKey(const std::string& key, bool create);
    void CloseKey() { current_.clear(); }
    std::string CurrentPath() const { return current_; }
    std::vector<std::string> GetKeyNames() const;
    std::vector<std::string> GetValueNames() const;
    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    bool WriteString(const std::string& name, const std::string& text);
    bool WriteInteger(const std::string& name, std::int64_t n);
    const TRegValue* Read(const std::string& name) const;

  private:
    TSettingsStore& store_;
    bool write_;
    TRegRootKey root_ = TRegRootKey::CurrentUser;
    std::string current_;  // full path of the open key; empty when none
};

// The result of a key: entry 0 the full path, then up to 30 values (or subkeys).
struct TRegKeyResult {
    int count = 0;
    std::vector<std::string> names;
    std::vector<std::string> values;
};
std::string RegValueText(const TRegValue& v);
TRegKeyResult ReadRegistryKey(const std::string& path, const std::string& nameFilter,
                              const std::string& valueFilter, const std::string& prefixFilter,
                              bool& found, TSettingsStore& store = TSettingsStore::Program());
TRegKeyResult WriteRegistryValue(const std::string& path, const std::string& name, const std::string& value,
                                 bool& found, TSettingsStore& store = TSettingsStore::Program());
TRegKeyResult ReadRegistryKeyAt(const std::string& path, const std::string& keyName,
                                const std::string& nameFilter, TSettingsStore& store = TSettingsStore::Program());
TRegKeyResult ReadClsidKey(const std::string& classId, TSettingsStore& store = TSettingsStore::Program());
std::string GetComServerPath(const std::string& classId, TSettingsStore& store = TSettingsStore::Program());
TRegKeyResult ReadTapiRegistration(TSettingsStore& store = TSettingsStore::Program());

// A node of the explorer's tree.
struct TRegExploreNode {
    int depth = 0;
    std::string text;
};
struct TRegExploreResult {
    std::vector<TRegExploreNode> nodes;
    int keysVisited = 0;
    int errorNodes = 0;
    int pathsFound = 0;
};
// Mode 0 the tree, 1 also "REGEX.TXT" (one line per node), 2 only the
// file-error nodes into it and the named files checked. root 0..4, 5 all.
TRegExploreResult ExploreRegistry(int mode, int root, const std::string& search,
                                  const std::string& exportFile = "REGEX.TXT",
                                  TSettingsStore& store = TSettingsStore::Program(),
                                  const std::function<bool()>& cancelled = {});

}  // namespace valdoran
