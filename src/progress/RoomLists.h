#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Random;
}  // namespace engine

struct FloorSO;

// What the player-data manager needs of the run's room lists, which the game manager
// (run/GameManager) keeps: the rooms still locked, moving a room to the owned ones, the
// random numbers that draw a room, and the gacha's price. The game manager lies above the
// player data, so it binds itself here (PlayerDataManager::BindRoomLists) for its lifetime
// instead of being included.
class RoomLists {
public:
    // Unlockable rooms the player does not own, secret rooms last.
    virtual const std::vector<const FloorSO*>& LockedRooms() const = 0;
    // Moves the first locked room of that name to the owned ones.
    virtual void UnlockRoom(std::string_view floorName) = 0;
    // The run's random numbers.
    virtual engine::Random& RoomDraw() = 0;
    // Coins a gacha draw costs (GameVars::gatchaPrice).
    virtual int GatchaPrice() const = 0;

protected:
    RoomLists() = default;
    ~RoomLists() = default;
};
