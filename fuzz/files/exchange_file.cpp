// The files another computer writes for this one during a run: an exchange
// file (.W1 or .W2, applied to the variables, the process variables and the
// current data set) and a transfer file (its value taken, its list
// assigned), both from one input split into the two files.

#include <memory>

#include "files/exchange_files.h"
#include "files/file_set.h"
#include "files/input_scope.h"
#include "foundation/files/path_map.h"
#include "project/link/com_exchange.h"
#include "project/link/exchange_files.h"
#include "project/model/model.h"
#include "support/fuzz_support.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base =
        fuzz::WriteInputFiles("exchange", "other", data, size, fuzz::kExchangeFiles).base;
    const fuzz::TInputScope scope;
    // A model of its own for every input: the transfer list may assign to
    // any operand the model holds.
    auto model = std::make_unique<ProjectModel>();
    auto set = std::make_unique<VisuDatensatzSlot>();
    set->fill(0);
    model->variablen.SetCount(5);
    model->iovars.SetCount(2);
    const TValueAccess access = ModelValueAccess(*model);

    std::string status;
    ReadExchangeFile(base + ".W1", *model, {set.get(), 3}, access, status);

    const TTransferFiles files{base + ".TX3", base + ".TX4"};
    bool taken = false, received = false;
    TransferValueTaken(files, taken);
    ReadTransferList(files, access);
    fuzz::WriteInputFiles("exchange", "other", data, size, fuzz::kExchangeFiles);
    ReceiveTransferValue(files, *model, access, received);
    return 0;
}
