#include "scenes/SceneContent.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/json/JsonFieldReader.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

// Reads the layout: every member is required, unknown members are refused, and a point is
// an array [x, y].
class LayoutReader : public engine::JsonFieldReader<LayoutReader> {
public:
    using JsonFieldReader::JsonFieldReader;
    using JsonFieldReader::ReadValue;

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (Json().Failed()) {
            return;
        }
        if (!Json().EnterMember(name)) {
            Json().Fail("missing member '" + std::string(name) + "'");
            return;
        }
        ReadValue(field);
        Json().Leave();
    }

    void ReadValue(engine::Vec3& point) {
        std::optional<size_t> size = Json().ArraySize();
        if (!size) {
            return;
        }
        if (*size != 2) {
            Json().Fail("a point is [x, y]");
            return;
        }
        float xy[2] = {0.0f, 0.0f};
        for (size_t i = 0; i < 2 && Json().EnterElement(i); ++i) {
            Json().ReadFloat(xy[i]);
            Json().Leave();
        }
        point = {xy[0], xy[1], 0.0f};
    }
};

// Every picture the layout names, in its order.
std::vector<std::string> LayoutPictures(const GameplayLayout& layout) {
    const GameplayLayout::Elevator& elevator = layout.elevator;
    std::vector<std::string> paths = {
        layout.buildingSprite,          layout.facadeSprite, layout.floorDoorSprite,
        elevator.cabinSprite,           elevator.doorSprite, elevator.cogSprite,
        layout.camera.framedAreaSprite, layout.skySprite};
    for (const std::vector<std::string>* list :
         {&elevator.perfectSprites, &elevator.goodSprites, &elevator.mehSprites}) {
        paths.insert(paths.end(), list->begin(), list->end());
    }
    return paths;
}

// What the game needs of the layout beyond its members being there.
std::optional<std::string> CheckLayout(const GameplayLayout& layout) {
    if (layout.floors.size() < 2) {
        return "floors: a hotel needs at least two floors";
    }
    for (size_t i = 0; i < layout.floors.size(); ++i) {
        const GameplayLayout::Floor& floor = layout.floors[i];
        std::string member = "floors[" + std::to_string(i) + "]";
        if (floor.floorNumber != static_cast<int>(i) + 1) {
            return member + ".floorNumber: the floors are numbered 1, 2, ... from the bottom up";
        }
        if (i > 0 && floor.height <= layout.floors[i - 1].height) {
            return member + ".height: each floor stands above the one before it";
        }
    }
    const GameplayLayout::Elevator& elevator = layout.elevator;
    if (elevator.perfectSprites.empty() || elevator.goodSprites.empty() ||
        elevator.mehSprites.empty()) {
        return "elevator: every stop rating needs at least one picture";
    }
    if (layout.camera.orthographicSize <= 0.0f) {
        return "camera.orthographicSize: must be above 0";
    }
    return std::nullopt;
}

}  // namespace

SceneContent::SceneContent(SceneContent&&) noexcept = default;
SceneContent& SceneContent::operator=(SceneContent&&) noexcept = default;
SceneContent::~SceneContent() = default;

const std::vector<std::string_view>& SceneContent::TemplatePictures() {
    static const std::vector<std::string_view> paths = {"art/effects/bubble",
                                                        "art/hud/top_bar",
                                                        "art/hud/bottom_bar",
                                                        "art/hud/score_panel",
                                                        "art/hud/pause_button",
                                                        "art/hud/booster_stop_spawn",
                                                        "art/hud/booster_super_snap",
                                                        "art/hud/booster_clean_floor",
                                                        "art/hud/booster_cooldown",
                                                        "art/hud/stock_badge",
                                                        "art/hud/hold_button",
                                                        "art/hud/hold_arrow_up",
                                                        "art/hud/hold_arrow_down",
                                                        "art/hud/electricity",
                                                        "art/hud/game_over_grey",
                                                        "art/hud/game_over_banner",
                                                        "art/effects/coin",
                                                        "art/effects/confetti",
                                                        "art/effects/dust",
                                                        "art/effects/siren_light",
                                                        "art/effects/siren_glow",
                                                        "art/guests/scientist_body",
                                                        "art/guests/scientist_leg",
                                                        "art/guests/hauler_body",
                                                        "art/guests/hauler_leg",
                                                        "art/guests/newlyweds_body",
                                                        "art/guests/newlyweds_leg",
                                                        "art/guests/repair_man_body",
                                                        "art/guests/repair_man_leg",
                                                        "art/rooms/aquarium",
                                                        "art/rooms/arcade",
                                                        "art/rooms/bakery",
                                                        "art/rooms/casino",
                                                        "art/rooms/disco",
                                                        "art/rooms/dojo",
                                                        "art/rooms/graveyard",
                                                        "art/rooms/greenhouse",
                                                        "art/rooms/ice_rink",
                                                        "art/rooms/library",
                                                        "art/rooms/pirate_cove",
                                                        "art/rooms/space_station",
                                                        "art/rooms/theater",
                                                        "art/rooms/tinkerden"};
    return paths;
}

engine::Result<SceneContent> SceneContent::Load(engine::Resources& resources) {
    using Failure = engine::Result<SceneContent>;
    SceneContent content;

    engine::Result<std::string> text = resources.LoadText(gameplayLayoutPath);
    if (!text) {
        return Failure::Failure(text.Error());
    }
    std::string file = resources.FileOf(gameplayLayoutPath, ".json").Value();
    engine::JsonReader json(text.Value(), file, true);
    LayoutReader reader(json);
    reader.ReadValue(content.gameplay_);
    if (json.Failed()) {
        return Failure::Failure(json.Error()->ToString());
    }
    if (std::optional<std::string> fault = CheckLayout(content.gameplay_)) {
        return Failure::Failure(file + ": " + *fault);
    }

    std::vector<std::string> pictures = LayoutPictures(content.gameplay_);
    pictures.insert(pictures.end(), TemplatePictures().begin(), TemplatePictures().end());
    for (const std::string& path : pictures) {
        engine::Result<const engine::Sprite*> sprite = resources.LoadSprite(path);
        if (!sprite) {
            return Failure::Failure(sprite.Error());
        }
        content.sprites_.emplace(path, sprite.Value());
    }

    for (std::string_view path : {guestAnimator, sirenAnimator, elevatorAnimator}) {
        engine::Result<std::string> definition = resources.LoadText(path);
        if (!definition) {
            return Failure::Failure(definition.Error());
        }
        engine::Result<engine::AnimatorController> controller =
            engine::AnimatorController::FromJson(std::string(path), definition.Value(),
                                                 resources.FileOf(path, ".json").Value());
        if (!controller) {
            return Failure::Failure(controller.Error());
        }
        content.animators_.emplace(std::string(path), std::make_unique<engine::AnimatorController>(
                                                          std::move(controller).Value()));
    }
    return content;
}

const engine::Sprite* SceneContent::Sprite(std::string_view path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second;
}

const engine::AnimatorController* SceneContent::Animator(std::string_view path) const {
    auto it = animators_.find(path);
    return it == animators_.end() ? nullptr : it->second.get();
}
