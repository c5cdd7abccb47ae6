#pragma once
// Small operations on files and folders: existence and attribute tests,
// folder creation, renaming, deleting and copying in blocks.
//
// Names are in the Windows form, at most 255 characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace valdoran {

// Attribute bits of GetFileAttr.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrArchive = 0x20;

// One trailing "\" removed; false for an empty path; else true when a
// folder (or a file) of that name exists.
bool DirExists(std::string_view path);

// Results of ForceDirectory.
inline constexpr int kDirFailed = 0;
inline constexpr int kDirCreated = 1;
inline constexpr int kDirExisted = 2;
// 2 when DirExists; else 1 when the folder could be created with every
// missing folder above it (the outermost first), 0 when not: failedLevel (when
// given) then names the folder that could not be made.
int ForceDirectory(std::string_view path, std::string* failedLevel = nullptr);

// False for an empty name or no such file (folders do not count); else true
// with attr = archive, plus read-only when the file may not be written and
// hidden when its name starts with ".". attr = 0 when false.
bool GetFileAttr(std::string_view name, std::uint8_t& attr);

// True when the file is found: a name with a folder part where it says; a
// bare name in the current folder or in a folder of the PATH.
bool FindOnSearchPath(std::string_view name);

// False when old does not exist or new names an existing entry (a rename
// never replaces a file); else whether the rename succeeded. Renaming to the
// same name in another letter case changes the case.
bool RenameFile(std::string_view oldName, std::string_view newName);

// Whether two names (Windows form) name the same file: the same file on
// the disk when both exist (also through another spelling, letter case or
// link), else the same path once made absolute and normal.
bool IsSameFile(std::string_view a, std::string_view b);

// existed = the file exists; when it does, returns whether it was deleted.
bool DeleteFileIfExists(std::string_view name, bool& existed);

// States of CopyFileBlocks.
inline constexpr int kCopyNothing = 0;
inline constexpr int kCopyNoTarget = 1;
inline constexpr int kCopyRan = 2;
// Copies a file in blocks of 65527 bytes. 0 when either name is empty, both
// are equal or the source cannot be opened; 1 when the destination cannot
// be created; 2 when the copy ran. Read and write errors are shown
// ("blockread failed " / "blockwrite failed " and the error number); the
// destination is then left as it was.
int CopyFileBlocks(std::string_view source, std::string_view dest);

}  // namespace valdoran
