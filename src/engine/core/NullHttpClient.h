#pragma once

#include "engine/core/HttpClient.h"

namespace engine {

// The client of a build without a network: every request fails at once, politely.
class NullHttpClient final : public HttpClient {
public:
    static constexpr std::string_view errorText = "no network is available";

    void Get(std::string_view url, Completion onDone) override;
};

}  // namespace engine
