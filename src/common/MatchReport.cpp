#include "common/MatchReport.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/LifeToken.h"

namespace {

struct Board {
    std::weak_ptr<const void> engine;
    engine::Ref<engine::Component> owner;
    const MatchReportSource* source = nullptr;
    std::vector<MatchReportSource::Field> last;
};

Board& BoardOf(engine::Engine& engine) {
    static Board board;
    std::shared_ptr<const void> token = engine.lifeToken();
    if (board.engine.lock() != token) {
        board = Board{};
        board.engine = token;
    }
    return board;
}

}  // namespace

void MatchReport::Register(engine::Component& owner, const MatchReportSource& source) {
    Board& board = BoardOf(owner.engine());
    board.owner = owner.ref();
    board.source = &source;
}

void MatchReport::Unregister(engine::Component& owner, const MatchReportSource& source) {
    Board& board = BoardOf(owner.engine());
    if (board.source != &source) {
        return;
    }
    board.last = source.ReportFields();
    board.owner = {};
    board.source = nullptr;
}

std::vector<MatchReportSource::Field> MatchReport::Fields(engine::Engine& engine) {
    Board& board = BoardOf(engine);
    if (board.source != nullptr && board.owner) {
        return board.source->ReportFields();
    }
    if (!board.last.empty()) {
        return board.last;
    }
    return {{"gameOver", false}, {"fullFloorNumber", 0}};
}
