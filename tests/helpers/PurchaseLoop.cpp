// A program of the tests: the game booted on a data folder, buying every room it can, as fast
// as it can, so that a test can kill it in the middle of a purchase (PurchaseKillTest).
//
//     bellhop_purchase_loop DATA_DIR
//
// It starts in the gacha scene, headless, and alternates a gacha pull (pressed, then played
// through the machine, the padlock and the reveal back to the machine) and a catalogue buy of
// the first locked room that can be bought, until no room is left to win. Before each
// purchase it writes "buying N" (N from 1) to its standard output, unbuffered; at the end
// "done". It exits 1 when the game cannot start or a purchase does not come through.

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "frontend/CatalogueFloor.h"
#include "frontend/CataloguePopup.h"
#include "progress/PlayerDataManager.h"
#include "records/FloorSO.h"
#include "rooms/Gacha_Ctl.h"

namespace {

void Say(const std::string& line) {
    std::string text = line + "\n";
    // Straight to the pipe: the test reads it the moment it is written.
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(1);
    }
}

bool Shows(const engine::GameObject* part) {
    return part != nullptr && part->ActiveInHierarchy();
}

bool Shows(const engine::Component* part) {
    return part != nullptr && Shows(&part->gameObject());
}

// Plays a pull from the press to the machine idle again, as a player taps through it.
bool Pull(engine::Engine& engine, Gacha_Ctl& gacha) {
    gacha.GachaButtonClicked();
    if (!gacha.insideGachaAnim) {
        return false;
    }
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.Step();
        if (Shows(gacha.tapButton) && !gacha.launchedTapAnim) {
            gacha.TapButtonPressed();
        }
        if (Shows(gacha.inforPanel) && Shows(gacha.backButton) && !Shows(gacha.fadeImage)) {
            gacha.GoToGacha();
        }
        if (gacha.gachaGO->activeSelf() && !Shows(gacha.fadeImage) && !gacha.insideGachaAnim &&
            !Shows(gacha.inforPanel)) {
            return true;
        }
    }
    return false;
}

// Buys the first room of the catalogue that is for sale, as a tap on its buy button does.
bool Buy(CataloguePopup& catalogue) {
    for (CatalogueFloor* entry : catalogue.entries) {
        if (!entry->floorSO->isSecret && !PlayerDataManager::IsUnlocked(*entry->floorSO)) {
            entry->BuyFloor();
            return PlayerDataManager::IsUnlocked(*entry->floorSO);
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bellhop_purchase_loop DATA_DIR\n";
        return 1;
    }
    RunOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = "GachaScene";
    options.dataDir = argv[1];
    std::unique_ptr<GameBoot> boot = GameBoot::Start(
        options,
        [&options](engine::Log& log, std::string& error) {
            return DataFolder::OpenSettings(*options.dataDir, log, error);
        },
        std::cerr);
    if (!boot) {
        return 1;
    }
    engine::Engine& engine = boot->engine();
    engine.Step();
    Gacha_Ctl* gacha = Gacha_Ctl::Instance();
    if (gacha == nullptr) {
        std::cerr << "bellhop_purchase_loop: no gacha scene\n";
        return 1;
    }
    engine::GameObject& screen = engine.CreateGameObject("Screen");
    screen.AddComponent<engine::Canvas>();
    CataloguePopup& catalogue = CataloguePopup::GetInstance(screen);
    catalogue.Init(0);
    engine.Step();

    for (int purchase = 1; PlayerDataManager::HasRoomsToDraw(); ++purchase) {
        bool pull = purchase % 2 == 1;
        Say("buying " + std::to_string(purchase));
        bool bought = pull ? Pull(engine, *gacha) : Buy(catalogue);
        if (!bought) {
            std::cerr << "bellhop_purchase_loop: purchase " << purchase << " did not go through\n";
            return 1;
        }
        engine.Step();
    }
    Say("done");
    return 0;
}
