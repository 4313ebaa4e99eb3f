#include "scenes/EventTemplates.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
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

namespace {

using engine::GameObject;
using engine::Vec3;

// Drawing orders, among those of the match's world: guests stand at 1 to about 10 (walking
// ones raised by 5), their bubbles at 20, the elevator's door at 30, its icons at 35.
constexpr int boostOrder = -6;
constexpr int figureLegOrder = 9;
constexpr int figureBodyOrder = 10;
constexpr int batonOrder = 11;
constexpr int bulbOrder = FadeSprite::fadedInOrder + 1;
constexpr int electricityOrder = 33;
constexpr int rayOrder = 41;
constexpr int bubbleArtOrder = 42;
constexpr int effectOrder = 45;

// A figure's parts in its art's own units, as a guest's.
constexpr Vec3 bodyPosition{0.0f, 0.3f, 0.0f};
constexpr float hipHeight = 0.34f;
constexpr float legSpread = 0.12f;
constexpr Vec3 batonPosition{-0.34f, 0.62f, 0.0f};

// The event button: the sweep box fills this share of the gap between the cabin's box at
// one floor and at the next, so the elevator touches it only when it drives between them;
// taps land on a larger area around it.
constexpr float sweepShareOfGap = 0.6f;
constexpr float minimumSweepHeight = 0.05f;
constexpr float sweepWidth = 0.4f;
constexpr engine::Vec2 tapAreaSize{0.9f, 0.9f};

// Each floor's room, in the floor's own units (where the room's art is drawn).
constexpr Vec3 roomCentre{-0.72f, 0.8f, 0.0f};
constexpr Vec3 bulbPosition{-0.72f, 0.62f, 0.0f};
// A stop sign by each floor's entry point.
constexpr Vec3 stopSignOffset{0.35f, 0.95f, 0.0f};
constexpr float stopSpawnEffectTime = 2.5f;
// The clean-floor sweep starts by the elevator door.
constexpr Vec3 sweepStart{1.4f, 0.0f, 0.0f};
constexpr engine::Vec2 sweepBoxSize{0.5f, 1.4f};
constexpr engine::Vec2 sweepBoxOffset{0.0f, 0.7f};
constexpr float cleanFloorEffectTime = 1.6f;
// A coin-sucker figure draws coins in from its right.
constexpr Vec3 suckedCoinsPosition{0.75f, 0.45f, 0.0f};
// The riding animations on the cabin, in the cabin's own units.
constexpr Vec3 sparkLeft{-0.5f, 0.62f, 0.0f};
constexpr Vec3 sparkRight{0.5f, 0.3f, 0.0f};
constexpr Vec3 flameBelow{0.0f, -0.72f, 0.0f};
constexpr Vec3 flameAbove{0.0f, 0.8f, 0.0f};

// The thief's pause at the head of a queue before the first robbery.
constexpr float thiefStartingWait = 0.4f;
constexpr int coinSuckerFloors = 2;

constexpr engine::Color ink{0.169f, 0.114f, 0.078f};

const std::vector<std::string_view>& Pictures() {
    static const std::vector<std::string_view> paths = {"art/events/button_ray",
                                                        "art/events/bubble_thief",
                                                        "art/events/bubble_coin_sucker",
                                                        "art/events/bubble_power_outage",
                                                        "art/events/thief_body",
                                                        "art/events/thief_leg",
                                                        "art/events/police_body",
                                                        "art/events/police_leg",
                                                        "art/events/police_baton",
                                                        "art/events/coin_sucker",
                                                        "art/events/dark_room",
                                                        "art/events/bulb",
                                                        "art/boosters/stop_sign",
                                                        "art/boosters/sweep",
                                                        "art/specials/intro_banner",
                                                        "art/specials/spark",
                                                        "art/specials/boost_flame",
                                                        "art/status/robbed",
                                                        "art/effects/coin",
                                                        "art/effects/dust",
                                                        "art/guests/scientist_body",
                                                        "art/guests/hauler_body",
                                                        "art/guests/newlyweds_body",
                                                        "art/guests/repair_man_body"};
    return paths;
}

const std::vector<std::string_view>& Animations() {
    static const std::vector<std::string_view> paths = {
        "animators/Thief",      "animators/Police",      "animators/CoinSuckerFigure",
        "animators/DarkRoom",   "animators/StopSign",    "animators/CleanSweep",
        "animators/GuestIntro", "animators/Electricity", "animators/RepairBoost"};
    return paths;
}

// Everything the templates draw, kept alive by the builders that use it.
struct EventArt {
    GameplayLayout layout;
    std::map<std::string, const engine::Sprite*, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<engine::AnimatorController>, std::less<>> animators;

