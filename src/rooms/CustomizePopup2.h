#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "frontend/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

struct FloorSO;
class FloorCustomizeSelectionButton;
class PageDots;

// The room chooser of the customization scene, made from the template at resourcePath each
// time a floor is tapped and removed when a room is chosen or its back button is pressed.
// It pages through every room the player owns (the game manager's unlocked list, in order),
// four slots a page, with one dot a page and arrows to the pages either side:
//
// - the left arrow shows on every page but the first;
// - the right arrow is hidden on a page other than the first when the owned rooms divided by
//   (page + 1) x slots is at most 1; otherwise it shows, so the first page always has one.
//
// Its title names the floor being customized, and the two buttons beside it switch the
// chooser to the floor below or above (Customize_Ctl::FloorToCustomizePressed(index)). Its
// back button (or the back key) removes it at once.
class CustomizePopup2 : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.Customize2";

    // The chooser last opened, or null once it is gone.
    static CustomizePopup2* Instance();
    // Makes a chooser under `parent` and makes it Instance.
    static CustomizePopup2& GetInstance(engine::GameObject& parent);

    engine::Button* backButton = nullptr;
    // The slots of one page, in reading order.
    std::vector<FloorCustomizeSelectionButton*> floorCustomizeSelectionButtons;
    // The page shown, from 0.
    int currentListIndex = 0;
    // The page dots, on their container.
    PageDots* dotContainer = nullptr;
    // The page arrows (buttons).
    engine::GameObject* leftButton = nullptr;
    engine::GameObject* rightButton = nullptr;
    // "Floor 3", and the buttons to the floors below and above.
    engine::Text* titleText = nullptr;
    engine::Button* floorDownButton = nullptr;
    engine::Button* floorUpButton = nullptr;

    // Wires the buttons and shows the page of `startingRoom` (the first page for a room not
    // owned), its dots and arrows.
    void Init(const FloorSO* startingRoom);
    // Refills the chooser for another floor, showing the page of its room.
    void ShowFloor(const FloorSO* floorRoom);
    // Fills the slots of the page of `floorSO`, or of the current page when it is null.
    void CreateCustomizeFloorList(const FloorSO* floorSO);
    void CreateDots();
    void SetDotStatus();
    void EvaluateArrows();
    void MoveLeft();
    void MoveRight();
    // Every slot showing that room forgets its state.
    void DeselectButtonIfChangedFloor(const FloorSO& floorSOToDisable);
    // Removes the chooser at once (ClosePopup).
    void ClosePopupPressed();
    bool Back() override;

    // Pages of the owned rooms: one dot each.
    int PageCount() const;

    void OnDestroy() override;

private:
    void ShowTitle();

    std::vector<engine::Subscription> clicks_;
};
