/*
 * Registers the builders of the room chooser, the room catalogue, the catalogue's entry and the
 * page dots. A builder lays out objects with UiBuilder and stores pointers to them in the screen's
 * component, which starts with blank names, prices and pictures to fill in. The dot and the entry
 * are templates of their own, found by path while a screen is being built, so they must be
 * registered before the first screen is made. The builders keep pointers into the content's
 * layouts, which must therefore outlive them at the same address.
 */
#include "scenes/RoomScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/CataloguePopup.h"
#include "frontend/PageDots.h"
#include "rooms/CustomizePopup2.h"
#include "rooms/FloorCustomizeSelectionButton.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;

// The small templates are registered and looked up through these same constants, so a path can be
// changed here alone.
constexpr const char* chooserDotPath = "RoomParts/ChooserDot";
constexpr const char* catalogueDotPath = "RoomParts/CatalogueDot";
constexpr const char* catalogueEntryPath = "RoomParts/CatalogueEntry";

engine::Button& PictureButton(GameObject& parent, const char* name,
                              const UiBuilder::PictureLayout& layout,
                              const GameServices& services) {
    return UiBuilder::ButtonPicture(parent, name, layout, services.sounds);
}

// A part that shows and takes no press: what sits on a button.
engine::Image& Part(GameObject& parent, const char* name, const UiBuilder::PictureLayout& layout) {
    engine::Image& image = UiBuilder::Picture(parent, name, layout);
    image.SetRaycastTarget(false);
    return image;
}

// The same for a picture the layout does not name: the image is placed with no sprite.
engine::Image& Part(GameObject& parent, const char* name, const UiBuilder::Place& place) {
    engine::Image& image = UiBuilder::Picture(parent, name, place, nullptr);
    image.SetRaycastTarget(false);
    return image;
}

// The layout is held by pointer and read when a dot is made. A dot takes no press, so it never
// blocks a button under it.
void RegisterDot(engine::Templates& templates, const char* path, const PageDotsLayout* layout) {
    templates.Register(path, [layout](GameObject& root) {
        UiBuilder::Fit(root, layout->dot.place);
        root.AddComponent<engine::Image>(layout->dot.sprite).SetRaycastTarget(false);
    });
}

// Builds the row that holds the dots, without the dots themselves. The chooser and the catalogue
// pass their own dot path, so each keeps the dot picture of its own layout.
PageDots& Dots(GameObject& parent, const PageDotsLayout& layout, const char* dotPath) {
    auto& dots = UiBuilder::Element(parent, "Dots", layout.place).AddComponent<PageDots>();
    // Looked up now, not when a dot is made, so the dot's template has to be registered by the
    // time the screen is built.
    dots.dot = parent.engine().templates().Find(dotPath);
    dots.dotSpacing = layout.spacing;
    dots.currentDotColor = layout.currentColor;
    dots.currentDotScale = layout.currentScale;
    dots.otherDotColor = layout.otherColor;
    dots.otherDotScale = layout.otherScale;
    return dots;
}

// Builds one room card of the chooser: a button with its parts as children, added from the bottom
// up, so the shade lies over the picture and the frame and tick over both. The slots share one
// look and differ in name and place.
FloorCustomizeSelectionButton& BuildSlot(GameObject& card, const std::string& name,
                                         const UiBuilder::Place& place,
                                         const CustomizationLayout::Slot& layout,
                                         const GameServices& services) {
    UiBuilder::PictureLayout picture{place, layout.card};
    engine::Button& button = UiBuilder::ButtonPicture(card, name, picture, services.sounds);
    GameObject& object = button.gameObject();
    auto& slot = object.AddComponent<FloorCustomizeSelectionButton>();
    slot.button = &button;
    slot.floorArt = &Part(object, "FloorArt", layout.picture);
    slot.inUseFadeImage = &UiBuilder::Panel(object, "InUseShade", layout.shade);
    // Without this the shade would catch the presses meant for the slot's button beneath it.
    slot.inUseFadeImage->SetRaycastTarget(false);
    slot.inUseText = &UiBuilder::Label(object, "InUse", "", layout.inUse);
    slot.selectedFrame = &Part(object, "SelectedFrame", layout.frame);
    slot.selectedTick = &Part(object, "SelectedTick", layout.tick).gameObject();
    slot.floorNameText = &UiBuilder::Label(object, "Name", "", layout.name);
    slot.newExclamationImage = &Part(object, "New", layout.newMark);
    return slot;
}

