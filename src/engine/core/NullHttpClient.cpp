/*
 * Answers a request at once with a failure, leaving status 0 and ok false.
 */
#include "engine/core/NullHttpClient.h"

namespace engine {

void NullHttpClient::Get(std::string_view /*url*/, Completion onDone) {
    if (onDone) {
        Response response;
        response.error = std::string(errorText);
        onDone(response);
    }
}

}  // namespace engine
