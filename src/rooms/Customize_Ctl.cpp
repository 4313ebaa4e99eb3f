/*
 * Runs the customization scene from its floor buttons to its two exits. Start copies the game
 * manager's layout onto the buttons and works out which owned rooms are free. A click on a floor
 * records the selection and opens the chooser, and ChangeFloor then swaps rooms on that selection,
 * keeping the free list, the layout and the button in step. Both exits set the same leaving flag,
 * which is not cleared here, so the first one taken shuts out the other.
 */
#include "rooms/Customize_Ctl.h"

#include <algorithm>

#include "common/SceneInstance.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/Popup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "rooms/CustomizableFloorButton.h"
#include "rooms/CustomizePopup2.h"
#include "run/GameManager.h"

Customize_Ctl* Customize_Ctl::Instance() {
    return SceneInstance<Customize_Ctl>::Get();
}

void Customize_Ctl::Awake() {
    // Remembered so that a second controller skips its setup in Start and does not release the
    // first one's claim in OnDestroy.
    duplicate_ = !SceneInstance<Customize_Ctl>::Claim(*this);
}

void Customize_Ctl::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<Customize_Ctl>::Release(*this);
    }
}

void Customize_Ctl::Start() {
    if (duplicate_) {
        return;
    }
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        engine().log().Error("Customize_Ctl: the customization scene runs without a game manager");
        return;
    }
    const std::vector<const FloorSO*>& layout = gameManager->playersHotelLayout;
    // Stops at the shorter of the two lists, so a layout and a scene of different sizes stay
    // within bounds.
    for (size_t i = 0; i < layout.size() && i < floorButtons.size(); ++i) {
        floorButtons[i]->Setup(*layout[i]);
    }
    nonEquipedFloors.clear();
    for (const FloorSO* room : gameManager->unlockedFloors) {
        if (std::find(layout.begin(), layout.end(), room) == layout.end()) {
            nonEquipedFloors.push_back(room);
        }
    }
    if (gachaButton != nullptr) {
        gachaClick_ = gachaButton->onClick().Subscribe([this] { GachaButtonClicked(); });
    }
    if (backButton != nullptr) {
        backClick_ = backButton->onClick().Subscribe([this] { BackToMainMenu(); });
    }
}

void Customize_Ctl::Update() {
    if (!engine().input().GetBackPressed() || leaving_) {
        return;
    }
    Popup* top = Popup::Top(engine());
    // The top popup gets the key first; the scene is left only when there is no popup or its Back
    // returns false.
    if (top == nullptr || !top->Back()) {
        BackToMainMenu();
    }
}

void Customize_Ctl::FloorToCustomizePressed(CustomizableFloorButton& selectedButton) {
    if (leaving_ || uiSafeCanvas == nullptr) {
        return;
    }
    currentSelectedButton = &selectedButton;
    // Set before the chooser is made, because Init reads this number for the title and the floor
    // buttons.
    currentFloorNumber = selectedButton.floorNumber;
    CustomizePopup2& chooser = CustomizePopup2::GetInstance(*uiSafeCanvas);
    chooser.Init(selectedButton.floorSO);
    if (selectedButton.audioSource != nullptr) {
        selectedButton.audioSource->Play();
    }
}

void Customize_Ctl::FloorToCustomizePressed(int index) {
    CustomizePopup2* chooser = CustomizePopup2::Instance();
    // Checked before anything changes, so a step below the bottom floor or above the top one
    // leaves the selection as it was.
    if (chooser == nullptr || index < 0 || static_cast<size_t>(index) >= floorButtons.size()) {
        return;
    }
    currentFloorNumber = index;
    currentSelectedButton = floorButtons[static_cast<size_t>(index)];
    chooser->ShowFloor(currentSelectedButton->floorSO);
}

// Expects one of the free rooms. With A and B free and C on the floor, choosing A leaves B and C
// free, puts A in C's place in the layout and shows A on the button.
void Customize_Ctl::ChangeFloor(const FloorSO& selectedFloor) {
    if (currentSelectedButton == nullptr || currentSelectedButton->floorSO == nullptr) {
        return;
    }
    // Refers to the record itself, not the button's pointer, so it still means the former room
    // after Setup changes that pointer.
    const FloorSO& old = *currentSelectedButton->floorSO;
    auto selected = std::find(nonEquipedFloors.begin(), nonEquipedFloors.end(), &selectedFloor);
    if (selected != nonEquipedFloors.end()) {
        nonEquipedFloors.erase(selected);
    }
    nonEquipedFloors.push_back(&old);
    if (CustomizePopup2* chooser = CustomizePopup2::Instance()) {
        chooser->DeselectButtonIfChangedFloor(old);
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ReplaceInPlayersHotelLayout(old, selectedFloor);
    }
    PlayerDataManager::RemoveIfOnNeverEquipped(selectedFloor.floorName);
    currentSelectedButton->Setup(selectedFloor);
}

int Customize_Ctl::GetFloorEquipedPosition(const FloorSO& floor) const {
    const GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return -1;
    }
    const std::vector<const FloorSO*>& layout = gameManager->playersHotelLayout;
    auto it = std::find(layout.begin(), layout.end(), &floor);
    // The distance from the start of the layout is the floor number; -1 stands for a room on no
    // floor, and also for no game manager.
    return it == layout.end() ? -1 : static_cast<int>(it - layout.begin());
}

void Customize_Ctl::BackToMainMenu() {
    if (leaving_) {
        return;
    }
    // Set before the wait begins, so further clicks or back presses during the 1.1 seconds do not
    // save or change scene again.
    leaving_ = true;
    onBackToMainMenu_.Raise();
    if (GameManager* gameManager = GameManager::Instance()) {
        PlayerDataManager::SavePlayersHotelLayout(gameManager->playersHotelLayout);
    }
    StartCoroutine(ReturnToMainMenuLater());
}

engine::Task Customize_Ctl::ReturnToMainMenuLater() {
    co_await engine::WaitForSeconds{mainMenuDelay};
    ChangeScene("MainMenu");
}

void Customize_Ctl::GachaButtonClicked() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (fadeImage == nullptr) {
        ChangeScene("GachaScene");
        return;
    }
    fadeImage->gameObject().SetActive(true);
    // Starts the cover fully clear, so the fade runs from alpha 0 to 1 over 0.7 seconds; the scene
    // changes only once it completes.
    fadeImage->SetColor(engine::Color::Black().WithAlpha(0.0f));
    fade_ = engine::FadeTo(*fadeImage, 1.0f, gachaFadeTime).OnComplete([this] {
        ChangeScene("GachaScene");
    });
}

void Customize_Ctl::ChangeScene(const char* scene) {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene(scene);
    } else {
        engine().scenes().LoadScene(scene);
    }
}
