#pragma once
// How the saved-records JSON reader reads: its converter and whether member names may go without quotes.
#include <string>

#include "data/TypeCoercionUtility.h"

struct JsonReaderSettings {
    TypeCoercionUtility Coercion;
    bool allowUnquotedObjectKeys = true;
    // Unused: type hints are not read, since nothing writes them and C++ has no type names to resolve.
    std::string typeHintName;
};
