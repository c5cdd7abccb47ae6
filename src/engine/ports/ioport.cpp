/*
 * Drives a port device through the backend it owns, from starting the driver service to single
 * port accesses. The constructor opens the service, installs it and opens it again if that fails,
 * then opens the device and sets the access mode; without a device the object remains but is
 * unusable. ReadPort and WritePort choose the path from directMode_: a buffer sent by Request, or
 * the backend's port instructions. CheckCall keeps the backend's code in lastError_, which
 * DriverInstall relies on, and opened_ decides whether CloseDriver has anything to undo.
 */
#include "engine/ports/ioport.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/text/captions.h"
#include "foundation/files/io_error.h"
#include "foundation/messages/messages.h"
#include "foundation/text/short_string.h"
#include "foundation/messages/system_error.h"
#include "foundation/messages/trace.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {

namespace {

constexpr std::size_t kMaxServiceName = 255;
// Cutting the system's text first leaves room for the error code behind it. For OpenSCManager and
// the name zlportio the line has 25 characters of lead, up to 199 of text, a space and a 4-digit
// code: 229, under the final limit of 255.
constexpr std::size_t kMaxSystemText = 199;
// A byte read can also give 254, so callers must tell an unusable component by ok and not by this
// value.
constexpr std::uint32_t kUnusableRead = 254;

std::string YesNo(bool outcome) {
    return " " + YesNoStr(outcome ? 1 : 0);
}

std::string Num(std::uint32_t v) {
    return std::to_string(v);
}

// The trace file may not be writable (a read-only current folder): its
// lines are lost then, the component goes on.
template <class F>
void TraceSafely(F f) {
    // Only the file error is swallowed; other exceptions pass through. CloseDriver can get here
    // from the destructor by way of CheckCall, where an escaping exception would end the program.
    try {
        f();
    } catch (const RunTimeIOError&) {
    }
}

}  // namespace

TIOPORT::TIOPORT(std::unique_ptr<IPortBackend> backend, std::string_view path,
                 std::string_view name, std::int16_t direct, std::int16_t level, bool& ok)
    : backend_(std::move(backend)), level_(level) {
    // The debug switch is a global and not a member, so it is saved here and put back at the end.
    const std::uint8_t savedDebug = DebugMessagesOn;
    if (level_ > 1) DebugMessagesOn = 1;
    if (level_ > 2) {
        TraceMode = 3;
        TraceSafely([] { OpenTraceFile(); });
    }
    Debug("tioport.create atalk>1");

    directMode_ = 0;
    usable_ = false;
    // CloseDriver looks the service up by this stored name, so it must be the same cut name that
    // was used for installing.
    serviceName_ = ClipText(name, kMaxServiceName);
    // DriverStart gives true for a service that opened even when starting it failed, so a failed
    // start does not lead to an installation. DriverInstall only creates the service, hence the
    // second DriverStart after it.
    bool started = DriverStart(serviceName_);
    if (!started) {
        Debug("start driverinstall:" + std::string(path));
        if (DriverInstall(path, serviceName_)) started = DriverStart(serviceName_);
    }
    if (started) opened_ = OpenPortDevice();
    usable_ = opened_;
    // Must follow the assignment to opened_, because SetDirectMode returns at once while that is
    // false.
    if (opened_) SetDirectMode(direct);
    ok = opened_;

    if (level_ > 2) TraceSafely([] { CloseTraceFile(); });
    TraceMode = 0;
    DebugMessagesOn = savedDebug;
}

// The body runs before the members are destroyed, so backend_ still exists for the closing calls.
TIOPORT::~TIOPORT() {
    CloseDriver();
}

void TIOPORT::Debug(std::string_view text) {
    TraceSafely([&] { DebugMessage(text); });
}

// The code is stored before the level is tested, so lastError_ is current even at level 0, where
// no line is written.
void TIOPORT::CheckCall(std::string_view operation, std::string_view detail) {
    ProcessPendingMessages();
    lastError_ = backend_->LastError();
    if (lastError_ == 0 || lastError_ == kErrorIoPending || level_ == 0) return;
    const std::string line =
        "* " + std::string(operation) + " " + std::string(detail) + ":" +
        ClipText(SystemErrorMessage(static_cast<int>(lastError_)), kMaxSystemText) + " " +
        Num(lastError_);
    TraceSafely([&] { WriteTraceText(nullptr, ClipText(line, kMaxShortStr)); });
}

