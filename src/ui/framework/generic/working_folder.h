#pragma once
// The process's working folder as it was when a choice began, put back when
// the choice ends; optionally set to another folder meanwhile.

#include <filesystem>
#include <string>
#include <system_error>

namespace valdoran {

class TWorkingFolderKept {
  public:
    // linuxFolder: the working folder during the choice (empty: unchanged).
    explicit TWorkingFolderKept(const std::string& linuxFolder = {})
        : saved_(std::filesystem::current_path(error_)) {
        std::error_code ignored;
        if (!linuxFolder.empty()) std::filesystem::current_path(linuxFolder, ignored);
    }
    ~TWorkingFolderKept() {
        if (!error_) std::filesystem::current_path(saved_, error_);
    }
    TWorkingFolderKept(const TWorkingFolderKept&) = delete;
    TWorkingFolderKept& operator=(const TWorkingFolderKept&) = delete;

  private:
    std::error_code error_;
    std::filesystem::path saved_;
};

}  // namespace valdoran
