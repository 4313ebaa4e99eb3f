/*
 * Keeps each option as a setting in the store and passes the stored values on to the presentation.
 * The class has no state of its own: Toggle changes the store, then Apply reads all four options
 * back from it.
 */
#include "common/AccessibilityOptions.h"

#include "engine/core/Presentation.h"
#include "engine/storage/SettingsStore.h"

std::string_view AccessibilityOptions::Key(Option option) {
    switch (option) {
        case Option::ReducedMotion:
            return "ReducedMotion";
        case Option::LargerText:
            return "LargerText";
        case Option::LeftHanded:
            return "LeftHanded";
        case Option::HighContrast:
            return "HighContrast";
    }
    return "";
}

std::string_view AccessibilityOptions::Caption(Option option) {
    switch (option) {
        case Option::ReducedMotion:
            return "REDUCED MOTION";
        case Option::LargerText:
            return "LARGER TEXT";
        case Option::LeftHanded:
            return "LEFT-HANDED";
        case Option::HighContrast:
            return "HIGH CONTRAST";
    }
    return "";
}

bool AccessibilityOptions::IsOn(const engine::SettingsStore& settings, Option option) {
    // Only the exact value 1 means on; any other number reads as off.
    return settings.GetInt(Key(option)) == 1;
}

void AccessibilityOptions::Apply(const engine::SettingsStore& settings,
                                 engine::Presentation& presentation) {
    presentation.SetReducedMotion(IsOn(settings, Option::ReducedMotion));
    // Off is set explicitly as 1.0, so turning the option off undoes the 1.2 of an earlier call.
    presentation.SetTextScale(IsOn(settings, Option::LargerText) ? largerTextScale : 1.0f);
    presentation.SetMirroredControls(IsOn(settings, Option::LeftHanded));
    presentation.SetHighContrast(IsOn(settings, Option::HighContrast));
}

bool AccessibilityOptions::Toggle(engine::SettingsStore& settings,
                                  engine::Presentation& presentation, Option option) {
    if (IsOn(settings, option)) {
        settings.DeleteKey(Key(option));
    } else {
        settings.SetInt(Key(option), 1);
    }
    Apply(settings, presentation);
    // Read back from the store, not assumed: from off, a stored 1 returns true, and the next call
    // deletes the key and returns false.
    return IsOn(settings, option);
}
