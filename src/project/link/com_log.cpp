/*
 * Holds a bounded queue of lines for the whole program; once it is full, each added line pushes
 * out the oldest.
 */
#include "project/link/com_log.h"

#include <exception>

#include "foundation/files/text_file.h"

namespace valdoran {

void TComLog::Add(std::string_view line) {
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    lines_.emplace_back(line);
}

bool TComLog::SaveAsText(std::string_view path) const {
    TTextFile file;
    if (!OpenTextWrite(file, path)) return false;
    try {
        for (const std::string& line : lines_) file.WriteLine(line);
        file.Close();
        return true;
    } catch (const std::exception&) {
        // Drops the incomplete output, so a failed write ends in false.
        file.Discard();
        return false;
    }
}

TComLog& ComLog() {
    static TComLog log;
    return log;
}

}  // namespace valdoran
