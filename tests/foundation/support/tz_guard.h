#pragma once
// Sets the time zone of the process for the life of the object.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace valdoran {

class TzGuard {
  public:
    explicit TzGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TzGuard() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TzGuard(const TzGuard&) = delete;
    TzGuard& operator=(const TzGuard&) = delete;

  private:
    std::optional<std::string> saved_;
};

}  // namespace valdoran
