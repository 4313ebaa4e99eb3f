#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Web requests, behind the one operation the game needs. The platform brings the real
// client; without a network, NullHttpClient answers every request with a failure.
class HttpClient {
public:
    struct Response {
        bool ok = false;
        int status = 0;  // the HTTP status; 0 when no answer came
        std::string body;
        std::string error;  // why it failed, when it did
    };
    using Completion = std::function<void(const Response&)>;

    virtual ~HttpClient() = default;

    // Sends a GET. `onDone` runs exactly once, on the main thread, possibly before Get
    // returns.
    virtual void Get(std::string_view url, Completion onDone) = 0;
};

}  // namespace engine
