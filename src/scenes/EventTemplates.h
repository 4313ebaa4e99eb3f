#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
class Templates;
}  // namespace engine

class SceneContent;

// The object templates of the hotel events, the boosters' effects and the special guests'
// introductions and riding animations, built from their own pictures and animations under
// assets/ and from the match layout (floor heights, the elevator shaft):
//   "Events/EventButton"        the event button with its places, for the scene builder
//   "Events/ThiefBubble", ...   the bubble art of each event kind
//   "Events/Thief", "Events/CoinSucker", "Events/PowerOutage" and "Events/CoinSuckerFigure"
//   "Boosters/StopSpawnEffect", "Boosters/CleanFloorEffect"
//   "SpecialIntros/Scientist", ... and "SpecialAnims/ScientistElectricity",
//   "SpecialAnims/RepairManBooster"
// Registering keeps a template's identity (engine::Templates::Register), so records that
// resolved a placeholder of the same path stay valid; register after the match's own
// templates. The pictures belong to `resources`, which must outlive the engine's objects;
// the animations are kept by the templates themselves.
class EventTemplates {
public:
    static constexpr std::string_view eventButton = "Events/EventButton";
    static constexpr std::string_view coinSuckerFigure = "Events/CoinSuckerFigure";

    // Loads what the templates draw and registers them; on a broken or missing asset,
    // registers nothing and returns one line naming the file (and member).
    static std::optional<std::string> Register(engine::Templates& templates,
                                               engine::Resources& resources,
                                               const SceneContent& content);
};
