#pragma once
// The error of the saved-records JSON writer: a value that cannot be written (too deep, a holder without a key, a
// file link that cannot be made). The reader's errors derive from it.
#include <stdexcept>
#include <string>

class JsonSerializationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
