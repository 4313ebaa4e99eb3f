/*
 * Keeps one fixed list of template paths and makes sure a registry can resolve each of them.
 * Paths() owns the list, and RegisterPlaceholders walks it, giving an empty builder to just those
 * paths the registry can't find.
 */
#include "scenes/TemplateCatalog.h"

#include <string>

#include "engine/core/Templates.h"

const std::vector<std::string_view>& TemplateCatalog::Paths() {
    // Built on the first call and shared by later ones, so callers may keep the reference. The
    // views point at string literals, which live as long as the program; a path built at run time
    // would dangle here.
    static const std::vector<std::string_view> paths = {
        // Normal guests, by class.
        "Guests/Gambler", "Guests/Ninja", "Guests/Zombie", "Guests/Astronaut", "Guests/Actor",
        "Guests/Diver", "Guests/Gamer", "Guests/Baker", "Guests/Dancer", "Guests/Gardener",
        "Guests/Skater", "Guests/Bookworm", "Guests/Pirate", "Guests/Tinkerer",
        // The rooms' art, by room.
        "Rooms/Casino", "Rooms/Dojo", "Rooms/Graveyard", "Rooms/SpaceStation", "Rooms/Theater",
        "Rooms/Aquarium", "Rooms/Arcade", "Rooms/Bakery", "Rooms/Disco", "Rooms/Greenhouse",
        "Rooms/IceRink", "Rooms/Library", "Rooms/PirateCove", "Rooms/Tinkerden",
        // Special guests, their introductions and their riding animations.
        "Guests/Scientist", "Guests/Hauler", "Guests/Newlyweds", "Guests/RepairMan",
        "SpecialIntros/Scientist", "SpecialIntros/Hauler", "SpecialIntros/Newlyweds",
        "SpecialIntros/RepairMan", "SpecialAnims/ScientistElectricity",
        "SpecialAnims/RepairManBooster",
        // Booster effects.
        "Boosters/StopSpawnEffect", "Boosters/CleanFloorEffect",
        // Hotel events: the event button's bubble and the event's own object.
        "Events/ThiefBubble", "Events/Thief", "Events/CoinSuckerBubble", "Events/CoinSucker",
        "Events/PowerOutageBubble", "Events/PowerOutage"};
    return paths;
}

void TemplateCatalog::RegisterPlaceholders(engine::Templates& templates) {
    for (std::string_view path : Paths()) {
        // A path that is already registered is left alone, so a real builder is not replaced by an
        // empty one, whichever of the two is registered first.
        if (templates.Find(path) == nullptr) {
            templates.Register(std::string(path), [](engine::GameObject&) {});
        }
    }
}
