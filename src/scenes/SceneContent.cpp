/*
 * Loads the layout files into one SceneContent, or gives the first fault found. For each file the
 * loader reads the text, lets LayoutReader fill the layout member by member, and then runs the
 * Check that fits the layout's type, which compares it with what the code and the template
 * catalogue expect. After a fault the remaining steps do nothing, so callers need not test after
 * each one. Sprites are borrowed from Resources, while animators are kept in the content's own map
 * and shared by path.
 */
#include "scenes/SceneContent.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonFieldReader.h"
#include "engine/json/JsonReader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "frontend/ShopPopup.h"
#include "frontend/TipsPopup.h"
#include "scenes/Palette.h"
#include "scenes/TemplateCatalog.h"

namespace {

using Animators = std::map<std::string, std::unique_ptr<engine::AnimatorController>, std::less<>>;

// Reads a layout file: every member is required, unknown members are refused, pictures and
// animators are loaded as they are named.
class LayoutReader : public engine::JsonFieldReader<LayoutReader> {
public:
    LayoutReader(engine::JsonReader& json, engine::Resources& resources, Animators& animators)
        : JsonFieldReader(json), resources_(resources), animators_(animators) {}

    using JsonFieldReader::ReadValue;

    // Called for each member a layout's VisitFields names. Entering and leaving must stay paired,
    // or the members after this one would be looked for in the wrong object; a missing member was
    // never entered, so that path returns without leaving.
    template <class T>
    void operator()(std::string_view name, T& field) {
        // Once something has failed the rest of the visit is empty calls, so the first fault is
        // the one reported.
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

    // A point is [x, y].
    void ReadValue(engine::Vec2& point) {
        std::optional<size_t> size = Json().ArraySize();
        if (!size) {
            return;
        }
        // The length is tested before reading, so [1, 2, 3] is refused and not cut to its first
        // two numbers.
        if (*size != 2) {
            Json().Fail("a point is [x, y]");
            return;
        }
        float xy[2] = {0.0f, 0.0f};
        for (size_t i = 0; i < 2 && Json().EnterElement(i); ++i) {
            Json().ReadFloat(xy[i]);
            Json().Leave();
        }
        point = {xy[0], xy[1]};
    }

    // A Vec3 is written as two numbers as well, and z is 0: [3, 4] gives (3, 4, 0).
    void ReadValue(engine::Vec3& point) {
        engine::Vec2 xy;
        ReadValue(xy);
        point = {xy.x, xy.y, 0.0f};
    }

    // A colour of the palette by name, "cream", or with an opacity in whole percent,
    // "night 60%".
    void ReadValue(engine::Color& color) {
        std::string text;
        Json().ReadString(text);
        if (Json().Failed()) {
            return;
        }
        // For "night 60%" the space is at 5, the name is "night" and the rest "60%". For "cream"
        // there is no space, and substr up to npos takes the whole text.
        size_t space = text.find(' ');
        std::optional<engine::Color> named = Palette::Named(text.substr(0, space));
        if (!named) {
            Json().Fail("'" + text.substr(0, space) + "' is not a colour of the palette (" +
                        Palette::Names() + ")");
            return;
        }
        color = *named;
        if (space == std::string::npos) {
            return;
        }
        // Exactly one space may stand between the two: with a second one the rest begins with a
        // space, which Percent refuses.
        std::optional<int> percent = Percent(std::string_view(text).substr(space + 1));
        if (!percent) {
            Json().Fail("a colour's opacity is a whole percentage from 0% to 100%, as in \"" +
                        text.substr(0, space) + " 60%\"");
            return;
        }
        // A percentage of 60 becomes an alpha of 0.6.
        color = color.WithAlpha(static_cast<float>(*percent) / 100.0f);
    }

    // The layout borrows the sprite and nothing here frees it, so the layout is good for as long
    // as Resources keeps the sprite.
    void ReadValue(const engine::Sprite*& sprite) {
        std::string path;
        Json().ReadString(path);
        if (Json().Failed()) {
            return;
        }
        engine::Result<const engine::Sprite*> loaded = resources_.LoadSprite(path);
        if (!loaded) {
            Json().Fail(loaded.Error());
            return;
        }
        sprite = loaded.Value();
    }

    // Each path is parsed once: a second layout naming it gets the same controller from the map.
    // The map owns the controllers through unique_ptr, so their addresses hold while it grows or
    // is moved.
    void ReadValue(const engine::AnimatorController*& animator) {
        std::string path;
        Json().ReadString(path);
        if (Json().Failed()) {
            return;
        }
        auto it = animators_.find(path);
        if (it == animators_.end()) {
            engine::Result<std::string> text = resources_.LoadText(path);
            if (!text) {
                Json().Fail(text.Error());
                return;
            }
            engine::Result<engine::AnimatorController> controller =
                engine::AnimatorController::FromJson(path, text.Value(),
                                                     resources_.FileOf(path, ".json").Value());
            if (!controller) {
                Json().Fail(controller.Error());
                return;
            }
            // Reached only with a parsed controller, so a faulty file leaves no entry behind.
            it = animators_
                     .emplace(path, std::make_unique<engine::AnimatorController>(
                                        std::move(controller).Value()))
                     .first;
        }
        animator = it->second.get();
    }

    // {"anchor", "position", "size"}, or with "anchorMin", "anchorMax" and "pivot" in place
    // of "anchor".
    void ReadValue(UiBuilder::Place& place) {
        if (!Json().BeginObject()) {
            return;
        }
        // The short form sets three values at once: an "anchor" of [0.5, 1] makes anchorMin,
        // anchorMax and pivot all (0.5, 1).
        if (Json().EnterMember("anchor")) {
            ReadValue(place.anchorMin);
            Json().Leave();
            place.anchorMax = place.anchorMin;
            place.pivot = place.anchorMin;
        } else if (Json().EnterMember("anchorMin")) {
            // EnterMember has already stepped into the member, so the value is read directly;
            // going through operator() would try to enter it a second time.
            ReadValue(place.anchorMin);
            Json().Leave();
            (*this)("anchorMax", place.anchorMax);
            (*this)("pivot", place.pivot);
        } else {
            // The two reads after this return at once because the reader has failed, and EndObject
            // still closes the object that was begun.
            Json().Fail("missing member 'anchor' (or 'anchorMin', 'anchorMax' and 'pivot')");
        }
        (*this)("position", place.position);
        (*this)("size", place.size);
        Json().EndObject();
    }

    // Every setting but the drawing order, which the template's code takes from DrawOrder.
    void ReadValue(engine::ParticleSystem::Settings& settings) {
        if (!Json().BeginObject()) {
            return;
        }
        (*this)("sprite", settings.sprite);
        (*this)("lifetimeMin", settings.lifetimeMin);
        (*this)("lifetimeMax", settings.lifetimeMax);
        (*this)("speedMin", settings.speedMin);
        (*this)("speedMax", settings.speedMax);
        (*this)("direction", settings.direction);
        (*this)("spread", settings.spread);
        (*this)("radius", settings.radius);
        (*this)("gravity", settings.gravity);
        (*this)("sizeMin", settings.sizeMin);
        (*this)("sizeMax", settings.sizeMax);
        (*this)("endSizeFactor", settings.endSizeFactor);
        (*this)("startColor", settings.startColor);
        (*this)("endColor", settings.endColor);
        (*this)("rateOverTime", settings.rateOverTime);
        (*this)("maxParticles", settings.maxParticles);
        (*this)("unscaledTime", settings.unscaledTime);
        Json().EndObject();
    }

private:
    // "60%" -> 60; none unless whole digits from 0 to 100 and a percent sign.
    static std::optional<int> Percent(std::string_view text) {
        // The shortest text is "0%" and the longest "100%". Stopping at three digits also keeps
        // the sum below from overflowing, as it can reach 999 at most.
        if (text.size() < 2 || text.size() > 4 || text.back() != '%') {
            return std::nullopt;
        }
        int value = 0;
        for (char c : text.substr(0, text.size() - 1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            // For "60%" the value goes 0, 6, 60. Leading zeros are accepted: "007%" gives 7.
            value = value * 10 + (c - '0');
        }
        if (value > 100) {
            return std::nullopt;
        }
        return value;
    }

    engine::Resources& resources_;
    // Belongs to the content being filled, not to this reader, which lives for one file.
    Animators& animators_;
};

// What the game needs of a layout beyond its members being there; none for most.
template <class T>
std::optional<std::string> Check(const T&) {
    // A Check written for a layout's exact type is chosen over this one. It has to stand above
    // Loader, whose call finds just the overloads declared before it; one added further down would
    // be passed over silently and this one used.
    return std::nullopt;
}

// Reports the first broken rule with the path of the member, such as "floors[2].floorNumber", and
// none when the layout holds.
std::optional<std::string> Check(const GameplayLayout& layout) {
    if (layout.floors.size() < 2) {
        return "floors: a hotel needs at least two floors";
    }
    for (size_t i = 0; i < layout.floors.size(); ++i) {
        const GameplayLayout::Floor& floor = layout.floors[i];
        std::string member = "floors[" + std::to_string(i) + "]";
        // The list index and the number are tied together: floors[0] must be number 1 and
        // floors[2] number 3, so gaps, repeats and a changed order are refused.
        if (floor.floorNumber != static_cast<int>(i) + 1) {
            return member + ".floorNumber: the floors are numbered 1, 2, ... from the bottom up";
        }
        // Heights must strictly rise, so two floors at the same height fail too. The lowest floor
        // has none below to compare with.
        if (i > 0 && floor.height <= layout.floors[i - 1].height) {
            return member + ".height: each floor stands above the one before it";
        }
    }
    const GameplayLayout::Elevator& elevator = layout.elevator;
    // With an empty list there would be no picture to choose for that rating.
    if (elevator.perfectSprites.empty() || elevator.goodSprites.empty() ||
        elevator.mehSprites.empty()) {
        return "elevator: every stop rating needs at least one picture";
    }
    if (layout.camera.orthographicSize <= 0.0f) {
        return "camera.orthographicSize: must be above 0";
    }
    return std::nullopt;
}

// A capsule is drawn from two halves, each of a few looks; the reveal shows a room's three
// guests.
std::optional<std::string> Check(const GachaLayout& layout) {
    if (layout.capsuleTops.size() < 2) {
        return "capsuleTops: a capsule's top is drawn from at least two pictures";
    }
    if (layout.capsuleBottoms.size() < 2) {
        return "capsuleBottoms: a capsule's bottom is drawn from at least two pictures";
    }
    if (layout.reveal.guests.size() != 3) {
        return "reveal.guests: a room has three guests to show";
    }
    return std::nullopt;
}

// A page of the catalogue shows some rooms; a room's information shows its three guests.
std::optional<std::string> Check(const CatalogueLayout& layout) {
    if (layout.entryPlaces.empty()) {
        return "entryPlaces: a page shows at least one room";
    }
    // The catalogue's information panel has exactly three guest fields to fill; a shorter list
    // would leave one unset and a longer one would lose a guest.
    if (layout.info.guests.size() != 3) {
        return "info.guests: a room has three guests to show";
    }
    return std::nullopt;
}

// The shop offers its packs, one a row.
std::optional<std::string> Check(const ShopLayout& layout) {
    // The count comes from the pop-up's own constant, so changing it there makes an outdated
    // layout file fail at loading.
    if (layout.packs.size() != ShopPopup::packCount) {
        return "packs: the shop offers " + std::to_string(ShopPopup::packCount) + " packs";
    }
    if (layout.rows.size() != layout.packs.size()) {
        return "rows: one row for each pack";
    }
    return std::nullopt;
}

// The hold time and the row height must be above 0, while the reveal's times may be 0 and just not
// negative.
std::optional<std::string> Check(const SettingsScreensLayout& layout) {
    const SettingsScreensLayout::Credits& credits = layout.credits;
    if (credits.timeForSecretRoomUnlock <= 0.0f) {
        return "credits.timeForSecretRoomUnlock: the logo is held for some time, above 0";
    }
    if (credits.rowHeight <= 0.0f) {
        return "credits.rowHeight: must be above 0";
    }
    const SettingsScreensLayout::Reveal& reveal = credits.reveal;
    if (reveal.popTime < 0.0f || reveal.holdTime < 0.0f || reveal.fadeTime < 0.0f) {
        return "credits.reveal: its times are not below 0";
    }
    return std::nullopt;
}

// The names of the catalogue's template paths in `folder` ("Rooms/" gives "Casino", ...).
std::vector<std::string_view> CatalogNames(std::string_view folder) {
    // The folder is given with its slash, as its length is what gets cut off: "Rooms/Casino" loses
    // 6 characters. A path shorter than the folder gives a shorter piece, which does not match.
    // The names are views, not copies.
    std::vector<std::string_view> names;
    for (std::string_view path : TemplateCatalog::Paths()) {
        if (path.substr(0, folder.size()) == folder) {
            names.push_back(path.substr(folder.size()));
        }
    }
    return names;
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every room of the catalogue has its picture, and every entry is a room of it.
std::optional<std::string> Check(const TemplateLayouts::Rooms& layout) {
    std::vector<std::string_view> listed;
    for (const TemplateLayouts::Rooms::Room& room : layout.rooms) {
        listed.push_back(room.name);
    }
    std::vector<std::string_view> catalog = CatalogNames("Rooms/");
    // The two lists are compared in both directions. This one finds rooms without a picture, and
    // it also meets a misspelling first: "Casnio" in the file is reported as no picture for
    // 'Casino'.
    for (std::string_view name : catalog) {
        if (!Contains(listed, name)) {
            return "rooms: no picture for the room '" + std::string(name) + "'";
        }
    }
    // Finds entries that name no room, giving their index in the file. A room listed twice passes
    // both loops.
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!Contains(catalog, listed[i])) {
            return "rooms[" + std::to_string(i) + "].name: no template 'Rooms/" +
                   std::string(listed[i]) + "' in the catalogue";
        }
    }
    return std::nullopt;
}

// Every special guest is a guest of the catalogue, and every introduction in the catalogue
// has its special guest.
std::optional<std::string> Check(const TemplateLayouts::Guests& layout) {
    std::vector<std::string_view> specials;
    for (const TemplateLayouts::Guests::Special& special : layout.specials) {
        specials.push_back(special.charClass);
    }
    std::vector<std::string_view> guests = CatalogNames("Guests/");
    // Tested one way only: a guest of the catalogue need not be special.
    for (size_t i = 0; i < specials.size(); ++i) {
        if (!Contains(guests, specials[i])) {
            return "specials[" + std::to_string(i) + "].charClass: no template 'Guests/" +
                   std::string(specials[i]) + "' in the catalogue";
        }
    }
    // Here too the test goes one way, so a special guest without an introduction is accepted.
    for (std::string_view name : CatalogNames("SpecialIntros/")) {
        if (!Contains(specials, name)) {
            return "specials: no special guest '" + std::string(name) + "' for its introduction";
        }
    }
    return std::nullopt;
}

// Every tip has its picture, and every picture is a tip's.
std::optional<std::string> Check(const MatchScreensLayout& layout) {
    const std::vector<MatchScreensLayout::Tip::Picture>& pictures = layout.tip.pictures;
    // The tips are defined in code and their pictures in the file, so adding a tip without a
    // picture makes loading fail.
    for (const TipsPopup::Tip& tip : TipsPopup::Tips()) {
        if (std::none_of(pictures.begin(), pictures.end(),
                         [&](const auto& picture) { return picture.name == tip.name; })) {
            return "tip.pictures: no picture for the tip '" + std::string(tip.name) + "'";
        }
    }
    const std::vector<TipsPopup::Tip>& tips = TipsPopup::Tips();
    // The way back: a picture whose name matches no tip is refused, with its index.
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (std::none_of(tips.begin(), tips.end(),
                         [&](const TipsPopup::Tip& tip) { return pictures[i].name == tip.name; })) {
            return "tip.pictures[" + std::to_string(i) + "].name: no tip '" + pictures[i].name +
                   "'";
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads one layout file after another into the content, until the first fault.
class SceneContent::Loader {
public:
    Loader(engine::Resources& resources, SceneContent& content)
        : resources_(resources), content_(content) {}

    // Called with the path of a file and the layout to fill, directly for the gameplay layout and
    // through VisitFiles for the rest.
    template <class T>
    void operator()(std::string_view path, T& layout) {
        // Lets VisitFiles run over its remaining files without knowing of the fault, and keeps a
        // later one from replacing it.
        if (failure) {
            return;
        }
        engine::Result<std::string> text = resources_.LoadText(path);
        if (!text) {
            failure = text.Error();
            return;
        }
        std::string file = resources_.FileOf(path, ".json").Value();
        engine::JsonReader json(text.Value(), file, true);
        LayoutReader reader(json, resources_, content_.animators_);
        // Fills the layout in place, so after a fault it is left partly filled.
        reader.ReadValue(layout);
        if (json.Failed()) {
            failure = json.Error()->ToString();
        } else if (std::optional<std::string> fault = Check(layout)) {
            failure = file + ": " + *fault;
        }
    }

    // The loader's one result: none while all has gone well, otherwise the first fault.
    std::optional<std::string> failure;

private:
    engine::Resources& resources_;
    SceneContent& content_;
};

// Animator pointers in the layouts survive a move, since the controllers stay where they are on
// the heap. Addresses of the layouts themselves do not, so the content must be in its final place
// before templates that point into it are registered.
SceneContent::SceneContent(SceneContent&&) noexcept = default;
SceneContent& SceneContent::operator=(SceneContent&&) noexcept = default;
SceneContent::~SceneContent() = default;

engine::Result<SceneContent> SceneContent::Load(engine::Resources& resources) {
    SceneContent content;
    Loader loader(resources, content);
    // The gameplay layout is read first, so a fault in it is reported ahead of faults in the other
    // files.
    loader(gameplayLayoutPath, content.gameplay_);
    content.screens_.VisitFiles(loader);
    content.templates_.VisitFiles(loader);
    // One test after the last file is enough. On failure the partly filled content is dropped
    // here, along with the animators it had loaded.
    if (loader.failure) {
        return engine::Result<SceneContent>::Failure(*loader.failure);
    }
    return content;
}
