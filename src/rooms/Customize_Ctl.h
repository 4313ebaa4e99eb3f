#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"
#include "engine/tweens/TweenHandle.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

struct FloorSO;
class CustomizableFloorButton;
class Custumize_UI_Ctl;

// The customization scene ("CustomizationMenu"): the player's hotel floor by floor. Tapping a
// floor opens the room chooser (CustomizePopup2) for it; choosing a free room puts it on that
// floor at once. The layout lives in the game manager's memory while the scene is open, so a
// match started later in the run plays it, and reaches the saved record only when the player
// goes back to the main menu (BackToMainMenu); leaving for the gacha, or closing the game
// here, does not save it. That a room has been placed is saved at the moment it is chosen.
//
// Going back zooms the camera out (CameraAnim_Ctl listens to OnBackToMainMenu) and changes to
// "MainMenu" a moment later; the gacha button covers the screen in black first. The back key
// closes the chooser when it is open, and otherwise goes back.
//
// One per scene: a second one removes itself. The scene builder fills the scene-assigned
// fields, with one floor button per entry of the layout, in layout order.
class Customize_Ctl : public engine::Component {
public:
    // The scene's controller, or null outside it.
    static Customize_Ctl* Instance();

    // Where the chooser opens.
    engine::GameObject* uiSafeCanvas = nullptr;
    Custumize_UI_Ctl* uI_Ctl = nullptr;
    // The black cover on the way to the gacha.
    engine::Image* fadeImage = nullptr;
    engine::Button* gachaButton = nullptr;
    engine::Button* backButton = nullptr;
    // Owned rooms on no floor, kept up to date by every change.
    std::vector<const FloorSO*> nonEquipedFloors;
    // One per floor, in layout order: button i shows layout entry i.
    std::vector<CustomizableFloorButton*> floorButtons;
    // The floor being customized.
    CustomizableFloorButton* currentSelectedButton = nullptr;
    int currentFloorNumber = 0;

    // Seconds from the start of the camera's zoom out to the change of scene, and of the
    // cover on the way to the gacha.
    static constexpr float mainMenuDelay = 1.1f;
    static constexpr float gachaFadeTime = 0.7f;

    // Opens the chooser for that floor.
    void FloorToCustomizePressed(CustomizableFloorButton& selectedButton);
    // With the chooser open, switches it to the floor at `index`; nothing for a floor that is
    // not there.
    void FloorToCustomizePressed(int index);
    // Puts the room on the floor being customized.
    void ChangeFloor(const FloorSO& selectedFloor);
    // The room's floor in the game manager's layout (0-based), or -1.
    int GetFloorEquipedPosition(const FloorSO& floor) const;
    const std::vector<const FloorSO*>& GetNonEquipedFloors() const { return nonEquipedFloors; }
    // Saves the layout and leaves for the main menu; once.
    void BackToMainMenu();
    // Leaves for the gacha, without saving the layout; once.
    void GachaButtonClicked();

    // BackToMainMenu has started: the camera zooms out.
    engine::Events<>& OnBackToMainMenu() { return onBackToMainMenu_; }

    void Awake() override;
    void Start() override;
    // The back key.
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeScene(const char* scene);
    engine::Task ReturnToMainMenuLater();

    engine::Events<> onBackToMainMenu_;
    engine::Subscription gachaClick_;
    engine::Subscription backClick_;
    engine::TweenHandle fade_;
    bool leaving_ = false;
    bool duplicate_ = false;
};
