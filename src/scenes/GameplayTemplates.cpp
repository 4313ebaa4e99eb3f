#include "scenes/GameplayTemplates.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "guests/Character_Ctl.h"
#include "guests/EmitWhenEnabled.h"
#include "guests/MeshLayerOrder.h"
#include "guests/SetInactiveInTime.h"
#include "guests/special/CharacterArtOrder.h"
#include "scenes/SceneContent.h"
#include "scenes/TemplateCatalog.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Drawing orders of the match's world, back to front.
constexpr int roomOrder = -10;
constexpr int legOrder = 1;
constexpr int bodyOrder = 2;
constexpr int sirenGlowOrder = 12;
constexpr int bubbleOrder = 20;
constexpr int statusOrder = 24;
constexpr int sirenLightOrder = 40;
constexpr int effectOrder = 45;

// A guest's parts in its art's own units (the art is scaled by the guest's look scale):
// the legs hang from the hips, the body stands on them.
constexpr Vec3 bodyPosition{0.0f, 0.3f, 0.0f};
constexpr float hipHeight = 0.34f;
constexpr float legSpread = 0.12f;
constexpr float pairLegSpread = 0.42f;
// The destination bubble and the status mark above the head, in world units.
constexpr Vec3 bubblePosition{0.0f, 0.95f, 0.0f};
constexpr Vec3 statusPosition{0.0f, 1.3f, 0.0f};
constexpr float floorTextSize = 0.24f;
// The trigger box the clean-floor sweep finds guests by, in the art's units.
constexpr engine::Vec2 colliderSize{0.8f, 1.3f};
constexpr engine::Vec2 pairColliderSize{1.6f, 1.3f};
constexpr engine::Vec2 colliderOffset{0.0f, 0.65f};

// A room's picture on its floor.
constexpr Vec3 roomArtPosition{-0.75f, 0.8f, 0.0f};
constexpr float roomArtScale = 1.14f;

// The siren: a beacon by the door and a red wash over the queue (its second child).
constexpr Vec3 sirenLightPosition{1.0f, 1.3f, 0.0f};
constexpr Vec3 sirenGlowPosition{-2.8f, 0.0f, 0.0f};
constexpr float sirenGlowAlpha = 0.1f;

// Seconds an effect stays out before it goes back to the pool.
constexpr float coinBurstTime = 1.2f;
constexpr float confettiTime = 2.0f;

// The dark outline colour of the art, for the bubble's number.
constexpr engine::Color ink{0.169f, 0.114f, 0.078f};

