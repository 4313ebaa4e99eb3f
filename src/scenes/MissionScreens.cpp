/*
 * Builds the four mission popups, each from a bare root object and its part of the layout.
 * Register ties a builder to each popup's resource path. A builder adds the popup's component, has
 * Frame make the animator and the card, then creates the children and stores their pointers in the
 * component's fields. The two screens that list missions take their rows from MissionRowBuilder
 * and copy the returned pointers into their own fields. The registered lambdas point into the
 * SceneContent, which must outlive their use.
 */
#include "scenes/MissionScreens.h"

#include <string>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AdForMissionPopup.h"
#include "frontend/PostMatchMissionsDonePopup.h"
#include "frontend/PostMatchMissionsPopup.h"
#include "frontend/PrematchPopup.h"
#include "scenes/MissionRowBuilder.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;

// Returns just the time's text, since the caption is fixed once built. The zeros are a placeholder
// until the owner of the returned text writes a real time.
engine::Text& Countdown(GameObject& parent, const MissionScreensLayout::Countdown& layout,
                        const char* caption) {
    UiBuilder::Label(parent, "CountdownCaption", caption, layout.caption);
    return UiBuilder::Label(parent, "Countdown", "00:00:00", layout.time);
}

// The popup's root and card, with the screen's animator and sounds.
GameObject& Frame(GameObject& root, Popup& popup, const UiBuilder::PopupLayout& frame,
                  const UiBuilder::CardLayout& card, const char* title,
                  const GameServices& services) {
    // Writes into the popup's component, so a builder has to add that component before it calls
    // Frame.
    popup.animator = &UiBuilder::PopupRoot(root, frame, services.sounds);
    return *UiBuilder::Card(root, "Card", card, title).card;
}

// The running view and the done view are siblings on the card. The close button, the boosters and
// the play button hang from the card itself, so switching between the views leaves them in place.
void BuildPrematch(GameObject& root, const MissionScreensLayout& layouts,
                   const GameServices& services) {
    const MissionScreensLayout::Prematch& layout = layouts.prematch;
    auto& screen = root.AddComponent<PrematchPopup>();
    GameObject& card = Frame(root, screen, layout.popup, layout.card, "MISSIONS", services);
    screen.closeButton =
        &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton, services.sounds);
    // The running view holds the countdown and the rows; the completed view stands in for
    // both.
    GameObject& running = UiBuilder::Element(card, "Running", UiBuilder::Fill());
    screen.missionsContainer = &running;
    screen.timeToEndMissionsText = &Countdown(running, layout.countdown, "New missions in");
    GameObject& missions = UiBuilder::Element(running, "Missions", layout.missions);
    // The component has a separate field for each mission, so these tables of field addresses let
    // the loop fill them by index. Their order must match the row index that Build takes: at i = 1
    // the Medium row goes to the mission2 fields.
    engine::Text** texts[] = {&screen.mission1Text, &screen.mission2Text, &screen.mission3Text};
    engine::Image** fills[] = {&screen.mission1Fill, &screen.mission2Fill, &screen.mission3Fill};
    engine::Text** rewards[] = {&screen.mission1AmmountText, &screen.mission2AmmountText,
                                &screen.mission3AmmountText};
    engine::Button** replaces[] = {&screen.replaceMission1, &screen.replaceMission2,
                                   &screen.replaceMission3};
    engine::Button** debugs[] = {&screen.replaceMission1Debug, &screen.replaceMission2Debug,
                                 &screen.replaceMission3Debug};
    for (int i = 0; i < 3; ++i) {
        auto at = static_cast<size_t>(i);
        // The options are {replace, finished}: these rows carry the offers, but no finished view
        // of their own, because this screen swaps the whole list for one done view.
        MissionRowBuilder::Parts row =
            MissionRowBuilder::Build(missions, layouts.row, i, {true, false}, services);
        *texts[at] = row.text;
        *fills[at] = row.fill;
        *rewards[at] = row.reward;
        *replaces[at] = row.replace;
        *debugs[at] = row.replaceDebug;
        screen.progressTexts[at] = row.progress;
    }

    GameObject& done = UiBuilder::Element(card, "MissionsDone", layout.missionsDone);
    screen.missionsDoneContainer = &done;
    UiBuilder::Picture(done, "Mark", layout.doneMark).SetRaycastTarget(false);
    UiBuilder::Label(done, "Words", "All missions done!", layout.doneText);
    screen.timeToEndMissionsCompletedText =
        &Countdown(done, layout.doneCountdown, "New missions in");
    // Hidden from the start, so a fresh screen shows the running view until something switches
    // them.
    done.SetActive(false);

    UiBuilder::Label(card, "BoostersCaption", "Your boosters", layout.boostersCaption);
    engine::Text** stocks[] = {&screen.booster1Amount, &screen.booster2Amount};
    // The two boosters have their own picture layouts but share the badge's and the number's,
    // which works because the badge is placed relative to its booster.
    const UiBuilder::PictureLayout* boosters[] = {&layout.booster1, &layout.booster2};
    for (size_t i = 0; i < 2; ++i) {
        engine::Image& booster =
            UiBuilder::Picture(card, "Booster " + std::to_string(i + 1), *boosters[i]);
        booster.SetRaycastTarget(false);
        engine::Image& badge = UiBuilder::Picture(booster.gameObject(), "Stock", layout.stockBadge);
        badge.SetRaycastTarget(false);
        *stocks[i] =
            &UiBuilder::Label(badge.gameObject(), "Amount", UiBuilder::Fill(), "0", layout.stock);
    }
    screen.playButton =
        &UiBuilder::PillButton(card, "PlayButton", layout.play, "PLAY", services.sounds);
}

