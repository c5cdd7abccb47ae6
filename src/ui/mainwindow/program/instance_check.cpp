/*
 * Keeps the mark of an active instance in byte 0 of a status file.
 */
#include "ui/mainwindow/program/instance_check.h"

#include "project/files/project_files.h"

namespace valdoran {

TStatusFileInstanceGuard::TStatusFileInstanceGuard(std::string fileName)
    : fileName_([name = std::move(fileName)] { return name; }) {}

TStatusFileInstanceGuard::TStatusFileInstanceGuard(std::function<std::string()> fileName)
    : fileName_(std::move(fileName)) {}

bool TStatusFileInstanceGuard::OtherInstanceMarked() {
    TStatusRecBytes rec{};
    return ReadStatusFile(FileName(), rec) == kStatusOk && rec[0] != 0;
}

void TStatusFileInstanceGuard::MarkActive() {
    TStatusRecBytes rec{};
    // After a good read the other bytes are kept; after a failed one the record starts from zeros.
    if (ReadStatusFile(FileName(), rec) != kStatusOk) rec.fill(0);
    rec[0] = 1;
    WriteStatusFile(FileName(), rec);
}

void TStatusFileInstanceGuard::ClearMark() {
    // Written without a read first, so the other bytes are zeroed too.
    TStatusRecBytes rec{};
    WriteStatusFile(FileName(), rec);
}

}  // namespace valdoran
