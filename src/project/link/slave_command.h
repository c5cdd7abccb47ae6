#pragma once
// The command codes the master sends to the slave in a command frame. What
// follows each frame (reply, payload, second reply) is the slave link's.

#include <cstdint>

namespace valdoran {

enum class TSlaveCommand : std::uint8_t {
    SafeUpload = 10,
    ReadMonitorData = 20,
    SetVariable = 21,
    SlaveStatus = 22,
    ReadComVarData = 23,
    Password = 32,
    ReadRecords = 34,
    HandshakeUpload = 41,
    ReadRecordCount = 43,
    DeleteMeasurementFile = 44,
    DeleteFile = 45,
    EndControlProgram = 47,
    FastUpload = 48,
    EndSlaveProgram = 49,
    ReadMeasurementFileInfo = 50,
    StartProject = 51,
    EndProject = 52,
    AbortProject = 53,
    StartSlaveProgram = 54,
    ProfileUpload = 56,
    AutostartSetting = 57,
    SetProgramFileName = 58,
    CheckFile = 59,
    GetProgramFileName = 61,
    SetEmergencyPhone = 66,
    StandardParameters = 67,
    ReceiveTime = 68,
    SendTime = 69,
    ReadDirectory = 70,
    DeleteFiles = 71,
    DownloadFile = 72,
    DeleteProtokoll = 73,
    // The probe for the block transfers' check (slave_protocol.h): a code
    // older slaves do not know and refuse as any unknown one.
    BlockCheck = 80,
};

constexpr int SlaveCommandCode(TSlaveCommand c) {
    return static_cast<int>(c);
}

}  // namespace valdoran