    const engine::Sprite* Sprite(std::string_view path) const {
        auto it = sprites.find(path);
        return it == sprites.end() ? nullptr : it->second;
    }
    // Loaded for every path of Animations().
    const engine::AnimatorController& Animator(std::string_view path) const {
        return *animators.find(path)->second;
    }
};

GameObject& Node(GameObject& parent, std::string name, Vec3 localPosition) {
    GameObject& node = parent.engine().CreateGameObject(std::move(name), &parent);
    node.transform().SetLocalPosition(localPosition);
    return node;
}

engine::SpriteRenderer& Picture(GameObject& parent, std::string name, const engine::Sprite* sprite,
                                Vec3 localPosition, int order) {
    engine::SpriteRenderer& renderer =
        Node(parent, std::move(name), localPosition).AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// The world box of the elevator cabin's trigger relative to the car, which stands at a
// floor's height when the elevator is at that floor.
float CabinBoxBottom(const GameplayLayout::Elevator& elevator) {
    return elevator.cabinOffset.y + elevator.cabinArtPosition.y;
}

void BuildEventButton(GameObject& root, const EventArt& art) {
    const GameplayLayout& layout = art.layout;
    const GameplayLayout::Elevator& elevator = layout.elevator;
    const float boxBottom = CabinBoxBottom(elevator);
    const float boxHeight = elevator.colliderSize.y;
    float sweepHeight = std::numeric_limits<float>::max();
    GameObject& places = Node(root, "Places", Vec3::Zero());
    for (size_t i = 0; i + 1 < layout.floors.size(); ++i) {
        float gapBottom = layout.floors[i].height + boxBottom + boxHeight;
        float gapTop = layout.floors[i + 1].height + boxBottom;
        Node(places, "Place " + std::to_string(i + 1),
             {elevator.shaftX, (gapBottom + gapTop) * 0.5f, 0.0f});
        sweepHeight = std::min(sweepHeight, (gapTop - gapBottom) * sweepShareOfGap);
    }
    sweepHeight = std::max(sweepHeight, minimumSweepHeight);

    GameObject& container = Node(root, "Container", Vec3::Zero());
    GameObject& object = Node(container, "Button", Vec3::Zero());
    engine::BoxCollider2D& sweep = object.AddComponent<engine::BoxCollider2D>();
    sweep.SetIsTrigger(true);
    sweep.SetSize({sweepWidth, sweepHeight});
    HotelEventButton& button = object.AddComponent<HotelEventButton>();
    GameObject& tap = Node(object, "TapArea", Vec3::Zero());
    tap.AddComponent<engine::BoxCollider2D>().SetSize(tapAreaSize);
    button.tapArea = &tap.AddComponent<engine::Button>();
    container.SetActive(false);
}

void BuildBubble(GameObject& root, const EventArt& art, std::string_view icon) {
    EventButtonPrefab& prefab = root.AddComponent<EventButtonPrefab>();
    prefab.ray = &Picture(root, "Ray", art.Sprite("art/events/button_ray"), Vec3::Zero(), rayOrder)
                      .transform();
    Picture(root, "Bubble", art.Sprite(icon), Vec3::Zero(), bubbleArtOrder);
}

struct Figure {
    GameObject* object = nullptr;
    GameObject* art = nullptr;
    engine::Animator* animator = nullptr;
};

Figure BuildFigure(GameObject& parent, std::string name, const EventArt& art, std::string_view body,
                   std::string_view leg, std::string_view animation, Vec3 look) {
    Figure figure;
    figure.object = &Node(parent, std::move(name), Vec3::Zero());
    figure.art = &Node(*figure.object, "Art", Vec3::Zero());
    figure.art->transform().SetLocalScale(look);
    const engine::Sprite* legSprite = art.Sprite(leg);
    Picture(*figure.art, "LegLeft", legSprite, {-legSpread, hipHeight, 0.0f}, figureLegOrder);
    Picture(*figure.art, "LegRight", legSprite, {legSpread, hipHeight, 0.0f}, figureLegOrder);
    Picture(*figure.art, "Body", art.Sprite(body), bodyPosition, figureBodyOrder);
    figure.animator = &figure.art->AddComponent<engine::Animator>(art.Animator(animation));
    figure.object->SetActive(false);
    return figure;
}

void BuildThief(GameObject& root, const EventArt& art) {
    Thief& thief = root.AddComponent<Thief>();
    thief.audioSource = &root.AddComponent<engine::AudioSource>();
    thief.sireneSource = &root.AddComponent<engine::AudioSource>();
    thief.robbedSprite = art.Sprite("art/status/robbed");
    thief.thiefStartingWait = thiefStartingWait;

    Figure robber = BuildFigure(root, "ThiefFigure", art, "art/events/thief_body",
                                "art/events/thief_leg", "animators/Thief", thief.artLookRight);
    thief.thiefGO = robber.object;
    thief.thiefArt = robber.art;
    thief.thiefAC = robber.animator;

    Figure police =
        BuildFigure(root, "PoliceFigure", art, "art/events/police_body", "art/events/police_leg",
                    "animators/Police", thief.artPoliceLookRight);
    Picture(*police.art, "Baton", art.Sprite("art/events/police_baton"), batonPosition, batonOrder);
    thief.policeManGO = police.object;
    thief.policeArt = police.art;
    thief.policeAC = police.animator;
}

void BuildCoinSuckerFigure(GameObject& root, const EventArt& art) {
    root.AddComponent<engine::Animator>(art.Animator("animators/CoinSuckerFigure"));
    Picture(root, "Body", art.Sprite("art/events/coin_sucker"), Vec3::Zero(), figureBodyOrder);
    engine::ParticleSystem::Settings coins;
    coins.sprite = art.Sprite("art/effects/coin");
    coins.lifetimeMin = 0.45f;
    coins.lifetimeMax = 0.5f;
    coins.speedMin = 1.4f;
    coins.speedMax = 1.6f;
    coins.direction = 180.0f;
    coins.spread = 20.0f;
    coins.radius = 0.15f;
    coins.sizeMin = 0.1f;
    coins.sizeMax = 0.13f;
    coins.endSizeFactor = 0.4f;
    coins.startColor = engine::Color::White();
    coins.endColor = engine::Color::White().WithAlpha(0.2f);
    coins.rateOverTime = 6.0f;
    coins.maxParticles = 8;
    coins.sortingOrder = figureBodyOrder + 1;
    Node(root, "SuckedCoins", suckedCoinsPosition)
        .AddComponent<engine::ParticleSystem>(coins)
        .SetEmitting(true);
}

void BuildCoinSucker(GameObject& root, const engine::Template& figure) {
    CoinSucker& sucker = root.AddComponent<CoinSucker>();
    sucker.coinSucker = &figure;
    sucker.numberOfAffectedFloors = coinSuckerFloors;
}

void BuildOutage(GameObject& root, const EventArt& art) {
    Outage& outage = root.AddComponent<Outage>();
    for (size_t i = 0; i < art.layout.floors.size(); ++i) {
        Vec3 floor{0.0f, art.layout.floors[i].height, 0.0f};
        engine::SpriteRenderer& dark =
            Picture(root, "DarkRoom " + std::to_string(i + 1), art.Sprite("art/events/dark_room"),
                    floor + roomCentre, FadeSprite::fadedInOrder);
        dark.SetColor(engine::Color::White().WithAlpha(0.0f));
        GameObject& overlay = dark.gameObject();
        overlay.AddComponent<FadeSprite>().renderer = &dark;
        Picture(overlay, "Bulb", art.Sprite("art/events/bulb"), bulbPosition - roomCentre,
                bulbOrder);
        outage.darkRoomAnimators.push_back(
            &overlay.AddComponent<engine::Animator>(art.Animator("animators/DarkRoom")));
        overlay.SetActive(false);
    }
}

void BuildStopSpawnEffect(GameObject& root, const EventArt& art) {
    for (size_t i = 0; i < art.layout.floors.size(); ++i) {
        const GameplayLayout::Floor& floor = art.layout.floors[i];
        Vec3 at = floor.entryPoint + Vec3{0.0f, floor.height, 0.0f} + stopSignOffset;
        engine::SpriteRenderer& sign =
            Picture(root, "Sign " + std::to_string(i + 1), art.Sprite("art/boosters/stop_sign"), at,
                    effectOrder);
        sign.gameObject().AddComponent<engine::Animator>(art.Animator("animators/StopSign"));
    }
    root.AddComponent<SetInactiveInTime>().time = stopSpawnEffectTime;
}

void BuildCleanFloorEffect(GameObject& root, const EventArt& art) {
    GameObject& sweep = Node(root, "Sweep", sweepStart);
    sweep.AddComponent<engine::SpriteRenderer>(art.Sprite("art/boosters/sweep"))
        .SetSortingOrder(effectOrder);
    engine::BoxCollider2D& box = sweep.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(sweepBoxSize);
    box.SetOffset(sweepBoxOffset);
    CleanCharOnTriggerEnter& cleaner = sweep.AddComponent<CleanCharOnTriggerEnter>();
    cleaner._boxCollider2D = &box;
    cleaner._audioSource = &sweep.AddComponent<engine::AudioSource>();
    sweep.AddComponent<engine::Animator>(art.Animator("animators/CleanSweep"));

    engine::ParticleSystem::Settings dust;
    dust.sprite = art.Sprite("art/effects/dust");
    dust.lifetimeMin = 0.3f;
    dust.lifetimeMax = 0.5f;
    dust.speedMin = 0.3f;
    dust.speedMax = 0.8f;
    dust.direction = 60.0f;
    dust.spread = 80.0f;
    dust.radius = 0.2f;
    dust.sizeMin = 0.08f;
    dust.sizeMax = 0.14f;
    dust.endSizeFactor = 2.0f;
    dust.startColor = engine::Color::White().WithAlpha(0.7f);
    dust.rateOverTime = 30.0f;
    dust.maxParticles = 24;
    dust.sortingOrder = effectOrder - 1;
    Node(sweep, "Dust", {0.0f, 0.2f, 0.0f})
        .AddComponent<engine::ParticleSystem>(dust)
        .SetEmitting(true);
    root.AddComponent<SetInactiveInTime>().time = cleanFloorEffectTime;
}

void BuildIntro(GameObject& root, const EventArt& art, std::string_view body,
                std::string_view charClass) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);

