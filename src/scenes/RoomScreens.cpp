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

constexpr const char* chooserDotPath = "Popups/Popup.Customize2/Dot";
constexpr const char* catalogueDotPath = "Popups/Screen.Catalogue2/Dot";
constexpr const char* catalogueEntryPath = "Popups/Screen.Catalogue2/Entry";

// A part that shows and takes no press: what sits on a button.
engine::Image& Part(GameObject& parent, const char* name, const UiBuilder::PictureLayout& layout) {
    engine::Image& image = UiBuilder::Picture(parent, name, layout);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Part(GameObject& parent, const char* name, const UiBuilder::Place& place) {
    engine::Image& image = UiBuilder::Picture(parent, name, place, nullptr);
    image.SetRaycastTarget(false);
    return image;
}

void RegisterDot(engine::Templates& templates, const char* path, const PageDotsLayout* layout) {
    templates.Register(path, [layout](GameObject& root) {
        UiBuilder::Fit(root, layout->dot.place);
        root.AddComponent<engine::Image>(layout->dot.sprite).SetRaycastTarget(false);
    });
}

PageDots& Dots(GameObject& parent, const PageDotsLayout& layout, const char* dotPath) {
    auto& dots = UiBuilder::Element(parent, "Dots", layout.place).AddComponent<PageDots>();
    dots.dot = parent.engine().templates().Find(dotPath);
    dots.dotSpacing = layout.spacing;
    dots.currentDotColor = layout.currentColor;
    dots.currentDotScale = layout.currentScale;
    dots.otherDotColor = layout.otherColor;
    dots.otherDotScale = layout.otherScale;
    return dots;
}

FloorCustomizeSelectionButton& BuildSlot(GameObject& card, const std::string& name,
                                         const UiBuilder::Place& place,
                                         const CustomizationLayout::Slot& layout) {
    engine::Image& background = UiBuilder::Picture(card, name, place, layout.card);
    GameObject& object = background.gameObject();
    auto& slot = object.AddComponent<FloorCustomizeSelectionButton>();
    slot.button = &object.AddComponent<engine::Button>();
    slot.floorArt = &Part(object, "FloorArt", layout.picture);
    slot.inUseFadeImage = &UiBuilder::Panel(object, "InUseShade", layout.shade);
    slot.inUseFadeImage->SetRaycastTarget(false);
    slot.inUseText = &UiBuilder::Label(object, "InUse", "", layout.inUse);
    slot.selectedFrame = &Part(object, "SelectedFrame", layout.frame);
    slot.selectedTick = &Part(object, "SelectedTick", layout.tick).gameObject();
    slot.floorNameText = &UiBuilder::Label(object, "Name", "", layout.name);
    slot.newExclamationImage = &Part(object, "New", layout.newMark);
    return slot;
}

void BuildChooser(GameObject& root, const CustomizationLayout::Chooser& layout,
                  CustomizePopup2& chooser) {
    UiBuilder::Fit(root, UiBuilder::Fill());
    UiBuilder::Backdrop(root, "Backdrop", layout.backdrop);
    GameObject& card = UiBuilder::Picture(root, "Card", layout.card).gameObject();
    chooser.titleText = &UiBuilder::Label(card, "Title", "", layout.title);
    chooser.floorDownButton = &UiBuilder::ButtonPicture(card, "FloorDown", layout.floorDown);
    chooser.floorUpButton = &UiBuilder::ButtonPicture(card, "FloorUp", layout.floorUp);
    chooser.backButton = &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton);
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        chooser.floorCustomizeSelectionButtons.push_back(
            &BuildSlot(card, "Slot " + std::to_string(i + 1), layout.slots[i], layout.slot));
    }
    chooser.leftButton = &UiBuilder::ButtonPicture(card, "Left", layout.leftArrow).gameObject();
    chooser.rightButton = &UiBuilder::ButtonPicture(card, "Right", layout.rightArrow).gameObject();
    chooser.dotContainer = &Dots(card, layout.dots, chooserDotPath);
}

engine::Text& Plate(GameObject& parent, const char* name, const CatalogueLayout::Plate& layout,
                    std::string text) {
    engine::Image& plate = UiBuilder::Picture(parent, name, layout.plate);
    return UiBuilder::Label(plate.gameObject(), "Text", std::move(text), layout.text);
}

engine::Button& PlateButton(GameObject& parent, const char* name,
                            const CatalogueLayout::Plate& layout, std::string caption) {
    engine::Button& button = UiBuilder::ButtonPicture(parent, name, layout.plate);
    UiBuilder::Label(button.gameObject(), "Caption", std::move(caption), layout.text);
    return button;
}

engine::Text& Balance(GameObject& parent, const char* name,
                      const CatalogueLayout::Balance& layout) {
    GameObject& plate = UiBuilder::Picture(parent, name, layout.plate).gameObject();
    Part(plate, "Icon", layout.icon);
    return UiBuilder::Label(plate, "Amount", "0", layout.amount);
}

