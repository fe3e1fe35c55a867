// The data-file reader on arbitrary bytes: it must answer a root or an error, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "data/ContextPool.h"
#include "data/schema/DataBuilder.h"
#include "data/schema/DataCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto root = DataBuilder::DecodeRoot(std::span<const std::uint8_t>(data, size), &error);
    if (root)
        (void)DataCheck::Problems(*root); // the start-up check must cope with whatever decodes
    root.reset();
    ContextPool::Reset();
    return 0;
}
