#include "common/Match.h"

#include "engine/core/LifeToken.h"

namespace {

// Checked, so that it never outlives the match's object, whichever engine made it.
engine::Ref<Match>& Published() {
    static engine::Ref<Match> published;
    return published;
}

}  // namespace

Match* Match::Instance() {
    return Published().Get();
}

void Match::Publish(Match& self, std::shared_ptr<engine::LifeToken> token) {
    Published() = engine::Ref<Match>(&self, std::move(token));
}

void Match::Withdraw(const Match& self) {
    if (Published().Get() == &self) {
        Published() = {};
    }
}
