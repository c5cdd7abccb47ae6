/*
 * Keeps the running mark in byte 0 of a status file's record; an unreadable file counts as
 * unmarked.
 */
#include "ui/mainwindow/instance_check.h"

#include "project/project_files.h"

namespace valdoran {

TStatusFileInstanceGuard::TStatusFileInstanceGuard(std::string fileName)
    : fileName_(std::move(fileName)) {}

bool TStatusFileInstanceGuard::OtherInstanceMarked() {
    TStatusRecBytes rec{};
    return ReadStatusFile(fileName_, rec) == kStatusOk && rec[0] != 0;
}

void TStatusFileInstanceGuard::MarkActive() {
    TStatusRecBytes rec{};
    // The other bytes of a readable record are kept; ClearMark zeroes them all.
    if (ReadStatusFile(fileName_, rec) != kStatusOk) rec.fill(0);
    rec[0] = 1;
    WriteStatusFile(fileName_, rec);
}

void TStatusFileInstanceGuard::ClearMark() {
    TStatusRecBytes rec{};
    WriteStatusFile(fileName_, rec);
}

}  // namespace valdoran
