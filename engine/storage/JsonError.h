#pragma once
// Errors and the non-throwing result type of the JSON core. Game code checks results; the saved-records reader
// built on this core turns an error into its own exception.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine {

enum class JsonErrorCode {
    UnexpectedEnd,         // the text ended where a value or token was expected
    IllegalSequence,       // a character that starts no value or token
    IllegalNumber,         // a malformed number
    UnterminatedString,    // the text ended inside a string
    InvalidEscape,         // a bad backslash escape (strict mode)
    ControlCharacter,      // a raw control character inside a string (strict mode)
    UnterminatedComment,   // "/*" without "*/"
    ExpectedName,          // an object member name was expected
    ExpectedNameDelimiter, // ":" was expected after a member name
    UnterminatedArray,     // neither "," nor "]" after an array element
    UnterminatedObject,    // neither "," nor "}" after an object member
    TooDeep,               // nesting beyond the configured limit
    TrailingText,          // something after the value (when not allowed)
    TypeMismatch,          // a value of the wrong kind for a record member (utility only)
};

struct JsonError {
    JsonErrorCode code = JsonErrorCode::IllegalSequence;
    std::string message;
    std::size_t offset = 0; // byte offset into the text where the fault was found
    int line = 1;           // 1-based
    int column = 1;         // 1-based, counted in code points

    // "message at line L, column C (offset O)"
    std::string Describe() const;
};

// An expected-like holder: either a value or a JsonError.
template <typename T> class JsonResult {
public:
    JsonResult(T value) : data_(std::move(value)) {}
    JsonResult(JsonError error) : data_(std::move(error)) {}

    bool Ok() const { return data_.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<0>(data_); }
    const T& Value() const { return std::get<0>(data_); }
    T* operator->() { return &std::get<0>(data_); }
    const T* operator->() const { return &std::get<0>(data_); }
    T& operator*() { return std::get<0>(data_); }
    const T& operator*() const { return std::get<0>(data_); }
    const JsonError& Error() const { return std::get<1>(data_); }

private:
    std::variant<T, JsonError> data_;
};

} // namespace engine
