#pragma once
// Text files: lines of Windows-1252 bytes.
//
// A line ends at CR LF, at LF or at a lone CR; the last line needs no line
// end. Lines are written with CR LF. Paths are in the Windows form.
//
// OpenTextWrite gives a file whose lines replace the old file only at
// Close(): a write that fails half-way (or a file that is never closed)
// leaves the old file as it was. Appending writes in place.

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/files/file_io.h"

namespace valdoran {

class TTextFile {
  public:
    bool OpenRead(const std::string& linuxPath);
    bool OpenWrite(const std::string& linuxPath);
    bool OpenAppend(const std::string& linuxPath);
    bool IsOpen() const { return file_.IsOpen(); }

    // The next line without its line end; characters beyond maxKeep are
    // skipped up to the line end. False at the end of the file.
    bool ReadLine(std::string& line, std::size_t maxKeep = std::string::npos);
    // True when no character is left to read.
    bool Eof();

    void Write(std::string_view text);
    void WriteLine(std::string_view text);

    // Writes out and closes; a file opened with OpenWrite now replaces the old one.
    void Close();
    // Closes; a file opened with OpenWrite is dropped and the old one kept.
    void Discard();

  private:
    bool Fill();

    TFile file_;
    std::string buffer_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

// The openers take a path in the Windows form and report only through
// their result.
bool OpenTextRead(TTextFile& file, std::string_view path);
bool OpenTextWrite(TTextFile& file, std::string_view path);
bool OpenTextAppendOnly(TTextFile& file, std::string_view path);
// OpenTextAppendOnly; when that fails, OpenTextWrite.
bool OpenTextAppend(TTextFile& file, std::string_view path);

// Writes a text and a line end to an open text file.
void WriteTextLine(TTextFile& file, std::string_view text);

// The first line (at most 255 characters); false when the file cannot be
// opened or is empty.
bool ReadFirstLine(std::string_view path, std::string& line);
// Creates (replaces) a text file holding one line; false when it cannot be
// created.
bool WriteLineToNewText(std::string_view path, std::string_view line);

}  // namespace valdoran
