/*
 * Drives the room catalogue popup by taps and frame steps, then checks what it displays and what
 * ends up in the stored player record. A test opens the catalogue over a bare canvas object in the
 * MainMenu scene, taps buttons, and reads the popup's public fields, the saved record or the
 * active scene's name. The popup is reached through its static instance, so the helpers that look
 * at entries work only after the catalogue has been opened. The shop is searched for under the
 * same canvas object, and a null result there means it is closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/CataloguePopup.h"
#include "frontend/ShopPopup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "records/GameVars.h"
#include "records/TuningRecords.h"
#include "rooms/RoomsFixture.h"
#include "run/GameManager.h"

namespace {

// The catalogue opened over a screen of the main menu, as the menu opens it, stepped frame by
// frame; taps go through the engine's input.
class CatalogueTest : public RoomsFixture {
protected:
    // The record is saved before the scene loads, so whatever the scene and popup read from
    // storage is already the test's own. Tab 0 is the rooms tab and 1 the boosters tab. The
    // closing step runs one frame before a test looks at the result.
    void OpenCatalogue(const PlayerData& record, int tab = 0) {
        SaveRecord(record);
        LoadScene("MainMenu");
        screen_ = &engine.CreateGameObject("Screen");
        screen_->AddComponent<engine::Canvas>();
        CataloguePopup::GetInstance(*screen_).Init(tab);
        Step();
    }

    // Valid only while the catalogue is open: the instance is null once the back button was
    // tapped, so code that runs after closing must compare the pointer itself.
    CataloguePopup& catalogue() { return *CataloguePopup::Instance(); }
    // Reads the price from the loaded content, so the price label check follows a retuned price.
    // The buying cases further down fix it at 200 and must be changed by hand.
    int price() {
        LoadContent();
        return records().GameManager().gameVars->floorHardCurrencyPrice;
    }
    // True only if the part and its parents are active, so an entry on another page does not count
    // as shown. Checks on an entry's own parts use activeSelf() instead, which works whatever page
    // is open.
    bool Shows(const engine::GameObject* part) { return part->ActiveInHierarchy(); }
    bool Shows(const engine::Component* part) { return part->gameObject().ActiveInHierarchy(); }

    // Searches by the record's floorName, not by the label on the entry: the locked secret room is
    // labelled "Secret" but is found as "Tinkerden".
    CatalogueFloor& EntryOf(const std::string& room) {
        for (CatalogueFloor* entry : catalogue().entries) {
            if (entry->floorSO->floorName == room) {
                return *entry;
            }
        }
        // Throwing fails the test with the missing name, where returning a reference would need an
        // entry to refer to.
        throw std::logic_error("no entry for " + room);
    }
    // Turns to the entry's page and taps its buy button.
    void Buy(const std::string& room) {
        CatalogueFloor& entry = EntryOf(room);
        // Pages turn only to the right, so the catalogue must be on the entry's page or an earlier
        // one, as it is just after opening.
        while (!Shows(&entry.gameObject())) {
            Tap(catalogue().rightButton->gameObject());
        }
        Tap(entry.buyButton->gameObject());
    }
    // Looks for a shop that is already open and opens nothing itself; null means there is none
    // under the screen.
    ShopPopup* OpenShop() { return screen_->GetComponentInChildren<ShopPopup>(); }

    engine::GameObject* screen_ = nullptr;
};

TEST_F(CatalogueTest, EveryRoomIsListedLockedFirstAndTheSecretOneLastOfThem) {
    OpenCatalogue(NewRecord(0));

    std::vector<std::string> listed;
    for (CatalogueFloor* entry : catalogue().entries) {
        listed.push_back(entry->floorSO->floorName);
    }
    std::vector<std::string> expected;
    for (const std::string& name : UnlockableNames()) {
        if (!Room(name).isSecret) {
            expected.push_back(name);
        }
    }
    // The loop above left the secret room out wherever it stood in the unlockable names, so adding
    // it here puts it after the other locked rooms and before the owned ones.
    expected.push_back("Tinkerden");
    for (const FloorSO* room : records().Rooms(TuningRecords::startingSet)) {
        expected.push_back(room->floorName);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(catalogue().unlockedRooms->text(), "5");
    EXPECT_EQ(catalogue().totalRooms->text(), "/14");

    // Fourteen entries at six a page fill pages of 6, 6 and 2, so the first page shows six and
    // offers only the right arrow.
    EXPECT_EQ(catalogue().PageCount(), 3);
    int shown = 0;
    for (CatalogueFloor* entry : catalogue().entries) {
        shown += Shows(&entry->gameObject()) ? 1 : 0;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_FALSE(Shows(catalogue().leftButton));
    EXPECT_TRUE(Shows(catalogue().rightButton));
    EXPECT_FALSE(Shows(catalogue().boostersButton));
    EXPECT_FALSE(Shows(catalogue().roomsButton));
    EXPECT_TRUE(Shows(catalogue().roomsActiveTab));
}

TEST_F(CatalogueTest, ALockedSecretRoomIsABlackSilhouetteThatCannotBeBoughtOrInspected) {
    // A balance of 1000 would cover the price, so the secret room's missing lock and price cannot
    // come from a lack of money.
    OpenCatalogue(NewRecord(0, 1000));
    CatalogueFloor& secret = EntryOf("Tinkerden");
    EXPECT_EQ(secret.floorArt->color(), engine::Color::Black());
    EXPECT_EQ(secret.roomNameText->text(), "Secret");
    EXPECT_FALSE(secret.lockedContainer->activeSelf());
    EXPECT_FALSE(secret.textUnlockFor->activeSelf());
    EXPECT_FALSE(secret.infoButton->gameObject().activeSelf());
    EXPECT_FALSE(secret.ownedMark->activeSelf());

    CatalogueFloor& locked = EntryOf("Library");
    EXPECT_TRUE(locked.lockedContainer->activeSelf());
    EXPECT_EQ(locked.priceText->text(), std::to_string(price()));
    EXPECT_EQ(locked.roomNameText->text(), "Library");
    CatalogueFloor& owned = EntryOf("Casino");
    EXPECT_FALSE(owned.lockedContainer->activeSelf());
    EXPECT_TRUE(owned.ownedMark->activeSelf());
    EXPECT_TRUE(owned.infoButton->gameObject().activeSelf());
}

struct BuyCase {
    int hardCurrency;
    bool bought;
};

class CatalogueBuyTest : public CatalogueTest, public ::testing::WithParamInterface<BuyCase> {};

// With exactly the price, the balance falls to 0 and the owned count goes from 5 to 6; one short,
// nothing is spent and the shop opens as the last child of the catalogue's parent.
TEST_P(CatalogueBuyTest, BuyingTakesThePriceOrOpensTheShopOnTop) {
    OpenCatalogue(NewRecord(0, GetParam().hardCurrency));
    Buy("Library");

    PlayerData saved = Stored();
    std::vector<std::string>& owned = saved.unlockedFloors;
    bool unlocked = std::find(owned.begin(), owned.end(), "Library") != owned.end();
    EXPECT_EQ(unlocked, GetParam().bought);
    if (GetParam().bought) {
        EXPECT_EQ(saved.hardCurrency, 0);
        EXPECT_EQ(catalogue().hardCurrencyText->text(), "0");
        EXPECT_FALSE(EntryOf("Library").lockedContainer->activeSelf());
        EXPECT_TRUE(EntryOf("Library").ownedMark->activeSelf());
        EXPECT_TRUE(PlayerDataManager::HasNeverEquippedFloors()) << "the menu's mark shows";
        EXPECT_EQ(catalogue().unlockedRooms->text(), "6");
        EXPECT_EQ(OpenShop(), nullptr);
    } else {
        EXPECT_EQ(saved.hardCurrency, GetParam().hardCurrency) << "nothing spent";
        ShopPopup* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        engine::GameObject& parent = *catalogue().gameObject().parent();
        EXPECT_EQ(shop->gameObject().parent(), &parent) << "beside the catalogue";
        EXPECT_EQ(&parent.GetChild(parent.ChildCount() - 1), &shop->gameObject()) << "on top";
    }
}

// The two cases sit on either side of the price boundary. The balance becomes the test's name
// suffix, so each case needs a different, non-negative one.
INSTANTIATE_TEST_SUITE_P(HardCurrency, CatalogueBuyTest,
                         ::testing::Values(BuyCase{200, true}, BuyCase{199, false}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) {
                             return std::to_string(info.param.hardCurrency);
                         });

TEST_F(CatalogueTest, TheBoostersTabHasNoContent) {
    OpenCatalogue(NewRecord(0), 1);
    EXPECT_NE(std::find(logLines().begin(), logLines().end(), "OpenBoostersCatalogueTab"),
              logLines().end());
    // No entries are built while the boosters tab is the one opened; tapping the rooms tab then
    // creates all 14.
    EXPECT_TRUE(catalogue().entries.empty());
    EXPECT_FALSE(Shows(catalogue().floorCatalogue));
    EXPECT_TRUE(Shows(catalogue().roomsButton));
    EXPECT_FALSE(Shows(catalogue().boostersButton));

    Tap(catalogue().roomsButton->gameObject());
    EXPECT_EQ(catalogue().entries.size(), 14u);
    EXPECT_TRUE(Shows(catalogue().floorCatalogue));
}

TEST_F(CatalogueTest, TheInformationPanelShowsTheRoomAndItsGuests) {
    OpenCatalogue(NewRecord(0));
    CatalogueFloor& entry = EntryOf("Aquarium");
    // No page is turned first, as Buy would do, so Aquarium has to be on the first page.
    Tap(entry.infoButton->gameObject());
    const FloorSO& room = Room("Aquarium");
    ASSERT_TRUE(Shows(catalogue().infoPanel));
    EXPECT_EQ(catalogue().floorName->text(), room.displayName);
    EXPECT_EQ(catalogue().floorDesc->text(), room.displayDesc);
    EXPECT_EQ(catalogue().floorImage->sprite(), room.floorSprite);
    EXPECT_EQ(catalogue().floorChar1->sprite(), room.char1);
    EXPECT_EQ(catalogue().floorChar3->sprite(), room.char3);
    Tap(catalogue().infoPanelClose->gameObject());
    EXPECT_FALSE(Shows(catalogue().infoPanel));
}

TEST_F(CatalogueTest, TheShopOffersItsFivePacksButSellsNothingInThisBuild) {
    OpenCatalogue(NewRecord(0, 7));
    Tap(catalogue().addHardCurrencyButton->gameObject());
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->StoreAvailable());
    for (size_t i = 0; i < ShopPopup::packCount; ++i) {
        SCOPED_TRACE("pack " + std::to_string(i + 1));
        EXPECT_FALSE(shop->packTitles[i]->text().empty());
        EXPECT_FALSE(shop->packDescs[i]->text().empty());
        EXPECT_EQ(shop->itemPrices[i]->text().front(), '$');
        EXPECT_EQ(shop->itemHardCurrencyValues[i]->text().front(), 'x');
        EXPECT_FALSE(shop->packButtons[i]->IsInteractable());
        // Taps the disabled button anyway, so the unchanged balance of 7 after the loop covers all
        // the packs.
        Tap(shop->packButtons[i]->gameObject());
    }
    EXPECT_EQ(Stored().hardCurrency, 7);
    Tap(shop->closeButton->gameObject());
    EXPECT_TRUE(shop->leaving()) << "it plays its Out";
    // The shop stays in the tree while its closing animation plays, so its removal is polled for
    // up to a second.
    EXPECT_TRUE(StepUntil([&] { return OpenShop() == nullptr; }, 1.0f));
    EXPECT_NE(CataloguePopup::Instance(), nullptr) << "the catalogue stays";
}

TEST_F(CatalogueTest, TheGachaButtonCoversTheScreenAndGoesToTheGacha) {
    OpenCatalogue(NewRecord(0));
    Tap(catalogue().GoToGachaButton->gameObject());
    EXPECT_TRUE(Shows(catalogue().fadeImage));
    // The scene changes only after the fade, and the extra 0.1 s leaves a few frames of slack.
    EXPECT_TRUE(StepUntil([&] { return engine.scenes().activeSceneName() == "GachaScene"; },
                          CataloguePopup::gachaFadeTime + 0.1f));
}

TEST_F(CatalogueTest, TheBackButtonClosesTheCatalogue) {
    OpenCatalogue(NewRecord(0));
    Tap(catalogue().backButton->gameObject());
    EXPECT_EQ(CataloguePopup::Instance(), nullptr);
    // The instance is already null after the tap, but the tree is searched only after a further
    // frame, which gives the engine time to remove the object.
    Step();
    EXPECT_EQ(screen_->GetComponentInChildren<CataloguePopup>(), nullptr);
}

}  // namespace
