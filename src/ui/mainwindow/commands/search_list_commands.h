#pragma once
// The search list of the registry search: the file "regsuchpar.txt" in the
// program's folder, fixed records of 81 bytes (length byte and 80
// characters), each "search string" TAB "alias"; shown through the
// text-line table in view 109 (menu 205). Entries of the list go into the
// search parameter block (40 entries), whose strings the registry search
// looks for in the settings store.

#include <array>
#include <string>

#include "services/settings/settings_store.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;
class ValdoranProgram;

inline constexpr std::uint16_t kViewSearchList = 109;
inline constexpr std::uint16_t kMenuSearchList = 205;

// The file of the list (Windows form); set from the program's folder.
std::string& SearchListFile();

// The records into the text-line table (each cut to 120); ok false when the
// file cannot be opened (the table then holds no line).
void LoadSearchList(bool& ok);
// Record n (from 0); beyond the end the last record; empty when the file
// cannot be opened or holds none.
void ReadSearchEntry(int n, std::string& entry);
// The text before the first tab and the text after it (no tab: all and "").
void SplitSearchEntry(const std::string& entry, std::string& string, std::string& alias);
// A record's search string equals the string, both in upper case.
bool SearchStringExists(const std::string& string);
// Appends a record, creating the file when it does not exist.
bool AppendSearchEntry(const std::string& entry);
// Overwrites record n (from 0) when it lies within the file.
bool WriteSearchEntry(int n, const std::string& entry);

// The search parameter block: up to 40 strings and aliases (1..count).
struct TRegSearchParams {
    static constexpr int kCapacity = 40;
    int count = 0;
    std::array<std::string, kCapacity> strings, aliases;
};
TRegSearchParams& RegSearchParams();
void ClearSearchParameters();          // 803, and at start-up
// 805: the entry of the line (record line - 1) as the next parameter while
// fewer than 40 are held; nothing when the file has no such entry.
void AddSearchParameter(int line);

// "Suchstring" (1..40 characters), then "Alias" (up to 40); false when
// either is cancelled.
bool AskSearchEntry(TACW& window, std::string& string, std::string& alias);
void NewSearchEntry(TACW& window);               // 111 in view 109
void ChangeSearchEntry(TACW& window, int line);  // 112 in view 109
void DeleteSearchFile(TACW& window);             // 806
void EditSearchParameters(TACW& window);         // 804
void ShowSearchList(TACW& window);               // 802

// The registry search on the settings store from the root (0..4, 5 all):
// the explorer's walk (files named in values checked), every value or key
// that holds a search string of the block as a line of the text-line
// table ("alias: node"), the file errors and the end line.
struct TRegScanResult {
    TRegExploreResult walk;
    int matches = 0;
};
TRegScanResult ScanRegistry(int root, const std::string& errorPath,
                            const std::function<bool()>& cancelled = {},
                            TSettingsStore& store = TSettingsStore::Program());

void RegisterSearchListCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
