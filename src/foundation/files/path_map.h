#pragma once
// The way a file name in the Windows form reaches the Linux file system.
//
// Paths in records and files keep the Windows form ("\" separators, drive
// letters, "\\" network names) as Windows-1252 bytes, so that stored projects
// stay as they are. Every file access of the program passes such a name
// through MapPath, which gives the Linux path (UTF-8) to open; WindowsPathOf
// gives the Windows form of a Linux path, so that the program can store its
// own folders in records.
//
// The mapping:
// - A drive letter maps to a root folder (SetDriveRoot); by default every
//   drive maps to "/". "C:\home\u\p.PRJ" is "/home/u/p.PRJ".
// - A path with "\" first (no drive) lies under the root of drive C:.
// - A drive without "\" after its colon ("C:name") is relative to the current
//   directory when that lies under the drive's root, else to the drive's root.
// - A network path "\\server\share\..." lies under the network root
//   (SetNetworkRoot; by default "/mnt").
// - Any other path stays relative to the current directory.
// - "/" counts as a separator like "\"; empty components and "." are
//   dropped; ".." goes up one component, but never above a root.
// - Each component matches an existing file or folder without regard to
//   letter case (Windows-1252 rules; names on disk are UTF-8): the exact name
//   is preferred, among several case variants the one first in byte order.
//   A component without a match (a file still to be created) and all that
//   follow it are kept as given. A last component holding "*" or "?" is
//   kept as given for the search routines (files.h).
// - Names on disk that have no Windows-1252 form, or that hold a "\", can
//   never be matched.
//
// WindowsPathOf writes an absolute Linux path with the drive whose root holds
// it (the longest root; C: first among equal ones, then A: to Z:), a
// relative one with "\" for "/". Characters without a Windows-1252 form
// become "?".

#include <optional>
#include <string>
#include <string_view>

namespace valdoran {

// The Linux path (UTF-8) of a file name in the Windows form (Windows-1252).
std::string MapPath(std::string_view windowsPath);

// The Windows form (Windows-1252) of a Linux path (UTF-8); empty when no
// drive root and not the network root holds an absolute path.
std::string WindowsPathOf(std::string_view linuxPath);

// What the user sees and types is this machine's path; records keep the
// Windows form. ShownPath is the Linux path of a stored name, as the
// program's texts hold it (Windows-1252): "C:\home\u\p.PRJ" shows as
// "/home/u/p.PRJ", "drivers\simcard.so" as "drivers/simcard.so".
// StoredPath is the stored form of what the user typed (Windows-1252): a
// Linux path gets its drive ("/home/u/p.PRJ" is "C:\home\u\p.PRJ"), a
// relative one "\" for "/"; a name that already has a drive or is a
// network name stays as typed, and so does an absolute path that no drive
// root holds.
std::string ShownPath(std::string_view storedPath);
std::string StoredPath(std::string_view typedPath);

// Maps drive letter A..Z (either case) to a Linux folder; false for any other
// character. A trailing "/" of the folder is dropped.
bool SetDriveRoot(char letter, std::string_view linuxDir);
// The Linux folder of a drive letter ("/" for a character that is no letter).
std::string DriveRoot(char letter);

// Sets the folder under which network paths lie.
void SetNetworkRoot(std::string_view linuxDir);
std::string NetworkRoot();

// The Windows-1252 form of the name of an entry on disk (UTF-8); none when it
// has no such form or holds a "\" (such an entry cannot be addressed).
std::optional<std::string> WindowsEntryName(std::string_view diskName);

// Every drive back to "/" and the network root back to "/mnt".
void ResetPathMapping();

}  // namespace valdoran