void BuildChooser(GameObject& root, const CustomizationLayout::Chooser& layout,
                  const GameServices& services, CustomizePopup2& chooser) {
    chooser.animator = &UiBuilder::PopupRoot(root, layout.popup, services.sounds);
    UiBuilder::CardParts card = UiBuilder::Card(root, "Card", layout.card, "");
    chooser.titleText = card.title;
    GameObject& on = *card.card;
    chooser.floorDownButton = &PictureButton(on, "FloorDown", layout.floorDown, services);
    chooser.floorUpButton = &PictureButton(on, "FloorUp", layout.floorUp, services);
    chooser.backButton = &PictureButton(on, "CloseButton", layout.closeButton, services);
    // The layout's list decides how many slots there are, and the component receives them in that
    // order. Names count from 1, so index 0 becomes "Slot 1".
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        chooser.floorCustomizeSelectionButtons.push_back(&BuildSlot(
            on, "Slot " + std::to_string(i + 1), layout.slots[i], layout.slot, services));
    }
    // The chooser holds these two arrows as objects, unlike the floor arrows above, which it holds
    // as buttons.
    chooser.leftButton = &PictureButton(on, "Left", layout.leftArrow, services).gameObject();
    chooser.rightButton = &PictureButton(on, "Right", layout.rightArrow, services).gameObject();
    chooser.dotContainer = &Dots(on, layout.dots, chooserDotPath);
}

// Returns the text, not the plate. A caller that needs the plate takes the text's parent, as the
// catalogue does for its active tab.
engine::Text& Plate(GameObject& parent, const char* name, const CatalogueLayout::Plate& layout,
                    std::string text) {
    engine::Image& plate = UiBuilder::Picture(parent, name, layout.plate);
    return UiBuilder::Label(plate.gameObject(), "Text", std::move(text), layout.text);
}

// The pressable counterpart of Plate, from the same kind of layout; here the button is returned
// and the caption is not kept.
engine::Button& PlateButton(GameObject& parent, const char* name,
                            const CatalogueLayout::Plate& layout, std::string caption,
                            const GameServices& services) {
    engine::Button& button = PictureButton(parent, name, layout.plate, services);
    UiBuilder::Label(button.gameObject(), "Caption", std::move(caption), layout.text);
    return button;
}

// Builds a catalogue entry with both of its states, locked and owned, present and switched on. The
// component gets a pointer to each container, so a state can be shown or hidden as a whole.
void BuildEntry(GameObject& root, const CatalogueLayout::Entry& layout,
                const GameServices& services) {
    UiBuilder::Fit(root, layout.card.place);
    root.AddComponent<engine::Image>(layout.card.sprite);
    auto& entry = root.AddComponent<CatalogueFloor>();
    entry.floorArt = &Part(root, "FloorArt", layout.picture);
    entry.roomNameText = &UiBuilder::Label(root, "Name", "", layout.name);
    entry.infoButton = &PictureButton(root, "InfoButton", layout.infoButton, services);

    // The padlock, gem, price and buy button are placed within this container, not within the
    // entry.
    GameObject& locked = UiBuilder::Element(root, "Locked", layout.locked);
    entry.lockedContainer = &locked;
    Part(locked, "Padlock", layout.padlock);
    Part(locked, "Gem", layout.gem);
    entry.priceText = &UiBuilder::Label(locked, "Price", "", layout.price);
    entry.buyButton =
        &UiBuilder::PillButton(locked, "BuyButton", layout.buyButton, "Buy", services.sounds);
    // Hangs on the entry and not on the locked container, so hiding that container does not hide
    // these words. That is why the component holds their object separately.
    entry.textUnlockFor =
        &UiBuilder::Label(root, "UnlockFor", "Unlock for", layout.unlockFor).gameObject();

    // Fills the entry, so the tick and the word are placed against the whole entry.
    GameObject& owned = UiBuilder::Element(root, "Owned", UiBuilder::Fill());
    entry.ownedMark = &owned;
    Part(owned, "Tick", layout.ownedTick);
    UiBuilder::Label(owned, "Word", "Owned", layout.owned);
}

// Builds the room information that opens over the catalogue: a backdrop, and a card whose title
// becomes the room's name.
void BuildInfo(GameObject& parent, const CatalogueLayout::Info& layout,
               const GameServices& services, CataloguePopup& catalogue) {
    GameObject& panel = UiBuilder::Element(parent, "InfoPanel", UiBuilder::Fill());
    catalogue.infoPanel = &panel;
    UiBuilder::Backdrop(panel, "Backdrop", layout.backdrop);
    UiBuilder::CardParts parts = UiBuilder::Card(panel, "Card", layout.card, "");
    GameObject& card = *parts.card;
    catalogue.floorName = parts.title;
    catalogue.floorImage = &Part(card, "Picture", layout.picture);
    catalogue.floorDesc = &UiBuilder::Label(card, "Description", "", layout.description);
    UiBuilder::Label(card, "GuestsTitle", "Its guests", layout.guestsTitle);
    // The addresses of the component's three separate fields, so that the loop can fill them by
    // index.
    engine::Image** guests[] = {&catalogue.floorChar1, &catalogue.floorChar2,
                                &catalogue.floorChar3};
    // The bound of 3 keeps the loop inside the array if the layout lists more guests. With fewer,
    // the remaining fields are left as they were.
    for (size_t i = 0; i < layout.guests.size() && i < 3; ++i) {
        *guests[i] = &Part(card, "Guest", layout.guests[i]);
    }
    catalogue.infoPanelClose = &PictureButton(card, "CloseButton", layout.closeButton, services);
    // The panel is built once and starts hidden; the pointers taken above stay good while it is
    // off.
    panel.SetActive(false);
}

