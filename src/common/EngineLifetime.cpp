#include "common/EngineLifetime.h"

#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace {

struct Anchor {
    engine::Subscription subscription;
};

struct Entry {
    const engine::Engine* engine;
    std::weak_ptr<Anchor> anchor;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

std::shared_ptr<const void> EngineLifetime::Of(engine::Engine& engine) {
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return e.anchor.expired(); });
    for (const Entry& e : entries) {
        if (e.engine == &engine) {
            return e.anchor.lock();
        }
    }
    // The handler owns the anchor and the anchor owns the subscription: both go when the
    // log drops its handlers, that is with the engine.
    auto anchor = std::make_shared<Anchor>();
    anchor->subscription =
        engine.log().OnMessage().Subscribe([anchor](engine::LogLevel, std::string_view) {});
    entries.push_back(Entry{&engine, anchor});
    return anchor;
}
