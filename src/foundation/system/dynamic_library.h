#pragma once
// A shared object loaded with dlopen, freed when the object goes.
//
// Only absolute paths are loaded (a name without "/" would make dlopen
// search the library path); the symbols are bound at once and kept local
// to the library.

#include <string>

namespace valdoran {

class DynLib {
  public:
    DynLib() = default;
    ~DynLib();
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;

    // Loads the library at an absolute Linux path (freeing any held one);
    // false with Error() set when it cannot be loaded.
    bool Open(const std::string& linuxPath);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // The address of an exported symbol; nullptr when the library lacks it
    // or none is loaded.
    void* Symbol(const char* name) const;

    // The loader's text for the last failed Open.
    const std::string& Error() const { return error_; }
    // A number for the loaded library, counted up by every successful Open
    // of the program (1, 2, ...); 0 while none is loaded. Traces show it in
    // place of the address.
    unsigned Serial() const { return serial_; }

  private:
    void* handle_ = nullptr;
    unsigned serial_ = 0;
    std::string error_;
};

}  // namespace valdoran
