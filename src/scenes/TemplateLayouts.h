#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldBuilder.h"

namespace engine {
class AnimatorController;
class Sprite;
}  // namespace engine

// What the object templates are built from besides their code: their geometry, pictures,
// animators, particles and designer values, one file under assets/templates/ for each folder
// of template paths. Units are those of the object a template makes: world units, or the art's
// own units where a comment says so; points are [x, y]. Pictures and animators are resource
// paths, colours the palette's, particles every field of engine::ParticleSystem::Settings but
// the drawing order (common/DrawOrder.h has those). Every member is required.
struct TemplateLayouts {
    // A word or mark written in the world on a picture (so that what the picture tells is
    // never told by its colour alone): where on the picture, its size and colour.
    struct WorldText {
        engine::Vec3 position;
        float size = 0.0f;
        engine::Color color;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("size", size);
            v("color", color);
        }
    };

    // A particle burst that goes back to the pool on its own.
    struct Burst {
        engine::ParticleSystem::Settings particles;
        // Particles emitted each time the pool hands the burst out.
        int count = 0;
        // Seconds it stays out.
        float seconds = 0.0f;

        template <class V>
        void VisitFields(V& v) {
            v("particles", particles);
            v("count", count);
            v("seconds", seconds);
        }
    };

    // A figure of a hotel event: its two pictures and its animator.
    struct EventFigure {
        const engine::Sprite* body = nullptr;
        const engine::Sprite* leg = nullptr;
        const engine::AnimatorController* animator = nullptr;

        template <class V>
        void VisitFields(V& v) {
            v("body", body);
            v("leg", leg);
            v("animator", animator);
        }
    };

    // templates/Guests.json: "Guests/<Class>".
    struct Guests {
        // A special kind keeps the pictures of its template; normal kinds take theirs from
        // their records' looks.
        struct Special {
            std::string charClass;
            const engine::Sprite* body = nullptr;
            const engine::Sprite* leg = nullptr;
            // Takes two slots: a wider stance and trigger box.
            bool pair = false;

            template <class V>
            void VisitFields(V& v) {
                v("charClass", charClass);
                v("body", body);
                v("leg", leg);
                v("pair", pair);
            }
        };

        // On the art: "Running", "InElevator", "Happy".
        const engine::AnimatorController* animator = nullptr;
        // In the art's own units; the hotel events' figures stand the same way.
        WorldBuilder::FigureShape figure;
        // The trigger box the clean-floor sweep finds guests by, in the art's own units.
        engine::Vec2 colliderSize;
        engine::Vec2 pairColliderSize;
        engine::Vec2 colliderOffset;
        // The destination bubble above the head and the floor number written in it.
        const engine::Sprite* bubble = nullptr;
        engine::Vec3 bubblePosition;
        float numberSize = 0.0f;
        engine::Color numberColor;
        // Their look with the player's high contrast: a white bubble with a heavy black
        // outline, which stands out on every room, and the number's colour on it.
        const engine::Sprite* highContrastBubble = nullptr;
        engine::Color highContrastNumberColor;
        // The status mark (a robbed guest's) above the bubble.
        engine::Vec3 statusPosition;
        // Under the feet while walking.
        engine::ParticleSystem::Settings dust;
        std::vector<Special> specials;

        template <class V>
        void VisitFields(V& v) {
            v("animator", animator);
            v("figure", figure);
            v("colliderSize", colliderSize);
            v("pairColliderSize", pairColliderSize);
            v("colliderOffset", colliderOffset);
            v("bubble", bubble);
            v("bubblePosition", bubblePosition);
            v("numberSize", numberSize);
            v("numberColor", numberColor);
            v("highContrastBubble", highContrastBubble);
            v("highContrastNumberColor", highContrastNumberColor);
            v("statusPosition", statusPosition);
            v("dust", dust);
            v("specials", specials);
        }
    };

    // templates/Rooms.json: "Rooms/<Room>", a room's picture on its floor.
    struct Rooms {
        struct Room {
            // The room's name in its template path.
            std::string name;
            const engine::Sprite* picture = nullptr;

            template <class V>
            void VisitFields(V& v) {
                v("name", name);
                v("picture", picture);
            }
        };

        // From the floor's origin; at this scale the pictures cover the floor's interior.
        engine::Vec3 artPosition;
        float artScale = 0.0f;
        std::vector<Room> rooms;

        template <class V>
        void VisitFields(V& v) {
            v("artPosition", artPosition);
            v("artScale", artScale);
            v("rooms", rooms);
        }
    };

    // templates/Effects.json: "Effects/Siren", "Effects/CoinBurst", "Effects/Confetti".
    struct Effects {
        // A floor's overflow warning: a beacon by the door and a red wash over the queue.
        struct Siren {
            // "Show", "Hide" and "GameOver".
            const engine::AnimatorController* animator = nullptr;
            const engine::Sprite* light = nullptr;
            engine::Vec3 lightPosition;
            const engine::Sprite* glow = nullptr;
            engine::Vec3 glowPosition;
            float glowAlpha = 0.0f;
            // The "!" on the beacon.
            WorldText mark;

            template <class V>
            void VisitFields(V& v) {
                v("animator", animator);
                v("light", light);
                v("lightPosition", lightPosition);
                v("glow", glow);
                v("glowPosition", glowPosition);
                v("glowAlpha", glowAlpha);
                v("mark", mark);
            }
        };

        Siren siren;
        Burst coinBurst;
        Burst confetti;

        template <class V>
        void VisitFields(V& v) {
            v("siren", siren);
            v("coinBurst", coinBurst);
            v("confetti", confetti);
        }
    };

    // templates/Events.json: "Events/...", the hotel events.
    struct Events {
        // The button the player taps or the elevator sweeps to stop an event, made once for
        // the match at one of the places between two floors.
        struct Button {
            // The sweep box fills this share of the gap between the cabin's box at one floor
            // and at the next (and is never lower than the minimum), so that the car touches
            // it only when it drives between them.
            float sweepShareOfGap = 0.0f;
            float minimumSweepHeight = 0.0f;
            float sweepWidth = 0.0f;
            // Taps land on this larger area around it.
            engine::Vec2 tapAreaSize;
            // What the button shows: its rays and each kind's bubble.
            const engine::Sprite* ray = nullptr;
            const engine::Sprite* thiefBubble = nullptr;
            const engine::Sprite* coinSuckerBubble = nullptr;
            const engine::Sprite* powerOutageBubble = nullptr;
            // The event's name under its bubble.
            WorldText word;

            template <class V>
            void VisitFields(V& v) {
                v("sweepShareOfGap", sweepShareOfGap);
                v("minimumSweepHeight", minimumSweepHeight);
                v("sweepWidth", sweepWidth);
                v("tapAreaSize", tapAreaSize);
                v("ray", ray);
                v("thiefBubble", thiefBubble);
                v("coinSuckerBubble", coinSuckerBubble);
                v("powerOutageBubble", powerOutageBubble);
                v("word", word);
            }
        };

        struct Thief {
            // Seconds at the head of a queue before the first robbery.
            float startingWait = 0.0f;
            EventFigure thief;
            EventFigure police;
            // In the police officer's art's own units.
            const engine::Sprite* baton = nullptr;
            engine::Vec3 batonPosition;
            // Over a robbed guest.
            const engine::Sprite* robbedMark = nullptr;

            template <class V>
            void VisitFields(V& v) {
                v("startingWait", startingWait);
                v("thief", thief);
                v("police", police);
                v("baton", baton);
                v("batonPosition", batonPosition);
                v("robbedMark", robbedMark);
            }
        };

        struct CoinSucker {
            int affectedFloors = 0;
            // The figure on each affected floor, drawing coins in from its right.
            const engine::Sprite* figure = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 suckedCoinsPosition;
            engine::ParticleSystem::Settings suckedCoins;

            template <class V>
            void VisitFields(V& v) {
                v("affectedFloors", affectedFloors);
                v("figure", figure);
                v("animator", animator);
                v("suckedCoinsPosition", suckedCoinsPosition);
                v("suckedCoins", suckedCoins);
            }
        };

        // A dark room over each floor's room, from the floor's origin, with a bulb.
        struct PowerOutage {
            const engine::Sprite* darkRoom = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 roomCentre;
            const engine::Sprite* bulb = nullptr;
            engine::Vec3 bulbPosition;

            template <class V>
            void VisitFields(V& v) {
                v("darkRoom", darkRoom);
                v("animator", animator);
                v("roomCentre", roomCentre);
                v("bulb", bulb);
                v("bulbPosition", bulbPosition);
            }
        };

        Button button;
        Thief thief;
        CoinSucker coinSucker;
        PowerOutage powerOutage;

        template <class V>
        void VisitFields(V& v) {
            v("button", button);
            v("thief", thief);
            v("coinSucker", coinSucker);
            v("powerOutage", powerOutage);
        }
    };

    // templates/Boosters.json: "Boosters/StopSpawnEffect", "Boosters/CleanFloorEffect".
    struct Boosters {
        // A stop sign by each floor's entry point.
        struct StopSpawn {
            const engine::Sprite* sign = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 signOffset;
            float seconds = 0.0f;

            template <class V>
            void VisitFields(V& v) {
                v("sign", sign);
                v("animator", animator);
                v("signOffset", signOffset);
                v("seconds", seconds);
            }
        };

        // A broom sweeping the floor from the elevator door, raising dust.
        struct CleanFloor {
            const engine::Sprite* sweep = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 start;
            engine::Vec2 boxSize;
            engine::Vec2 boxOffset;
            float seconds = 0.0f;
            engine::Vec3 dustPosition;
            engine::ParticleSystem::Settings dust;

            template <class V>
            void VisitFields(V& v) {
                v("sweep", sweep);
                v("animator", animator);
                v("start", start);
                v("boxSize", boxSize);
                v("boxOffset", boxOffset);
                v("seconds", seconds);
                v("dustPosition", dustPosition);
                v("dust", dust);
            }
        };

        StopSpawn stopSpawn;
        CleanFloor cleanFloor;

        template <class V>
        void VisitFields(V& v) {
            v("stopSpawn", stopSpawn);
            v("cleanFloor", cleanFloor);
        }
    };

    // templates/GuestIntros.json: "SpecialIntros/<Class>" and "SpecialAnims/...".
    struct Specials {
        // The banner that introduces a special guest, in design units over the whole screen;
        // it shows the guest's body picture and its class's name.
        struct Intro {
            UiBuilder::PictureLayout banner;
            UiBuilder::Place guestPlace;
            UiBuilder::LabelLayout name;
            const engine::AnimatorController* animator = nullptr;

            template <class V>
            void VisitFields(V& v) {
                v("banner", banner);
                v("guestPlace", guestPlace);
                v("name", name);
                v("animator", animator);
            }
        };

        // Two sparks on the cabin while a Scientist rides, in the cabin's own units.
        struct Electricity {
            const engine::Sprite* spark = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 leftSpark;
            engine::Vec3 rightSpark;

            template <class V>
            void VisitFields(V& v) {
                v("spark", spark);
                v("animator", animator);
                v("leftSpark", leftSpark);
                v("rightSpark", rightSpark);
            }
        };

        // Flames under and over the cabin while a RepairMan rides, in the cabin's own units.
        struct RepairBoost {
            const engine::Sprite* flame = nullptr;
            const engine::AnimatorController* animator = nullptr;
            engine::Vec3 flameBelow;
            engine::Vec3 flameAbove;

            template <class V>
            void VisitFields(V& v) {
                v("flame", flame);
                v("animator", animator);
                v("flameBelow", flameBelow);
                v("flameAbove", flameAbove);
            }
        };

        Intro intro;
        Electricity electricity;
        RepairBoost repairBoost;

        template <class V>
        void VisitFields(V& v) {
            v("intro", intro);
            v("electricity", electricity);
            v("repairBoost", repairBoost);
        }
    };

    Guests guests;
    Rooms rooms;
    Effects effects;
    Events events;
    Boosters boosters;
    Specials specials;

    // Each member with the resource path of its file.
    template <class V>
    void VisitFiles(V& v) {
        v("templates/Guests", guests);
        v("templates/Rooms", rooms);
        v("templates/Effects", effects);
        v("templates/Events", events);
        v("templates/Boosters", boosters);
        v("templates/GuestIntros", specials);
    }
};
