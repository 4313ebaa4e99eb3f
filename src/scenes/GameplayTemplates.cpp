/*
 * Registers, by name, the builders that turn an empty root object into a coin burst, a confetti
 * burst, a siren, a guest or a room. The effects go first because each guest builder carries
 * pointers to the coin and confetti templates. The catalogue's paths are then split into folder
 * and name to choose a guest or a room builder, and the catalogue's placeholders come last.
 * Builders keep pointers to the layouts and sounds and not copies, so both must outlive the
 * registered templates.
 */
#include "scenes/GameplayTemplates.h"

#include <string>

#include "audio/BaseAudio.h"
#include "audio/GameSounds.h"
#include "common/DrawOrder.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "guests/Character_Ctl.h"
#include "guests/ContrastLook.h"
#include "guests/EmitWhenEnabled.h"
#include "guests/MeshLayerOrder.h"
#include "guests/SetInactiveInTime.h"
#include "guests/special/CharacterArtOrder.h"
#include "scenes/SceneContent.h"
#include "scenes/TemplateCatalog.h"
#include "scenes/WorldBuilder.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Guests = TemplateLayouts::Guests;
using Effect = GameSounds::Effect;

// Returns the first entry whose class matches exactly, capitals included, or null, which
// BuildGuest takes to mean a normal kind. The result points into the layout's list, so that list
// must not change while templates use it.
const Guests::Special* FindSpecial(const Guests& guests, std::string_view charClass) {
    for (const Guests::Special& special : guests.specials) {
        if (special.charClass == charClass) {
            return &special;
        }
    }
    return nullptr;
}

// Returns null for a name that is not listed. BuildRoom then makes its "Art" object without a
// picture.
const engine::Sprite* RoomPicture(const TemplateLayouts::Rooms& rooms, std::string_view name) {
    for (const TemplateLayouts::Rooms::Room& room : rooms.rooms) {
        if (room.name == name) {
            return room.picture;
        }
    }
    return nullptr;
}

// A special kind keeps its template's pictures; a normal kind's are drawn from its records
// when the guest is set up.
void BuildGuest(GameObject& root, const Guests& layout, const Guests::Special* special,
                const engine::Template* coin, const engine::Template* confettiEffect) {
    Character_Ctl& guest = root.AddComponent<Character_Ctl>();

    GameObject& art = WorldBuilder::Node(root, "Art");
    // The scale is read from the component added just above, so the guest must be added before its
    // art. Every new guest starts facing right.
    art.transform().SetLocalScale(guest.lookRight);
    art.AddComponent<engine::Animator>(*layout.animator);
    engine::BoxCollider2D& box = art.AddComponent<engine::BoxCollider2D>();
    box.SetIsTrigger(true);
    // The null test comes first because normal kinds have no special entry. They always get the
    // single-guest box and stance; the box's offset is the same for both sizes.
    bool pair = special != nullptr && special->pair;
    box.SetSize(pair ? layout.pairColliderSize : layout.colliderSize);
    box.SetOffset(layout.colliderOffset);
    art.AddComponent<engine::Rigidbody2D>();

    // A normal kind passes null for the body and leg pictures, so its figure is made with empty
    // parts that are filled from its records later.
    WorldBuilder::Figure figure = WorldBuilder::AddFigure(
        art, layout.figure, pair ? WorldBuilder::Stance::Pair : WorldBuilder::Stance::Single,
        special != nullptr ? special->body : nullptr, special != nullptr ? special->leg : nullptr,
        DrawOrder::guestLeg, DrawOrder::guestBody);
    guest.artLegLeft = figure.legLeft;
    guest.artLegRight = figure.legRight;
    guest.artBody = figure.body;
    guest.art = &art;

    guest.statusSpriteR = &WorldBuilder::Picture(root, "Status", nullptr, layout.statusPosition,
                                                 DrawOrder::guestStatus);
    // Only the renderer is turned off; the object stays active, ready for a picture.
    guest.statusSpriteR->SetEnabled(false);
    guest.bubble = &WorldBuilder::Picture(root, "Bubble", layout.bubble, layout.bubblePosition,
                                          DrawOrder::guestBubble);
    // A child of the bubble, so the number moves with it and is hidden when the bubble's object is
    // switched off.
    GameObject& text = WorldBuilder::Node(guest.bubble->gameObject(), "FloorText");
    engine::TextMesh& number = text.AddComponent<engine::TextMesh>();
    number.SetFontSize(layout.numberSize);
    number.SetColor(layout.numberColor);
    text.AddComponent<MeshLayerOrder>().layer = DrawOrder::guestBubbleNumber;
    guest.floorText = &number;
    // Holds both looks of the bubble and its number. The "own" picture and colour are the same
    // layout values used to build them above, and must stay so for a return to the normal look to
    // restore what was there at first.
    ContrastLook& contrast = text.AddComponent<ContrastLook>();
    contrast.picture = guest.bubble;
    contrast.ownPicture = layout.bubble;
    contrast.contrastPicture = layout.highContrastBubble;
    contrast.text = &number;
    contrast.ownColor = layout.numberColor;
    contrast.contrastColor = layout.highContrastNumberColor;

    // Hangs from the root and not from the art, so the scale that turns the art to face left or
    // right does not mirror the dust. Vec3::Zero() puts it at the guest's origin.
    guest.dustParticleSystem =
        &WorldBuilder::Particles(root, "Dust", Vec3::Zero(), layout.dust, DrawOrder::guestDust);

    // These are templates to make effects from, not effects already in the scene.
    guest.coinParticle = coin;
    guest.confettiParticle = confettiEffect;
    if (special != nullptr) {
        SpecialCharacterArtOrder& order = art.AddComponent<SpecialCharacterArtOrder>();
        order.character_Ctl = &guest;
        guest.specialCharacterArtOrder = &order;
    }
}

