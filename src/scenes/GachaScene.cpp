/*
 * Assembles the room machine's scene and wires it to its controller, Gacha_Ctl. Build switches the
 * root off, adds the camera, room and controller, then lets BuildMachine, BuildLock and
 * BuildScreen create their parts and store pointers to them in the controller. The sounds come
 * last, and switching the root on again starts everything at once. The machine has to be built
 * before the lock, because both append their capsule halves to the same lists. The animations find
 * parts by object name, so the names used here must match their tracks.
 */
#include "scenes/GachaScene.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guests/EmitWhenEnabled.h"
#include "rooms/GachaAnimation.h"
#include "rooms/Gacha_Ctl.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;

// Returns the renderer so that a caller can hang further parts on the picture's object, as the
// price tag does.
engine::SpriteRenderer& Piece(GameObject& parent, const char* name, const GachaLayout::Piece& piece,
                              int order) {
    return WorldBuilder::Picture(parent, name, piece.sprite, piece.position, order);
}

// Hidden until an animation shows it; bursts as it shows.
GameObject& Sparkles(GameObject& parent, const GachaLayout::Sparkles& layout) {
    engine::ParticleSystem& particles = WorldBuilder::Particles(
        parent, "Sparkles", layout.position, layout.particles, DrawOrder::gachaSparkles);
    // The burst component sits on the object that is switched on and off, so showing the sparkles
    // is all a caller has to do.
    auto& burst = particles.gameObject().AddComponent<EmitWhenEnabled>();
    burst.particleSystem = &particles;
    burst.numberOfParticles = layout.count;
    particles.gameObject().SetActive(false);
    return particles.gameObject();
}

// A capsule's two halves at its seam, each shown as the controller draws it.
void Capsule(GameObject& capsule, int order, Gacha_Ctl& gacha) {
    // The halves start without a sprite. Tops and bottoms are pushed in pairs, so the same index
    // in both lists means the same capsule: 0 for the machine's prize, 1 for the one under the
    // padlock.
    gacha.gachaTopSriteR.push_back(
        &WorldBuilder::Picture(capsule, "Top", nullptr, engine::Vec3::Zero(), order));
    gacha.gachaBottomSriteR.push_back(
        &WorldBuilder::Picture(capsule, "Bottom", nullptr, engine::Vec3::Zero(), order));
}

// A sound effect of the screen on its own object, or null in a run without sound.
engine::AudioSource* Effect(GameObject& parent, const char* name, const GameSounds* sounds,
                            GameSounds::Effect effect) {
    if (sounds == nullptr) {
        return nullptr;
    }
    // Each sound has its own object and source, so one can play without cutting off another.
    auto& source =
        parent.engine().CreateGameObject(name, &parent).AddComponent<engine::AudioSource>();
    source.SetClip(sounds->Get(effect));
    // Sends the sound through the "SndFx" mixer group, so it follows that channel's settings.
    source.SetOutputAudioMixerGroup(
        AudioManager::GetAudioMixerGroup(BaseAudio::ChannelName(BaseAudio::AudioChannel::SndFx)));
    return &source;
}

// Builds the machine and registers its parts with the controller. The nesting matters as much as
// the names, since the animator reaches the capsules as "Globe/Capsules" and the prize's halves as
// "Prize/Top" and "Prize/Bottom".
void BuildMachine(GameObject& root, const GachaLayout& layout, Gacha_Ctl& gacha) {
    const GachaLayout::Machine& place = layout.machine;
    GameObject& machine = WorldBuilder::Node(root, "Machine", place.position);
    gacha.gachaGO = &machine;
    gacha.gacha_AC = &machine.AddComponent<engine::Animator>(*place.animator);
    // Added to the animator's own object, with a pointer back to the controller, so that it can
    // pass on what happens during the animation.
    auto& events = machine.AddComponent<GachaAnimation>();
    events.gacha_Ctl = &gacha;

    // A bare node for the inside, the capsules and the glass, which lets the globe's contents be
    // placed from one point.
    GameObject& globe = WorldBuilder::Node(machine, "Globe", place.globePosition);
    Piece(globe, "Inside", place.inside, DrawOrder::machineInside);
    Piece(globe, "Capsules", place.capsules, DrawOrder::machineCapsules);
    Piece(globe, "Glass", place.glass, DrawOrder::machineGlass);
    Piece(machine, "Base", place.base, DrawOrder::machineBase);
    Piece(machine, "Crank", place.crank, DrawOrder::machineCrank);
    GameObject& tag = Piece(machine, "PriceTag", place.priceTag, DrawOrder::priceTag).gameObject();
    // The coin and the price hang from the tag, so switching this one object off hides all three.
    gacha.priceTag = &tag;
    Piece(tag, "Coin", place.priceCoin, DrawOrder::priceText);
    // Built without a text: only its look is set here, and the controller gets the pointer through
    // which to write the price.
    engine::TextMesh& price =
        WorldBuilder::Node(tag, "Price", place.pricePosition).AddComponent<engine::TextMesh>();
    price.SetFontSize(place.priceSize);
    price.SetColor(place.priceColor);
    price.SetSortingOrder(DrawOrder::priceText);
    gacha.priceText = &price;
    GameObject& prize = WorldBuilder::Node(machine, "Prize");
    Capsule(prize, DrawOrder::prizeCapsule, gacha);

    // A child of the prize, so the sparkles follow the capsule as the animation moves it. The
    // animation component and the controller share this same object.
    events.particleSystemGO = &Sparkles(prize, place.sparkles);
    gacha.gachaParticles = events.particleSystemGO;
}

