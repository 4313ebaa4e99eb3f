/*
 * Keeps one static board that holds the match being reported and what earlier matches left behind.
 * The public calls reach it through BoardOf, which empties it when the engine has changed.
 * Registering stores a pointer to the source, unregistering replaces it with a copy of its fields,
 * and the two readers choose between live and kept data.
 */
#include "common/MatchReport.h"

#include <memory>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/LifeToken.h"

namespace {

struct Board {
    std::weak_ptr<const void> engine;
    engine::Ref<engine::Component> owner;
    const MatchReportSource* source = nullptr;
    std::vector<MatchReportSource::Field> last;
    std::vector<std::vector<MatchReportSource::Field>> ended;
};

Board& BoardOf(engine::Engine& engine) {
    static Board board;
    std::shared_ptr<const void> token = engine.lifeToken();
    // An expired token locks to null, which differs from a live engine's token, so results of the
    // previous engine are dropped here.
    if (board.engine.lock() != token) {
        board = Board{};
        board.engine = token;
    }
    return board;
}

bool HasEnded(const std::vector<MatchReportSource::Field>& fields) {
    for (const MatchReportSource::Field& field : fields) {
        if (field.name == "gameOver") {
            const bool* over = std::get_if<bool>(&field.value);
            return over != nullptr && *over;
        }
    }
    return false;
}

}  // namespace

void MatchReport::Register(engine::Component& owner, const MatchReportSource& source) {
    Board& board = BoardOf(owner.engine());
    board.owner = owner.ref();
    board.source = &source;
}

void MatchReport::Unregister(engine::Component& owner, const MatchReportSource& source) {
    Board& board = BoardOf(owner.engine());
    // When a later Register has replaced this source, leaving now must not clear its successor or
    // overwrite `last`.
    if (board.source != &source) {
        return;
    }
    board.last = source.ReportFields();
    if (HasEnded(board.last)) {
        board.ended.push_back(board.last);
    }
    board.owner = {};
    board.source = nullptr;
}

std::vector<MatchReportSource::Field> MatchReport::Fields(engine::Engine& engine) {
    Board& board = BoardOf(engine);
    // `source` is a raw pointer, so `owner` is checked first: it turns empty if the object dies
    // without unregistering.
    if (board.source != nullptr && board.owner) {
        return board.source->ReportFields();
    }
    if (!board.last.empty()) {
        return board.last;
    }
    return {{"gameOver", false}, {"fullFloorNumber", 0}};
}

std::vector<std::vector<MatchReportSource::Field>> MatchReport::Matches(engine::Engine& engine) {
    Board& board = BoardOf(engine);
    std::vector<std::vector<MatchReportSource::Field>> matches = board.ended;
    if (board.source != nullptr && board.owner) {
        std::vector<MatchReportSource::Field> live = board.source->ReportFields();
        if (HasEnded(live)) {
            matches.push_back(std::move(live));
        }
    }
    return matches;
}
