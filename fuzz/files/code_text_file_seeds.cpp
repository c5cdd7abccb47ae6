// Code text files as the program writes them, with and without the
// descriptions.

#include <memory>
#include <stdexcept>

#include "editing/code/code_text_file.h"
#include "files/code_elements.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(code_text_file) {
    auto model = std::make_unique<ProjectModel>();
    fuzz::FillCodeElements(*model);
    // Both passes write the same scratch file, so each must hand its seed over before the next
    // pass starts.
    for (const bool descriptions : {false, true}) {
        const std::string file = fuzz::ScratchPath("seed.ex");
        // The writer takes the Windows form of the path, while CopySeed below gets the scratch
        // path as it is.
        if (!WriteCodeFile(*model, descriptions, 60, WindowsPathOf(file)))
            throw std::runtime_error("the code text file was not written");
        fuzz::CopySeed(folder, descriptions ? "descriptions" : "plain", file);
    }
}
