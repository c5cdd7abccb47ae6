#pragma once
// The run-time I/O error: a read, write, flush or close on a file that was
// opened successfully failed (or a creation that must not fail silently).
// It travels as an exception to the caller, which ends its operation.

#include <stdexcept>
#include <string>

namespace valdoran {

class RunTimeIOError : public std::runtime_error {
  public:
    // code: the system error number (errno) of the failure.
    RunTimeIOError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

}  // namespace valdoran
