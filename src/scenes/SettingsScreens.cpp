#include "scenes/SettingsScreens.h"

#include <string>

#include "audio/BaseAudio.h"
#include "audio/ButtonAudio.h"
#include "audio/CharacterPopupAudio.h"
#include "audio/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/CreditsPopup.h"
#include "frontend/SettingsPopup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;
using Layout = SettingsScreensLayout;
using Effect = GameSounds::Effect;

// Every button of these screens clicks.
engine::Button& Clicking(engine::Button& button, const GameSounds* sounds) {
    if (sounds != nullptr) {
        button.gameObject().AddComponent<ButtonAudio>(sounds->Get(Effect::ButtonClick));
    }
    return button;
}

// The screen's root over the whole of its parent: a canvas group (which the animator fades),
// the backdrop taking every press meant for what lies behind, the animator, and the pop-up's
// voice and "out" sounds, which the animator's events play.
engine::Animator& PopupRoot(GameObject& root, const Layout::PopupLayout& layout,
                            const GameSounds* sounds) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::CanvasGroup>();
    UiBuilder::Backdrop(root, "Backdrop", layout.backdrop);
    engine::Animator& animator = root.AddComponent<engine::Animator>(*layout.animator);
    // Menus run on real time, whatever the game's time does.
    animator.SetUpdateUnscaled(true);
    if (sounds != nullptr) {
        root.AddComponent<CharacterPopupAudio>(sounds->Get(Effect::PopupVoice),
                                               sounds->Get(Effect::PopupOut));
    }
    return animator;
}

// The card (named "Card", which the animator scales) with its title plate and title.
GameObject& Card(GameObject& root, const Layout::CardLayout& layout, std::string title) {
    GameObject& card = UiBuilder::Picture(root, "Card", layout.card).gameObject();
    engine::Image& plate = UiBuilder::Picture(card, "TitlePlate", layout.titlePlate);
    plate.SetRaycastTarget(false);
    UiBuilder::Label(plate.gameObject(), "Title", UiBuilder::Fill(), std::move(title),
                     layout.title);
    return card;
}

engine::Button& Pill(GameObject& parent, const char* name, const Layout::PillLayout& layout,
                     std::string caption, const GameSounds* sounds) {
    engine::Image& pill = UiBuilder::Picture(parent, name, layout.place, layout.sprite);
    UiBuilder::Label(pill.gameObject(), "Caption", UiBuilder::Fill(), std::move(caption),
                     layout.caption);
    return Clicking(pill.gameObject().AddComponent<engine::Button>(), sounds);
}

engine::Button& PictureButton(GameObject& parent, const char* name,
                              const UiBuilder::PictureLayout& layout, const GameSounds* sounds) {
    return Clicking(UiBuilder::ButtonPicture(parent, name, layout), sounds);
}

