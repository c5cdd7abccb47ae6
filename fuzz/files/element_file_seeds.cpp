// Element files as the export writes them: the whole definition with its
// reference and the shown definition, with and without links, and a single
// component.

#include <memory>
#include <stdexcept>

#include "files/visu_elements.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"
#include "visu/hierarchy/vob_file.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(element_file) {
    auto set = std::make_unique<VisuDatensatzSlot>();
    int count = 0;
    fuzz::BuildVisuElements(*set, count);
    struct TSeed {
        const char* label;
        int element;
        bool unlink;
    };
    for (const TSeed& seed : {TSeed{"definition", 1, false}, TSeed{"unlinked", 1, true},
                              TSeed{"component", 2, false}, TSeed{"inner", 5, false}}) {
        const std::string file = fuzz::ScratchPath("seed.VOB");
        if (!ExportVobFile(seed.unlink, *set, count, WindowsPathOf(file), seed.element).ok)
            throw std::runtime_error("the element file was not written");
        fuzz::CopySeed(folder, seed.label, file);
    }
}
