#pragma once

// Every drawing order of the match, back to front, in one table. World sprites, text meshes
// and particles sort by these within the world; a higher order draws over a lower one, and
// equal orders draw in hierarchy order. Screen-space canvases sort among themselves, over
// the whole world.
//
// The scene and template builders put each picture at its order; the few controllers that
// move a picture to another order at run time (a walking guest, a faded-in overlay, the full
// floor's siren at the end of a match) take theirs from here too.
struct DrawOrder {
    // The backdrop and the building.
    static constexpr int sky = -200;
    // The customization scene darkens the sky behind the hotel as its camera zooms in.
    static constexpr int customizationShade = -150;
    // The invisible picture whose bounds the camera's zoom frames.
    static constexpr int framedArea = -100;
    // The main menu's clouds drift in front of the sky and behind the hotel.
    static constexpr int cloud = -50;
    static constexpr int building = -20;
    static constexpr int room = -10;

    // The car, behind the riders it carries.
    static constexpr int boostFlame = -6;
    static constexpr int cabin = -5;
    static constexpr int cog = -4;

    // Guests: the dust under their feet, legs behind the body. A walking guest is raised by
    // `walkingRaise` over those standing (to 6 and 7), its bubble and number with it (25 and
    // 26), so that it passes in front of the queue.
    static constexpr int guestDust = 0;
    static constexpr int guestLeg = 1;
    static constexpr int guestBody = 2;
    static constexpr int walkingRaise = 5;

    // The hotel events' figures stand in front of every guest, walking or not.
    static constexpr int figureLeg = 9;
    static constexpr int figureBody = 10;
    // What a figure holds: the police officer's baton, the coins the coin sucker draws in.
    static constexpr int figureProp = 11;

    // The siren's red wash over a crowded queue, and over the full floor once the match
    // is lost.
    static constexpr int sirenGlow = 12;
    static constexpr int fullFloorGlow = 15;
    // An overlay that FadeSprite fades in: the outage's dark rooms, with the bulb over them.
    static constexpr int fadedIn = 15;
    static constexpr int bulb = 16;

    // Above the guests' heads: the destination bubble, its number, the status mark.
    static constexpr int guestBubble = 20;
    static constexpr int guestBubbleNumber = guestBubble + 1;
    static constexpr int guestStatus = 24;

    // Landing doors with their floor numbers and the cabin's door, over the riders.
    static constexpr int door = 30;
    static constexpr int electricity = 33;
    static constexpr int cabinStatusIcon = 35;
    static constexpr int stopRating = 40;
    static constexpr int sirenLight = 40;
    // The hotel event's button: its rays, then its bubble.
    static constexpr int eventRay = 41;
    static constexpr int eventBubble = 42;
    // Bursts and booster effects, over everything inside the building.
    static constexpr int sweepDust = 44;
    static constexpr int effect = 45;
    // The building's closed front, until the camera's zoom fades it.
    static constexpr int facade = 50;

    // The gacha scene, back to front: its room, the light bursting from an opened capsule,
    // the machine (the inside of its globe, the capsules it holds, the glass, the base with
    // its chute, the crank, the price tag and what is written on it), the prize capsule in
    // front of it, the padlock's shackle and body, and the sparkles over everything.
    static constexpr int gachaRoom = -200;
    static constexpr int gachaBurst = -60;
    static constexpr int machineInside = -40;
    static constexpr int machineCapsules = -35;
    static constexpr int machineGlass = -30;
    static constexpr int machineBase = -25;
    static constexpr int machineCrank = -20;
    static constexpr int priceTag = -18;
    static constexpr int priceText = -17;
    static constexpr int prizeCapsule = -10;
    static constexpr int padlockShackle = -6;
    static constexpr int padlock = -5;
    static constexpr int gachaSparkles = 0;

    // Screen-space canvases. The match's HUD and the main menu stay at the canvas default,
    // 0, with their pop-ups inside them; the tutorial's dialogs draw over them, and the
    // black cover of scene changes over everything.
    static constexpr int dialogCanvas = 10;
    // The developer panel opens over every screen of the menu; the rate-us panel over the
    // result screen and over the developer panel that can open it; a simulated video covers
    // everything, as a real one would.
    static constexpr int devPanelCanvas = 20;
    static constexpr int rateUsCanvas = 30;
    static constexpr int simulatedVideoCanvas = 40;
    static constexpr int fadeCanvas = 100;
    // The frame statistics stay readable over all of it, the black cover included.
    static constexpr int frameStatsCanvas = 200;
};
