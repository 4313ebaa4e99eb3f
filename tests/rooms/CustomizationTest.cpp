/*
 * Drives the room customization scene with simulated taps and keys, and compares what it shows
 * with two copies of the hotel's layout: the one GameManager holds for the run and the one in the
 * stored record. A test builds a record, stores it, loads the scene and waits out the camera's
 * zoom before it taps. Tapping a floor opens the chooser, which lists the owned rooms four to a
 * page. Placing a room changes the run's layout at once, while the stored layout follows on the
 * way back to the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/PageDots.h"
#include "guests/Floor_Ctl.h"
#include "match/CameraAnim_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/FloorSO.h"
#include "rooms/CustomizableFloorButton.h"
#include "rooms/CustomizePopup2.h"
#include "rooms/Customize_Ctl.h"
#include "rooms/Custumize_UI_Ctl.h"
#include "rooms/FloorCustomizeSelectionButton.h"
#include "rooms/RoomsFixture.h"
#include "run/GameManager.h"

namespace {

// Bottom floor first, so index 1, Dojo, is what the screen calls floor 2, and Graveyard is floor
// 3. The same names serve as the first owned rooms, so their order also decides their page in the
// chooser: four on page 0 and Theater on page 1.
const std::vector<std::string> defaultHotel = {"Casino", "Dojo", "Graveyard", "SpaceStation",
                                               "Theater"};

// The customization scene, stepped frame by frame; floors are tapped where the camera shows
// them, the chooser's buttons where the screen shows them.
class CustomizationTest : public RoomsFixture {
protected:
    // A record owning the starting rooms and then `extra`, unlocked in that order and never
    // placed; the hotel is `layout`.
    PlayerData Owning(const std::vector<std::string>& extra,
                      const std::vector<std::string>& layout = defaultHotel) {
        PlayerData record = NewRecord(0);
        record.unlockedFloors = defaultHotel;
        for (const std::string& name : extra) {
            record.unlockedFloors.push_back(name);
            record.neverEquippedFloors.push_back(name);
        }
        record.playersHotelLayout = layout;
        return record;
    }

    // The record has to be stored before the scene loads, since the scene takes its rooms from it.
    // A failed ASSERT leaves this helper but not the test that called it.
    void OpenCustomization(const PlayerData& record) {
        SaveRecord(record);
        LoadScene("CustomizationMenu");
        ASSERT_NE(Customize_Ctl::Instance(), nullptr);
        // The camera's opening zoom.
        StepSeconds(CameraAnim_Ctl::Instance()->animLength + 0.1f);
    }

    Customize_Ctl& customize() { return *Customize_Ctl::Instance(); }
    GameManager& manager() { return *GameManager::Instance(); }

    // Taps the floor (0-based, bottom first) where the camera shows it.
    void TapFloor(int index) {
        // An index outside the hotel throws from at(). The tap aims at the middle of the floor's
        // collider, its position plus the collider's offset, with no scale or rotation applied to
        // that offset.
        CustomizableFloorButton& floor = *customize().floorButtons.at(static_cast<size_t>(index));
        const engine::BoxCollider2D& box = *floor.GetComponent<engine::BoxCollider2D>();
        engine::Vec3 centre = floor.transform().position();
        TapWorld({centre.x + box.offset().x, centre.y + box.offset().y, 0.0f});
    }

    // Looks the chooser up on each call, because it goes away when a room is placed and a new one
    // opens with the next floor. Throwing ends the test with a message instead of a null
    // dereference.
    CustomizePopup2& chooser() {
        CustomizePopup2* open = CustomizePopup2::Instance();
        if (open == nullptr) {
            throw std::logic_error("no chooser is open");
        }
        return *open;
    }
    // Finds a room on the page now shown: slots that are switched off or hold no room are passed
    // over. A test must turn to the right page first, or this throws.
    FloorCustomizeSelectionButton& SlotOf(const std::string& room) {
        for (FloorCustomizeSelectionButton* slot : chooser().floorCustomizeSelectionButtons) {
            if (slot->gameObject().activeSelf() && slot->floorSO != nullptr &&
                slot->floorSO->floorName == room) {
                return *slot;
            }
        }
        throw std::logic_error("no slot shows " + room);
    }
    int SlotsShown() {
        int shown = 0;
        for (FloorCustomizeSelectionButton* slot : chooser().floorCustomizeSelectionButtons) {
            shown += slot->gameObject().activeSelf() ? 1 : 0;
        }
        return shown;
    }
    // Asks the whole hierarchy, so a part that is switched on under a hidden parent counts as not
    // shown.
    bool Shows(const engine::GameObject* part) { return part->ActiveInHierarchy(); }
    bool Shows(const engine::Component* part) { return part->gameObject().ActiveInHierarchy(); }

    // The layout of the run in memory. Stored().playersHotelLayout is the saved one, and the two
    // differ between placing a room and going back to the menu.
    std::vector<std::string> Layout() {
        std::vector<std::string> names;
        for (const FloorSO* room : manager().playersHotelLayout) {
            names.push_back(room->floorName);
        }
        return names;
    }

    // Puts `room` (never placed, on the chooser's second page) on floor 2.
    void PlaceOnFloorTwo(const std::string& room) {
        // Floor 2 holds a room from page 0 in these tests, so the chooser opens there and one tap
        // on the right arrow reaches page 1. That page holds owned indexes 4 to 7: Theater, then
        // up to three extra rooms. Tapping the slot also closes the chooser.
        TapFloor(1);
        Tap(*chooser().rightButton);
        Tap(SlotOf(room).gameObject());
    }
};

struct PagingCase {
    // Rooms owned in all, the starting five included. It must not be below 5, because the test
    // subtracts those five as an unsigned number.
    int owned;
    // Per page from the first: slots shown, and whether each arrow shows.
    std::vector<int> slotsShown;
    std::vector<bool> left;
    std::vector<bool> right;
};

class PagingTest : public CustomizationTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, PagesDotsAndArrowsFollowTheOwnedRooms) {
    const PagingCase& c = GetParam();
    std::vector<std::string> extra = UnlockableNames();
    // Keeps as many extra names as the case needs: 9 owned rooms leave 9 - 5 = 4, and 5 owned
    // leave none. Asking for more names than the list has would pad it with empty ones.
    extra.resize(static_cast<size_t>(c.owned) - defaultHotel.size());
    OpenCustomization(Owning(extra));
    TapFloor(0);
    ASSERT_NE(CustomizePopup2::Instance(), nullptr);

    const size_t pages = c.slotsShown.size();
    EXPECT_EQ(chooser().PageCount(), static_cast<int>(pages));
    // An ASSERT, since the loop below indexes the dots by page and would read past the end if
    // there were fewer.
    ASSERT_EQ(chooser().dotContainer->dotsRenderers.size(), pages);
    for (size_t page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(chooser().currentListIndex, static_cast<int>(page));
        EXPECT_EQ(SlotsShown(), c.slotsShown[page]);
        EXPECT_EQ(Shows(chooser().leftButton), c.left[page]);
        EXPECT_EQ(Shows(chooser().rightButton), c.right[page]);
        for (size_t dot = 0; dot < pages; ++dot) {
            float expected = dot == page ? 1.0f : 0.5f;
            EXPECT_EQ(chooser().dotContainer->dotsRenderers[dot]->transform().localScale().x,
                      expected);
            EXPECT_EQ(chooser().dotContainer->dotsRenderers[dot]->color().a,
                      dot == page ? 1.0f : 0.6f);
        }
        // The last page has no right arrow to tap, so the walk stops there.
        if (page + 1 < pages) {
            Tap(*chooser().rightButton);
        }
    }
}

// The counts sit around the page size of four. Eight rooms fill two pages exactly and must not add
// an empty third; the ninth room opens that page with a single slot.
INSTANTIATE_TEST_SUITE_P(
    Owned, PagingTest,
    ::testing::Values(PagingCase{5, {4, 1}, {false, true}, {true, false}},
                      PagingCase{8, {4, 4}, {false, true}, {true, false}},
                      PagingCase{9, {4, 4, 1}, {false, true, true}, {true, true, false}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) {
        return std::to_string(info.param.owned) + "Rooms";
    });

TEST_F(CustomizationTest, TheChooserOpensOnThePageOfTheFloorsRoom) {
    // Arcade is the seventh owned room (index 6): page 1.
    std::vector<std::string> hotel = defaultHotel;
    // Arcade takes Casino's place on the bottom floor. Its index among the owned rooms is 6, and 6
    // / 4 rounds down to 1, whereas opening on the first page regardless would give 0.
    hotel[0] = "Arcade";
    OpenCustomization(Owning({"Aquarium", "Arcade"}, hotel));
    TapFloor(0);
    EXPECT_EQ(chooser().currentListIndex, 1);
    EXPECT_EQ(chooser().titleText->text(), "Floor 1");
}

TEST_F(CustomizationTest, RoomsOnAFloorAreMarkedAndCannotBeChosen) {
    OpenCustomization(Owning({"Library"}));
    TapFloor(1);

    // The tapped floor is index 1, so Dojo is its own room and gets the tick. Graveyard stands at
    // index 2, which the label counts from one as floor 3.
    FloorCustomizeSelectionButton& own = SlotOf("Dojo");
    EXPECT_TRUE(Shows(own.selectedTick));
    EXPECT_TRUE(Shows(own.selectedFrame));
    EXPECT_FALSE(Shows(own.inUseText));
    EXPECT_FALSE(Shows(own.inUseFadeImage));
    FloorCustomizeSelectionButton& third = SlotOf("Graveyard");
    EXPECT_TRUE(Shows(third.inUseText));
    EXPECT_EQ(third.inUseText->text(), "In Use (floor 3)");
    EXPECT_TRUE(Shows(third.inUseFadeImage));
    EXPECT_FALSE(Shows(third.selectedTick));

    // Neither the floor's own room nor one in use elsewhere may be placed. The references stay
    // usable for the second tap because the first must leave the chooser open.
    Tap(own.gameObject());
    Tap(third.gameObject());
    EXPECT_EQ(Layout(), defaultHotel);
    EXPECT_NE(CustomizePopup2::Instance(), nullptr) << "still open";
}

TEST_F(CustomizationTest, ChoosingAFreeRoomPutsItOnTheFloorAndClosesTheChooser) {
    OpenCustomization(Owning({"Library"}));
    PlaceOnFloorTwo("Library");

    std::vector<std::string> expected = defaultHotel;
    expected[1] = "Library";
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(customize().floorButtons[1]->floorSO, &Room("Library"));
    ASSERT_NE(customize().floorButtons[1]->floorArt, nullptr);
    EXPECT_EQ(customize().floorButtons[1]->floorArt->sourceTemplate(), Room("Library").floorArt);
    // Six rooms are owned and five are on floors, so the one pushed out, Dojo, is the only free
    // room.
    const std::vector<const FloorSO*>& free = customize().GetNonEquipedFloors();
    EXPECT_EQ(free, std::vector<const FloorSO*>{&Room("Dojo")});
    EXPECT_EQ(CustomizePopup2::Instance(), nullptr);
    // Two saves with different timing: the mark of a never placed room is cleared in the stored
    // record at the choice, but the layout there is still the old one.
    EXPECT_TRUE(Stored().neverEquippedFloors.empty()) << "saved as it is chosen";
    EXPECT_EQ(Stored().playersHotelLayout, defaultHotel) << "the layout waits for the way back";
}

TEST_F(CustomizationTest, ANewRoomBlinksUntilItIsPlaced) {
    OpenCustomization(Owning({"Library"}));
    TapFloor(1);
    EXPECT_FALSE(Shows(SlotOf("Dojo").newExclamationImage));
    Tap(*chooser().rightButton);
    // This reference belongs to the open chooser and must not be used after the tap below that
    // places the room.
    engine::Image& mark = *SlotOf("Library").newExclamationImage;
    EXPECT_TRUE(Shows(&mark.gameObject()));
    // Samples two seconds of the blink, a quarter of a second apart. The wide limits, under 0.2
    // and over 0.8, ask for a real swing without fixing its phase.
    std::vector<float> alphas;
    for (int i = 0; i < 8; ++i) {
        StepSeconds(0.25f);
        alphas.push_back(mark.color().a);
    }
    EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.2f);
    EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.8f);

    Tap(SlotOf("Library").gameObject());
    EXPECT_FALSE(Room("Library").neverEquipped);
    // Reopens the chooser from another floor, so the missing mark comes from the room's own state
    // and not from an old slot.
    TapFloor(2);
    Tap(*chooser().rightButton);
    EXPECT_FALSE(Shows(SlotOf("Library").newExclamationImage));
}

TEST_F(CustomizationTest, TheFloorButtonsOfTheChooserSwitchToTheFloorBelowOrAbove) {
    OpenCustomization(Owning({}));
    TapFloor(1);
    EXPECT_TRUE(Shows(chooser().floorDownButton));
    // From index 1 one tap leads to index 2, and the marks change places: Graveyard becomes the
    // floor's own room and Dojo one in use elsewhere. Two more taps reach index 4, the last of
    // five floors.
    Tap(chooser().floorUpButton->gameObject());
    EXPECT_EQ(customize().currentFloorNumber, 2);
    EXPECT_EQ(chooser().titleText->text(), "Floor 3");
    EXPECT_TRUE(Shows(SlotOf("Graveyard").selectedTick));
    EXPECT_TRUE(Shows(SlotOf("Dojo").inUseText));
    Tap(chooser().floorUpButton->gameObject());
    Tap(chooser().floorUpButton->gameObject());
    EXPECT_EQ(customize().currentFloorNumber, 4);
    EXPECT_FALSE(Shows(chooser().floorUpButton)) << "the top floor";
}

TEST_F(CustomizationTest, ALayoutChangeReachesTheNextMatchButIsSavedOnlyOnTheWayBack) {
    OpenCustomization(Owning({"Library"}));
    PlaceOnFloorTwo("Library");
    Tap(customize().gachaButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return engine.scenes().activeSceneName() == "GachaScene"; },
                          Customize_Ctl::gachaFadeTime + 0.1f));
    EXPECT_EQ(Stored().playersHotelLayout, defaultHotel) << "leaving for the gacha saves nothing";

    // Loads the match in the same run without storing a record first, so the layout can only come
    // from memory; the stored one still has Dojo on floor 2.
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
    Step(2);
    ASSERT_NE(Gameplay_Ctl::Instance(), nullptr);
    // Here floors count from 1, so floor(2) is the one at index 1 of the layout.
    EXPECT_EQ(floor(2).floor, &Room("Library")) << "the match plays the run's layout";
}

TEST_F(CustomizationTest, TheBackButtonSavesTheLayoutAndZoomsOutToTheMenu) {
    OpenCustomization(Owning({"Library"}));
    PlaceOnFloorTwo("Library");
    Custumize_UI_Ctl& front = *customize().uI_Ctl;
    EXPECT_EQ(front.hotelFacade->color().a, 0.0f) << "opened";
    CameraAnim_Ctl& camera = *CameraAnim_Ctl::Instance();
    EXPECT_NEAR(camera.fade->color().a, 0.9f, 1e-4f);

    // The layout is checked right after the tap, before the zoom has run, so leaving midway would
    // not lose it.
    Tap(customize().backButton->gameObject());
    std::vector<std::string> expected = defaultHotel;
    expected[1] = "Library";
    EXPECT_EQ(Stored().playersHotelLayout, expected);
    // Steps through the first part of the camera's animation, in which the facade goes from clear
    // to opaque. The camera's fade has begun to fall from 0.9 by then.
    StepSeconds(camera.fadeAmount * camera.animLength);
    EXPECT_EQ(front.hotelFacade->color().a, 1.0f) << "the front closes first";
    EXPECT_LT(camera.fade->color().a, 0.9f);
    EXPECT_TRUE(StepUntil([&] { return engine.scenes().activeSceneName() == "MainMenu"; },
                          Customize_Ctl::mainMenuDelay));
}

TEST_F(CustomizationTest, TheBackKeyClosesTheChooserFirst) {
    OpenCustomization(Owning({}));
    TapFloor(0);
    ASSERT_NE(CustomizePopup2::Instance(), nullptr);
    // Press and release are queued in separate frames, so that the key counts as one press and is
    // not left held down. That press must close the chooser and leave the scene as it is.
    engine.input().QueueKey(engine::Key::Escape, true);
    Step();
    engine.input().QueueKey(engine::Key::Escape, false);
    Step();
    EXPECT_EQ(CustomizePopup2::Instance(), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "CustomizationMenu");
}

}  // namespace
