// The MO reader on arbitrary bytes: it must reject or accept without reading outside the data,
// and an accepted catalogue must answer lookups.
#include "tmcatalog.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tmTrReset();                             // keeps the store from growing without bound
    tmTrSetLanguage("de");
    if (tmTrAddMoData("fuzz", "de", data, size)) {
        tmTrD("fuzz", "Cancel");
        tmTrD("fuzz", "x");
    }
    return 0;
}
