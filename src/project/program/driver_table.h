#pragma once
// The IO driver table (.DRV beside the program) as the IO layer asks it:
// only a driver library registered there may be loaded.
//
// A driver text is compared as a Windows-form path: letter case ignored,
// "/" taken as "\", and a relative path completed with the project folder,
// so "drv\karte.so" in the table matches "C:\proj\DRV\KARTE.SO" of a project
// in "C:\proj".

#include <cstddef>
#include <string_view>

#include "project/files/file_names.h"
#include "project/model/model.h"

namespace valdoran {

// The entry 1..count whose driver text names the path; 0 when none does.
std::size_t FindTreiber(const FixedTable<TTreiberRec, kMaxTreiber>& table,
                        const TProjektFileNameTable& projektNames, std::string_view driverPath);

// Is this driver path registered?
bool IsTreiberRegistered(const FixedTable<TTreiberRec, kMaxTreiber>& table,
                         const TProjektFileNameTable& projektNames, std::string_view driverPath);

}  // namespace valdoran
