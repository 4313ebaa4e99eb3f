/*
 * Builds the shop pop-up: the frame and card, one row for each pack, and a notice below them in
 * the layout's place. The rows' texts and buttons are stored in ShopPopup's arrays under the
 * pack's index, so a button and its words belong together by position.
 */
#include "scenes/ShopScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ShopPopup.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

using engine::GameObject;

void BuildShop(GameObject& root, const ShopLayout& layout, const GameServices& services,
               ShopPopup& shop) {
    shop.animator = &UiBuilder::PopupRoot(root, layout.popup, services.sounds);
    GameObject& card = *UiBuilder::Card(root, "Card", layout.card, "SHOP").card;
    shop.closeButton =
        &UiBuilder::ButtonPicture(card, "CloseButton", layout.closeButton, services.sounds);
    // One row design serves all packs; only the row's place on the card and the pack's own data
    // change with the index.
    const ShopLayout::Row& row = layout.row;
    // Stops at the shortest of the three: with 5 places but 3 packs, only indexes 0 to 2 are built
    // and the later array entries are left as they were. The packCount test keeps the index within
    // ShopPopup's arrays however long the layout's lists are.
    for (size_t i = 0;
         i < ShopPopup::packCount && i < layout.rows.size() && i < layout.packs.size(); ++i) {
        const ShopLayout::Pack& pack = layout.packs[i];
        GameObject& place =
            UiBuilder::Picture(card, "Pack " + std::to_string(i + 1), layout.rows[i], row.card)
                .gameObject();
        // The icon is only a picture, so it must not catch presses.
        UiBuilder::Picture(place, "Icon", row.icon, pack.icon).SetRaycastTarget(false);
        // An amount of 80 is shown as "x80".
        shop.itemHardCurrencyValues[i] =
            &UiBuilder::Label(place, "Amount", "x" + std::to_string(pack.amount), row.amount);
        shop.packTitles[i] = &UiBuilder::Label(place, "Title", pack.title, row.title);
        shop.packDescs[i] =
            &UiBuilder::Label(place, "Description", pack.description, row.description);
        shop.itemPrices[i] = &UiBuilder::Label(place, "Price", pack.price, row.price);
        engine::Button& buy =
            UiBuilder::ButtonPicture(place, "Button", row.button, services.sounds);
        shop.packButtons[i] = &buy;
        UiBuilder::Label(buy.gameObject(), "Caption", "Not on sale", row.caption);
    }
    UiBuilder::Label(
        card, "Notice",
        "The shop is closed in this version of the game: nothing can be bought here yet.",
        layout.notice);
}

}  // namespace

void ShopScreens::Register(engine::Templates& templates, const GameServices& services,
                           const SceneContent& content) {
    const ShopLayout* layout = &content.Screens().shop;
    // The services are copied into the builder, but the layout is only pointed to, so the content
    // must outlive the template.
    templates.Register(ShopPopup::resourcePath, [layout, services](GameObject& root) {
        BuildShop(root, *layout, services, root.AddComponent<ShopPopup>());
    });
}
