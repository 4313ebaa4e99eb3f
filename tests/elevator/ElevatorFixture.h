#pragma once

#include <optional>
#include <string_view>

#include "engine/input/Input.h"
#include "match/MatchFixture.h"

namespace engine {
class Transform;
}  // namespace engine

class Character_Ctl;

// A match with the spawn loop stopped, so that only the test's guests appear, and the
// controls a person has: holding and letting go of up and down through the input.
class ElevatorFixture : public MatchFixture {
protected:
    void SetUp() override;

    // The car that moves in the shaft (the cabin is its child).
    engine::Transform& Car() const;
    float CarHeight() const;
    float FloorHeight(int floorNumber) const;

    void Hold(engine::Key key);
    void LetGo(engine::Key key);
    // Holds the key until the doors are shut.
    void HoldUntilDoorsShut(engine::Key key);
    // Lets go of the key with the car at exactly this height: the next frame that handles
    // input sees the release there, as if the player had let go at that very spot.
    void LetGoAt(engine::Key key, float carHeight);
    // Drives from where the elevator stands to the floor and waits until its doors are open.
    void RideTo(int floorNumber);
    // Spawns the guest at the elevator's floor and waits until it stands in the cabin.
    Character_Ctl& Board(std::string_view charClass, int originFloorNumber,
                         std::optional<int> destinationFloorNumber);
    bool IsRider(const Character_Ctl& guest) const;
    bool IsInQueue(const Character_Ctl& guest, int floorNumber) const;
};
