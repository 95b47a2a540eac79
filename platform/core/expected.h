#pragma once
// A value or the reason it could not be had; a small stand-in for std::expected (C++23).

#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string path;    // the file or folder concerned, empty when none
    std::string reason;  // the system's reason, in words
};

template <class T>
class Expected {
public:
    Expected(T value) : state_(std::move(value)) {}
    Expected(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace platform
