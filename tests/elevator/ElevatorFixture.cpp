#include "elevator/ElevatorFixture.h"

#include <algorithm>
#include <cmath>

#include "elevator/Elevator_Ctl.h"
#include "engine/core/Transform.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"

namespace {

// Seconds a test may wait for the game to get somewhere before it counts as stuck.
constexpr float patience = 30.0f;
// Where RideTo lets go: a little short of the floor, so that the stop glides and is rated.
constexpr float rideLetGoOffset = 0.01f;

}  // namespace

void ElevatorFixture::SetUp() {
    MatchFixture::SetUp();
    LoadMatch();
    StopSpawning();
}

engine::Transform& ElevatorFixture::Car() const {
    return *elevator().transform().parent();
}

float ElevatorFixture::CarHeight() const {
    return Car().position().y;
}

float ElevatorFixture::FloorHeight(int floorNumber) const {
    return floor(floorNumber).transform().position().y;
}

void ElevatorFixture::Hold(engine::Key key) {
    engine.input().QueueKey(key, true);
}

void ElevatorFixture::LetGo(engine::Key key) {
    engine.input().QueueKey(key, false);
}

void ElevatorFixture::HoldUntilDoorsShut(engine::Key key) {
    Hold(key);
    ASSERT_TRUE(
        StepUntil([&] { return elevator().currentDoorState == DoorState::Closed; }, patience));
}

void ElevatorFixture::LetGoAt(engine::Key key, float carHeight) {
    // With movement suspended the input controller takes the release in while the car
    // stays put; the frame after movement is allowed again is the frame of release.
    elevator().SetAllowMovement(false);
    LetGo(key);
    Step(2);
    engine::Vec3 car = Car().position();
    Car().SetPosition({car.x, carHeight, car.z});
    elevator().SetAllowMovement(true);
    Step();
}

void ElevatorFixture::RideTo(int floorNumber) {
    float target = FloorHeight(floorNumber);
    engine::Key key = target > CarHeight() ? engine::Key::UpArrow : engine::Key::DownArrow;
    HoldUntilDoorsShut(key);
    float offset = target > CarHeight() ? -rideLetGoOffset : rideLetGoOffset;
    LetGoAt(key, target + offset);
    ASSERT_TRUE(StepUntil(
        [&] {
            return elevator().currentFloor == &floor(floorNumber) &&
                   elevator().currentDoorState == DoorState::Open;
        },
        patience));
}

Character_Ctl& ElevatorFixture::Board(std::string_view charClass, int originFloorNumber,
                                      std::optional<int> destinationFloorNumber) {
    Character_Ctl& guest = SpawnGuest(charClass, originFloorNumber, destinationFloorNumber);
    EXPECT_TRUE(StepUntil([&] { return IsRider(guest); }, patience)) << charClass;
    return guest;
}

bool ElevatorFixture::IsRider(const Character_Ctl& guest) const {
    const Elevator_Ctl& cab = elevator();
    return cab.HasCharacterOnPosition(guest) &&
           std::find(cab.moving_characters.begin(), cab.moving_characters.end(), &guest) ==
               cab.moving_characters.end();
}

bool ElevatorFixture::IsInQueue(const Character_Ctl& guest, int floorNumber) const {
    const Floor_Ctl& f = floor(floorNumber);
    return std::any_of(f.positions.begin(), f.positions.end(),
                       [&](const PositionAndChar& slot) { return slot.character == &guest; });
}
