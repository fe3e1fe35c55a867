#pragma once
// The error of a conversion of a read value to a member's type ("Error converting {0} to {1}"), optionally with the
// error that caused it.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

class JsonTypeCoercionException : public std::invalid_argument {
public:
    explicit JsonTypeCoercionException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::invalid_argument(message), inner_(std::move(inner)) {}

    const std::exception_ptr& Inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};
