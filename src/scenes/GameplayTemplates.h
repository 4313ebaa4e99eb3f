#pragma once

#include <string_view>

namespace engine {
class Templates;
}

class GameSounds;
class SceneContent;

// The object templates a match instantiates, built from the scene content: a guest per
// kind ("Guests/Gambler", "Guests/Scientist", ...), the rooms' art ("Rooms/Casino", ...),
// the floors' overflow siren, the coin burst and the confetti. A template keeps its identity
// when its builder is registered over a placeholder, so records that resolved it stay valid.
// The siren wails and the coin burst jingles each time the pool hands one out.
class GameplayTemplates {
public:
    static constexpr std::string_view siren = "Effects/Siren";
    static constexpr std::string_view coinBurst = "Effects/CoinBurst";
    static constexpr std::string_view confetti = "Effects/Confetti";

    // `content` and `sounds` (null: silent effects) must outlive every object built from
    // these templates.
    static void Register(engine::Templates& templates, const SceneContent& content,
                         const GameSounds* sounds);
};
