/*
 * Turns the loaded layouts into builders for the events, booster effects and special guests'
 * animations. Register stores one closure under each path, and a closure, when run, fills the root
 * object it is handed by calling one of the Build functions above it. The closures hold pointers
 * into the layouts instead of copies, so the layout is read when an object is built, not when its
 * template is registered. A builder adds the behaviour component, builds its parts and hands it
 * pointers to those it works with. Parts that have to wait for their moment are left inactive.
 */
#include "scenes/EventTemplates.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/CoinSucker.h"
#include "events/EventButtonPrefab.h"
#include "events/HotelEventButton.h"
#include "events/Outage.h"
#include "events/Thief.h"
#include "guests/CleanCharOnTriggerEnter.h"
#include "guests/DestroyWhenAnimationEnds.h"
#include "guests/FadeSprite.h"
#include "guests/SetInactiveInTime.h"
#include "guests/special/RepairmanGeneralAnimation.h"
#include "guests/special/ScientistGeneralAnimation.h"
#include "scenes/GameplayLayout.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Events = TemplateLayouts::Events;
using Effect = GameSounds::Effect;
using Channel = BaseAudio::AudioChannel;

// The world box of the elevator cabin's trigger relative to the car, which stands at a
// floor's height when the elevator is at that floor.
float CabinBoxBottom(const GameplayLayout::Elevator& elevator) {
    // The art stands inside the cabin, so the two heights add up. Adding a floor's height to the
    // result gives the box's lower edge while the car is at that floor.
    return elevator.cabinOffset.y + elevator.cabinArtPosition.y;
}

void BuildEventButton(GameObject& root, const GameplayLayout& layout, const Events::Button& art) {
    const GameplayLayout::Elevator& elevator = layout.elevator;
    const float boxBottom = CabinBoxBottom(elevator);
    const float boxHeight = elevator.colliderSize.y;
    // Starts at the largest float so that the first gap measured replaces it.
    float sweepHeight = std::numeric_limits<float>::max();
    GameObject& places = WorldBuilder::Node(root, "Places");
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round for an empty
    // list. Five floors give four places.
    for (size_t i = 0; i + 1 < layout.floors.size(); ++i) {
        float gapBottom = layout.floors[i].height + boxBottom + boxHeight;
        float gapTop = layout.floors[i + 1].height + boxBottom;
        WorldBuilder::Node(places, "Place " + std::to_string(i + 1),
                           {elevator.shaftX, (gapBottom + gapTop) * 0.5f, 0.0f});
        // One button has to serve all the places, so the narrowest gap decides. With a share of
        // 0.5, gaps of 1.2 and 1.0 give 0.6 and then 0.5.
        sweepHeight = std::min(sweepHeight, (gapTop - gapBottom) * art.sweepShareOfGap);
    }
    // Where the floors are so close that the boxes overlap, the gap is negative, and this minimum
    // keeps the collider's height usable.
    sweepHeight = std::max(sweepHeight, art.minimumSweepHeight);

    GameObject& container = WorldBuilder::Node(root, "Container");
    GameObject& object = WorldBuilder::Node(container, "Button");
    engine::BoxCollider2D& sweep = object.AddComponent<engine::BoxCollider2D>();
    // A trigger reports what overlaps it without pushing it away.
    sweep.SetIsTrigger(true);
    sweep.SetSize({art.sweepWidth, sweepHeight});
    HotelEventButton& button = object.AddComponent<HotelEventButton>();
    // The tap area is a child with a collider of its own, so its size can be tuned without
    // changing what the sweep box touches.
    GameObject& tap = WorldBuilder::Node(object, "TapArea");
    tap.AddComponent<engine::BoxCollider2D>().SetSize(art.tapAreaSize);
    button.tapArea = &tap.AddComponent<engine::Button>();
    // Only the container is switched off. The root and its places stay active while the button is
    // hidden.
    container.SetActive(false);
}

// Shared by the event kinds, which differ only in the icon and the word. The name is copied into a
// string, so the view need not outlive the call.
void BuildBubble(GameObject& root, const Events::Button& art, const engine::Sprite* icon,
                 std::string_view name) {
    EventButtonPrefab& prefab = root.AddComponent<EventButtonPrefab>();
    // The component gets the ray's transform, since the ray is the one part it has to reach; the
    // bubble and the word are not handed over.
    prefab.ray =
        &WorldBuilder::Picture(root, "Ray", art.ray, Vec3::Zero(), DrawOrder::eventRay).transform();
    WorldBuilder::Picture(root, "Bubble", icon, Vec3::Zero(), DrawOrder::eventBubble);
    engine::TextMesh& word =
        WorldBuilder::Node(root, "Name", art.word.position).AddComponent<engine::TextMesh>();
    word.SetText(std::string(name));
    word.SetFontSize(art.word.size);
    word.SetColor(art.word.color);
    word.SetSortingOrder(DrawOrder::eventBubble);
}

