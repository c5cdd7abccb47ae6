#pragma once
// A device folder of a test's own for the serial device list: entries
// linked to real character devices (a pseudo-terminal, /dev/null), plain
// files, and the tty class folder with the UARTs' port types.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comm/port/serial_devices.h"

namespace valdoran::test {

class FakeDevFolder {
  public:
    FakeDevFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("fake_dev_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(root_ / "dev");
        std::filesystem::create_directories(root_ / "sys");
        folders.dev = (root_ / "dev").string();
        folders.sysTty = (root_ / "sys").string();
    }
    ~FakeDevFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FakeDevFolder(const FakeDevFolder&) = delete;
    FakeDevFolder& operator=(const FakeDevFolder&) = delete;

    void Link(const std::string& name, const std::string& target) {
        std::filesystem::create_symlink(target, root_ / "dev" / name);
    }
    void PlainFile(const std::string& name) { std::ofstream(root_ / "dev" / name) << "x"; }
    void UartType(const std::string& name, int type) {
        std::filesystem::create_directories(root_ / "sys" / name);
        std::ofstream(root_ / "sys" / name / "type") << type << "\n";
    }
    std::string Path(const std::string& name) const { return folders.dev + "/" + name; }

    TSerialDeviceFolders folders;

  private:
    std::filesystem::path root_;
    static inline int counter_ = 0;
};

}  // namespace valdoran::test