bool TIOPORT::DriverStart(std::string_view name) {
    bool opened = false;
    Debug("Start driverstart");
    const TPortHandle manager = backend_->OpenManager(false);
    CheckCall("OpenSCManager", name);
    if (level_ > 2) Debug("OpenSCManager " + Num(manager) + YesNo(manager != 0));
    if (manager != 0) {
        Debug("start OpenService");
        const TPortHandle service = backend_->OpenService(manager, name, TServiceAccess::All);
        CheckCall("Openservice ", name);
        Debug("Openservice " + Num(service) + YesNo(service != 0));
        if (service != 0) {
            opened = true;
            Debug("start  StartService");
            // A service that runs already counts as started; a start that
            // fails shows only when the device cannot be opened.
            const bool startedNow = backend_->StartService(service);
            CheckCall("Start Service " + Num(service), name);
            if (level_ > 2) Debug("StartService" + YesNo(startedNow));
            Debug("ende StartService");
            backend_->CloseServiceHandle(service);
        }
        Debug("ende OpenService");
        backend_->CloseServiceHandle(manager);
    }
    Debug("Ende driverstart");
    return opened;
}

bool TIOPORT::DriverInstall(std::string_view path, std::string_view name) {
    bool installed = false;
    Debug("start OpenSCManager");
    const TPortHandle manager = backend_->OpenManager(true);
    CheckCall("OpenSCManager", "");
    Debug("OpenSCManager " + Num(manager) + YesNo(manager != 0));
    if (manager != 0) {
        Debug("start  CreateService");
        const TPortHandle service = backend_->CreateService(manager, name, path);
        CheckCall("CreateService", name);
        Debug("CreateService  " + Num(service) + YesNo(service != 0));
        if (service != 0) {
            // The handle is not kept, since DriverStart opens the service again by name.
            backend_->CloseServiceHandle(service);
            installed = true;
        } else if (lastError_ == kErrorServiceExists || lastError_ == kErrorAlreadyExists) {
            // lastError_ still holds the code of CreateService, taken by CheckCall above. A
            // service that exists already counts as installed, so the constructor goes on to open
            // it.
            Debug("CreateService: existiert bereits");
            installed = true;
        }
        Debug("ende  CreateService");
        backend_->CloseServiceHandle(manager);
        Debug("ende OpenSCManager");
    }
    Debug("driverinstall" + YesNo(installed));
    return installed;
}

bool TIOPORT::OpenPortDevice() {
    Debug(std::string("Start ioportopenfile ") + kPortDeviceName);
    device_ = backend_->OpenDevice(kPortDeviceName);
    CheckCall("Createfile", "");
    // The handle alone decides; an error code reported beside a nonzero handle is logged but does
    // not make the open fail.
    const bool opened = device_ != 0;
    Debug("ioportopenfile" + YesNo(opened));
    if (level_ > 1) {
        ShowMessageText(std::string(opened ? "Iotreiber gestartet:"
                                           : "IO-Treiber konnte nicht gestartet werden:") +
                        kPortDeviceName);
    }
    Debug("Ende ioportopenfile");
    return opened;
}

void TIOPORT::SetDirectMode(std::int16_t mode) {
    if (!opened_) return;
    // The result is not used; a refusal shows only through CheckCall. Mode 1 sends function 3,
    // which is 0x80FF000C, and mode 0 sends function 4, 0x80FF0010.
    backend_->Control(device_, mode > 0 ? kIoctlDirectOn : kIoctlDirectOff, {}, {});
    CheckCall("DeviceIoControl option ", "");
    directMode_ = mode;
}

// A second call returns at once, so the destructor does nothing after an explicit close.
void TIOPORT::CloseDriver() {
    if (!opened_) return;
    if (!backend_->CloseDevice(device_)) CheckCall("closeioporthandle", "");
    device_ = 0;
    // Stop, then remove the service; failures of these steps change nothing.
    if (const TPortHandle manager = backend_->OpenManager(false); manager != 0) {
        if (const TPortHandle s =
                backend_->OpenService(manager, serviceName_, TServiceAccess::Stop);
            s != 0) {
            backend_->StopService(s);
            backend_->CloseServiceHandle(s);
        }
        backend_->CloseServiceHandle(manager);
    }
    // The service is opened anew because the handle used above was asked for with the right to
    // stop only. In both blocks the service handle is closed before its manager.
    if (const TPortHandle manager = backend_->OpenManager(true); manager != 0) {
        if (const TPortHandle s = backend_->OpenService(manager, serviceName_, TServiceAccess::All);
            s != 0) {
            backend_->DeleteService(s);
            backend_->CloseServiceHandle(s);
        }
        backend_->CloseServiceHandle(manager);
    }
    opened_ = false;
}

