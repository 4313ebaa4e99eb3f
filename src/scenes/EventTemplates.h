#pragma once

#include <string_view>

namespace engine {
class Templates;
}  // namespace engine

class GameSounds;
class SceneContent;

// The object templates of the hotel events, the boosters' effects and the special guests'
// introductions and riding animations, built from the scene content (templates/Events.json,
// Boosters.json, GuestIntros.json, the guests' figure and the match layout's floors and shaft):
//   "Events/EventButton"        the event button with its places, for the scene builder
//   "Events/ThiefBubble", ...   the bubble art of each event kind
//   "Events/Thief", "Events/CoinSucker", "Events/PowerOutage" and "Events/CoinSuckerFigure"
//   "Boosters/StopSpawnEffect", "Boosters/CleanFloorEffect"
//   "SpecialIntros/Scientist", ... and "SpecialAnims/ScientistElectricity",
//   "SpecialAnims/RepairManBooster"
// Registering keeps a template's identity (engine::Templates::Register), so records that
// resolved a placeholder of the same path stay valid; register after the match's own
// templates. `content` must outlive every object built from these templates, and `sounds`
// (null: silent events) too. The sources these templates carry play on the "SndFx" channel.
class EventTemplates {
public:
    static constexpr std::string_view eventButton = "Events/EventButton";
    static constexpr std::string_view coinSuckerFigure = "Events/CoinSuckerFigure";

    static void Register(engine::Templates& templates, const SceneContent& content,
                         const GameSounds* sounds);
};