// Pointers to the parts of a figure just built; the object tree owns them. The outer object is the
// one to switch on and off, while the art below it carries the facing and the animator.
struct Figure {
    GameObject* object = nullptr;
    GameObject* art = nullptr;
    engine::Animator* animator = nullptr;
};

// A figure of an event, made inactive; it stands as a guest does.
Figure BuildFigure(GameObject& parent, std::string name, const WorldBuilder::FigureShape& shape,
                   const TemplateLayouts::EventFigure& look, Vec3 facing) {
    Figure figure;
    figure.object = &WorldBuilder::Node(parent, std::move(name));
    figure.art = &WorldBuilder::Node(*figure.object, "Art");
    // The facing is a scale on the art alone, so turning the figure leaves the outer object's
    // position and scale as they are.
    figure.art->transform().SetLocalScale(facing);
    WorldBuilder::AddFigure(*figure.art, shape, WorldBuilder::Stance::Single, look.body, look.leg,
                            DrawOrder::figureLeg, DrawOrder::figureBody);
    figure.animator = &figure.art->AddComponent<engine::Animator>(*look.animator);
    // Switched off last, with the whole figure in place. Children added later, such as the
    // policeman's baton, stay hidden with it.
    figure.object->SetActive(false);
    return figure;
}

// The component is added before the figures because its own artLookRight and artPoliceLookRight
// values are the scales they are first built with.
void BuildThief(GameObject& root, const TemplateLayouts& layouts, const GameSounds* sounds) {
    const Events::Thief& art = layouts.events.thief;
    const WorldBuilder::FigureShape& shape = layouts.guests.figure;
    Thief& thief = root.AddComponent<Thief>();
    // Both sources start without a clip. Being separate, they can sound at the same time.
    thief.audioSource = &BaseAudio::AddAudioSource(root, nullptr, Channel::SndFx);
    thief.sireneSource = &BaseAudio::AddAudioSource(root, nullptr, Channel::SndFx);
    // The sounds may be null in a silent run, so the clips are fetched through ClipOf, which takes
    // the pointer itself.
    thief.introClip = GameSounds::ClipOf(sounds, Effect::ThiefIntro);
    thief.stealClip = GameSounds::ClipOf(sounds, Effect::ThiefSteal);
    thief.hitClip = GameSounds::ClipOf(sounds, Effect::ThiefHit);
    thief.button = GameSounds::ClipOf(sounds, Effect::EventButton);
    thief.robbedSprite = art.robbedMark;
    thief.thiefStartingWait = art.startingWait;

    Figure robber = BuildFigure(root, "ThiefFigure", shape, art.thief, thief.artLookRight);
    thief.thiefGO = robber.object;
    thief.thiefArt = robber.art;
    thief.thiefAC = robber.animator;

    Figure police = BuildFigure(root, "PoliceFigure", shape, art.police, thief.artPoliceLookRight);
    // Hung from the policeman's art, not his outer object, so the baton turns with him when the
    // facing scale changes.
    WorldBuilder::Picture(*police.art, "Baton", art.baton, art.batonPosition,
                          DrawOrder::figureProp);
    thief.policeManGO = police.object;
    thief.policeArt = police.art;
    thief.policeAC = police.animator;
}

// A template of its own, apart from the event, so that the event can hold it and need not carry a
// ready-made figure.
void BuildCoinSuckerFigure(GameObject& root, const Events::CoinSucker& art) {
    root.AddComponent<engine::Animator>(*art.animator);
    WorldBuilder::Picture(root, "Body", art.figure, Vec3::Zero(), DrawOrder::figureBody);
    WorldBuilder::Particles(root, "SuckedCoins", art.suckedCoinsPosition, art.suckedCoins,
                            DrawOrder::figureProp)
        .SetEmitting(true);
}

void BuildCoinSucker(GameObject& root, const Events::CoinSucker& art,
                     const engine::Template& figure) {
    CoinSucker& sucker = root.AddComponent<CoinSucker>();
    // Only the address is kept, so the figure's template has to stay in place for as long as this
    // event can use it.
    sucker.coinSucker = &figure;
    sucker.numberOfAffectedFloors = art.affectedFloors;
}

