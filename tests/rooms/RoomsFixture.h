#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"
#include "match/MatchFixture.h"
#include "progress/PlayerData.h"

namespace engine {
class GameObject;
}

struct FloorSO;

// The rooms' scenes and screens, booted as the game boots them (MatchFixture: the game's own
// content, an in-memory settings store, seed 1, frames of 1/60 s), with the player's record
// written before the boot as an earlier run would have left it.
class RoomsFixture : public MatchFixture {
protected:
    // A new player's record (as the first start makes it) with these balances.
    static PlayerData NewRecord(int coins, int hardCurrency = 0);
    // A record that owns every room except the secret one, with these coins.
    PlayerData OwnerOfEveryDrawableRoom(int coins);
    // Stores the record as the saved one; call before the scene is loaded.
    void SaveRecord(const PlayerData& record);
    // The record as saved now.
    PlayerData Stored();

    // Loads the scene as the game does (the long-lived managers first) and runs its first
    // frame.
    void LoadScene(std::string_view name);
    // A tap on an interface element (through the engine's input, as a finger), and the frame
    // that handles it.
    void Tap(const engine::GameObject& element);
    // A press that lands nowhere in particular, for what listens to any press.
    void TapScreen();
    // A tap on the world at this point, as the main camera shows it.
    void TapWorld(engine::Vec3 point);

    // A room of the game's records by its key.
    const FloorSO& Room(std::string_view floorName);
    // The keys of the unlockable rooms, in the records' order.
    std::vector<std::string> UnlockableNames();
};