void BuildEntry(GameObject& root, const CatalogueLayout::Entry& layout) {
    UiBuilder::Fit(root, layout.card.place);
    root.AddComponent<engine::Image>(layout.card.sprite);
    auto& entry = root.AddComponent<CatalogueFloor>();
    entry.floorArt = &Part(root, "FloorArt", layout.picture);
    entry.roomNameText = &UiBuilder::Label(root, "Name", "", layout.name);
    entry.infoButton = &UiBuilder::ButtonPicture(root, "InfoButton", layout.infoButton);

    GameObject& locked = UiBuilder::Element(root, "Locked", layout.locked);
    entry.lockedContainer = &locked;
    Part(locked, "Padlock", layout.padlock);
    Part(locked, "Gem", layout.gem);
    entry.priceText = &UiBuilder::Label(locked, "Price", "", layout.price);
    entry.buyButton = &PlateButton(locked, "BuyButton", layout.buyButton, "Buy");
    entry.textUnlockFor =
        &UiBuilder::Label(root, "UnlockFor", "Unlock for", layout.unlockFor).gameObject();

    GameObject& owned = UiBuilder::Element(root, "Owned", UiBuilder::Fill());
    entry.ownedMark = &owned;
    Part(owned, "Tick", layout.ownedTick);
    UiBuilder::Label(owned, "Word", "Owned", layout.owned);
}

void BuildInfo(GameObject& parent, const CatalogueLayout::Info& layout, CataloguePopup& catalogue) {
    GameObject& panel = UiBuilder::Element(parent, "InfoPanel", UiBuilder::Fill());
    catalogue.infoPanel = &panel;
    UiBuilder::Backdrop(panel, "Backdrop", layout.backdrop);
    GameObject& card = UiBuilder::Picture(panel, "Card", layout.card).gameObject();
    catalogue.floorName = &UiBuilder::Label(card, "Name", "", layout.name);
    catalogue.floorImage = &Part(card, "Picture", layout.picture);
    catalogue.floorDesc = &UiBuilder::Label(card, "Description", "", layout.description);
    UiBuilder::Label(card, "GuestsTitle", "Its guests", layout.guestsTitle);
    engine::Image** guests[] = {&catalogue.floorChar1, &catalogue.floorChar2,
                                &catalogue.floorChar3};
    for (size_t i = 0; i < layout.guests.size() && i < 3; ++i) {
        *guests[i] = &Part(card, "Guest", layout.guests[i]);
    }
    catalogue.infoPanelClose = &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton);
    panel.SetActive(false);
}

void BuildCatalogue(GameObject& root, const CatalogueLayout& layout, CataloguePopup& catalogue) {
    UiBuilder::Fit(root, UiBuilder::Fill());
    // Takes every press meant for what lies behind.
    UiBuilder::Backdrop(root, "Background", layout.background);
    catalogue.backButton = &UiBuilder::ButtonPicture(root, "BackButton", layout.backButton);
    catalogue.coinsText = &Balance(root, "Coins", layout.coins);
    catalogue.hardCurrencyText = &Balance(root, "HardCurrency", layout.hardCurrency);
    catalogue.addHardCurrencyButton =
        &UiBuilder::ButtonPicture(*catalogue.hardCurrencyText->gameObject().parent(),
                                  "AddHardCurrency", layout.addHardCurrency);

    GameObject& card = UiBuilder::Picture(root, "Card", layout.card).gameObject();
    catalogue.roomsActiveTab =
        Plate(card, "RoomsTab", layout.roomsTab, "Rooms").gameObject().parent();
    catalogue.roomsButton = &PlateButton(card, "RoomsButton", layout.roomsButton, "Rooms");
    catalogue.boostersButton =
        &PlateButton(card, "BoostersButton", layout.boostersButton, "Boosters");
    catalogue.unlockedRooms = &UiBuilder::Label(card, "UnlockedRooms", "", layout.unlockedRooms);
    catalogue.totalRooms = &UiBuilder::Label(card, "TotalRooms", "", layout.totalRooms);

    GameObject& content = UiBuilder::Element(card, "Rooms", layout.content);
    catalogue.floorCatalogue = &content;
    catalogue.viewportContent = &UiBuilder::Element(content, "Entries", UiBuilder::Fill());
    catalogue.floorButtonPrefab = root.engine().templates().Find(catalogueEntryPath);
    catalogue.entryPlaces = layout.entryPlaces;
    catalogue.leftButton = &UiBuilder::ButtonPicture(content, "Left", layout.leftArrow);
    catalogue.rightButton = &UiBuilder::ButtonPicture(content, "Right", layout.rightArrow);
    catalogue.dots = &Dots(content, layout.dots, catalogueDotPath);
    catalogue.GoToGachaButton =
        &PlateButton(card, "GachaButton", layout.gachaButton, "Try the Room Machine");

    BuildInfo(root, layout.info, catalogue);
    // Over everything of the catalogue.
    catalogue.fadeImage = &UiBuilder::Backdrop(root, "Fade", engine::Color::Black());
    catalogue.fadeImage->gameObject().SetActive(false);
}

}  // namespace

void RoomScreens::Register(engine::Templates& templates, const SceneContent& content) {
    const CustomizationLayout::Chooser* chooser = &content.Screens().customization.chooser;
    RegisterDot(templates, chooserDotPath, &chooser->dots);
    templates.Register(CustomizePopup2::resourcePath, [chooser](GameObject& root) {
        BuildChooser(root, *chooser, root.AddComponent<CustomizePopup2>());
    });

    const CatalogueLayout* catalogue = &content.Screens().catalogue;
    RegisterDot(templates, catalogueDotPath, &catalogue->dots);
    templates.Register(catalogueEntryPath,
                       [catalogue](GameObject& root) { BuildEntry(root, catalogue->entry); });
    templates.Register(CataloguePopup::resourcePath, [catalogue](GameObject& root) {
        BuildCatalogue(root, *catalogue, root.AddComponent<CataloguePopup>());
    });
}