// A switch: the button with its two looks, of which the screen shows one.
struct Switch {
    engine::Button* button = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

Switch MakeSwitch(GameObject& card, const char* name, const Layout::SwitchLayout& layout,
                  std::string label, const GameSounds* sounds) {
    GameObject& object = UiBuilder::Element(card, name, layout.place);
    Switch made;
    made.button = &Clicking(object.AddComponent<engine::Button>(), sounds);
    made.on = &UiBuilder::Picture(object, "On", UiBuilder::Fill(), layout.on).gameObject();
    made.off = &UiBuilder::Picture(object, "Off", UiBuilder::Fill(), layout.off).gameObject();
    UiBuilder::Label(card, std::string(name) + "Label", std::move(label), layout.label);
    return made;
}

void BuildSettings(GameObject& root, const Layout::Settings& layout, const GameSounds* sounds) {
    auto& settings = root.AddComponent<SettingsPopup>();
    settings.animator = &PopupRoot(root, layout.popup, sounds);
    GameObject& card = Card(root, layout.card, "SETTINGS");
    settings.closeButton = &PictureButton(card, "CloseButton", layout.close, sounds);

    Switch sound = MakeSwitch(card, "SoundButton", layout.sound, "SOUND", sounds);
    settings.soundButton = sound.button;
    settings.soundUnmuted = sound.on;
    settings.soundMuted = sound.off;
    Switch music = MakeSwitch(card, "MusicButton", layout.music, "MUSIC", sounds);
    settings.musicButton = music.button;
    settings.musicUnmuted = music.on;
    settings.musicMuted = music.off;

    settings.creditsButton = &Pill(card, "CreditsButton", layout.credits, "CREDITS", sounds);
    settings.supportButton = &Pill(card, "SupportButton", layout.support, "SUPPORT", sounds);
    settings.restartButton = &Pill(card, "RestartButton", layout.restart, "RESTART", sounds);
    settings.supportText = &UiBuilder::Label(card, "SupportText", "", layout.supportText);
    settings.versionText = &UiBuilder::Label(card, "Version", "", layout.version);
}

// The credits' rows, section after section, from the first heading down.
void CreditRows(GameObject& card, const Layout::Credits& layout) {
    UiBuilder::Place place = layout.firstHeading;
    for (const CreditsPopup::Section& section : CreditsPopup::Credits()) {
        UiBuilder::Label(card, std::string(section.heading), place, std::string(section.heading),
                         layout.heading);
        place.position.y -= layout.rowHeight;
        for (const CreditsPopup::Credit& credit : section.credits) {
            UiBuilder::Place row = place;
            row.size.y = layout.rowHeight;
            engine::Text& what = UiBuilder::Label(card, std::string(credit.what), row,
                                                  std::string(credit.what), layout.what);
            what.SetAlignment(engine::TextAnchor::MiddleLeft);
            engine::Text& who = UiBuilder::Label(card, std::string(credit.what) + " by", row,
                                                 std::string(credit.who), layout.who);
            who.SetAlignment(engine::TextAnchor::MiddleRight);
            place.position.y -= layout.rowHeight;
        }
        place.position.y -= layout.sectionGap;
    }
}

void BuildReveal(GameObject& card, const Layout::Reveal& layout, CreditsPopup& credits,
                 const GameSounds* sounds) {
    engine::Image& panel = UiBuilder::Picture(card, "SecretReveal", layout.card);
    GameObject& reveal = panel.gameObject();
    reveal.AddComponent<engine::CanvasGroup>();
    UiBuilder::Label(reveal, "Heading", "SECRET ROOM FOUND!", layout.heading);
    credits.secretRoomPicture = &UiBuilder::Picture(reveal, "Picture", layout.picture);
    credits.secretRoomPicture->SetRaycastTarget(false);
    credits.secretRoomName = &UiBuilder::Label(reveal, "Name", "", layout.name);
    UiBuilder::Label(reveal, "Words", "It is yours: place it in your hotel!", layout.words);
    credits.secretReveal = &reveal;
    credits.revealPopTime = layout.popTime;
    credits.revealHoldTime = layout.holdTime;
    credits.revealFadeTime = layout.fadeTime;
    credits.secretRevealSound = &BaseAudio::AddAudioSource(
        reveal, GameSounds::ClipOf(sounds, Effect::SecretRoom), BaseAudio::AudioChannel::SndFx);
    reveal.SetActive(false);
}

void BuildCredits(GameObject& root, const Layout::Credits& layout, const GameSounds* sounds) {
    auto& credits = root.AddComponent<CreditsPopup>();
    credits.animator = &PopupRoot(root, layout.popup, sounds);
    GameObject& card = Card(root, layout.card, "CREDITS");
    credits.closeButton = &PictureButton(card, "CloseButton", layout.close, sounds);

    // The logo takes presses (to be held), but a tap on it does nothing: it does not click.
    engine::Button& logo = UiBuilder::ButtonPicture(card, "Logo", layout.logo);
    UiBuilder::Label(logo.gameObject(), "Name", "BELLHOP", layout.logoName);
    credits.logoButton = &logo;
    credits.timeForSecretRoomUnlock = layout.timeForSecretRoomUnlock;
    credits.logoGrowth = layout.logoGrowth;
    credits.secretNote = &UiBuilder::Label(card, "SecretNote", "", layout.secretNote);
    credits.secretNote->gameObject().SetActive(false);

    CreditRows(card, layout);
    credits.okButton = &Pill(card, "OkButton", layout.ok, "OK", sounds);
    BuildReveal(card, layout.reveal, credits, sounds);
}

}  // namespace

void SettingsScreens::Register(engine::Templates& templates, const GameServices& services,
                               const SceneContent& content) {
    const Layout* layout = &content.Screens().settingsScreens;
    const GameSounds* sounds = services.sounds;
    templates.Register(SettingsPopup::resourcePath, [layout, sounds](GameObject& root) {
        BuildSettings(root, layout->settings, sounds);
    });
    templates.Register(CreditsPopup::resourcePath, [layout, sounds](GameObject& root) {
        BuildCredits(root, layout->credits, sounds);
    });
}