// Lays a hidden dark overlay over each floor's room. The animators are pushed in floor order, so
// index i in darkRoomAnimators belongs to layout.floors[i], while the object names count from 1.
void BuildOutage(GameObject& root, const GameplayLayout& layout, const Events::PowerOutage& art) {
    Outage& outage = root.AddComponent<Outage>();
    for (size_t i = 0; i < layout.floors.size(); ++i) {
        Vec3 floor{0.0f, layout.floors[i].height, 0.0f};
        engine::SpriteRenderer& dark =
            WorldBuilder::Picture(root, "DarkRoom " + std::to_string(i + 1), art.darkRoom,
                                  floor + art.roomCentre, DrawOrder::fadedIn, 0.0f);
        GameObject& overlay = dark.gameObject();
        // The fade is given the dark picture's renderer alone; the bulb is drawn by a renderer of
        // its own.
        overlay.AddComponent<FadeSprite>().renderer = &dark;
        // The overlay already stands at the room's centre, so the centre is taken off the bulb's
        // floor-based position. A bulb at height 3 in a room centred at 1.5 gets 1.5 here, which
        // puts it back at 3 above the floor.
        WorldBuilder::Picture(overlay, "Bulb", art.bulb, art.bulbPosition - art.roomCentre,
                              DrawOrder::bulb);
        outage.darkRoomAnimators.push_back(&overlay.AddComponent<engine::Animator>(*art.animator));
        overlay.SetActive(false);
    }
}

void BuildStopSpawnEffect(GameObject& root, const GameplayLayout& layout,
                          const TemplateLayouts::Boosters::StopSpawn& art) {
    for (size_t i = 0; i < layout.floors.size(); ++i) {
        const GameplayLayout::Floor& floor = layout.floors[i];
        // The entry point is counted from its floor, so the floor's height is added. An entry at
        // 0.5 on a floor at 3, with a sign offset of 1, puts the sign at 4.5.
        Vec3 at = floor.entryPoint + Vec3{0.0f, floor.height, 0.0f} + art.signOffset;
        engine::SpriteRenderer& sign = WorldBuilder::Picture(root, "Sign " + std::to_string(i + 1),
                                                             art.sign, at, DrawOrder::effect);
        sign.gameObject().AddComponent<engine::Animator>(*art.animator);
    }
    // One timer on the root covers the signs of all the floors, so they go together.
    root.AddComponent<SetInactiveInTime>().time = art.seconds;
}

// The picture, trigger box, sound and dust all belong to the "Sweep" node, so whatever moves that
// node moves them as one. The timer stays on the root, outside the moving part.
void BuildCleanFloorEffect(GameObject& root, const TemplateLayouts::Boosters::CleanFloor& art,
                           const GameSounds* sounds) {
    GameObject& sweep = WorldBuilder::Node(root, "Sweep", art.start);
    sweep.AddComponent<engine::SpriteRenderer>(art.sweep).SetSortingOrder(DrawOrder::effect);
    engine::BoxCollider2D& box = sweep.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(art.boxSize);
    box.SetOffset(art.boxOffset);
    CleanCharOnTriggerEnter& cleaner = sweep.AddComponent<CleanCharOnTriggerEnter>();
    // The cleaner is handed the very box added above, so later changes to its size or offset reach
    // both.
    cleaner._boxCollider2D = &box;
    // Each guest swept away.
    cleaner._audioSource = &BaseAudio::AddAudioSource(
        sweep, GameSounds::ClipOf(sounds, Effect::Sweep), Channel::SndFx);
    sweep.AddComponent<engine::Animator>(*art.animator);
    WorldBuilder::Particles(sweep, "Dust", art.dustPosition, art.dust, DrawOrder::sweepDust)
        .SetEmitting(true);
    root.AddComponent<SetInactiveInTime>().time = art.seconds;
}

void BuildIntro(GameObject& root, const TemplateLayouts::Specials::Intro& art,
                const TemplateLayouts::Guests::Special& special) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the root exactly as large as its parent,
    // whatever the screen's shape.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // The introduction plays over a running match, so touches have to pass through it to the
    // controls beneath. The pictures' own raycast targets are switched off as well.
    root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);

    engine::Image& banner = UiBuilder::Picture(root, "Panel", art.banner);
    banner.SetRaycastTarget(false);
    engine::Image& guest =
        UiBuilder::Picture(banner.gameObject(), "Guest", art.guestPlace, special.body);
    guest.SetRaycastTarget(false);
    UiBuilder::Label(banner.gameObject(), "Name", special.charClass, art.name);

    root.AddComponent<engine::Animator>(*art.animator);
    root.AddComponent<DestroyWhenAnimationEnds>();
}

// The component sits on the root and the sparks in a container below it, so hiding the sparks does
// not switch off the component that holds them.
void BuildScientistElectricity(GameObject& root,
                               const TemplateLayouts::Specials::Electricity& art) {
    ScientistGeneralAnimation& animation = root.AddComponent<ScientistGeneralAnimation>();
    animation.audioSource = &BaseAudio::AddAudioSource(root, nullptr, Channel::SndFx);
    GameObject& container = WorldBuilder::Node(root, "Electricity");
    WorldBuilder::Picture(container, "Spark 1", art.spark, art.leftSpark, DrawOrder::electricity);
    // The same picture mirrored, so one sprite serves both sides of the car.
    WorldBuilder::Picture(container, "Spark 2", art.spark, art.rightSpark, DrawOrder::electricity)
        .SetFlipX(true);
    container.AddComponent<engine::Animator>(*art.animator);
    container.SetActive(false);
    animation.elevatorElectricityContainer = &container;
}

