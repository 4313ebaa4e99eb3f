/*
 * Builds the pause, result, tip and loading popups and the cover that fades the scene. For the
 * popups, Register ties a resource path to a lambda that adds the component to the root, creates
 * the children from the layout and stores their pointers in the component. The fader takes no
 * template: BuildFader creates it at once under the scene's root. The lambdas keep pointers into
 * the SceneContent, which must outlive their use.
 */
#include "scenes/PopupScreens.h"

#include <string>

#include "audio/CharacterPopupAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/LoadingPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/ResultScreenPopup.h"
#include "frontend/SceneFader.h"
#include "frontend/TipsPopup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;

engine::Button& Pill(GameObject& parent, const char* name, const UiBuilder::PillLayout& layout,
                     const char* caption, const GameServices& services) {
    return UiBuilder::PillButton(parent, name, layout, caption, services.sounds);
}

engine::Button& PictureButton(GameObject& parent, const char* name,
                              const UiBuilder::PictureLayout& layout,
                              const GameServices& services) {
    return UiBuilder::ButtonPicture(parent, name, layout, services.sounds);
}

// The component comes first, since the steps after it fill its fields. The sound and music
// switches are built alike: a button, its image, its muted look and a label.
void BuildPause(GameObject& root, const MatchScreensLayout::Pause& layout,
                const GameServices& services) {
    auto& pause = root.AddComponent<PausePopup>();
    pause.animator = &UiBuilder::PopupRoot(root, layout.popup, services.sounds);
    // The pause screen stops time itself.
    pause.animator->SetUpdateUnscaled(true);
    GameObject& card = *UiBuilder::Card(root, "Card", layout.card, "PAUSED").card;

    pause.soundButton = &PictureButton(card, "SoundButton", layout.soundSwitch, services);
    // The image sits on the button's own object, so changing it changes the look of the switch
    // itself.
    pause.soundImage = pause.soundButton->GetComponent<engine::Image>();
    // Only the muted look is passed on; the other one is what the button was just built with.
    pause.soundMuted = layout.soundMuted;
    UiBuilder::Label(card, "SoundLabel", "SOUND", layout.soundLabel);
    pause.musicButton = &PictureButton(card, "MusicButton", layout.musicSwitch, services);
    pause.musicImage = pause.musicButton->GetComponent<engine::Image>();
    pause.musicMuted = layout.musicMuted;
    UiBuilder::Label(card, "MusicLabel", "MUSIC", layout.musicLabel);

    pause.resumeButton = &Pill(card, "ResumeButton", layout.resume, "RESUME", services);
    pause.quiteGameButton = &Pill(card, "QuitButton", layout.quit, "QUIT MATCH", services);
    pause.supportButton = &Pill(card, "SupportButton", layout.support, "SUPPORT", services);
    pause.supportText = &UiBuilder::Label(card, "SupportText", "", layout.supportText);
    pause.backButton = &PictureButton(card, "BackButton", layout.home, services);
}

// Builds one row of the bill: words on the left, a coin, and the amount on the right. The name
// yields three object names, so "Total" gives "TotalName", "TotalCoin" and "Total". The amount's
// text goes out through the reference, which lets the caller pass the component's field directly.
void Line(GameObject& card, const char* name, const MatchScreensLayout::Result::Line& layout,
          const char* words, engine::Text*& amount) {
    engine::Text& label = UiBuilder::Label(card, std::string(name) + "Name", words, layout.name);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    UiBuilder::Picture(card, std::string(name) + "Coin", layout.coin).SetRaycastTarget(false);
    amount = &UiBuilder::Label(card, name, "0", layout.amount);
    amount->SetAlignment(engine::TextAnchor::MiddleRight);
}

// Lays out the bill, the two badges, the video offer, the collect button and a debug panel on one
// card. All amounts start at "0" and the component gets the pointers to write them.
void BuildResult(GameObject& root, const MatchScreensLayout::Result& layout,
                 const GameServices& services) {
    auto& result = root.AddComponent<ResultScreenPopup>();
    result.animator = &UiBuilder::PopupRoot(root, layout.popup, services.sounds);
    GameObject& card = *UiBuilder::Card(root, "Card", layout.card, "CHECK-OUT").card;

    Line(card, "Catering", layout.catering, "Deliveries", result.cateringText);
    Line(card, "Missions", layout.missions, "Missions", result.missionsText);
    UiBuilder::Panel(card, "Divider", layout.divider).SetRaycastTarget(false);
    Line(card, "Total", layout.total, "Total", result.collectText);

    engine::Image& ribbon = UiBuilder::Picture(card, "NewBest", layout.ribbon);
    ribbon.SetRaycastTarget(false);
    UiBuilder::Label(ribbon.gameObject(), "Words", UiBuilder::Fill(), "NEW BEST SCORE!",
                     layout.ribbonText);
    // The ribbon's object is kept, not its image, so that switching it also takes along the words
    // on it. The doubler badge below works the same way.
    result.newBestRibbon = &ribbon.gameObject();
    engine::Image& doubler = UiBuilder::Picture(card, "Doubler", layout.doubler);
    doubler.SetRaycastTarget(false);
    UiBuilder::Label(doubler.gameObject(), "Words", UiBuilder::Fill(), "x2", layout.doublerText);
    result.doublerBadge = &doubler.gameObject();

    // Groups the button, the coins' number and the coin, so the whole offer is placed as one
    // element.
    GameObject& offer = UiBuilder::Element(card, "VideoOffer", layout.videoOffer);
    result.videoButton = &Pill(offer, "VideoButton", layout.videoButton, "x2", services);
    UiBuilder::Picture(result.videoButton->gameObject(), "Mark", layout.videoMark)
        .SetRaycastTarget(false);
    result.videoCoinsText = &UiBuilder::Label(offer, "VideoCoins", "0", layout.videoCoins);
    UiBuilder::Picture(offer, "VideoCoin", layout.videoCoin).SetRaycastTarget(false);

    result.collectButton = &Pill(card, "CollectButton", layout.collect, "COLLECT", services);

    engine::Image& debug = UiBuilder::Panel(card, "DebugPanel", layout.debugPanel);
    debug.SetRaycastTarget(false);
    result.debugPanel = &debug.gameObject();
    const char* names[] = {
        "Deliveries a minute: ", "Delivered: ", "Seconds: ",      "Normal guests: ",
        "Special guests: ",      "Coins: ",     "Mission coins: "};
    // The count comes from debugTexts, so names needs an entry for each of its slots; adding a
    // slot means adding a caption above.
    for (size_t i = 0; i < result.debugTexts.size(); ++i) {
        UiBuilder::LabelLayout line = layout.debugLine;
        // Lines go down from the first one's place: with a step of 30, the fourth line (i = 3)
        // stands 90 lower.
        line.place.position.y -= layout.debugLineStep * static_cast<float>(i);
        engine::Text& text =
            UiBuilder::Label(debug.gameObject(), "Line " + std::to_string(i + 1), names[i], line);
        text.SetAlignment(engine::TextAnchor::MiddleLeft);
        // The text starts with its caption alone; the pointer is kept so that a value can be
        // written later.
        result.debugTexts[i] = &text;
    }
}

