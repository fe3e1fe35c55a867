#pragma once
// The list members of the data schema. A list that the data file did not fill stays absent (nullopt), which
// readers tell apart from an empty list. Holders live behind unique_ptr: they register in the pool of holders by
// address, so they never move.
#include <memory>
#include <optional>
#include <vector>

namespace Data {

template <typename T> using List = std::optional<std::vector<T>>;
template <typename T> using HolderList = std::optional<std::vector<std::unique_ptr<T>>>;

// The elements of a list, or nothing when it is absent.
template <typename T> const std::vector<T>& Items(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

} // namespace Data