// Shows the missions' progress after a match and, below the rows, a bar for the whole set made of
// three segments and three circles.
void BuildPostMatch(GameObject& root, const MissionScreensLayout& layouts,
                    const GameServices& services) {
    const MissionScreensLayout::PostMatch& layout = layouts.postMatch;
    auto& screen = root.AddComponent<PostMatchMissionsPopup>();
    GameObject& card = Frame(root, screen, layout.popup, layout.card, "MISSIONS", services);
    GameObject& missions = UiBuilder::Element(card, "Missions", layout.missions);
    engine::Text** texts[] = {&screen.mission1Text, &screen.mission2Text, &screen.mission3Text};
    engine::Image** fills[] = {&screen.mission1Fill, &screen.mission2Fill, &screen.mission3Fill};
    engine::Text** rewards[] = {&screen.mission1AmmountText, &screen.mission2AmmountText,
                                &screen.mission3AmmountText};
    for (int i = 0; i < 3; ++i) {
        auto at = static_cast<size_t>(i);
        // With both options off, the replace buttons and the finished view come back null, so just
        // the four pointers that are set get copied.
        MissionRowBuilder::Parts row =
            MissionRowBuilder::Build(missions, layouts.row, i, {false, false}, services);
        *texts[at] = row.text;
        *fills[at] = row.fill;
        *rewards[at] = row.reward;
        screen.progressTexts[at] = row.progress;
    }

    UiBuilder::Label(card, "SetCaption", "Complete all three", layout.setCaption);
    engine::Image** segments[] = {&screen.completedMissionsFillBar1,
                                  &screen.completedMissionsFillBar2,
                                  &screen.completedMissionsFillBar3};
    engine::Image** circles[] = {&screen.completedMissionsCircle1, &screen.completedMissionsCircle2,
                                 &screen.completedMissionsCircle3};
    // Each segment and circle is a shifted copy of the first one's layout. With a setStep of 200
    // the shifts are 0, 200 and 400, and the object names count from one, "Segment 1" to "Segment
    // 3".
    for (size_t k = 0; k < 3; ++k) {
        float shift = layout.setStep * static_cast<float>(k);
        UiBuilder::BarLayout segment = layout.segment;
        segment.place.position.x += shift;
        *segments[k] = &UiBuilder::Bar(card, "Segment " + std::to_string(k + 1), segment);
        UiBuilder::PictureLayout circle = layout.circle;
        circle.place.position.x += shift;
        engine::Image& lamp = UiBuilder::Picture(card, "Circle " + std::to_string(k + 1), circle);
        // Circles start in the off colour; the lit colour is handed to the screen below, so that
        // it can recolour them itself.
        lamp.SetColor(layout.circleOff);
        lamp.SetRaycastTarget(false);
        *circles[k] = &lamp;
    }
    screen.circleColor = layout.circleColor;
    screen.hardCurrencyGivenNumber = &UiBuilder::Label(card, "SetReward", "", layout.reward);
    UiBuilder::Picture(card, "SetRewardGem", layout.rewardGem).SetRaycastTarget(false);
    // Without sounds no audio source is added and the screen's field is left as it was, so its
    // user has to allow for that.
    if (services.sounds != nullptr) {
        screen.fillingBarAudioS =
            &BaseAudio::AddAudioSource(root, services.sounds->Get(GameSounds::Effect::FillingBar),
                                       BaseAudio::AudioChannel::SndFx);
    }
}

