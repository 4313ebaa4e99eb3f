/*
 * Hands the game's templates and scenes to the engine in two passes. RegisterTemplates covers the
 * match's and the events' object templates; RegisterAll adds the screens' templates and one
 * builder for each name in Names(). Registering a scene does not build it: its objects are made
 * when the engine runs the builder, which works from the services and content it captured.
 */
#include "scenes/SceneRegistry.h"

#include <string>

#include "engine/core/Engine.h"
#include "run/GameManager.h"
#include "scenes/CustomizationScene.h"
#include "scenes/DevToolScreens.h"
#include "scenes/EventTemplates.h"
#include "scenes/GachaScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/GameplayTemplates.h"
#include "scenes/LongLivedManagers.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MissionScreens.h"
#include "scenes/PopupScreens.h"
#include "scenes/RateUsScreens.h"
#include "scenes/RoomScreens.h"
#include "scenes/SettingsScreens.h"
#include "scenes/ShopScreens.h"
#include "scenes/TutorialScreens.h"

// The list is made on the first call and kept for the rest of the run, so the reference stays
// good. Order matters, as RegisterAll takes a name's position as its build index: moving
// "GachaScene" from last to second would change its index from 3 to 1.
const std::vector<std::string_view>& SceneRegistry::Names() {
    static const std::vector<std::string_view> names = {"MainMenu", "Gameplay", "CustomizationMenu",
                                                        "GachaScene"};
    return names;
}

std::optional<std::string> SceneRegistry::RegisterTemplates(engine::Templates& templates,
                                                            engine::Resources& /*resources*/,
                                                            const SceneContent& content,
                                                            const GameSounds* sounds) {
    GameplayTemplates::Register(templates, content, sounds);
    EventTemplates::Register(templates, content, sounds);
    return std::nullopt;
}

void SceneRegistry::RegisterAll(engine::Engine& engine, const GameServices& services,
                                const SceneContent& content) {
    TutorialScreens::Register(engine.templates(), services, content);
    PopupScreens::Register(engine.templates(), services, content);
    MissionScreens::Register(engine.templates(), services, content);
    RoomScreens::Register(engine.templates(), services, content);
    ShopScreens::Register(engine.templates(), services, content);
    RateUsScreens::Register(engine.templates(), services, content);
    DevToolScreens::Register(engine.templates(), services, content);
    SettingsScreens::Register(engine.templates(), services, content);
    // The builders keep this pointer, not a copy, so the content must neither move nor go away
    // while a scene can still be built.
    const SceneContent* from = &content;
    const std::vector<std::string_view>& names = Names();
    for (size_t index = 0; index < names.size(); ++index) {
        std::string name(names[index]);
        // The name and the services are captured by copy, because the builder runs after the
        // loop's string is gone and perhaps after the caller's `services` is too.
        engine.scenes().Register(name, static_cast<int>(index),
                                 [name, services, from](engine::Engine& e) {
                                     // The menu makes the long-lived managers each time (later ones
                                     // remove themselves); the other scenes only when the run
                                     // starts in them.
                                     if (name == "MainMenu" || GameManager::Instance() == nullptr) {
                                         LongLivedManagers::Create(e, services);
                                     }
                                     engine::GameObject& root = e.CreateGameObject(name);
                                     // The name picks the content, so a name added to Names()
                                     // needs a branch here as well; without one its scene gets a
                                     // bare root object.
                                     if (name == "Gameplay") {
                                         GameplayScene::Build(root, services, *from);
                                     } else if (name == "GachaScene") {
                                         GachaScene::Build(root, services, *from);
                                     } else if (name == "CustomizationMenu") {
                                         CustomizationScene::Build(root, services, *from);
                                     } else if (name == "MainMenu") {
                                         MainMenuScene::Build(root, services, *from);
                                     }
                                 });
    }
}
