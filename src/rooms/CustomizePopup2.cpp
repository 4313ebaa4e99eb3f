/*
 * Fills a popup with the owned rooms, one page of slots at a time, for the floor the scene's
 * controller has selected. Init wires the buttons and ends in ShowFloor, which later floor
 * switches call again on the same chooser. The page index is the shared state: filling the slots
 * for a room sets it, and the dots and arrows are drawn from it. The floor number is read from
 * Customize_Ctl, so the controller must update it before either call.
 */
#include "rooms/CustomizePopup2.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/PageDots.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/FloorCustomizeSelectionButton.h"
#include "run/GameManager.h"

namespace {

engine::Ref<CustomizePopup2>& LastOpened() {
    static engine::Ref<CustomizePopup2> last;
    return last;
}

// The rooms the chooser pages through: every owned room, in unlock order.
const std::vector<const FloorSO*>& OwnedRooms() {
    static const std::vector<const FloorSO*> none;
    const GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr ? gameManager->unlockedFloors : none;
}

}  // namespace

CustomizePopup2* CustomizePopup2::Instance() {
    CustomizePopup2* last = LastOpened().Get();
    // A closed chooser goes at the end of the frame; it is already gone for everyone else.
    return last != nullptr && !last->leaving() ? last : nullptr;
}

CustomizePopup2& CustomizePopup2::GetInstance(engine::GameObject& parent) {
    CustomizePopup2& chooser = Open<CustomizePopup2>(resourcePath, &parent);
    LastOpened() = engine::Ref<CustomizePopup2>(&chooser, chooser.gameObject().lifeToken());
    return chooser;
}

void CustomizePopup2::Init(const FloorSO* startingRoom) {
    clicks_.clear();
    auto wire = [this](engine::Button* button, std::function<void()> handler) {
        if (button != nullptr) {
            clicks_.push_back(button->onClick().Subscribe(std::move(handler)));
        }
    };
    wire(backButton, [this] { ClosePopupPressed(); });
    for (engine::GameObject* arrow : {leftButton, rightButton}) {
        if (arrow == nullptr) {
            continue;
        }
        // Worked out now and captured by value, since the loop variable is gone by the time a
        // click arrives.
        bool left = arrow == leftButton;
        wire(arrow->GetComponent<engine::Button>(), [this, left] {
            if (left) {
                MoveLeft();
            } else {
                MoveRight();
            }
        });
    }
    // The current floor is read at the click, so repeated steps count from the floor then
    // selected. A step past either end is ignored by the controller.
    auto switchFloor = [](int step) {
        if (Customize_Ctl* customize = Customize_Ctl::Instance()) {
            customize->FloorToCustomizePressed(customize->currentFloorNumber + step);
        }
    };
    wire(floorDownButton, [switchFloor] { switchFloor(-1); });
    wire(floorUpButton, [switchFloor] { switchFloor(1); });
    ShowFloor(startingRoom);
}

// The slots come before the dots and arrows because filling them settles currentListIndex, which
// the other two read.
void CustomizePopup2::ShowFloor(const FloorSO* floorRoom) {
    ShowTitle();
    CreateCustomizeFloorList(floorRoom);
    CreateDots();
    EvaluateArrows();
}

void CustomizePopup2::CreateCustomizeFloorList(const FloorSO* floorSO) {
    const std::vector<const FloorSO*>& owned = OwnedRooms();
    const int slots = static_cast<int>(floorCustomizeSelectionButtons.size());
    if (slots == 0) {
        return;
    }
    if (floorSO != nullptr) {
        auto it = std::find(owned.begin(), owned.end(), floorSO);
        // Whole division gives the page: with 4 slots, the room at index 6 is on page 6 / 4 = 1.
        // The return above for no slots also keeps this from dividing by zero.
        currentListIndex = it == owned.end() ? 0 : static_cast<int>(it - owned.begin()) / slots;
    }
    // With 4 slots, page 1 covers k = 4 to 7. If 6 rooms are owned, rooms 4 and 5 go to slots 0
    // and 1, and slots 2 and 3 are disabled.
    for (int k = slots * currentListIndex; k < slots * (currentListIndex + 1); ++k) {
        FloorCustomizeSelectionButton& slot =
            *floorCustomizeSelectionButtons[static_cast<size_t>(k % slots)];
        if (k < static_cast<int>(owned.size())) {
            slot.SetUp(*owned[static_cast<size_t>(k)]);
        } else {
            slot.Disable();
        }
    }
}