// Builds the screen from back to front: the background, the bar and card inside the safe area, the
// information panel, then the fade. Changing the order changes what covers what.
void BuildCatalogue(GameObject& root, const CatalogueLayout& layout, const GameServices& services,
                    CataloguePopup& catalogue) {
    UiBuilder::Fit(root, UiBuilder::Fill());
    // Takes every press meant for what lies behind.
    UiBuilder::Backdrop(root, "Background", layout.background);
    // The bar of the back button and balances, and the card under it, clear of a notch and a
    // home bar.
    GameObject& area = UiBuilder::SafeArea(root, "SafeArea");
    catalogue.backButton = &PictureButton(area, "BackButton", layout.backButton, services);
    catalogue.coinsText = &UiBuilder::BalancePlate(area, "Coins", layout.coins);
    catalogue.hardCurrencyText =
        &UiBuilder::BalancePlate(area, "HardCurrency", layout.hardCurrency);
    // This button sits on the balance's plate, reached as the parent of the balance text, so the
    // plate has to be built first and the button's place is measured against it.
    catalogue.addHardCurrencyButton =
        &PictureButton(*catalogue.hardCurrencyText->gameObject().parent(), "AddHardCurrency",
                       layout.addHardCurrency, services);

    GameObject& card = UiBuilder::Picture(area, "Card", layout.card).gameObject();
    // The active tab is a plate that cannot be pressed, beside a "Rooms" button with the same
    // word. The component holds the plate's object, the parent of the returned text.
    catalogue.roomsActiveTab =
        Plate(card, "RoomsTab", layout.roomsTab, "Rooms").gameObject().parent();
    catalogue.roomsButton =
        &PlateButton(card, "RoomsButton", layout.roomsButton, "Rooms", services);
    catalogue.boostersButton =
        &PlateButton(card, "BoostersButton", layout.boostersButton, "Boosters", services);
    catalogue.unlockedRooms = &UiBuilder::Label(card, "UnlockedRooms", "", layout.unlockedRooms);
    catalogue.totalRooms = &UiBuilder::Label(card, "TotalRooms", "", layout.totalRooms);

    GameObject& content = UiBuilder::Element(card, "Rooms", layout.content);
    catalogue.floorCatalogue = &content;
    // Starts empty: the entries are made later from the template found on the next line, at the
    // places given below.
    catalogue.viewportContent = &UiBuilder::Element(content, "Entries", UiBuilder::Fill());
    catalogue.floorButtonPrefab = root.engine().templates().Find(catalogueEntryPath);
    catalogue.entryPlaces = layout.entryPlaces;
    catalogue.leftButton = &PictureButton(content, "Left", layout.leftArrow, services);
    catalogue.rightButton = &PictureButton(content, "Right", layout.rightArrow, services);
    catalogue.dots = &Dots(content, layout.dots, catalogueDotPath);
    // On the card and not in the rooms' content, so it stays when that content is hidden.
    catalogue.GoToGachaButton = &UiBuilder::PillButton(card, "GachaButton", layout.gachaButton,
                                                       "Try the Room Machine", services.sounds);

    // Under the root and not the safe area, so its backdrop can reach the edges of the screen.
    BuildInfo(root, layout.info, services, catalogue);
    // Over everything of the catalogue.
    catalogue.fadeImage = &UiBuilder::Backdrop(root, "Fade", engine::Color::Black());
    // Left on, the black cover would hide the finished screen.
    catalogue.fadeImage->gameObject().SetActive(false);
}

}  // namespace

void RoomScreens::Register(engine::Templates& templates, const GameServices& services,
                           const SceneContent& content) {
    const CustomizationLayout::Chooser* chooser = &content.Screens().customization.chooser;
    // The dot goes in before its screen, because building the screen looks the dot up by path.
    RegisterDot(templates, chooserDotPath, &chooser->dots);
    templates.Register(CustomizePopup2::resourcePath, [chooser, services](GameObject& root) {
        BuildChooser(root, *chooser, services, root.AddComponent<CustomizePopup2>());
    });

    const CatalogueLayout* catalogue = &content.Screens().catalogue;
    RegisterDot(templates, catalogueDotPath, &catalogue->dots);
    // The entry, like the dot above, must be known before a catalogue is built.
    templates.Register(catalogueEntryPath, [catalogue, services](GameObject& root) {
        BuildEntry(root, catalogue->entry, services);
    });
    templates.Register(CataloguePopup::resourcePath, [catalogue, services](GameObject& root) {
        BuildCatalogue(root, *catalogue, services, root.AddComponent<CataloguePopup>());
    });
}
