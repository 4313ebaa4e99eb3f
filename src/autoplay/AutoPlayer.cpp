/*
 * Plays the match and the screens around it by queuing pointer and key input. OnFrameStart offers
 * each frame in turn to a dialog, the spender and the screen on top; one that claims it ends the
 * frame, and a match in play comes last. There the floor views are refreshed, the free hand may
 * tap, and Drive either steers a held button towards target_ or, with the doors open, picks a new
 * target. Directions are pressed and released through Hold, and held_, heldAt_ and keysHeld_
 * record what is down.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "events/HotelEventButton.h"
#include "events/HotelEvent_Ctl.h"
#include "events/Outage.h"
#include "frontend/MainMenu_UI_Ctl.h"
#include "frontend/Popup.h"
#include "frontend/TutorialPopup.h"
#include "guests/Character_Ctl.h"
#include "guests/Floor_Ctl.h"
#include "match/DirectionButton.h"
#include "match/Gameplay_Ctl.h"
#include "match/Input_Ctl.h"
#include "match/UI_Ctl.h"
#include "records/HotelEventSO.h"

namespace {

// What a floor is worth: each rider let out there, each waiting guest taken in, and each
// floor of travel.
constexpr float dropValue = 4.0f;
constexpr float boardValue = 1.0f;
constexpr float travelCost = 0.6f;
// A queue this long is close to overflowing; each guest beyond it weighs more and more.
constexpr int crowdedQueue = 3;
// Multiplied by the square of the excess over crowdedQueue, so a queue of 4 adds 2, one of 5 adds
// 8 and one of 6 adds 18.
constexpr float crowdValue = 2.0f;

// Counts slots, not guests: a wide guest fills several entries with the same pointer, so the
// result compares directly with the places a guest needs.
int FreeCabinSlots(const Elevator_Ctl& elevator) {
    int free = 0;
    for (const PositionAndChar& slot : elevator.positions) {
        free += slot.character == nullptr ? 1 : 0;
    }
    return free;
}

float HeightOf(const Floor_Ctl& floor) {
    return floor.transform().position().y;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, Hands hands)
    : engine_(engine), hands_(hands), spender_(engine) {
    frameStart_ = engine_.OnFrameStart().Subscribe([this] { OnFrameStart(); });
}

void AutoPlayer::OnFrameStart() {
    if (dialogWait_ > 0) {
        --dialogWait_;
    }
    if (boosterWait_ > 0) {
        --boosterWait_;
    }
    Gameplay_Ctl* match = Gameplay_Ctl::Instance();
    if (match != nullptr && &match->engine() != &engine_) {
        match = nullptr;
    }
    if (match == nullptr || match_.Get() != match) {
        // A new match, or none: nothing learnt about the last one holds.
        Hold(nullptr, Held::None);
        match_ = match != nullptr ? match->ref() : engine::Ref<engine::Component>{};
        target_ = nullptr;
        lastCarY_.reset();
        reversed_ = false;
        heldLastFrame_ = Held::None;
        openFrames_ = 0;
        floorViews_.clear();
        eventButtonSeenFrames_ = 0;
        boosterWait_ = 0;
    }
    // Spending comes before the menu's play: a player who can pull goes to the gacha first.
    if (TapDialog() || spender_.Act() || TapScreen() || match == nullptr) {
        // The conditions short-circuit: when a dialog claims the frame, neither the spender nor
        // TapScreen runs, so their own frame counts stand still meanwhile.
        return;
    }
    if (match->gameOver || !match->playing || match->elevator_Ctl == nullptr) {
        Hold(match, Held::None);
        return;
    }
    LookAtFloors(*match);
    // A tap takes the pointer for the frame; the keys drive on meanwhile.
    if (UseFreeHand(*match, *match->elevator_Ctl) && hands_ == Hands::Pointer) {
        return;
    }
    Drive(*match, *match->elevator_Ctl);
}

// A dark floor keeps the entry from the last frame it was lit, or an empty queue if it has not
// been seen yet. Views share their index with match.floors, so a change in the number of floors
// discards them rather than leaving them misaligned.
void AutoPlayer::LookAtFloors(const Gameplay_Ctl& match) {
    if (floorViews_.size() != match.floors.size()) {
        floorViews_.assign(match.floors.size(), FloorView{});
    }
    const Outage* outage = RunningOutage(match);
    for (size_t i = 0; i < match.floors.size(); ++i) {
        if (IsDark(outage, i)) {
            continue;
        }
        const Floor_Ctl& floor = *match.floors[i];
        floorViews_[i] = {floor.GetNumberOfCharactersOnFloor(), floor.siren != nullptr};
    }
}

bool AutoPlayer::UseFreeHand(const Gameplay_Ctl& match, const Elevator_Ctl& elevator) {
    // Watched whatever the hands do, so the reaction time runs while driving too.
    std::optional<engine::Vec2> eventButton = EventButtonPoint(match);
    // heldAt_ is set in pointer mode alone, so with the keys the hand counts as free even while
    // driving.
    if (heldAt_) {
        return false;
    }
    // Right after a booster tap the player watches what it did before tapping another.
    const UI_Ctl* hud = boosterWait_ == 0 ? match.uI_Ctl : nullptr;
    std::optional<engine::Vec2> cleanFloor =
        hud != nullptr ? ReadyButtonPoint(hud->cleanFloorButton) : std::nullopt;
    std::optional<engine::Vec2> stopSpawn =
        hud != nullptr ? ReadyButtonPoint(hud->stopSpawnButton) : std::nullopt;
    bool overflowing = QueueAboutToOverflow(match, elevator);
    if (overflowing && cleanFloor) {
        TapBooster(*cleanFloor);
        return true;
    }
    if (eventButton) {
        Tap(*eventButton);
        ++eventButtonTaps_;
        eventButtonSeenFrames_ = 0;
        return true;
    }
    auto warnings = std::count_if(floorViews_.begin(), floorViews_.end(),
                                  [](const FloorView& view) { return view.warning; });
    if (stopSpawn && (overflowing || warnings >= warningFloorsForStopSpawn)) {
        TapBooster(*stopSpawn);
        return true;
    }
    return false;
}

// Works from the remembered views, so a dark floor is judged by its last seen queue. With a margin
// of 1, a floor of 6 places with 5 taken has 1 free and counts. If the cabin stands open there
// with 2 free slots, 1 + 2 exceeds the margin and the floor is passed over; a full cabin gives 1 +
// 0, and it still counts.
bool AutoPlayer::QueueAboutToOverflow(const Gameplay_Ctl& match,
                                      const Elevator_Ctl& elevator) const {
    int cabinRoom = FreeCabinSlots(elevator);
    bool doorsOpening = elevator.currentDoorState == DoorState::Open ||
                        elevator.currentDoorState == DoorState::Opening;
    for (size_t i = 0; i < match.floors.size() && i < floorViews_.size(); ++i) {
        const Floor_Ctl* floor = match.floors[i];
        int free = static_cast<int>(floor->positions.size()) - floorViews_[i].waiting;
        if (free > overflowMargin) {
            continue;
        }
        // The cabin standing open here is about to take the head of the queue in.
        if (doorsOpening && elevator.currentFloor == floor && free + cabinRoom > overflowMargin) {
            continue;
        }
        return true;
    }
    return false;
}

// Must run once per frame, because it also counts the frames in a row the button could be pressed:
// a second call would shorten the reaction time. With 12 reaction frames the first eleven return
// nothing and the twelfth may give a point.
std::optional<engine::Vec2> AutoPlayer::EventButtonPoint(const Gameplay_Ctl& match) {
    const HotelEvent_Ctl* events = match.hotelEvent_Ctl;
    const HotelEventButton* button = events != nullptr ? events->hotelEventButton : nullptr;
    const engine::Button* tapArea = button != nullptr ? button->tapArea : nullptr;
    if (tapArea == nullptr || !tapArea->IsInteractable()) {
        eventButtonSeenFrames_ = 0;
        return std::nullopt;
    }
    if (++eventButtonSeenFrames_ < eventButtonReactionFrames) {
        return std::nullopt;
    }
    // A button without a screen rect is placed through the main camera instead, from the centre of
    // its collider or, lacking one, from its own position.
    std::optional<engine::Vec2> point = CentreOf(*tapArea);
    const engine::Camera* camera = engine::Camera::Main(engine_);
    if (!point && camera != nullptr) {
        const auto* box = tapArea->GetComponent<engine::BoxCollider2D>();
        engine::Vec3 centre = tapArea->transform().position();
        if (box != nullptr) {
            engine::Vec2 middle = box->WorldBounds().center();
            centre = {middle.x, middle.y, 0.0f};
        }
        engine::Vec3 screen = camera->WorldToScreenPoint(centre);
        point = engine::Vec2{screen.x, screen.y};
    }
    // Only where a finger would land on the button itself, not on something drawn over it.
    if (!point || engine_.input().eventSystem().ButtonAt(*point) != tapArea) {
        // The count is kept here, so a covered button can be tapped in the first frame it is
        // clear.
        return std::nullopt;
    }
    return point;
}

// The pool keys its lists of copies by the template's id, and a copy active in the scene is taken
// as the running one. An event whose copies carry no Outage component gives null, as does a
// missing link on the way.
const Outage* AutoPlayer::RunningOutage(const Gameplay_Ctl& match) {
    const HotelEvent_Ctl* events = match.hotelEvent_Ctl;
    PoolManager* pool = PoolManager::Instance();
    if (events == nullptr || pool == nullptr || !events->currentEvent.valid() ||
        events->currentHotelEvent == nullptr ||
        events->currentHotelEvent->objectTemplate == nullptr) {
        return nullptr;
    }
    auto copies = pool->pool.find(events->currentHotelEvent->objectTemplate->id);
    if (copies == pool->pool.end()) {
        return nullptr;
    }
    for (const engine::Ref<engine::GameObject>& copy : copies->second) {
        if (copy && copy->ActiveInHierarchy()) {
            if (const Outage* outage = copy->GetComponent<Outage>()) {
                return outage;
            }
        }
    }
    return nullptr;
}

// Overlays are matched to floors by index, so darkRoomAnimators must follow the order of
// match.floors. An index past its end or an empty entry counts as lit.
bool AutoPlayer::IsDark(const Outage* outage, size_t floorIndex) {
    if (outage == nullptr || floorIndex >= outage->darkRoomAnimators.size()) {
        return false;
    }
    const engine::Animator* overlay = outage->darkRoomAnimators[floorIndex];
    return overlay != nullptr && overlay->gameObject().ActiveInHierarchy();
}

std::optional<engine::Vec2> AutoPlayer::ReadyButtonPoint(const engine::Button* button) {
    if (button == nullptr || !button->IsInteractable()) {
        return std::nullopt;
    }
    return CentreOf(*button);
}

void AutoPlayer::TapBooster(engine::Vec2 point) {
    Tap(point);
    ++boosterTaps_;
    boosterWait_ = boosterWatchingFrames;
}

// Press and release go out in the same frame. The pointer must not be holding a direction button
// by then; UseFreeHand and TapScreen see to that before they get here.
void AutoPlayer::Tap(engine::Vec2 point) {
    engine_.input().QueuePointerDown(point);
    engine_.input().QueuePointerUp(point);
}

void AutoPlayer::Drive(Gameplay_Ctl& match, Elevator_Ctl& elevator) {
    float carY = elevator.transform().parent() != nullptr
                     ? elevator.transform().parent()->position().y
                     : elevator.transform().position().y;
    float step = lastCarY_ ? carY - *lastCarY_ : 0.0f;
    lastCarY_ = carY;

    if (held_ != Held::None) {
        Approach(carY, step);
        // Approach decides held_ and Hold turns it into input, but Hold may set it back to None
        // when the button is not on screen, so heldLastFrame_ is taken afterwards.
        Hold(&match, held_);
        heldLastFrame_ = held_;
        return;
    }
    heldLastFrame_ = Held::None;
    openFrames_ = elevator.currentDoorState == DoorState::Open ? openFrames_ + 1 : 0;
    if (openFrames_ < minimumOpenFrames || !ReadyToLeave(elevator)) {
        return;
    }
    target_ = ChooseTarget(match, elevator);
    if (target_ == nullptr) {
        return;
    }
    bool up = HeightOf(*target_) > carY;
    Hold(&match, up != reversed_ ? Held::Up : Held::Down);
    heldLastFrame_ = held_;
}

void AutoPlayer::Approach(float carY, float step) {
    if (target_ == nullptr) {
        held_ = Held::None;
        return;
    }
    // The last frame's move came from the button held through it.
    if (step != 0.0f && heldLastFrame_ != Held::None &&
        ((heldLastFrame_ == Held::Up) == (step > 0.0f)) == reversed_) {
        // The car moved against what reversed_ predicts: Up held with a step of -0.1 while
        // reversed_ is false turns it true. This comes before the choice of button below, which
        // depends on it.
        reversed_ = !reversed_;
    }
    float toTarget = HeightOf(*target_) - carY;
    bool wantUp = toTarget > 0.0f;
    bool movingTowards = step != 0.0f && (step > 0.0f) == wantUp;
    // Let go where one more frame's move would end farther from the floor than the car
    // is now (within half a frame's travel of it), or once the car has just passed it:
    // the glide takes it back.
    bool near = std::fabs(toTarget) <= std::fabs(step) * 0.5f;
    // With a step of 0.2 and the floor 0.08 ahead, another frame would end 0.12 beyond it, so near
    // lets go. A car 0.05 past the floor is let go by passed, instead of being driven back over so
    // small a distance.
    bool passed = !movingTowards && step != 0.0f && std::fabs(toTarget) < std::fabs(step);
    if ((movingTowards && near) || passed) {
        held_ = Held::None;
        ++releases_;
        return;
    }
    held_ = wantUp != reversed_ ? Held::Up : Held::Down;
}

bool AutoPlayer::ReadyToLeave(const Elevator_Ctl& elevator) const {
    const Floor_Ctl* here = elevator.currentFloor;
    if (here == nullptr) {
        return false;
    }
    for (const Character_Ctl* walking : elevator.moving_characters) {
        if (walking != nullptr) {
            return false;
        }
    }
    for (const PositionAndChar& slot : elevator.positions) {
        if (slot.character != nullptr && BubbleNumber(*slot.character) == here->floorNumber) {
            return false;
        }
    }
    // The head of the queue decides, whoever stands behind. With 1 slot free, a head needing 2
    // places lets the car go, while one needing 1 keeps it here.
    const Character_Ctl* head = here->positions.empty() ? nullptr : here->positions[0].character;
    return head == nullptr || head->positions > FreeCabinSlots(elevator);
}

// Falls back in steps: the best floor worth more than its travel, then the best floor with work at
// any distance, then, with riders aboard, the neighbour with the longest queue. Null means stay.
// Comparisons are strict, so a tie goes to the floor earlier in the list.
Floor_Ctl* AutoPlayer::ChooseTarget(const Gameplay_Ctl& match, const Elevator_Ctl& elevator) const {
    const Floor_Ctl* here = elevator.currentFloor;
    int free = FreeCabinSlots(elevator);
    bool anyRider = free < static_cast<int>(elevator.positions.size());
    Floor_Ctl* best = nullptr;
    float bestValue = 0.0f;
    // The most worthwhile floor with someone to drop or pick up, however far: a lone guest
    // at the far end of the hotel is still worth the trip when nothing else waits.
    Floor_Ctl* bestWork = nullptr;
    float bestWorkValue = 0.0f;
    Floor_Ctl* nearestOther = nullptr;
    int nearestOtherWaiting = 0;
    for (size_t index = 0; index < match.floors.size(); ++index) {
        Floor_Ctl* floor = match.floors[index];
        if (floor == here) {
            continue;
        }
        int drop = 0;
        int freed = 0;
        // Slots and riders are counted apart: a guest across two neighbouring slots frees 2 places
        // but is one drop, so the second loop counts just the first slot of each run.
        for (const PositionAndChar& slot : elevator.positions) {
            if (slot.character != nullptr && BubbleNumber(*slot.character) == floor->floorNumber) {
                ++freed;
            }
        }
        for (size_t i = 0; i < elevator.positions.size(); ++i) {
            const Character_Ctl* rider = elevator.positions[i].character;
            bool firstSlot = i == 0 || elevator.positions[i - 1].character != rider;
            if (rider != nullptr && firstSlot && BubbleNumber(*rider) == floor->floorNumber) {
                ++drop;
            }
        }
        int room = free + freed;
        int waiting = Waiting(index);
        float value = dropValue * static_cast<float>(drop);
        if (room > 0) {
            value += boardValue * static_cast<float>(std::min(waiting, room));
            int crowd = waiting - crowdedQueue;
            if (crowd > 0) {
                value += crowdValue * static_cast<float>(crowd * crowd);
            }
        }
        int distance = here != nullptr ? std::abs(floor->floorNumber - here->floorNumber) : 1;
        // One drop, room for 2 and 5 waiting, 3 floors away: 4 + 2 + 8 for the crowd, less 1.8 for
        // travel, gives 12.2.
        value -= travelCost * static_cast<float>(distance);
        if (value > bestValue) {
            bestValue = value;
            best = floor;
        }
        // One waiting guest 5 floors away scores 1 - 3 = -2, which cannot beat the 0 bestValue
        // starts from, but the floor is still remembered here.
        bool work = drop > 0 || (room > 0 && waiting > 0);
        if (work && (bestWork == nullptr || value > bestWorkValue)) {
            bestWorkValue = value;
            bestWork = floor;
        }
        if (distance == 1 && (nearestOther == nullptr || waiting > nearestOtherWaiting)) {
            nearestOther = floor;
            nearestOtherWaiting = waiting;
        }
    }
    // Riders whose bubbles show no floor get off anywhere but where they came from: try
    // the next floor.
    if (best != nullptr) {
        return best;
    }
    if (bestWork != nullptr) {
        return bestWork;
    }
    return anyRider ? nearestOther : nullptr;
}

// The whole text must be a number: 12 is a floor, while 12? is not, and a leading space or an
// overflowing value is rejected too. An empty result compares unequal to every floor number, so
// such a rider neither keeps the car nor draws it anywhere.
std::optional<int> AutoPlayer::BubbleNumber(const Character_Ctl& guest) {
    const engine::TextMesh* text = guest.floorText;
    if (text == nullptr || !text->gameObject().ActiveInHierarchy() || !text->enabled()) {
        return std::nullopt;
    }
    const std::string& shown = text->text();
    int number = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
    if (error != std::errc{} || end != shown.data() + shown.size()) {
        return std::nullopt;
    }
    return number;
}

// Can be called every frame with the same button, as input is queued on a change. If the pointer's
// button has moved on screen, it is released at the old place and pressed at the new one.
void AutoPlayer::Hold(const Gameplay_Ctl* match, Held button) {
    engine::Input& input = engine_.input();
    if (hands_ == Hands::Keys) {
        if (keysHeld_ != button) {
            input.QueueKey(engine::Key::UpArrow, button == Held::Up);
            input.QueueKey(engine::Key::DownArrow, button == Held::Down);
            keysHeld_ = button;
        }
        held_ = button;
        return;
    }
    std::optional<engine::Vec2> point =
        (button == Held::None || match == nullptr) ? std::nullopt : HoldButtonPoint(*match, button);
    if (heldAt_ && (!point || *point != *heldAt_)) {
        input.QueuePointerUp(*heldAt_);
        heldAt_.reset();
    }
    if (point && !heldAt_) {
        input.QueuePointerDown(*point);
        heldAt_ = point;
    }
    // With the button off screen this falls back to None, so Drive stops steering and waits for
    // open doors again.
    held_ = heldAt_ ? button : Held::None;
}

std::optional<engine::Vec2> AutoPlayer::HoldButtonPoint(const Gameplay_Ctl& match, Held button) {
    const Input_Ctl* input = match.GetComponent<Input_Ctl>();
    if (input == nullptr) {
        return std::nullopt;
    }
    const DirectionButton* hold =
        button == Held::Up ? input->upDirectionButton : input->downDirectionButton;
    if (hold == nullptr || !hold->gameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::Button* pressable = hold->GetComponent<engine::Button>();
    return pressable != nullptr ? CentreOf(*pressable) : std::nullopt;
}

// During the wait the dialog still claims the frame, so nothing behind it is tapped or driven. The
// wait starts with a tap, so a dialog that appears with none running is answered at once.
bool AutoPlayer::TapDialog() {
    const TutorialPopup* dialog = TutorialPopup::Showing(engine_);
    if (dialog == nullptr || dialog->nextButton == nullptr ||
        !dialog->nextButton->IsInteractable()) {
        return false;
    }
    if (dialogWait_ > 0) {
        return true;
    }
    std::optional<engine::Vec2> point = CentreOf(*dialog->nextButton);
    if (!point) {
        return false;
    }
    Hold(nullptr, Held::None);
    engine_.input().QueuePointerDown(*point);
    engine_.input().QueuePointerUp(*point);
    dialogWait_ = dialogReadingFrames;
    ++dialogTaps_;
    return true;
}

// A popup on top settles the answer even when it has no way on: the result is then null, not the
// play button beneath it. onMenu tells TapScreen which counter to raise.
const engine::Button* AutoPlayer::ScreenButton(bool& onMenu) const {
    onMenu = false;
    if (const Popup* top = Popup::Top(engine_)) {
        return top->ContinueButton();
    }
    const MainMenu_UI_Ctl* menu = MainMenu_UI_Ctl::Instance();
    if (menu == nullptr || &menu->engine() != &engine_ || menu->canvasTransform == nullptr ||
        !menu->canvasTransform->ActiveInHierarchy() || menu->showingMissionPanel) {
        return nullptr;
    }
    onMenu = true;
    return menu->playButton;
}

// No button gives the frame back; one that cannot be pressed yet claims the frame but restarts the
// reading; a pressable one is tapped in its 30th frame in a row at the earliest.
bool AutoPlayer::TapScreen() {
    bool onMenu = false;
    const engine::Button* button = ScreenButton(onMenu);
    if (button == nullptr || !button->IsInteractable()) {
        readButton_ = nullptr;
        readFrames_ = 0;
        return button != nullptr;
    }
    if (button != readButton_) {
        readButton_ = button;
        readFrames_ = 0;
    }
    Hold(nullptr, Held::None);
    // A person reads the screen before tapping on.
    if (++readFrames_ < dialogReadingFrames) {
        return true;
    }
    std::optional<engine::Vec2> point = CentreOf(*button);
    if (!point || engine_.input().eventSystem().ButtonAt(*point) != button) {
        // The reading is not restarted while something covers the button, so the tap follows as
        // soon as it is clear.
        return true;
    }
    Tap(*point);
    readFrames_ = 0;
    ++(onMenu ? menuPlays_ : screenTaps_);
    return true;
}

std::optional<engine::Vec2> AutoPlayer::CentreOf(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    std::optional<engine::Rect> onScreen = rect->ScreenRect();
    if (!onScreen) {
        return std::nullopt;
    }
    return onScreen->center();
}
