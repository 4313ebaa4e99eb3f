/*
 * Finishes a built match by attaching parts to its controller's object and linking them to the
 * match and its event controller. The event button comes from a template, so that template must be
 * registered, and the building and the event controller set, before Build runs.
 */
#include "scenes/EventSceneParts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "events/HotelEventButton.h"
#include "events/HotelEvent_Ctl.h"
#include "guests/special/CharacterAnim_Ctl.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "records/TuningRecords.h"
#include "scenes/EventTemplates.h"

void EventSceneParts::Build(Gameplay_Ctl& match, const TuningRecords& records) {
    engine::GameObject& matchObject = match.gameObject();
    // Boosters_Ctl marks the work as done: without this check a second call would add another
    // button rig and list its places twice.
    if (matchObject.GetComponent<Boosters_Ctl>() != nullptr) {
        return;
    }
    engine::Engine& engine = matchObject.engine();
    const engine::Template* button = engine.templates().Find(EventTemplates::eventButton);
    // Lacking one of these skips only the event button; the boosters and the introductions are
    // still added.
    if (match.hotelEvent_Ctl != nullptr && match.buildingTransform != nullptr &&
        button != nullptr) {
        engine::GameObject& rig = engine.Instantiate(*button, match.buildingTransform);
        rig.SetActive(true);
        HotelEvent_Ctl& events = *match.hotelEvent_Ctl;
        events.hotelEventButton = rig.GetComponentInChildren<HotelEventButton>(true);
        if (engine::GameObject* places = rig.Find("Places")) {
            // Child order under "Places" becomes the index in buttonPositions.
            for (size_t i = 0; i < places->ChildCount(); ++i) {
                events.buttonPositions.push_back(&places->GetChild(i).transform());
            }
        }
    }

    Boosters_Ctl& boosters = matchObject.AddComponent<Boosters_Ctl>();
    boosters.stopSpawnBooster = records.Booster("StopSpawn");
    boosters.cleanFloorBooster = records.Booster("CleanFloor");
    match.boosters_Ctl = &boosters;

    if (matchObject.GetComponent<SpecialCharacterAnim_Ctl>() == nullptr) {
        matchObject.AddComponent<SpecialCharacterAnim_Ctl>();
    }
}