// One builder serves every tip; just the text and the picture differ. It does not use PopupRoot,
// so it fits the root to its parent, adds the canvas group and makes the dark backdrop itself.
void BuildTip(GameObject& root, const MatchScreensLayout::Tip& layout, const TipsPopup::Tip& tip,
              const UiBuilder::PictureLayout* picture, const GameServices& services) {
    auto& popup = root.AddComponent<TipsPopup>();
    UiBuilder::Fit(root, UiBuilder::Fill());
    popup.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    popup.darkFader = &UiBuilder::Backdrop(root, "DarkFader", layout.darkFader);
    // No animator: the tip itself speaks as it comes and sounds as it goes.
    if (services.sounds != nullptr) {
        root.AddComponent<CharacterPopupAudio>(services.sounds->Get(GameSounds::Effect::PopupVoice),
                                               services.sounds->Get(GameSounds::Effect::PopupOut));
    }
    GameObject& card = *UiBuilder::Card(root, "Card", layout.card, "TIP").card;
    // A tip without a picture is still built, with its text and button alone.
    if (picture != nullptr) {
        UiBuilder::Picture(card, "Picture", *picture).SetRaycastTarget(false);
    }
    UiBuilder::Label(card, "Text", tip.text, layout.text);
    popup.button = &Pill(card, "Button", layout.button, "GOT IT", services);
}

// The layout's picture of that tip; every tip has one (the content's check).
const UiBuilder::PictureLayout* TipPicture(const MatchScreensLayout::Tip& layout,
                                           std::string_view name) {
    // Takes the first picture whose name equals the tip's, so a second one with the same name
    // would go unused.
    for (const MatchScreensLayout::Tip::Picture& picture : layout.pictures) {
        if (picture.name == name) {
            return &picture.picture;
        }
    }
    return nullptr;
}

}  // namespace

void PopupScreens::Register(engine::Templates& templates, const GameServices& services,
                            const SceneContent& content) {
    const MatchScreensLayout* layout = &content.Screens().matchScreens;
    templates.Register(PausePopup::resourcePath, [services, layout](GameObject& root) {
        BuildPause(root, layout->pause, services);
    });
    templates.Register(ResultScreenPopup::resourcePath, [services, layout](GameObject& root) {
        BuildResult(root, layout->result, services);
    });
    // The lambda captures the tip by reference. That reaches the element in the list and not the
    // loop's variable, so the list behind Tips() must live as long as the templates.
    for (const TipsPopup::Tip& tip : TipsPopup::Tips()) {
        // Looked up once at registration, so building a tip later needs no search.
        const UiBuilder::PictureLayout* picture = TipPicture(layout->tip, tip.name);
        templates.Register(std::string(TipsPopup::resourceFolder) + "/" + tip.name,
                           [services, layout, &tip, picture](GameObject& root) {
                               BuildTip(root, layout->tip, tip, picture, services);
                           });
    }
    // Captures no services, as the spinner has neither buttons nor sounds.
    templates.Register(LoadingPopup::resourcePath, [layout](GameObject& root) {
        auto& spinner = root.AddComponent<LoadingPopup>();
        UiBuilder::Fit(root, UiBuilder::Fill());
        spinner.loadingImage = &UiBuilder::Picture(root, "Spinner", layout->spinner);
        spinner.loadingImage->SetRaycastTarget(false);
    });
}

// Gives the fader a canvas of its own, whose sorting order decides how it is drawn against the
// other canvases.
void PopupScreens::BuildFader(GameObject& sceneRoot, const SceneContent& content) {
    GameObject& canvas = sceneRoot.engine().CreateGameObject("Fader", &sceneRoot);
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::fadeCanvas);
    auto& fader = canvas.AddComponent<SceneFader>();
    fader.fadeImage = &UiBuilder::Backdrop(canvas, "Cover", content.Screens().matchScreens.cover);
    // The cover starts switched off, so it hides nothing until a fade needs it.
    fader.fadeImage->gameObject().SetActive(false);
    // The cover doubles as the spinner's parent, so a spinner placed there is visible only while
    // the cover is active.
    fader.spinnerParent = &fader.fadeImage->gameObject();
}
