#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameServices.h"

namespace engine {
class Engine;
class Resources;
class Templates;
}  // namespace engine

class SceneContent;

// The game's four scenes and the object templates they use, registered with the engine by
// the app at start-up: "MainMenu" (build index 0, the first scene), "Gameplay" (1),
// "CustomizationMenu" (2) and "GachaScene" (3). Each scene builds a root object named after
// the scene, under which its content goes.
//
// Start-up order: load the SceneContent, RegisterTemplates, load the tuning records (they
// refer to templates), then RegisterAll with the services. The content must outlive the
// engine's objects.
//
// Every scene boots the way the game does: "MainMenu" makes the long-lived managers (the
// game manager first), and a run started straight in another scene makes them before that
// scene's content, as the menu would have.
class SceneRegistry {
public:
    // The scene names, in build-index order.
    static const std::vector<std::string_view>& Names();
    // Registers every object template the records name, with the match's real builders.
    // Everything they draw was loaded with the content, so nothing can fail here any more:
    // `resources` and the fault returned stay only until the app's start-up stops passing
    // and checking them.
    // `sounds` (null: a silent run) gives the templates' sources their clips.
    static std::optional<std::string> RegisterTemplates(engine::Templates& templates,
                                                        engine::Resources& resources,
                                                        const SceneContent& content,
                                                        const GameSounds* sounds);
    // Registers the four scenes and the screens' templates; their builders hand `services`
    // to the objects they make.
    static void RegisterAll(engine::Engine& engine, const GameServices& services,
                            const SceneContent& content);
};
