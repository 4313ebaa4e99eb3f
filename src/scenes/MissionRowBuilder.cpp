/*
 * Assembles one mission's row as a small tree of UI objects and returns pointers to the pieces
 * that change later. The plate is the row's root; the bar, the reward and the offers share one
 * "Running" object under it, so a single switch hides them together. Texts that depend on the
 * mission start empty and are reached through the returned Parts.
 */
#include "scenes/MissionRowBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/MissionRowLayout.h"
#include "scenes/UiBuilder.h"

MissionRowBuilder::Parts MissionRowBuilder::Build(engine::GameObject& parent,
                                                  const MissionRowLayout& layout, int index,
                                                  Options options, const GameServices& services) {
    static const char* const tags[] = {"EASY", "MEDIUM", "HARD"};
    const engine::Color tints[] = {layout.easy, layout.medium, layout.hard};
    // Clamped to the three entries of the tables above: -1 builds the Easy row and 7 the Hard one.
    auto at = static_cast<size_t>(index < 0 ? 0 : (index > 2 ? 2 : index));

    Parts parts;
    UiBuilder::PictureLayout plateLayout = layout.plate;
    // Rows go down by subtracting: with a rowStep of 100, index 2 stands 200 below the plate's own
    // place. The shift is made on a copy, as the layout serves every row.
    plateLayout.place.position.y -= layout.rowStep * static_cast<float>(at);
    engine::Image& plate =
        UiBuilder::Picture(parent, "Mission " + std::to_string(at + 1), plateLayout);
    plate.SetRaycastTarget(false);
    engine::GameObject& row = plate.gameObject();

    engine::Image& tag = UiBuilder::Picture(row, "Tag", layout.tag);
    tag.SetColor(tints[at]);
    tag.SetRaycastTarget(false);
    UiBuilder::Label(tag.gameObject(), "Difficulty", UiBuilder::Fill(), tags[at], layout.tagText);
    parts.text = &UiBuilder::Label(row, "Description", "", layout.description);
    parts.text->SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::GameObject& active = UiBuilder::Element(row, "Running", UiBuilder::Fill());
    parts.active = &active;
    parts.fill = &UiBuilder::Bar(active, "Bar", layout.bar);
    // The words hang from the fill's parent, so they are laid out against that object and not
    // against the fill.
    parts.progress = &UiBuilder::Label(*parts.fill->gameObject().parent(), "Progress",
                                       UiBuilder::Fill(), "", layout.progress);
    parts.reward = &UiBuilder::Label(active, "Reward", "", layout.reward);
    parts.reward->SetAlignment(engine::TextAnchor::MiddleRight);
    UiBuilder::Picture(active, "Coin", layout.rewardCoin).SetRaycastTarget(false);
    if (options.replace) {
        parts.replace =
            &UiBuilder::ButtonPicture(active, "Replace", layout.replace, services.sounds);
        parts.replaceDebug =
            &UiBuilder::ButtonPanel(active, "ReplaceDebug", layout.replaceDebug, services.sounds);
        UiBuilder::Label(parts.replaceDebug->gameObject(), "Words", UiBuilder::Fill(), "NEW",
                         layout.replaceDebugText);
    }
    if (options.finished) {
        engine::GameObject& finished = UiBuilder::Element(row, "Finished", UiBuilder::Fill());
        UiBuilder::Picture(finished, "Mark", layout.finishedMark).SetRaycastTarget(false);
        UiBuilder::Label(finished, "Words", "Completed!", layout.finishedText);
        // Starts hidden because it covers the same area as "Running"; whoever shows one must hide
        // the other.
        finished.SetActive(false);
        parts.finished = &finished;
    }
    return parts;
}