void BuildLock(GameObject& root, const GachaLayout& layout, Gacha_Ctl& gacha) {
    const GachaLayout::Lock& place = layout.lock;
    GameObject& lock = WorldBuilder::Node(root, "Lock", place.position);
    gacha.lockGO = &lock;
    gacha.lock_AC = &lock.AddComponent<engine::Animator>(*place.animator);
    auto& events = lock.AddComponent<GachaAnimation>();
    events.gacha_Ctl = &gacha;

    Piece(lock, "Burst", place.burst, DrawOrder::gachaBurst);
    GameObject& capsule = WorldBuilder::Node(lock, "Capsule");
    // Scaled equally in width and height, with the depth left at 1. The scale also applies to both
    // halves, which are its children.
    capsule.transform().SetLocalScale({place.capsuleScale, place.capsuleScale, 1.0f});
    Capsule(capsule, DrawOrder::prizeCapsule, gacha);
    // An extra node between the lock and the padlock. The controller is given this transform while
    // the animation's tracks move "Shaker/Padlock" below it, so a shake adds to the animation and
    // neither overwrites the other.
    GameObject& shaker = WorldBuilder::Node(lock, "Shaker", place.padlockPosition);
    gacha.padlockShaker = &shaker.transform();
    GameObject& padlock = WorldBuilder::Node(shaker, "Padlock");
    Piece(padlock, "Shackle", place.shackle, DrawOrder::padlockShackle);
    Piece(padlock, "Body", place.body, DrawOrder::padlock);

    // Hung from the lock instead of the capsule, so the capsule's scale does not change the
    // sparkles.
    events.particleSystemGO = &Sparkles(lock, place.sparkles);
    gacha.lockParticles = events.particleSystemGO;
    // Hidden until the controller shows it, and switched off only after all its parts have been
    // added and handed over.
    lock.SetActive(false);
}

// Returns the text, not the plate. A caller that wants the whole plate takes the parent of the
// text's object.
engine::Text& Plate(GameObject& parent, const char* name, const GachaLayout::Plate& layout,
                    std::string text) {
    engine::Image& plate = UiBuilder::Picture(parent, name, layout.plate);
    return UiBuilder::Label(plate.gameObject(), "Text", std::move(text), layout.text);
}

void BuildReveal(GameObject& area, const GachaLayout::Reveal& layout, Gacha_Ctl& gacha) {
    GameObject& panel = *UiBuilder::Card(area, "Reveal", layout.card, "NEW ROOM!").card;
    // The pop-in fades the whole card.
    panel.AddComponent<engine::CanvasGroup>();
    panel.AddComponent<engine::Animator>(*layout.animator);
    gacha.inforPanel = &panel;
    // The pictures and texts that depend on the room won start empty; the controller holds
    // pointers to them so it can fill them in.
    gacha.floorSprite = &UiBuilder::Picture(panel, "Picture", layout.picture, nullptr);
    gacha.floorName = &UiBuilder::Label(panel, "Name", "", layout.name);
    gacha.floorDesc = &UiBuilder::Label(panel, "Description", "", layout.description);
    UiBuilder::Label(panel, "GuestsTitle", "Its guests", layout.guestsTitle);
    // The controller has three separate fields, so their addresses are put in an array for the
    // loop to fill by index.
    engine::Image** guests[] = {&gacha.character1, &gacha.character2, &gacha.character3};
    // Stops at whichever is smaller, the layout's list or the three fields. Two places leave
    // character3 as it was, and a fourth place is ignored.
    for (size_t i = 0; i < layout.guests.size() && i < 3; ++i) {
        *guests[i] =
            &UiBuilder::Picture(panel, "Guest " + std::to_string(i + 1), layout.guests[i], nullptr);
    }
    panel.SetActive(false);
}