// Takes the backend's code directly and not through CheckCall, so a refused access writes no error
// line and handles no pending messages.
bool TIOPORT::Request(std::uint32_t code, std::uint32_t port, std::uint32_t width,
                      std::uint32_t value, std::uint32_t& reply) {
    std::array<std::uint8_t, kPortRequestSize> input{};
    std::array<std::uint8_t, kPortReplySize> output{};
    // Writing the word 0x1234 to port 0x378 gives the bytes 78 03 00 00, 01 00 00 00, 34 12 00 00.
    SetRequestField(input, 0, port);
    SetRequestField(input, 1, width);
    SetRequestField(input, 2, value);
    // Only a read passes the reply buffer; after a write it is still all zeros and reply becomes
    // 0.
    const bool done = code == kIoctlReadPort ? backend_->Control(device_, code, input, output)
                                             : backend_->Control(device_, code, input, {});
    lastError_ = backend_->LastError();
    reply = RequestField(output, 0);
    return done;
}

std::uint32_t TIOPORT::ReadPort(std::uint32_t port, std::uint32_t width, bool& ok) {
    ok = false;
    if (!usable_) return kUnusableRead;
    if (directMode_ == 0) {
        std::uint32_t value = 0;
        ok = Request(kIoctlReadPort, port, width, 0, value);
        if (!ok) Debug("zlioportread" + Num(port) + " " + YesNoStr(0));
        return value;
    }
    // The port instructions; the port register is 16 bits wide.
    const auto p = static_cast<std::uint16_t>(port);
    if (width == kPortWidthByte) {
        std::uint8_t b = 0;
        ok = backend_->InByte(p, b);
        return b;
    }
    if (width == kPortWidthWord) {
        std::uint8_t lo = 0;
        std::uint8_t hi = 0;
        // The low byte comes from p and the high byte from p + 1: 0x34 and 0x12 give 0x1234. If
        // the low read fails, the high one is not tried and hi stays 0.
        ok = backend_->InByte(p, lo) && backend_->InByte(static_cast<std::uint16_t>(p + 1), hi);
        return static_cast<std::uint32_t>(lo | (hi << 8));
    }
    if (width == kPortWidthLong) {
        std::uint32_t v = 0;
        ok = backend_->InLong(p, v);
        return v;
    }
    ok = true;
    return 0;
}

void TIOPORT::WritePort(std::uint32_t port, std::uint32_t width, std::uint32_t value, bool& ok) {
    ok = false;
    if (!usable_) {
        Debug("zlioportwrite driverok " + YesNoStr(0));
        return;
    }
    // Set ahead of the width tests, so in direct mode a width other than the three known ones
    // writes nothing and leaves ok true, as in ReadPort.
    ok = true;
    if (directMode_ == 0) {
        std::uint32_t unused = 0;
        ok = Request(kIoctlWritePort, port, width, value, unused);
        if (!ok) Debug("zlioportwrite " + Num(port) + " " + YesNoStr(0));
        return;
    }
    // Direct mode keeps the low 16 bits of the port, so 0x10378 becomes 0x378, while a request
    // carries all 32 bits.
    const auto p = static_cast<std::uint16_t>(port);
    if (width == kPortWidthByte) {
        ok = backend_->OutByte(p, static_cast<std::uint8_t>(value));
    } else if (width == kPortWidthWord) {
        // Low byte first, as in ReadPort: 0x1234 puts 0x34 at p, then 0x12 at p + 1. A failed
        // first write leaves the second port untouched.
        ok = backend_->OutByte(p, static_cast<std::uint8_t>(value)) &&
             backend_->OutByte(static_cast<std::uint16_t>(p + 1),
                               static_cast<std::uint8_t>(value >> 8));
    } else if (width == kPortWidthLong) {
        ok = backend_->OutLong(p, value);
    }
}

// The value for an unusable component fits in a byte, so it comes through the cast unchanged.
std::uint8_t TIOPORT::ReadPortByte(std::uint16_t port, bool& ok) {
    return static_cast<std::uint8_t>(ReadPort(port, kPortWidthByte, ok));
}

std::uint16_t TIOPORT::ReadPortWord(std::uint16_t port, bool& ok) {
    return static_cast<std::uint16_t>(ReadPort(port, kPortWidthWord, ok));
}

void TIOPORT::WritePortByte(std::uint16_t port, std::uint8_t value, bool& ok) {
    WritePort(port, kPortWidthByte, value, ok);
}

void TIOPORT::WritePortWord(std::uint16_t port, std::uint16_t value, bool& ok) {
    WritePort(port, kPortWidthWord, value, ok);
}

}  // namespace valdoran
