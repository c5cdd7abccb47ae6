#pragma once
// The single-instance check of the start: the master status file records
// that a program instance is active; a second start (or the start after a
// crash) finds the mark. The check is an interface, so that tests and a
// slave start use their own.

#include <functional>
#include <memory>
#include <string>

namespace valdoran {

class ISingleInstanceGuard {
  public:
    virtual ~ISingleInstanceGuard() = default;
    // True when the status reads without error and marks an active master.
    virtual bool OtherInstanceMarked() = 0;
    // Marks this instance as the active master.
    virtual void MarkActive() = 0;
    // Clears the status record and writes it (at the end of the program).
    virtual void ClearMark() = 0;
};

// The master status file (20-byte status record, byte 0 the master-active
// mark, checksum in byte 19). A damaged or missing file counts as no mark.
class TStatusFileInstanceGuard : public ISingleInstanceGuard {
  public:
    explicit TStatusFileInstanceGuard(std::string fileName);
    // The name is asked for at every use (it follows the loaded project).
    explicit TStatusFileInstanceGuard(std::function<std::string()> fileName);
    bool OtherInstanceMarked() override;
    void MarkActive() override;
    void ClearMark() override;
    std::string FileName() const { return fileName_(); }

  private:
    std::function<std::string()> fileName_;
};

// Answers "no other instance" and records nothing.
class TNoInstanceGuard : public ISingleInstanceGuard {
  public:
    bool OtherInstanceMarked() override { return false; }
    void MarkActive() override {}
    void ClearMark() override {}
};

}  // namespace valdoran
