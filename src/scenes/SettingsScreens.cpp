/*
 * Builds the settings and credits pop-ups from their layouts. Register stores one builder for each
 * resource path; when it runs, it adds the pop-up component to the given root, has Frame make the
 * shared backdrop, animator and card, then puts the controls on that card. Each control the pop-up
 * works with is stored in one of the component's fields, so the builders here only make and
 * connect things, while behaviour stays in SettingsPopup and CreditsPopup.
 */
#include "scenes/SettingsScreens.h"

#include <string>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/AccessibilityOptions.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CreditsPopup.h"
#include "frontend/SettingsPopup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;
using Layout = SettingsScreensLayout;
using Effect = GameSounds::Effect;

// The pop-up's root over the whole of its parent, in the menus' frame: the kit's pop-up
// (backdrop, animator, voice and "out") on real time, and its card.
GameObject& Frame(GameObject& root, Popup& popup, const UiBuilder::PopupLayout& frame,
                  const UiBuilder::CardLayout& card, const char* title, const GameSounds* sounds) {
    popup.animator = &UiBuilder::PopupRoot(root, frame, sounds);
    // Menus run on real time, whatever the game's time does.
    popup.animator->SetUpdateUnscaled(true);
    // The callers put their controls on this card rather than on the root, as the layouts give
    // places relative to the card.
    return *UiBuilder::Card(root, "Card", card, title).card;
}