void BuildScreen(GameObject& root, const GachaLayout& layout, const GameServices& services,
                 Gacha_Ctl& gacha) {
    GameObject& canvas = root.engine().CreateGameObject("Canvas", &root);
    canvas.AddComponent<engine::Canvas>();
    GameObject& area = UiBuilder::SafeArea(canvas, "SafeArea");

    Plate(area, "Title", layout.title, "ROOM MACHINE");
    gacha.coinsText = &UiBuilder::BalancePlate(area, "Coins", layout.coins);
    gacha.backButton =
        &UiBuilder::ButtonPicture(area, "BackButton", layout.backButton, services.sounds);
    gacha.gachaButton =
        &UiBuilder::PillButton(area, "PullButton", layout.pullButton, "PULL!", services.sounds);
    // Steps from the text up to its plate, so that the controller hides the plate and the words
    // together.
    gacha.noMoneyText = Plate(area, "NoMoney", layout.noMoney, "Not enough coins: play a match!")
                            .gameObject()
                            .parent();
    gacha.allRoomsWonText = Plate(area, "AllRoomsWon", layout.allRoomsWon, "Every room is yours!")
                                .gameObject()
                                .parent();

    // Listed so that the controller can switch it off, along with whatever else is in that list.
    gacha.toDisableOnGachaEnd.push_back(
        &UiBuilder::Label(area, "Hint", "Every pull wins a room you don't have yet!", layout.hint)
             .gameObject());

    // The tap area covers the whole screen over the padlock, clear.
    engine::Image& tapArea = UiBuilder::Panel(canvas, "TapArea", UiBuilder::Fill(),
                                              engine::Color::Black().WithAlpha(0.0f));
    // The image is clear but still there, which gives the button a surface to receive taps. It
    // hangs from the canvas itself, not the safe area, so it reaches the screen's edges.
    gacha.tapButton = &tapArea.gameObject().AddComponent<engine::Button>();
    UiBuilder::Label(tapArea.gameObject(), "Hint", "Tap the padlock to open it!", layout.tapHint);
    tapArea.gameObject().SetActive(false);

    BuildReveal(area, layout.reveal, gacha);

    // The fade has a canvas with its own sorting order, so its place over the rest does not depend
    // on the order in which the screen's parts are created.
    GameObject& cover = root.engine().CreateGameObject("FadeCanvas", &root);
    cover.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::fadeCanvas);
    gacha.fadeImage = &UiBuilder::Backdrop(cover, "Fade", engine::Color::Black());
}

}  // namespace

void GachaScene::Build(GameObject& root, const GameServices& services,
                       const SceneContent& content) {
    const GachaLayout& layout = content.Screens().gacha;
    // Built inactive: the controller wakes with every field filled.
    root.SetActive(false);

    GameObject& cameraObject = WorldBuilder::Node(root, "Camera", {0.0f, 0.0f, -1.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(layout.cameraSize);
    camera.SetBackgroundColor(layout.background);
    Piece(root, "Room", layout.room, DrawOrder::gachaRoom);

    Gacha_Ctl& gacha = WorldBuilder::Node(root, "Gacha").AddComponent<Gacha_Ctl>();
    gacha.gachaTopVariants = layout.capsuleTops;
    gacha.gachaBottomVariants = layout.capsuleBottoms;
    // The controller is passed by reference through the three builders, each of which fills its
    // own share of the fields.
    BuildMachine(root, layout, gacha);
    BuildLock(root, layout, gacha);
    BuildScreen(root, layout, services, gacha);

    GameObject& sounds = WorldBuilder::Node(root, "Sounds");
    // In a silent run this field and the padlock's are set to null, so code that plays them has to
    // allow for that.
    gacha.gachaFXaudioSource =
        Effect(sounds, "Machine", services.sounds, GameSounds::Effect::GachaMachine);
    gacha.lockFXaudioSource =
        Effect(sounds, "Padlock", services.sounds, GameSounds::Effect::Padlock);
    for (GameSounds::Effect knock :
         {GameSounds::Effect::Knock1, GameSounds::Effect::Knock2, GameSounds::Effect::Knock3}) {
        // Null sources are left out, so a silent run gives an empty list instead of three nulls.
        // With sound, the knocks are stored in order from Knock1 to Knock3.
        if (engine::AudioSource* source = Effect(sounds, "Knock", services.sounds, knock)) {
            gacha.knockAudioSources.push_back(source);
        }
    }
    // Has to stay the last step: anything wired after it would come too late for components that
    // read their fields on waking.
    root.SetActive(true);
}
