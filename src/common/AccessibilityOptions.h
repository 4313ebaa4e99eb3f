#pragma once

#include <array>
#include <string_view>

namespace engine {
class Presentation;
class SettingsStore;
}  // namespace engine

// The player's accessibility options, chosen on the settings screen and kept in the
// settings store beside the sound switches: each is an integer setting written with the
// value 1 while it is on and deleted when it is off (so a first start, or a cleared store,
// has them all off). They take effect through the engine's Presentation, at once:
//
//   "ReducedMotion": no camera shake or zoom, fades instead of slides and pops
//   "LargerText":    every text one step (`largerTextScale`) larger
//   "LeftHanded":    the hold-to-move buttons change sides
//   "HighContrast":  outlines and the guests' floor numbers stand out on every room
class AccessibilityOptions {
public:
    enum class Option { ReducedMotion, LargerText, LeftHanded, HighContrast };
    static constexpr std::array<Option, 4> all{Option::ReducedMotion, Option::LargerText,
                                               Option::LeftHanded, Option::HighContrast};
    // One step up from every text's own size.
    static constexpr float largerTextScale = 1.2f;

    // The setting's key.
    static std::string_view Key(Option option);
    // What the settings screen calls it.
    static std::string_view Caption(Option option);

    static bool IsOn(const engine::SettingsStore& settings, Option option);
    // Gives the presentation every stored option (at start-up, and after the store was
    // cleared).
    static void Apply(const engine::SettingsStore& settings, engine::Presentation& presentation);
    // Turns the option over, stores it and applies what the store then holds (a write that
    // failed changes nothing). Returns whether the option is now on.
    static bool Toggle(engine::SettingsStore& settings, engine::Presentation& presentation,
                       Option option);
};
