#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A value, or the one-line reason why there is none. Loading code returns these so that a
// bad asset becomes a message the caller shows, never a crash.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string error) {
        Result result;
        result.error_ = std::move(error);
        return result;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Only valid when Ok().
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    // Empty when Ok().
    const std::string& Error() const { return error_; }

private:
    Result() = default;

    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
