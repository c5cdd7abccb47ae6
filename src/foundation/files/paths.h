#pragma once
// File names in the Windows form: taking them apart, putting them together
// and testing them.
//
// A file name is a Windows-1252 text of up to 255 characters: an optional
// drive "X:", directories separated by "\", or a network path beginning with
// "\\". Every routine here cuts its input to 255 characters and works on the
// text alone; none of them touches the file system (see path_map.h for the
// way such a name reaches a Linux file, and files.h for file operations).
//
// A directory text, where a routine says so, ends with "\".

#include <cstddef>
#include <string>
#include <string_view>

namespace valdoran {

// The longest file name.
inline constexpr std::size_t kMaxPathLen = 255;

// ---- Name parts ----------------------------------------------------------

// Length above 1 and ":" at position 2.
bool HasDriveColon(std::string_view path);
// A drive, or "\" first.
bool IsAbsolutePath(std::string_view path);
// A network path ("\\" anywhere), "\" first, or a drive followed by "\".
bool IsRootedPath(std::string_view path);
// At least one ":" and one "\", and neither "%" nor "\\".
bool IsFullPath(std::string_view path);
// 1 for drive A:, 2 for B:, ... (upper-case letter code minus 64); 0 without a drive.
int DriveNumber(std::string_view path);
// The path without a leading "X:".
std::string StripDrive(std::string_view path);

// The text after the last "\" (without one, after the last ":"), else the whole text.
std::string GetFileName(std::string_view path);
// GetFileName without its extension (at most 80 characters).
std::string GetFileNameBare(std::string_view path);
// The text up to and including the last "\" (without one, the last ":"); else empty.
std::string GetFileDir(std::string_view path);
// The text before the last "\"; without one, up to and including the last ":"; else empty.
std::string GetFileDirNoSlash(std::string_view path);

struct TDirAndName {
    std::string dir;
    std::string name;
};
// The directory before the last "\" (without one, before the last ":") and the
// name after it; without either an empty directory and the whole text as name.
TDirAndName SplitFileDir(std::string_view path);

// The text after the last "." of the whole path (at most 80 characters); empty
// without a ".". The dot of a directory name counts, too: "C:\A.B\NAME" gives "B\NAME".
std::string GetFileExt(std::string_view path);
// GetFileExt with its "." (at most 80 characters); empty without a ".".
std::string GetFileExtDot(std::string_view path);
// The text before the last "."; the whole text when there is none or it is first.
std::string StripFileExt(std::string_view path);
// The path without the extension of its file name: the text from the last
// "." of the name part on goes, a "." in a folder name stays; the whole
// text when the name has no "." or begins with it.
std::string StripFileNameExt(std::string_view path);
// StripFileExt followed by the new extension ("." included, at most 20 characters).
std::string ReplaceFileExt(std::string_view path, std::string_view newExt);
// GetFileDir of the path followed by a new name.
std::string ReplaceFileName(std::string_view path, std::string_view newName);
// A new directory ("\" added to a non-empty one when missing) followed by
// GetFileName of the path.
std::string ChangeFileDir(std::string_view path, std::string_view newDir);
// The path without a leading directory and "\", the directory compared without
// regard to case ("C:\Work" is taken off "c:\work\a.txt", not off
// "C:\Workshop\a.txt"); an empty directory changes nothing.
std::string StripDirPrefix(std::string_view path, std::string_view dir);
// An unrooted directory made absolute against a base directory: a rooted one
// is kept; otherwise, unless the base (with "\") already occurs in it (case
// ignored), the base and "\" are put in front.
std::string ExpandDir(std::string_view dir, std::string_view baseDir);
// ExpandDir applied to the directory part of a file path; the file name is kept.
std::string ExpandFileDir(std::string_view path, std::string_view baseDir);
// The path shortened for display in a width: "..." followed by as many of its
// last components as fit in width - 4 characters (see paths.cpp).
std::string ShortenPath(std::string_view path, int width);

// ---- Name tests ----------------------------------------------------------

// False when the text holds a blank, "*", "/" or "?".
bool IsValidFileNameChars(std::string_view name);
// False when the text is empty, ends with "\", or holds a blank or "/".
bool IsValidDirName(std::string_view name);
// 1 to 8 characters without a blank.
bool IsDosName(std::string_view name);
// After the drive is taken off, every component between "\" (its extension
// removed) passes IsDosName. The empty parts before a leading and after a
// trailing "\" (the root and the end of a directory text) are no components.
bool IsDosPath(std::string_view path);

}  // namespace valdoran