int CustomizePopup2::PageCount() const {
    const int slots = static_cast<int>(floorCustomizeSelectionButtons.size());
    if (slots == 0) {
        return 0;
    }
    const int rooms = static_cast<int>(OwnedRooms().size());
    // Rounds up so a part-filled page counts: with 4 slots, 8 rooms give 11 / 4 = 2 pages and 9
    // give 12 / 4 = 3. No rooms give 0.
    return (rooms + slots - 1) / slots;
}

void CustomizePopup2::CreateDots() {
    if (dotContainer != nullptr) {
        dotContainer->CreateDots(PageCount());
    }
    SetDotStatus();
}

void CustomizePopup2::SetDotStatus() {
    if (dotContainer != nullptr) {
        dotContainer->SetDotStatus(currentListIndex);
    }
}

void CustomizePopup2::EvaluateArrows() {
    if (leftButton != nullptr) {
        leftButton->SetActive(currentListIndex != 0);
    }
    if (rightButton != nullptr) {
        const float rooms = static_cast<float>(OwnedRooms().size());
        const float shown = static_cast<float>(
            (currentListIndex + 1) * static_cast<int>(floorCustomizeSelectionButtons.size()));
        // On page 1 with 4 slots, shown is 8: 8 rooms give 1.0 and hide the arrow, while 9 give
        // 1.125 and keep it.
        bool lastPage = currentListIndex != 0 && rooms / shown <= 1.0f;
        rightButton->SetActive(!lastPage);
    }
}

// Must not be called on the first page: the index has no lower check here, and hiding the left
// arrow there is what keeps it from going below 0.
void CustomizePopup2::MoveLeft() {
    --currentListIndex;
    EvaluateArrows();
    CreateCustomizeFloorList(nullptr);
    SetDotStatus();
}

void CustomizePopup2::MoveRight() {
    ++currentListIndex;
    EvaluateArrows();
    // Null keeps the page just moved to; passing a room would jump back to that room's page.
    CreateCustomizeFloorList(nullptr);
    SetDotStatus();
}

void CustomizePopup2::DeselectButtonIfChangedFloor(const FloorSO& floorSOToDisable) {
    for (FloorCustomizeSelectionButton* slot : floorCustomizeSelectionButtons) {
        if (slot->floorSO == &floorSOToDisable) {
            slot->Deselect();
        }
    }
}

void CustomizePopup2::ClosePopupPressed() {
    ClosePopup();
}

bool CustomizePopup2::Back() {
    ClosePopupPressed();
    // Reports the key as handled, so Customize_Ctl::Update does not go back to the main menu on
    // the same press.
    return true;
}

void CustomizePopup2::OnDestroy() {
    // A newer chooser may already have taken this place, so only the one still recorded clears it.
    if (LastOpened().Get() == this) {
        LastOpened() = {};
    }
}

void CustomizePopup2::ShowTitle() {
    const Customize_Ctl* customize = Customize_Ctl::Instance();
    if (titleText != nullptr && customize != nullptr) {
        // Floor numbers count from 0 and the title from 1: number 2 reads "Floor 3".
        titleText->SetText("Floor " + std::to_string(customize->currentFloorNumber + 1));
    }
    if (customize != nullptr) {
        const int floors = static_cast<int>(customize->floorButtons.size());
        if (floorDownButton != nullptr) {
            floorDownButton->gameObject().SetActive(customize->currentFloorNumber > 0);
        }
        if (floorUpButton != nullptr) {
            floorUpButton->gameObject().SetActive(customize->currentFloorNumber < floors - 1);
        }
    }
}
