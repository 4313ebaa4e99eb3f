#pragma once

#include <string_view>
#include <vector>

#include "common/GameServices.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/LifeToken.h"
#include "progress/RoomLists.h"

struct CharacterSO;
struct ElevatorSO;
struct FloorSO;
struct GameVars;
struct HotelEventSO;
class Mission_Ctl;

// The one object that lives for the whole run. The "MainMenu" scene builder adds it (with
// the app's GameServices) on every load of that scene: the first one becomes Instance and
// survives every scene change, and any later one removes its own object at once.
//
// It holds the designer records every scene needs, the room lists (all rooms, the ones the
// player owns and the locked ones, and the hotel layout: the room of each floor, bottom
// floor first), the run's flags, and the mission controller. On creation it reads the
// mission table, rebuilds the room lists from the rooms of "FloorsSO/StartingSet" and
// "FloorsSO/UnlockableSet" and the player's saved lists, and loads the hotel layout.
//
// It binds PlayerDataManager to the settings store and the engine's log for its own
// lifetime unless someone has bound it already.
//
// It lives in run/, above the player data and the missions it reads and below every
// subsystem of the match and the screens, which include it directly. It binds its room
// lists to PlayerDataManager (RoomLists) instead of being included by it.
class GameManager : public engine::Component, public RoomLists {
public:
    explicit GameManager(const GameServices& services);

    // The game manager of the run, or null while there is none.
    static GameManager* Instance();

    // Rules of normal matches and of everything outside matches.
    const GameVars* gameVars = nullptr;
    // Rules of the tutorial match; only its spawn fields are used.
    const GameVars* tutorialGameVars = nullptr;
    const ElevatorSO* elevatorStats = nullptr;
    // Set by the scene that builds the mission controller.
    Mission_Ctl* mission_Ctl = nullptr;
    // Special guest kinds that matches use.
    std::vector<const CharacterSO*> unlockedSpecialCharacters;
    // The starting rooms followed by the unlockable ones.
    std::vector<const FloorSO*> allFloorsSO;
    // Rooms the player owns, in unlock order.
    std::vector<const FloorSO*> unlockedFloors;
    // Unlockable rooms the player does not own, secret rooms last.
    std::vector<const FloorSO*> lockedFloors;
    // The room of each floor, bottom floor first.
    std::vector<const FloorSO*> playersHotelLayout;
    // Hotel event kinds that matches draw from.
    std::vector<const HotelEventSO*> avariableWildCardEvents;
    // The main menu's introduction has played in this run.
    bool introAnimPlayed = false;
    // Mirror the stored settings of the same names.
    bool freeGachaUsed = false;
    bool firstMatchPlayed = false;

    // Raised once per match end.
    engine::Events<>& OnGameOver() { return onGameOver_; }

    // Starts loading the scene of that name; it replaces the current scene at the end of
    // the frame.
    void ChangeScene(std::string_view scene);
    // Moves the first locked room of that name to the end of the unlocked rooms and returns
    // it; none when no locked room has that name.
    const FloorSO* UnlockFloor(std::string_view floorName);
    // Rebuilds the hotel layout from the saved one: for each saved name, the first owned
    // room of that name; names without one are skipped.
    void LoadPlayersHotelLayout();
    // Puts floorIn where floorOut stands in the layout; nothing when floorOut is not there.
    void ReplaceInPlayersHotelLayout(const FloorSO& floorOut, const FloorSO& floorIn);
    // Called once per match end by the match controller: tells the listeners, then shows an
    // interstitial advert.
    void GameOver();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The room lists as the player data sees them (RoomLists).
    const std::vector<const FloorSO*>& LockedRooms() const override { return lockedFloors; }
    void UnlockRoom(std::string_view floorName) override { UnlockFloor(floorName); }
    engine::Random& RoomDraw() override;
    int GatchaPrice() const override;

private:
    void LoadRoomLists();

    GameServices services_;
    engine::Events<> onGameOver_;
    bool duplicate_ = false;
    bool bindsPlayerData_ = false;
};
