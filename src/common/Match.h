#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
struct LifeToken;
}  // namespace engine

class CabinView;
class Elevator_Ctl;
class Floor_Ctl;
class HotelEvent_Ctl;
struct GameplaySession;

// The match as the subsystems see it: the narrow face of the match controller
// (match/Gameplay_Ctl), which implements it and publishes itself here for as long as it
// lives. Guests, floors, the elevator, hotel events and screens include this header, never
// match/Gameplay_Ctl.h, so that no include cycle runs through the match. What the
// subsystems tell the match without being asked (a floor overflowed, a guest was
// delivered, a tutorial step was reached) travels upwards as engine::Events<> that the
// match subscribes to; what they ask of it is here.
//
// The parts it hands out are forward-declared: a subsystem that uses one includes that
// part's own header (the elevator's, say), and a subsystem below the elevator sees the
// cabin only through CabinView.
class Match {
public:
    // The live match, or null outside one (in the main menu, or before the match scene's
    // controller has woken). Every caller checks it; see docs/architecture-game.md.
    static Match* Instance();

    // Set once by the match end.
    virtual bool IsOver() const = 0;
    // From the start of play until the match ends or the tutorial stops play.
    virtual bool IsPlaying() const = 0;

    // The five floors, bottom floor first.
    virtual const std::vector<Floor_Ctl*>& Floors() const = 0;
    // The live statistics record of this match.
    virtual GameplaySession& Session() = 0;
    // Adds to the session's coins and shows the new total on the HUD.
    virtual void AddCoinsToSession(int coins) = 0;
    // Ends the match; `fullFloor` is the floor that had no room, null when forced.
    virtual void GameOver(Floor_Ctl* fullFloor) = 0;
    // Starts the timer of the next hotel event; each event asks once it has finished.
    virtual void SpawnNextHotelEvent() = 0;
    // Holds (false) or resumes (true) the spawning, keeping the held time off its clock.
    virtual void SetAllowSpawn(bool allow) = 0;
    // Adds to the seconds spent in the pause screen, which the spawn clock leaves out; the
    // pause screen takes the game time off as it opens and adds it back as it closes.
    virtual void AddPauseTime(float seconds) = 0;

    // The match's parts; each is null while the scene has none.
    virtual Elevator_Ctl* Elevator() const = 0;
    virtual CabinView* Cabin() const = 0;
    virtual HotelEvent_Ctl* HotelEvents() const = 0;
    // Root of the building: hotel events are placed under it.
    virtual engine::GameObject* Building() const = 0;
    // Root of the match's screen layer.
    virtual engine::GameObject* ScreenLayer() const = 0;

protected:
    Match() = default;
    ~Match() = default;
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Makes `self` the live match until its object dies or it withdraws.
    static void Publish(Match& self, std::shared_ptr<engine::LifeToken> token);
    // Ends the publication of `self`; does nothing when another match is published.
    static void Withdraw(const Match& self);
};