// A source that plays `clip` each time the pool hands the effect out.
void SoundWhenShown(GameObject& root, const engine::AudioClip* clip) {
    // With no clip no source is added, and the effect is simply silent.
    if (clip != nullptr) {
        BaseAudio::AddAudioSource(root, clip, BaseAudio::AudioChannel::SndFx, true);
    }
}

void BuildBurst(GameObject& root, const TemplateLayouts::Burst& burst) {
    // A copy, so that setting the draw order does not alter the settings in the shared layout.
    engine::ParticleSystem::Settings settings = burst.particles;
    settings.sortingOrder = DrawOrder::effect;
    engine::ParticleSystem& particles = root.AddComponent<engine::ParticleSystem>(settings);
    // Together with the timer below this makes the effect reusable: it emits its count when
    // enabled and is switched off after its seconds. A count of 20 with 1.5 seconds gives 20
    // particles at each showing, and the object goes inactive 1.5 seconds later.
    EmitWhenEnabled& emit = root.AddComponent<EmitWhenEnabled>();
    emit.particleSystem = &particles;
    emit.numberOfParticles = burst.count;
    root.AddComponent<SetInactiveInTime>().time = burst.seconds;
}

void BuildSiren(GameObject& root, const TemplateLayouts::Effects::Siren& siren,
                const GameSounds* sounds) {
    root.AddComponent<engine::Animator>(*siren.animator);
    SoundWhenShown(root, GameSounds::ClipOf(sounds, Effect::Siren));
    engine::SpriteRenderer& light = WorldBuilder::Picture(
        root, "Light", siren.light, siren.lightPosition, DrawOrder::sirenLight);
    // On the light, so that it grows and goes with it.
    engine::TextMesh& mark = WorldBuilder::Node(light.gameObject(), "Mark", siren.mark.position)
                                 .AddComponent<engine::TextMesh>();
    mark.SetText("!");
    mark.SetFontSize(siren.mark.size);
    mark.SetColor(siren.mark.color);
    mark.SetSortingOrder(DrawOrder::sirenLight);
    // Beside the light and not under it, so the glow has its own place, alpha and draw order and
    // does not follow the light's scale.
    WorldBuilder::Picture(root, "Glow", siren.glow, siren.glowPosition, DrawOrder::sirenGlow,
                          siren.glowAlpha);
}

void BuildRoom(GameObject& root, const TemplateLayouts::Rooms& rooms,
               const engine::Sprite* picture) {
    engine::SpriteRenderer& art =
        WorldBuilder::Picture(root, "Art", picture, rooms.artPosition, DrawOrder::room);
    // Scales the picture evenly, so 0.5 gives (0.5, 0.5, 0.5). Only the art is scaled: the root
    // keeps its size, and the art's position is not multiplied.
    art.transform().SetLocalScale(Vec3::One() * rooms.artScale);
}

}  // namespace

void GameplayTemplates::Register(engine::Templates& templates, const SceneContent& content,
                                 const GameSounds* sounds) {
    const TemplateLayouts* layouts = &content.Templates();
    // A paid delivery's burst carries the jingle of the coins.
    const engine::Template& coin =
        templates.Register(std::string(coinBurst), [layouts, sounds](GameObject& root) {
            BuildBurst(root, layouts->effects.coinBurst);
            SoundWhenShown(root, GameSounds::ClipOf(sounds, Effect::Coins));
        });
    const engine::Template& confettiEffect = templates.Register(
        std::string(confetti),
        [layouts](GameObject& root) { BuildBurst(root, layouts->effects.confetti); });
    // Its result is not kept, since no guest needs it; the gameplay scene finds the siren by name.
    templates.Register(std::string(siren), [layouts, sounds](GameObject& root) {
        BuildSiren(root, layouts->effects.siren, sounds);
    });

    const engine::Template* coinTemplate = &coin;
    const engine::Template* confettiTemplate = &confettiEffect;
    for (std::string_view path : TemplateCatalog::Paths()) {
        // For "Guests/Chef" the slash is at 6, so the folder is the first 7 characters, "Guests/",
        // and the name is "Chef". Without a slash, npos + 1 wraps round to 0: the folder is empty,
        // the name is the whole path, and neither branch below takes it.
        std::string_view folder = path.substr(0, path.find('/') + 1);
        std::string_view name = path.substr(folder.size());
        if (folder == "Guests/") {
            // Looked up once at registration and captured, so building a guest needs no search.
            // The path itself is copied into a string for the registry.
            const Guests::Special* special = FindSpecial(layouts->guests, name);
            templates.Register(std::string(path), [layouts, special, coinTemplate,
                                                   confettiTemplate](GameObject& root) {
                BuildGuest(root, layouts->guests, special, coinTemplate, confettiTemplate);
            });
        } else if (folder == "Rooms/") {
            const engine::Sprite* picture = RoomPicture(layouts->rooms, name);
            templates.Register(std::string(path), [layouts, picture](GameObject& root) {
                BuildRoom(root, layouts->rooms, picture);
            });
        }
    }
    // Comes after the loop, when the guest and room builders already have their names registered.
    TemplateCatalog::RegisterPlaceholders(templates);
}
