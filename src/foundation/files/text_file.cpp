/*
 * Reads and writes lines through a TFile, with reads buffered in blocks. ReadLine and Eof get
 * their characters through Fill, sharing buffer_, next_ and ended_; each opener resets these, and
 * the write openers set ended_ so that reading gives nothing. The free functions map Windows-form
 * names and then use these methods.
 */
#include "foundation/files/text_file.h"

#include <unistd.h>

#include "foundation/files/path_map.h"
#include "foundation/text/short_string.h"

namespace valdoran {
namespace {

constexpr std::size_t kReadBlock = 65536;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool TTextFile::OpenRead(const std::string& linuxPath) {
    buffer_.clear();
    next_ = 0;
    ended_ = false;
    return file_.Open(linuxPath, TFileMode::Read);
}

bool TTextFile::OpenWrite(const std::string& linuxPath) {
    buffer_.clear();
    next_ = 0;
    ended_ = true;
    return file_.Open(linuxPath, TFileMode::Replace);
}

bool TTextFile::OpenAppend(const std::string& linuxPath) {
    buffer_.clear();
    next_ = 0;
    ended_ = true;
    if (::access(linuxPath.c_str(), F_OK) != 0) {  // appending needs an existing file
        // Open is not reached on this path, so whatever file_ still holds is dropped here.
        file_.Discard();
        return false;
    }
    return file_.Open(linuxPath, TFileMode::Append);
}

// True means that buffer_[next_] can be read. A new block is loaded only when the old one is used
// up, so no unread character is overwritten.
bool TTextFile::Fill() {
    if (next_ < buffer_.size()) return true;
    if (ended_ || !file_.IsOpen() || file_.Mode() != TFileMode::Read) return false;
    buffer_.resize(kReadBlock);
    const std::size_t got = file_.Read(buffer_.data(), buffer_.size());
    buffer_.resize(got);
    next_ = 0;
    if (got == 0) ended_ = true;
    return got > 0;
}

bool TTextFile::Eof() {
    return !Fill();
}

bool TTextFile::ReadLine(std::string& line, std::size_t maxKeep) {
    line.clear();
    // This first check tells "no more lines" from an empty line: "a\r\n" gives "a" and then false,
    // with no empty line after it.
    if (!Fill()) return false;
    for (;;) {
        if (!Fill()) return true;  // the last line had no line end
        const char c = buffer_[next_++];
        if (c == '\n') return true;
        if (c == '\r') {
            // The CR may be the last byte of a block, so Fill loads the next one before the LF is
            // looked for. Otherwise a CR LF split across two blocks would give an extra empty
            // line.
            if (Fill() && buffer_[next_] == '\n') ++next_;
            return true;
        }
        if (line.size() < maxKeep) line.push_back(c);
    }
}

void TTextFile::Write(std::string_view text) {
    file_.Write(text);
}

void TTextFile::WriteLine(std::string_view text) {
    file_.Write(text);
    file_.Write(kLineEnd);
}

void TTextFile::Close() {
    buffer_.clear();
    next_ = 0;
    file_.Close();
}

void TTextFile::Discard() {
    buffer_.clear();
    next_ = 0;
    file_.Discard();
}

bool OpenTextRead(TTextFile& file, std::string_view path) {
    return file.OpenRead(MapPath(path));
}

bool OpenTextWrite(TTextFile& file, std::string_view path) {
    return file.OpenWrite(MapPath(path));
}

bool OpenTextAppendOnly(TTextFile& file, std::string_view path) {
    return file.OpenAppend(MapPath(path));
}

// After a successful append the lines go into the file in place; after the fallback they show only
// at Close().
bool OpenTextAppend(TTextFile& file, std::string_view path) {
    return OpenTextAppendOnly(file, path) || OpenTextWrite(file, path);
}

void WriteTextLine(TTextFile& file, std::string_view text) {
    file.WriteLine(text);
}

bool ReadFirstLine(std::string_view path, std::string& line) {
    TTextFile file;
    if (!OpenTextRead(file, path)) return false;
    std::string first;
    const bool got = file.ReadLine(first, kMaxShortStr);
    file.Close();
    // The caller's line keeps its text when nothing was read.
    if (got) line = first;
    return got;
}

bool WriteLineToNewText(std::string_view path, std::string_view line) {
    TTextFile file;
    if (!OpenTextWrite(file, path)) return false;
    file.WriteLine(line);
    file.Close();
    return true;
}

}  // namespace valdoran
