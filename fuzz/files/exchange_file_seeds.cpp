// Exchange and transfer files as a run writes them: changed exchange
// variables, a process variable and a data-set element; one transfer
// record and a transfer list.

#include <cstring>
#include <memory>
#include <stdexcept>

#include "files/exchange_files.h"
#include "files/file_set.h"
#include "foundation/files/path_map.h"
#include "project/link/com_exchange.h"
#include "project/link/exchange_files.h"
#include "project/model/model.h"
#include "support/fuzz_support.h"

using namespace valdoran;

// Both seeds come from one scratch folder, each packed right after a write, so the order of
// writing and packing decides what a seed holds.
VALDORAN_FUZZ_SEEDS(exchange_file) {
    const std::string dir = fuzz::ScratchPath("seed-exchange");
    // An empty set only empties the folder, so that no file of an earlier run gets packed.
    fuzz::WriteFileSet(dir, "other", {});
    const std::string base = WindowsPathOf(dir) + "\\other";
    auto m = std::make_unique<ProjectModel>();
    m->variablen.SetCount(3);
    for (int k : {1, 2}) {
        m->variablen[k].changed = 1;
        m->variablen[k].comVar = 1;
        m->variablen[k].wert = TReal6::From(k * 2.5L);
    }
    TProzessRunRec& rs = (*m->runStates)[1];
    rs.PVarChanged(7) = 1;
    rs.PVar(7) = TReal6::From(3.0L);
    auto set = std::make_unique<VisuDatensatzSlot>();
    // Zeroed first, so that only the record starting at byte 2 * 760 = 1520 is marked as changed;
    // the count 3 given to the writer takes in index 2.
    set->fill(0);
    (*set)[2 * 760 + kVisuChangedAt] = 1;
    const TReal6 e1 = TReal6::From(8.0L);
    std::memcpy(set->data() + 2 * 760 + kVisuValue1At, &e1, sizeof e1);
    const TValueAccess access = ModelValueAccess(*m);
    if (!WriteExchangeFile(base + ".W1", *m, {set.get(), 3}, access))
        throw std::runtime_error("the exchange file was not written");
    const TTransferFiles record{base + ".local", base + ".TX4"};
    if (!WriteTransferRecord(record, 1, 2, TReal6::From(6.0L)))
        throw std::runtime_error("the transfer record was not written");
    // The .local file is not among kExchangeFiles and stays out of the seed.
    fuzz::WriteSeed(folder, "record", fuzz::PackFileSet(dir, "other", fuzz::kExchangeFiles));

    const TOperandRef list[] = {{1, 1, 0}, {1, 2, 0}, {0, 3, 0}};
    if (!WriteTransferList(record, list, access)) throw std::runtime_error("the list was not written");
    // The folder was not emptied in between, so .W1 goes into this seed as well.
    fuzz::WriteSeed(folder, "list", fuzz::PackFileSet(dir, "other", fuzz::kExchangeFiles));
}
