#pragma once
// Defaults of a new project's settings, and how the settings record is read
// from and written to its file.
//
// File names here are file-system paths.

#include <cstdint>
#include <span>
#include <string>

#include "project/settings/project_param.h"

namespace valdoran {

// The defaults of a new project: every byte 0, then the defaults (the two
// window rectangles are 1, 1, half the screen width, half the screen
// height; the project language is the current program language). The
// maker, the maker's address and the buyer stay empty.
void InitProjektParam(TProjektParamRec& rec);

// How a settings file was read.
enum class TProjektParamRead {
    Missing,  // it could not be opened or read; the record is unchanged
    Ok,
    Damaged,  // read, but it cannot be settings (ProjektParamBytesPlausible)
};

// Reads the settings file. Missing: the record is unchanged. Otherwise the
// record is cleared, the Pascal identifier language set to 1 and the system
// identifier language to 0, and the file's first bytes (at most the
// record's size) are laid over it: a shorter file from an older version
// fills the start and leaves the rest as just set. The full gate evaluation
// is then switched off and the screen scale applied. A damaged file is
// taken the same way; the caller reports it.
TProjektParamRead ReadProjektParam(const std::string& fileName, TProjektParamRec& rec);

// Whether the bytes of a settings file can be settings: not empty, and the
// length byte of every text of the record that lies within the bytes is
// within that text's capacity (the program never writes a longer one). A
// shorter file of an older version passes; random bytes do not.
bool ProjektParamBytesPlausible(std::span<const std::uint8_t> bytes);

// The same rule applied to bytes already read.
void ProjektParamFromBytes(std::span<const std::uint8_t> bytes, TProjektParamRec& rec);

// A picture factor of 0 becomes 1.0; the display width is the screen width,
// times the picture factor when that is in use (rounded, kept within the
// 16-bit range).
void ApplyProjektScreenScale(TProjektParamRec& rec);

// Writes the record as one record of its size: to a temporary file first,
// which then replaces the file, so a failed write never leaves a
// half-written settings file. False when it could not be written.
bool WriteProjektParam(const std::string& fileName, const TProjektParamRec& rec);

// A TFontDesc that names no font (its name is empty).
bool FontDescEmpty(std::span<const std::uint8_t, kFontDescSize> font);

// What loading a project does to its settings: a base cycle time of 0 is
// replaced by the old whole-ms cycle time; the base cycle time in µs is
// derived; the loaded mark is set; an empty default font is taken from the
// program settings; the run menu "Visualisierung" option is switched off;
// the help-file flag tells whether the project's help file exists.
void PrepareLoadedProjektParam(TProjektParamRec& rec,
                               std::span<const std::uint8_t, kFontDescSize> programDefaultFont,
                               bool helpFileExists);

}  // namespace valdoran
