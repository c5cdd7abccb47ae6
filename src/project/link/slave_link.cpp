/*
 * Answers through one process-wide pointer: while it is null, callers get the headless link, a
 * function-local static whose address stays the same across resets.
 */
#include "project/link/slave_link.h"

namespace valdoran {

namespace {

ISlaveLink* installed = nullptr;

}  // namespace

HeadlessSlaveLink& HeadlessLink() {
    static HeadlessSlaveLink link;
    return link;
}

ISlaveLink& SlaveLink() {
    return installed ? *installed : HeadlessLink();
}

void InstallSlaveLink(ISlaveLink* link) {
    installed = link;
}

void ResetSlaveLink() {
    installed = nullptr;
    HeadlessLink() = HeadlessSlaveLink{};
}

}  // namespace valdoran