    engine::Image& panel = UiBuilder::Panel(
        root, "Panel", UiBuilder::At({0.5f, 0.72f}, {0.0f, 0.0f}, {820.0f, 300.0f}),
        engine::Color::White());
    panel.SetSprite(art.Sprite("art/specials/intro_banner"));
    panel.SetRaycastTarget(false);
    engine::Image& guest = UiBuilder::Panel(
        panel.gameObject(), "Guest", UiBuilder::At({0.0f, 0.5f}, {70.0f, 0.0f}, {160.0f, 210.0f}),
        engine::Color::White());
    guest.SetSprite(art.Sprite(body));
    guest.SetRaycastTarget(false);
    UiBuilder::Label(panel.gameObject(), "Name",
                     UiBuilder::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {520.0f, 140.0f}),
                     std::string(charClass), 84.0f, ink);

    root.AddComponent<engine::Animator>(art.Animator("animators/GuestIntro"));
    root.AddComponent<DestroyWhenAnimationEnds>();
}

void BuildScientistElectricity(GameObject& root, const EventArt& art) {
    ScientistGeneralAnimation& animation = root.AddComponent<ScientistGeneralAnimation>();
    animation.audioSource = &root.AddComponent<engine::AudioSource>();
    GameObject& container = Node(root, "Electricity", Vec3::Zero());
    const engine::Sprite* spark = art.Sprite("art/specials/spark");
    Picture(container, "Spark 1", spark, sparkLeft, electricityOrder);
    Picture(container, "Spark 2", spark, sparkRight, electricityOrder).SetFlipX(true);
    container.AddComponent<engine::Animator>(art.Animator("animators/Electricity"));
    container.SetActive(false);
    animation.elevatorElectricityContainer = &container;
}

