/*
 * Shows the credits and hides a secret: holding the logo long enough unlocks a room. Update
 * measures the hold and grows the logo with it, then UnlockSecretRoom saves the room and starts
 * the Reveal coroutine, which ends by showing a note. The flag secretAlreadyUnlocked ties these
 * together: Init sets it from the saved rooms, and once it is true the logo no longer reacts. Both
 * buttons and the back key leave by the same closing animation.
 */
#include "frontend/CreditsPopup.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "run/GameManager.h"

namespace {

// Frame times add up to the hold with a rounding error; a hold this close counts as full.
constexpr double holdTolerance = 1e-4;

}  // namespace

const std::vector<CreditsPopup::Section>& CreditsPopup::Credits() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Section> credits = {
        {"THE BELLHOP TEAM",
         {{"Design", "The Bellhop team"},
          {"Code", "The Bellhop team"},
          {"Art", "The Bellhop team"},
          {"Sound and music", "The Bellhop team"}}},
        {"BUILT WITH",
         {{"SDL2, SDL_image, SDL_ttf", "zlib licence"},
          {"FluidSynth", "GNU LGPL 2.1+"},
          {"TimGM6mb soundfont", "GNU GPL 2"},
          {"libvorbis and libogg", "BSD 3-clause"},
          {"SQLite", "public domain"},
          {"nlohmann/json", "MIT licence"},
          {"CLI11", "BSD 3-clause"},
          {"backward-cpp", "MIT licence"},
          {"DejaVu fonts", "Bitstream Vera licence"}}},
    };
    return credits;
}

CreditsPopup& CreditsPopup::GetInstance(engine::GameObject* parent) {
    return Open<CreditsPopup>(resourcePath, parent);
}

void CreditsPopup::Init() {
    // The list of owned rooms is read only while the player's data is open; otherwise the flag
    // keeps the value it had.
    if (PlayerDataManager::IsOpen()) {
        const std::vector<std::string>& owned = PlayerDataManager::GetUnlockedFloors();
        secretAlreadyUnlocked = std::find(owned.begin(), owned.end(), secretRoom) != owned.end();
    }
    for (engine::Button* button : {closeButton, okButton}) {
        if (button != nullptr) {
            subscriptions_.push_back(button->onClick().Subscribe([this] { ClosePopupButton(); }));
        }
    }
    // The room was found earlier, so the note appears straight away without the reveal.
    if (secretAlreadyUnlocked) {
        ShowNote();
    }
}

void CreditsPopup::Update() {
    // Letting go ends the hold and loses its progress: the next press counts from zero. The null
    // check has to come before pressed().
    if (secretAlreadyUnlocked || leaving() || logoButton == nullptr || !logoButton->pressed()) {
        // Resets the logo once after an interrupted hold rather than in each idle frame.
        if (heldSeconds_ > 0.0) {
            heldSeconds_ = 0.0;
            GrowLogo(0.0f);
        }
        return;
    }
    // Real time: the hold is the player's, whatever the game's time does.
    heldSeconds_ += engine().time().unscaledDeltaTime();
    if (heldSeconds_ + holdTolerance >= timeForSecretRoomUnlock) {
        // Cleared before unlocking, so the logo is back at its normal size when the reveal starts.
        heldSeconds_ = 0.0;
        GrowLogo(0.0f);
        UnlockSecretRoom();
        return;
    }
    GrowLogo(static_cast<float>(heldSeconds_ / timeForSecretRoomUnlock));
}

void CreditsPopup::GrowLogo(float share) {
    if (logoButton != nullptr) {
        // A share of 0 gives the normal size and 1 the full growth; halfway through the hold the
        // logo has gained half of logoGrowth.
        logoButton->transform().SetLocalScale(engine::Vec3::One() * (1.0f + logoGrowth * share));
    }
}

// Searches the locked rooms alone, so the result is null when the room is already owned or not
// listed, as well as without a game manager.
const FloorSO* CreditsPopup::LockedSecretRoom() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager == nullptr) {
        return nullptr;
    }
    for (const FloorSO* room : gameManager->lockedFloors) {
        if (room->floorName == secretRoom) {
            return room;
        }
    }
    return nullptr;
}

void CreditsPopup::UnlockSecretRoom() {
    // Set before the lookup, so a failed attempt also ends the hold for this popup; otherwise
    // Update would start counting again and repeat the warning.
    secretAlreadyUnlocked = true;
    const FloorSO* room = LockedSecretRoom();
    if (room == nullptr || !PlayerDataManager::IsOpen()) {
        engine().log().Warning("CreditsPopup: no locked room '" + std::string(secretRoom) +
                               "' to unlock");
        return;
    }
    // Saved at once: the room is the player's even if the game ends during the reveal.
    PlayerDataManager::UnlockFloor(*room);
    engine().log().Info("Secret room unlocked: " + room->floorName);
    if (secretRoomPicture != nullptr) {
        secretRoomPicture->SetSprite(room->floorSprite);
    }
    if (secretRoomName != nullptr) {
        secretRoomName->SetText(room->displayName);
    }
    if (secretRevealSound != nullptr) {
        secretRevealSound->Play();
    }
    // The picture and name are filled in by now, as the reveal shows whatever they hold.
    StartCoroutine(Reveal());
}

engine::Task CreditsPopup::Reveal() {
    // With no reveal object the note is the whole announcement.
    if (secretReveal == nullptr) {
        ShowNote();
        co_return;
    }
    engine::Transform& reveal = secretReveal->transform();
    // Shrunk to nothing and made opaque while still hidden, so the first visible frame does not
    // show it at full size.
    reveal.SetLocalScale(engine::Vec3::Zero());
    auto* fade = secretReveal->GetComponent<engine::CanvasGroup>();
    if (fade != nullptr) {
        fade->SetAlpha(1.0f);
    }
    secretReveal->SetActive(true);
    // Reduced motion: the reveal stands at once and only fades.
    float popTime = engine().presentation().reducedMotion() ? 0.0f : revealPopTime;
    engine::ScaleTo(reveal, 1.0f, popTime).SetEase(engine::Ease::OutBack);
    // Waits for the normal pop time even under reduced motion, so the room stays on screen for the
    // same total time either way.
    co_await engine::WaitForSeconds{revealPopTime + revealHoldTime};
    // Without a canvas group there is nothing to fade, and the reveal is hidden as soon as the
    // hold is over.
    if (fade != nullptr) {
        engine::FadeTo(*fade, 0.0f, revealFadeTime);
        co_await engine::WaitForSeconds{revealFadeTime};
    }
    secretReveal->SetActive(false);
    ShowNote();
}

void CreditsPopup::ShowNote() {
    if (secretNote != nullptr) {
        secretNote->SetText("Secret room found: " + std::string(secretRoom));
        secretNote->gameObject().SetActive(true);
    }
}

void CreditsPopup::ClosePopupButton() {
    PlayOut();
}

engine::Button* CreditsPopup::ContinueButton() const {
    // Null during the closing animation, so the popup offers no button to continue with while it
    // leaves.
    return leaving() ? nullptr : okButton;
}

bool CreditsPopup::Back() {
    ClosePopupButton();
    return true;
}

void CreditsPopup::OnClose() {
    // Tells the subscribers that the popup has closed, whichever button or key began it.
    onPopupClosed_.Raise();
}