void BuildRepairManBooster(GameObject& root, const TemplateLayouts::Specials::RepairBoost& art) {
    RepairmanGeneralAnimation& animation = root.AddComponent<RepairmanGeneralAnimation>();
    GameObject& container = WorldBuilder::Node(root, "Boost");
    WorldBuilder::Picture(container, "FlameBelow", art.flame, art.flameBelow,
                          DrawOrder::boostFlame);
    WorldBuilder::Picture(container, "FlameAbove", art.flame, art.flameAbove, DrawOrder::boostFlame)
        .SetFlipY(true);
    // Here the component gets the animator as well as the container, so it can steer the boost's
    // animation and not just show it.
    animation.elevatorBoostAC = &container.AddComponent<engine::Animator>(*art.animator);
    animation.elevatorBoostContainer = &container;
    container.SetActive(false);
}

}  // namespace

void EventTemplates::Register(engine::Templates& templates, const SceneContent& content,
                              const GameSounds* sounds) {
    const GameplayLayout* layout = &content.Gameplay();
    const TemplateLayouts* layouts = &content.Templates();
    const Events* events = &layouts->events;

    templates.Register(std::string(eventButton), [layout, events](GameObject& root) {
        BuildEventButton(root, *layout, events->button);
    });
    // Gathers what differs between the bubbles, so that one loop registers them all.
    struct Bubble {
        std::string_view path;
        const engine::Sprite* icon;
        std::string_view name;
    };
    const Bubble bubbles[] = {
        {"Events/ThiefBubble", events->button.thiefBubble, "THIEF"},
        {"Events/CoinSuckerBubble", events->button.coinSuckerBubble, "COIN SUCKER"},
        {"Events/PowerOutageBubble", events->button.powerOutageBubble, "POWER CUT"}};
    for (const Bubble& bubble : bubbles) {
        // The bubble is captured by value because the array is gone once Register returns, while
        // the builder runs later. Its views point at string literals, which last as long as the
        // program.
        templates.Register(std::string(bubble.path), [events, bubble](GameObject& root) {
            BuildBubble(root, events->button, bubble.icon, bubble.name);
        });
    }
    templates.Register("Events/Thief",
                       [layouts, sounds](GameObject& root) { BuildThief(root, *layouts, sounds); });
    // Registered before "Events/CoinSucker", whose builder needs the template returned here.
    const engine::Template& figure = templates.Register(
        std::string(coinSuckerFigure),
        [events](GameObject& root) { BuildCoinSuckerFigure(root, events->coinSucker); });
    // Capturing the reference by value would try to copy the template; a pointer keeps the
    // registered one.
    const engine::Template* figureTemplate = &figure;
    templates.Register("Events/CoinSucker", [events, figureTemplate](GameObject& root) {
        BuildCoinSucker(root, events->coinSucker, *figureTemplate);
    });
    templates.Register("Events/PowerOutage", [layout, events](GameObject& root) {
        BuildOutage(root, *layout, events->powerOutage);
    });

    const TemplateLayouts::Boosters* boosters = &layouts->boosters;
    templates.Register("Boosters/StopSpawnEffect", [layout, boosters](GameObject& root) {
        BuildStopSpawnEffect(root, *layout, boosters->stopSpawn);
    });
    templates.Register("Boosters/CleanFloorEffect", [boosters, sounds](GameObject& root) {
        BuildCleanFloorEffect(root, boosters->cleanFloor, sounds);
    });

    const TemplateLayouts::Specials* specials = &layouts->specials;
    for (const TemplateLayouts::Guests::Special& special : layouts->guests.specials) {
        // Points at the element inside the layout's list, so the list must not be resized or moved
        // while these templates are in use. A charClass of "Scientist" is registered as
        // "SpecialIntros/Scientist".
        const TemplateLayouts::Guests::Special* guest = &special;
        templates.Register(
            "SpecialIntros/" + special.charClass,
            [specials, guest](GameObject& root) { BuildIntro(root, specials->intro, *guest); });
    }
    templates.Register("SpecialAnims/ScientistElectricity", [specials](GameObject& root) {
        BuildScientistElectricity(root, specials->electricity);
    });
    templates.Register("SpecialAnims/RepairManBooster", [specials](GameObject& root) {
        BuildRepairManBooster(root, specials->repairBoost);
    });
}
