/*
 * Starts a peer program, opens the terminal it names through the current connection record, and
 * reads back the log the peer writes. The constructor does the whole setup and the destructor
 * undoes it, so a test checks Ok() before it uses the line. The connection record, modem timing
 * and com log table outlive a SimLine, so two must not overlap: the first to end would close the
 * other's port and detach its log.
 */
#pragma once
// A simulated device on its terminal as the current connection's port,
// with the commands it received in a log file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/support/line_peer.h"

namespace valdoran::test {

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class SimLine {
  public:
    SimLine(const char* program, std::vector<std::string> args, int port = 9, int timeoutHs = 100)
        : log_((std::filesystem::temp_directory_path() / ("comm_" + std::string(program) + "_" +
                                                           std::to_string(::getpid()) + ".log"))
                   .string()) {
        args.push_back("--log");
        args.push_back(log_);
        sim_ = std::make_unique<PeerProcess>(PeerProgram(program), args);
        SetComDevicePath(port, sim_->Word(0));
        TComParamRec& rec = CurrentComParam();
        // Closed first, because DefaultComParam then fills the same record anew.
        CloseComPort(rec);
        DefaultComParam(std::uint8_t(port), 9600, 8, 0, 0, 1000, 1000, std::uint16_t(timeoutHs), rec);
        TComDcb dcb;
        opened_ = OpenComPort(rec, dcb);
        ModemTiming().percent = 2;
        SetComLogTable(&table);
    }
    ~SimLine() {
        CloseComPort(CurrentComParam());
        // The table is a member, so it is detached before it goes.
        SetComLogTable(nullptr);
        ModemTiming().percent = 100;
        sim_->Stop();
        std::remove(log_.c_str());
    }
    bool Ok() const { return opened_; }
    std::vector<std::string> Commands() const { return ReadLines(log_); }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 matches only at the line's start: "AT" also counts "ATH".
        for (const auto& l : Commands()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string LogText() const {
        std::string all;
        for (int i = 1; i <= table.Count(); ++i) all += table.Line(i) + "\n";
        return all;
    }
    TTextLineTable table;

  private:
    std::string log_;
    std::unique_ptr<PeerProcess> sim_;
    bool opened_ = false;
};

}  // namespace valdoran::test
