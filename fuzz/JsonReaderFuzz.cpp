// The saved-records JSON reader on arbitrary text, untyped and into records: it must answer a value or throw one
// of its own errors, never crash, leak or overflow its stack.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "data/ContextPool.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "data/schema/GameData.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/log/Log.h"

namespace {

template <typename T> void ReadAndWrite(std::string_view text) {
    try {
        T value = JsonReader::Deserialize<T>(text);
        // Whatever was read must also be writable, within the writer's own depth limit.
        JsonWriterSettings settings;
        settings.prettyPrint = false;
        std::string written;
        JsonWriter(written, settings).Write(value);
    } catch (const std::exception&) {
        // The reader's and the writer's errors are the expected answers to bad input.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEchoToStderr(false), true); // links log without a file system
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndWrite<engine::JsonValue>(text);
    ReadAndWrite<Data::GameDataRecord>(text);
    ReadAndWrite<Data::PackageRecord>(text);
    ReadAndWrite<std::unique_ptr<Data::Root>>(text); // holders, lists and file links (no file system installed)
    ContextPool::Reset();
    return 0;
}
