#pragma once
// Writes the checked content as the game data file: one Data.Root message, field by field through libprotobuf's
// CodedOutputStream with the field numbers of data/schema/Data.proto. Repeated numbers and flags are packed; a
// list that the source gives empty is written as a packed field of length 0 (the game tells it from an absent
// list), and a list the source leaves out is not written at all.
#include <cstdint>
#include <string>

#include "tools/data_compiler/ContentModel.h"

namespace content {

class DataWriter {
public:
    // The content must have passed ContentChecks (every level's layout exists).
    static std::string Write(const ContentSource& source);
};

} // namespace content