// A switch: the button with its two looks, of which the screen shows one.
struct Switch {
    engine::Button* button = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

// Both looks are made as children of the button and fill it, and neither is hidden here: the
// screen has to choose one. The label goes on the card instead, since its place is given there.
// For "SoundButton" it is named "SoundButtonLabel".
Switch MakeSwitch(GameObject& card, const char* name, const Layout::SwitchLayout& layout,
                  std::string label, const GameSounds* sounds) {
    Switch made;
    made.button = &UiBuilder::ButtonPanel(card, name, layout.area, sounds);
    GameObject& object = made.button->gameObject();
    made.on = &UiBuilder::Picture(object, "On", UiBuilder::Fill(), layout.on).gameObject();
    made.off = &UiBuilder::Picture(object, "Off", UiBuilder::Fill(), layout.off).gameObject();
    UiBuilder::Label(card, std::string(name) + "Label", std::move(label), layout.label);
    return made;
}

// The accessibility options' pills, one under the other; their captions are written by the
// screen.
void OptionSwitches(GameObject& card, const Layout::Settings& layout, SettingsPopup& settings,
                    const GameSounds* sounds) {
    // A copy, because the loop moves it down while the layout stays const and serves the next
    // build too.
    UiBuilder::PillLayout place = layout.options;
    for (AccessibilityOptions::Option option : AccessibilityOptions::all) {
        std::string name(AccessibilityOptions::Key(option));
        engine::Button& button = UiBuilder::PillButton(card, name + "Button", place, "", sounds);
        // Option, button and caption are stored together, so the screen can tell which option a
        // pressed pill stands for and rewrite its text. The caption is looked up under the button
        // because PillButton returns only the button.
        settings.optionSwitches.push_back(
            {option, &button, button.gameObject().GetComponentInChildren<engine::Text>(true)});
        // Moved after the pill is made, so the first stands exactly where the layout says. With a
        // first y of 100 and a step of 40, the pills stand at 100, 60 and 20.
        place.place.position.y -= layout.optionStep;
    }
}

void BuildSettings(GameObject& root, const Layout::Settings& layout, engine::SettingsStore& store,
                   const GameSounds* sounds) {
    // The component comes first because Frame writes the animator into it. It keeps a plain
    // pointer to the store, which must therefore outlive the screen.
    auto& settings = root.AddComponent<SettingsPopup>();
    settings.settings = &store;
    GameObject& card = Frame(root, settings, layout.popup, layout.card, "SETTINGS", sounds);
    settings.closeButton = &UiBuilder::ButtonPicture(card, "CloseButton", layout.close, sounds);

    Switch sound = MakeSwitch(card, "SoundButton", layout.sound, "SOUND", sounds);
    settings.soundButton = sound.button;
    settings.soundUnmuted = sound.on;
    settings.soundMuted = sound.off;
    Switch music = MakeSwitch(card, "MusicButton", layout.music, "MUSIC", sounds);
    settings.musicButton = music.button;
    settings.musicUnmuted = music.on;
    settings.musicMuted = music.off;

    settings.creditsButton =
        &UiBuilder::PillButton(card, "CreditsButton", layout.credits, "CREDITS", sounds);
    settings.supportButton =
        &UiBuilder::PillButton(card, "SupportButton", layout.support, "SUPPORT", sounds);
    settings.restartButton =
        &UiBuilder::PillButton(card, "RestartButton", layout.restart, "RESTART", sounds);
    settings.supportText = &UiBuilder::Label(card, "SupportText", "", layout.supportText);
    OptionSwitches(card, layout, settings, sounds);
    settings.versionText = &UiBuilder::Label(card, "Version", "", layout.version);
}

// The credits' rows, section after section, from the first heading down.
void CreditRows(GameObject& card, const Layout::Credits& layout) {
    // The running position for headings and rows, lowered after each one. With a first heading at
    // 100, rows 20 high, a gap of 10 and two credits, the rows stand at 80 and 60, y ends at 40,
    // and the next heading stands at 30. A section without credits still takes its heading's
    // height and the gap.
    UiBuilder::Place place = layout.firstHeading;
    for (const CreditsPopup::Section& section : CreditsPopup::Credits()) {
        UiBuilder::Label(card, std::string(section.heading), place, std::string(section.heading),
                         layout.heading);
        place.position.y -= layout.rowHeight;
        for (const CreditsPopup::Credit& credit : section.credits) {
            // Both labels share this one rectangle, as wide as the heading but one row high;
            // opposite alignments keep them apart. The height is changed on a copy so that the
            // next heading keeps its own.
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
    // The group sits on the reveal's own card, above its heading, picture, name and words, so one
    // fade can cover them all.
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
    // ClipOf gets `sounds` even when it is null, so the source is made in a silent run too and the
    // field is set either way.
    credits.secretRevealSound = &BaseAudio::AddAudioSource(
        reveal, GameSounds::ClipOf(sounds, Effect::SecretRoom), BaseAudio::AudioChannel::SndFx);
    // Hidden once all its parts are made and stored; the pop-up has to activate it to show the
    // reveal.
    reveal.SetActive(false);
}

void BuildCredits(GameObject& root, const Layout::Credits& layout, const GameSounds* sounds) {
    auto& credits = root.AddComponent<CreditsPopup>();
    GameObject& card = Frame(root, credits, layout.popup, layout.card, "CREDITS", sounds);
    credits.closeButton = &UiBuilder::ButtonPicture(card, "CloseButton", layout.close, sounds);

    // The logo takes presses (to be held), but a tap on it does nothing: it does not click.
    engine::Button& logo = UiBuilder::ButtonPicture(card, "Logo", layout.logo, UiBuilder::silent);
    UiBuilder::Label(logo.gameObject(), "Name", "BELLHOP", layout.logoName);
    credits.logoButton = &logo;
    credits.timeForSecretRoomUnlock = layout.timeForSecretRoomUnlock;
    credits.logoGrowth = layout.logoGrowth;
    credits.secretNote = &UiBuilder::Label(card, "SecretNote", "", layout.secretNote);
    credits.secretNote->gameObject().SetActive(false);

    CreditRows(card, layout);
    credits.okButton = &UiBuilder::PillButton(card, "OkButton", layout.ok, "OK", sounds);
    // Made after the rows and the OK button, as the reveal is to lie over the rest of the card.
    BuildReveal(card, layout.reveal, credits, sounds);
}

}  // namespace

void SettingsScreens::Register(engine::Templates& templates, const GameServices& services,
                               const SceneContent& content) {
    // The builders capture pointers to the layout, the sounds and the settings store, and run
    // later than this call. Those three must stay alive as long as the templates can be used; the
    // `services` object itself need not.
    const Layout* layout = &content.Screens().settingsScreens;
    const GameSounds* sounds = services.sounds;
    engine::SettingsStore* store = &services.settings;
    templates.Register(SettingsPopup::resourcePath, [layout, store, sounds](GameObject& root) {
        BuildSettings(root, layout->settings, *store, sounds);
    });
    templates.Register(CreditsPopup::resourcePath, [layout, sounds](GameObject& root) {
        BuildCredits(root, layout->credits, sounds);
    });
}
