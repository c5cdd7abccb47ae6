#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace valdoran::testing_support {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "valdoran-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's Linux path, without a trailing "/".
    const std::string& path() const { return path_; }
    // The Linux path of an entry below the folder ("a/b.txt").
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (its folders created) and returns its Linux path.
    std::string Write(const std::string& relative, const std::string& content = "x") const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string MakeFolder(const std::string& relative) const {
        const std::string full = *this / relative;
        std::filesystem::create_directories(full);
        return full;
    }

  private:
    std::string path_;
};

// Changes the current directory for the life of the object.
class CurrentDirScope {
  public:
    explicit CurrentDirScope(const std::string& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirScope() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    CurrentDirScope(const CurrentDirScope&) = delete;
    CurrentDirScope& operator=(const CurrentDirScope&) = delete;

  private:
    std::filesystem::path saved_;
};

inline std::string ReadAll(const std::string& linuxPath) {
    std::ifstream in(linuxPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace valdoran::testing_support
