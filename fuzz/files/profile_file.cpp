// A profile file as the program loads it: the header check and the rows.

#include "measure/profiles/profile_files.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("fuzz.P1", data, size);
    TProfilparamRec d;
    CheckProfilFile(path, 1, d);
    static TProfilDaten t;
    TProfilparamRec loaded;
    LoadProfilDaten(path, 1, loaded, t);
    ReadProfilRows(path, 1, loaded, t, 1);
    return 0;
}
