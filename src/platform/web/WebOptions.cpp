/*
 * Turns the page's JSON text into a WebOptions, starting from the struct's defaults and
 * overwriting a field only when its member is present and valid. The first bad member ends the
 * parse with a failure naming it, so no half-filled options are returned. Unknown members are
 * ignored.
 */
#include "platform/web/WebOptions.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Failure = engine::Result<WebOptions>;

Failure Wrong(const char* member, const char* what) {
    return Failure::Failure(std::string("the page's options: \"") + member + "\" must be " + what);
}

}  // namespace

engine::Result<WebOptions> WebOptions::Parse(std::string_view json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return Failure::Failure("the page's options are not a JSON object");
    }
    WebOptions options;
    if (auto seed = parsed.find("seed"); seed != parsed.end()) {
        // Only a literal without sign, fraction or exponent parses as unsigned, so -1 and 7.0 fail
        // here. The width test runs before the narrowing: 4294967296 is refused instead of
        // wrapping to 0.
        if (!seed->is_number_unsigned() ||
            seed->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
            return Wrong("seed", "a whole number from 0 to 4294967295");
        }
        options.seed = seed->get<uint32_t>();
    }
    for (auto [member, flag] : {std::pair{"autoplay", &options.autoplay}, {"dev", &options.dev}}) {
        if (auto found = parsed.find(member); found != parsed.end()) {
            if (!found->is_boolean()) {
                return Wrong(member, "true or false");
            }
            *flag = found->get<bool>();
        }
    }
    for (auto [member, text] : {std::pair{"scene", &options.scene},
                                {"device", &options.device},
                                {"system", &options.system}}) {
        if (auto found = parsed.find(member); found != parsed.end()) {
            if (!found->is_string()) {
                return Wrong(member, "a text");
            }
            *text = found->get<std::string>();
        }
    }
    // A whole number such as 1 passes too. Both bounds are inclusive.
    if (auto dt = parsed.find("fixedDeltaTime"); dt != parsed.end()) {
        // The desktop's --fixed-dt bounds.
        if (!dt->is_number() || !std::isfinite(dt->get<double>()) || dt->get<double>() < 0.001 ||
            dt->get<double>() > 1.0) {
            return Wrong("fixedDeltaTime", "a number of seconds from 0.001 to 1");
        }
        options.fixedDeltaTime = dt->get<double>();
    }
    return options;
}