void BuildRepairManBooster(GameObject& root, const EventArt& art) {
    RepairmanGeneralAnimation& animation = root.AddComponent<RepairmanGeneralAnimation>();
    GameObject& container = Node(root, "Boost", Vec3::Zero());
    const engine::Sprite* flame = art.Sprite("art/specials/boost_flame");
    Picture(container, "FlameBelow", flame, flameBelow, boostOrder);
    Picture(container, "FlameAbove", flame, flameAbove, boostOrder).SetFlipY(true);
    animation.elevatorBoostAC =
        &container.AddComponent<engine::Animator>(art.Animator("animators/RepairBoost"));
    animation.elevatorBoostContainer = &container;
    container.SetActive(false);
}

std::optional<std::string> Load(engine::Resources& resources, EventArt& art) {
    for (std::string_view path : Pictures()) {
        engine::Result<const engine::Sprite*> sprite = resources.LoadSprite(path);
        if (!sprite) {
            return sprite.Error();
        }
        art.sprites.emplace(std::string(path), sprite.Value());
    }
    for (std::string_view path : Animations()) {
        engine::Result<std::string> text = resources.LoadText(path);
        if (!text) {
            return text.Error();
        }
        engine::Result<engine::AnimatorController> controller =
            engine::AnimatorController::FromJson(std::string(path), text.Value(),
                                                 resources.FileOf(path, ".json").Value());
        if (!controller) {
            return controller.Error();
        }
        art.animators.emplace(std::string(path), std::make_unique<engine::AnimatorController>(
                                                     std::move(controller).Value()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> EventTemplates::Register(engine::Templates& templates,
                                                    engine::Resources& resources,
                                                    const SceneContent& content) {
    auto art = std::make_shared<EventArt>();
    art->layout = content.Gameplay();
    if (std::optional<std::string> failure = Load(resources, *art)) {
        return failure;
    }
    std::shared_ptr<const EventArt> from = art;

    templates.Register(std::string(eventButton),
                       [from](GameObject& root) { BuildEventButton(root, *from); });
    const std::pair<std::string_view, std::string_view> bubbles[] = {
        {"Events/ThiefBubble", "art/events/bubble_thief"},
        {"Events/CoinSuckerBubble", "art/events/bubble_coin_sucker"},
        {"Events/PowerOutageBubble", "art/events/bubble_power_outage"}};
    for (const auto& bubble : bubbles) {
        std::string_view icon = bubble.second;
        templates.Register(std::string(bubble.first),
                           [from, icon](GameObject& root) { BuildBubble(root, *from, icon); });
    }
    templates.Register("Events/Thief", [from](GameObject& root) { BuildThief(root, *from); });
    const engine::Template& figure =
        templates.Register(std::string(coinSuckerFigure),
                           [from](GameObject& root) { BuildCoinSuckerFigure(root, *from); });
    const engine::Template* figureTemplate = &figure;
    templates.Register("Events/CoinSucker", [figureTemplate](GameObject& root) {
        BuildCoinSucker(root, *figureTemplate);
    });
    templates.Register("Events/PowerOutage",
                       [from](GameObject& root) { BuildOutage(root, *from); });

    templates.Register("Boosters/StopSpawnEffect",
                       [from](GameObject& root) { BuildStopSpawnEffect(root, *from); });
    templates.Register("Boosters/CleanFloorEffect",
                       [from](GameObject& root) { BuildCleanFloorEffect(root, *from); });

    const std::pair<std::string_view, std::string_view> intros[] = {
        {"Scientist", "art/guests/scientist_body"},
        {"Hauler", "art/guests/hauler_body"},
        {"Newlyweds", "art/guests/newlyweds_body"},
        {"RepairMan", "art/guests/repair_man_body"}};
    for (const auto& intro : intros) {
        std::string_view charClass = intro.first;
        std::string_view body = intro.second;
        templates.Register("SpecialIntros/" + std::string(charClass),
                           [from, body, charClass](GameObject& root) {
                               BuildIntro(root, *from, body, charClass);
                           });
    }
    templates.Register("SpecialAnims/ScientistElectricity",
                       [from](GameObject& root) { BuildScientistElectricity(root, *from); });
    templates.Register("SpecialAnims/RepairManBooster",
                       [from](GameObject& root) { BuildRepairManBooster(root, *from); });
    return std::nullopt;
}
