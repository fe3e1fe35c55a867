#pragma once
// The collection pieces that the prize boxes of one pack level may give (one entry per level of a pack).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/JsonField.h"
#include "data/schema/List.h"

namespace Data {

struct Collection {
    static constexpr std::string_view kJsonTypeName = "Data.Collection";

    List<std::int32_t> collection;
    std::string key;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("collection", &Collection::collection).ArrayKey(),
                               JsonField("key", &Collection::key));
    }
};

} // namespace Data
