// An element file (.VOB) as the import reads it: into an empty data set and
// into one that already holds elements (their numbers shift the file's
// parents and definitions); an imported element is exported again, which
// walks the tree the import built.

#include <memory>

#include "files/input_scope.h"
#include "files/visu_elements.h"
#include "foundation/files/path_map.h"
#include "support/fuzz_support.h"
#include "visu/hierarchy/vob_file.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WindowsPathOf(fuzz::WriteScratchFile("fuzz.VOB", data, size));
    const std::string out = WindowsPathOf(fuzz::ScratchPath("again.VOB"));
    const fuzz::TInputScope scope;
    static VisuDatensatzSlot* const set = new VisuDatensatzSlot;
    for (const bool filled : {false, true}) {
        int count = 0;
        if (filled) {
            fuzz::BuildVisuElements(*set, count);
        } else {
            set->fill(0);
        }
        const TVobResult r = ImportVobFile(*set, count, path);
        if (r.ok) ExportVobFile(false, *set, count, out, r.firstElement);
    }
    return 0;
}
