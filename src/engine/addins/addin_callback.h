#pragma once
// The callback through which add-in libraries write values of the running
// project (handed to every library's init entry).
//
// Hook declared here:
//   AddinWriteHook  (kind, number, value): kind 0, 1, 2 a system, user or IO
//                   variable := the 6-byte real at value; kind 3 a text
//                   variable := the short text at value. The program
//                   installs the variable services' writer (AddinCallback of
//                   the project's variable access); empty: nothing is
//                   written.
// The callback itself drops number 0 and passes everything else on; the
// writer checks kinds and numbers.

#include <cstdint>
#include <functional>

#include "valdoran_addin.h"

namespace valdoran {

extern std::function<void(int kind, int number, const std::uint8_t* value)> AddinWriteHook;

// The callback as the libraries receive it.
valdoran_addin_callback AddinCallbackEntry();

}  // namespace valdoran
