/*
 * Holds at most one dlopen handle per object; Open drops the held library before it tries the new
 * path, so after a failed Open nothing is loaded.
 */
#include "foundation/system/dynamic_library.h"

#include <dlfcn.h>

namespace valdoran {

namespace {
// Raised only after a successful dlopen, so a failed Open uses up no number.
unsigned nextSerial = 0;
}

DynLib::~DynLib() {
    Close();
}

bool DynLib::Open(const std::string& linuxPath) {
    Close();
    error_.clear();
    if (linuxPath.empty() || linuxPath.front() != '/') {
        error_ = "not an absolute path: " + linuxPath;
        return false;
    }
    handle_ = dlopen(linuxPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* e = dlerror();
        error_ = e != nullptr ? e : "dlopen failed";
        return false;
    }
    serial_ = ++nextSerial;
    return true;
}

void DynLib::Close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
    serial_ = 0;
}

void* DynLib::Symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return dlsym(handle_, name);
}

}  // namespace valdoran
