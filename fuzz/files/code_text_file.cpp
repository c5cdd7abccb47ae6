// The code text file (.ex) as the program reads it back into the routines,
// statements and conditions it names, over a project that holds some.

#include <memory>

#include "editing/code/code_text_file.h"
#include "files/code_elements.h"
#include "files/input_scope.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TInputScope scope;
    const std::string name = WindowsPathOf(fuzz::WriteScratchFile("fuzz.ex", data, size));
    // The model is large: built once, and its routines filled anew for
    // every input.
    static ProjectModel* const model = new ProjectModel;
    fuzz::FillCodeElements(*model);
    model->changeFlags = {};
    ReadCodeFile(*model, name);
    return 0;
}
