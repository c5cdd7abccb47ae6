/*
 * Launches an external program with number and text joined into one clipped parameter string,
 * taking the program's name from a function-local static shared through the returned reference.
 */
#include "engine/routines/fax_text.h"

#include "foundation/system/program_launch.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {
constexpr std::size_t kFaxParamLength = 255;
}  // namespace

std::string& FaxProgramName() {
    static std::string name;
    return name;
}

void SendFaxText(std::string_view number, std::string_view text, bool& ok) {
    // Stays false on the early return below.
    ok = false;
    const std::string& program = FaxProgramName();
    if (program.empty()) return;
    const std::string params =
        ClipText(std::string(number) + " " + std::string(text), kFaxParamLength);
    int code = 0;
    ExecProgramShown(program, params, ok, code);
}

}  // namespace valdoran
