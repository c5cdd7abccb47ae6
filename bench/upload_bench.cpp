// The project upload on the paced wire: a 200 kB program file sent in each
// of the three kinds at 115200 and 9600 baud to a scripted slave, each
// verified afterwards. Prints per kind and rate the measured time, the
// line's theoretical time for the bytes alone (10 bits a byte), their
// ratio, and beside them the upload question's nominal estimate and the
// estimate of the line's own figures.
//
//   bench_upload_bench [path of the paced wire program] [bytes]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "comm/transfer/project_files.h"
#include "comm/transfer/project_upload.h"

using namespace valdoran;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const std::string wire = argc > 1 ? argv[1] : test::PeerProgram("bench_paced_wire");
    const std::size_t bytes = argc > 2 ? std::size_t(std::atol(argv[2])) : 200000;
    const std::string dir = (std::filesystem::temp_directory_path() / "upload_bench").string();
    std::filesystem::create_directories(dir);
    const std::string base = dir + "/demo";
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i) data[i] = std::uint8_t(i * 131 + (i >> 9));
    std::ofstream(base + ".EXE", std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(bytes));
    std::printf("%-26s %7s %10s %10s %6s %12s %12s %s\n", "kind", "baud", "measured", "line", "ratio", "nominal est", "line est", "verify");
    for (long baud : {115200L, 9600L}) {
        for (int kind = 0; kind < 3; ++kind) {
            test::PeerProcess process(wire, {std::to_string(baud)});
            SetComDevicePath(7, process.Word(0));
            TComParamRec& rec = CurrentComParam();
            CloseComPort(rec);
            DefaultComParam(7, std::uint32_t(baud), 8, 0, 0, 1000, 1000, 300, rec);
            TComDcb dcb;
            if (!OpenComPort(rec, dcb)) return 1;
            test::LinePeer peer(process.Word(1));
            test::ScriptedSlave slave(peer);
            slave.Start();
            TUploadResult r;
            std::string message;
            const auto t0 = Clock::now();
            UploadFileOnLine(kind, "C:\\OSTREL\\demo.EXE", base + ".EXE", r, message);
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            TProjectTransfer t;
            t.sourceBase = base;
            t.targetBase = "C:\\OSTREL\\demo";
            t.ResetForUpload();
            int differences = 0, errors = 0;
            CompareProjektFiles(t, differences, errors);
            slave.Stop();
            CloseComPort(rec);
            const double line = double(bytes) * 10.0 / double(baud);
            std::printf("%-26s %7ld %9.1fs %9.1fs %6.2f %10ld min %9.1f min %s\n", UploadKindName(kind).c_str(), baud,
                        seconds, line, seconds / line, EstimatedUploadMinutesNominal(std::int64_t(bytes), std::uint32_t(baud)),
                        (EstimatedUploadSeconds(std::int64_t(bytes), 1, std::uint32_t(baud), kind) - 2.0) / 60.0,
                        r.code == 0 && t.states[1] == 0 ? "ok" : "FAILED");
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