// "SpaceStation" -> "space_station": how the art files are named.
std::string ArtName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (std::isupper(static_cast<unsigned char>(c)) != 0 && i > 0) {
            out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

engine::SpriteRenderer& AddSprite(GameObject& parent, std::string name,
                                  const engine::Sprite* sprite, Vec3 position, int order) {
    GameObject& object = parent.engine().CreateGameObject(std::move(name), &parent);
    object.transform().SetLocalPosition(position);
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// The art of a special kind, which keeps its template's pictures; none for normal kinds,
// whose look is drawn from their records when they are set up.
struct SpecialArt {
    const engine::Sprite* body = nullptr;
    const engine::Sprite* leg = nullptr;
    // Takes two slots: a wider stance and trigger box.
    bool pair = false;
};

void BuildGuest(GameObject& root, const SceneContent& content, const SpecialArt* special,
                const engine::Template* coin, const engine::Template* confettiEffect) {
    engine::Engine& engine = root.engine();
    Character_Ctl& guest = root.AddComponent<Character_Ctl>();

    GameObject& art = engine.CreateGameObject("Art", &root);
    art.transform().SetLocalScale(guest.lookRight);
    art.AddComponent<engine::Animator>(*content.Animator(SceneContent::guestAnimator));
    engine::BoxCollider2D& box = art.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    bool pair = special != nullptr && special->pair;
    box.SetSize(pair ? pairColliderSize : colliderSize);
    box.SetOffset(colliderOffset);
    art.AddComponent<engine::Rigidbody2D>();

    float spread = pair ? pairLegSpread : legSpread;
    const engine::Sprite* leg = special != nullptr ? special->leg : nullptr;
    guest.artLegLeft = &AddSprite(art, "LegLeft", leg, {-spread, hipHeight, 0.0f}, legOrder);
    guest.artLegRight = &AddSprite(art, "LegRight", leg, {spread, hipHeight, 0.0f}, legOrder);
    guest.artBody = &AddSprite(art, "Body", special != nullptr ? special->body : nullptr,
                               bodyPosition, bodyOrder);
    guest.art = &art;

    guest.statusSpriteR = &AddSprite(root, "Status", nullptr, statusPosition, statusOrder);
    guest.statusSpriteR->SetEnabled(false);
    guest.bubble = &AddSprite(root, "Bubble", content.Sprite("art/effects/bubble"), bubblePosition,
                              bubbleOrder);
    GameObject& text = engine.CreateGameObject("FloorText", &guest.bubble->gameObject());
    engine::TextMesh& number = text.AddComponent<engine::TextMesh>();
    number.SetFontSize(floorTextSize);
    number.SetColor(ink);
    text.AddComponent<MeshLayerOrder>().layer = bubbleOrder + 1;
    guest.floorText = &number;

    GameObject& dust = engine.CreateGameObject("Dust", &root);
    engine::ParticleSystem::Settings settings;
    settings.sprite = content.Sprite("art/effects/dust");
    settings.lifetimeMin = 0.35f;
    settings.lifetimeMax = 0.5f;
    settings.speedMin = 0.2f;
    settings.speedMax = 0.5f;
    settings.spread = 60.0f;
    settings.sizeMin = 0.06f;
    settings.sizeMax = 0.1f;
    settings.endSizeFactor = 2.0f;
    settings.startColor = engine::Color::White().WithAlpha(0.6f);
    settings.rateOverTime = 14.0f;
    settings.maxParticles = 12;
    guest.dustParticleSystem = &dust.AddComponent<engine::ParticleSystem>(settings);

    guest.coinParticle = coin;
    guest.confettiParticle = confettiEffect;
    if (special != nullptr) {
        SpecialCharacterArtOrder& order = art.AddComponent<SpecialCharacterArtOrder>();
        order.character_Ctl = &guest;
        guest.specialCharacterArtOrder = &order;
    }
}

void BuildBurst(GameObject& root, const engine::ParticleSystem::Settings& settings, int count,
                float time) {
    engine::ParticleSystem& particles = root.AddComponent<engine::ParticleSystem>(settings);
    EmitWhenEnabled& emit = root.AddComponent<EmitWhenEnabled>();
    emit.particleSystem = &particles;
    emit.numberOfParticles = count;
    root.AddComponent<SetInactiveInTime>().time = time;
}

engine::ParticleSystem::Settings CoinSettings(const SceneContent& content) {
    engine::ParticleSystem::Settings settings;
    settings.sprite = content.Sprite("art/effects/coin");
    settings.lifetimeMin = 0.6f;
    settings.lifetimeMax = 0.9f;
    settings.speedMin = 2.0f;
    settings.speedMax = 3.4f;
    settings.spread = 70.0f;
    settings.gravity = {0.0f, -6.0f};
    settings.sizeMin = 0.12f;
    settings.sizeMax = 0.16f;
    settings.endColor = engine::Color::White().WithAlpha(0.0f);
    settings.maxParticles = 16;
    settings.sortingOrder = effectOrder;
    return settings;
}

engine::ParticleSystem::Settings ConfettiSettings(const SceneContent& content) {
    engine::ParticleSystem::Settings settings;
    settings.sprite = content.Sprite("art/effects/confetti");
    settings.lifetimeMin = 1.0f;
    settings.lifetimeMax = 1.6f;
    settings.speedMin = 1.5f;
    settings.speedMax = 3.0f;
    settings.spread = 120.0f;
    settings.gravity = {0.0f, -3.0f};
    settings.sizeMin = 0.06f;
    settings.sizeMax = 0.1f;
    settings.maxParticles = 30;
    settings.sortingOrder = effectOrder;
    return settings;
}

void BuildSiren(GameObject& root, const SceneContent& content) {
    root.AddComponent<engine::Animator>(*content.Animator(SceneContent::sirenAnimator));
    AddSprite(root, "Light", content.Sprite("art/effects/siren_light"), sirenLightPosition,
              sirenLightOrder);
    engine::SpriteRenderer& glow = AddSprite(root, "Glow", content.Sprite("art/effects/siren_glow"),
                                             sirenGlowPosition, sirenGlowOrder);
    glow.SetColor(engine::Color::White().WithAlpha(sirenGlowAlpha));
}

void BuildRoom(GameObject& root, const engine::Sprite* picture) {
    engine::SpriteRenderer& art = AddSprite(root, "Art", picture, roomArtPosition, roomOrder);
    art.transform().SetLocalScale(Vec3::One() * roomArtScale);
}

}  // namespace

void GameplayTemplates::Register(engine::Templates& templates, const SceneContent& content) {
    const SceneContent* from = &content;
    const engine::Template& coin = templates.Register(
        std::string(coinBurst),
        [from](GameObject& root) { BuildBurst(root, CoinSettings(*from), 8, coinBurstTime); });
    const engine::Template& confettiEffect = templates.Register(
        std::string(confetti),
        [from](GameObject& root) { BuildBurst(root, ConfettiSettings(*from), 24, confettiTime); });
    templates.Register(std::string(siren), [from](GameObject& root) { BuildSiren(root, *from); });

    const engine::Template* coinTemplate = &coin;
    const engine::Template* confettiTemplate = &confettiEffect;
    for (std::string_view path : TemplateCatalog::Paths()) {
        std::string_view folder = path.substr(0, path.find('/') + 1);
        std::string_view name = path.substr(folder.size());
        if (folder == "Guests/") {
            std::string art = "art/guests/" + ArtName(name);
            std::optional<SpecialArt> special;
            if (const engine::Sprite* body = content.Sprite(art + "_body")) {
                special = SpecialArt{body, content.Sprite(art + "_leg"), name == "Newlyweds"};
            }
            templates.Register(std::string(path),
                               [from, special, coinTemplate, confettiTemplate](GameObject& root) {
                                   BuildGuest(root, *from, special ? &*special : nullptr,
                                              coinTemplate, confettiTemplate);
                               });
        } else if (folder == "Rooms/") {
            const engine::Sprite* picture = content.Sprite("art/rooms/" + ArtName(name));
            templates.Register(std::string(path),
                               [picture](GameObject& root) { BuildRoom(root, picture); });
        }
    }
    TemplateCatalog::RegisterPlaceholders(templates);
}