// Has no mission rows, so it takes its own part of the layout and not the whole, as the two
// builders above do.
void BuildAllDone(GameObject& root, const MissionScreensLayout::AllDone& layout,
                  const GameServices& services) {
    auto& screen = root.AddComponent<PostMatchMissionsDonePopup>();
    GameObject& card = Frame(root, screen, layout.popup, layout.card, "ALL DONE!", services);
    UiBuilder::Picture(card, "Mark", layout.mark).SetRaycastTarget(false);
    screen.timer = &Countdown(card, layout.countdown, "New missions in");
}

// Offers a new mission for a video: one button accepts, and the close button is the only other one
// built here.
void BuildAdOffer(GameObject& root, const MissionScreensLayout::AdOffer& layout,
                  const GameServices& services) {
    auto& screen = root.AddComponent<AdForMissionPopup>();
    GameObject& card = Frame(root, screen, layout.popup, layout.card, "NEW MISSION?", services);
    screen.closeButton =
        &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton, services.sounds);
    UiBuilder::Label(card, "Text", "Watch a short video to swap this mission for another one.",
                     layout.text);
    screen.yesButton =
        &UiBuilder::PillButton(card, "YesButton", layout.yes, "WATCH", services.sounds);
    // Placed on the button itself, so it moves with it. Raycasts are off to keep the picture from
    // taking the press meant for the button.
    UiBuilder::Picture(screen.yesButton->gameObject(), "Mark", layout.videoMark)
        .SetRaycastTarget(false);
}

}  // namespace

void MissionScreens::Register(engine::Templates& templates, const GameServices& services,
                              const SceneContent& content) {
    // The address of a member inside the content, not a copy, so each popup is built from what the
    // layout holds at that moment.
    const MissionScreensLayout* layout = &content.Screens().missionScreens;
    // The services are captured by value, because the reference passed in may be gone by the time
    // the template is built.
    templates.Register(PrematchPopup::resourcePath, [services, layout](GameObject& root) {
        BuildPrematch(root, *layout, services);
    });
    templates.Register(PostMatchMissionsPopup::resourcePath, [services, layout](GameObject& root) {
        BuildPostMatch(root, *layout, services);
    });
    templates.Register(
        PostMatchMissionsDonePopup::resourcePath,
        [services, layout](GameObject& root) { BuildAllDone(root, layout->allDone, services); });
    templates.Register(AdForMissionPopup::resourcePath, [services, layout](GameObject& root) {
        BuildAdOffer(root, layout->adOffer, services);
    });
}
