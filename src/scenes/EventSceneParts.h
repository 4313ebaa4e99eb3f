#pragma once

class Gameplay_Ctl;
class TuningRecords;

// What the hotel events, the boosters and the special guests' introductions add to the
// "Gameplay" scene: the event button with its places under the building (handed to the
// event controller), the boosters controller with its two records, and the introduction
// queue, both on the match controller's object. Needs the templates of EventTemplates.
//
// The scene builder calls it once the building is built, before the match's first frame
// (before or after the scene's root is activated); a second call changes nothing.
class EventSceneParts {
public:
    static void Build(Gameplay_Ctl& match, const TuningRecords& records);
};
