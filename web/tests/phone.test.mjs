// @ts-check
// The game on a phone: a 390 x 844 viewport at three device pixels a point, with touch.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { Browser, CountChanged, DesignPoint, Finger, OpenGame, Report, Serve, Snapshot, Step, Touch, phone } from "./Harness.mjs";

// Where a person looks and presses, in the 1080 x 1920 design from its top-left (the
// desktop's window tests use the same places).
const shaft = /** @type {[number, number, number, number]} */ ([375 / 540, 120 / 960, 100 / 540, 680 / 960]);
const downButton = /** @type {[number, number, number, number]} */ ([75 / 540, 865 / 960, 50 / 540, 50 / 960]);
const upButton = [880, 1785];
const devButton = [1032, 48];
const addThousand = [884, 156];
const endButton = [884, 256];
const menuPlay = [540, 1745];
const tipButton = [540, 1150];
const prematchPlay = [540, 1619];
const collectButton = [540, 1395];
const tutorialDone = () => {
  try {
    localStorage.setItem("bellhop/TutorialDone", "i:1");
  } catch {
    // A test that fills the storage has it set already.
  }
};

/** @type {Awaited<ReturnType<typeof Serve>>} */
let server;
/** @type {import("playwright-core").Browser} */
let browser;

before(async () => {
  server = await Serve();
  browser = await Browser();
});

after(async () => {
  await browser?.close();
  server?.Stop();
});

/** @param {boolean} tutorialPlayed */
async function Phone(tutorialPlayed = true) {
  const context = await browser.newContext(phone);
  if (tutorialPlayed) {
    await context.addInitScript(tutorialDone);
  }
  return context;
}

/**
 * Steps frames until the match has ended, at most `seconds` of game time.
 * @param {import("playwright-core").Page} page
 */
async function PlayUntilGameOver(page, seconds = 120) {
  for (let played = 0; played < seconds; played += 5) {
    await Step(page, 150, 1 / 30);
    const report = await Report(page);
    if (report.match.gameOver) {
      return report;
    }
  }
  assert.fail(`no full floor within ${seconds} s`);
}

/** @param {import("playwright-core").Page} page */
async function StoredPlayerData(page) {
  return page.evaluate(() => localStorage.getItem("bellhop/PlayerData"));
}

/**
 * Taps a point of the design with a finger: down, a frame, up.
 * @param {import("playwright-core").Page} page
 * @param {number[]} point
 */
async function Tap(page, point, seconds = 1 / 30) {
  const at = { ...(await DesignPoint(page, point[0] ?? 0, point[1] ?? 0)), id: 9 };
  await Finger(page, "pointerdown", at);
  await Step(page, 1, seconds);
  await Finger(page, "pointerup", at);
}

/**
 * From a match's start, as a person closes them: the tip's button, then the pre-match
 * screen's play, each once its screen shows.
 * @param {import("playwright-core").Page} page
 */
async function PlayFromThePreMatchScreen(page) {
  await Step(page, 3, 1 / 30);
  await Tap(page, tipButton);
  await Step(page, 17, 1 / 30);
  await Tap(page, prematchPlay);
  await Step(page, 20, 1 / 30);
}

/**
 * A match from the menu as a person plays it: play, the tip, the pre-match play, +1000 and
 * END from the developer's panel, the post-match missions, the result's collect, and back at
 * the menu, in frames of 1/30 s (the desktop's window test plays the same). The coins the
 * match and its missions earned.
 * @param {import("playwright-core").Page} page
 */
async function PlayAndCollect(page) {
  const taps = [
    [70, menuPlay],
    [100, tipButton],
    [125, prematchPlay],
    [150, devButton],
    [160, addThousand],
    [170, endButton],
    [520, collectButton],
  ];
  let frame = 0;
  for (const [at, point] of taps) {
    await Step(page, /** @type {number} */ (at) - frame, 1 / 30);
    await Tap(page, /** @type {number[]} */ (point));
    frame = /** @type {number} */ (at) + 1;
  }
  await Step(page, 590 - frame, 1 / 30);
  const report = await Report(page);
  assert.equal(report.scene, "MainMenu", "back at the menu");
  return report.match.totalCoins + report.match.totalCoinsFromMissions;
}

describe("the game on a phone", () => {
  test("the page fills the viewport, letterboxed, and draws its first frame", async () => {
    const context = await Phone();
    const page = await context.newPage();
    /** @type {string[]} */
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${server.url}?seed=5&scene=Gameplay`);
    await page.waitForFunction(() => document.body.dataset["frame"] === "drawn", null, { timeout: 30000 });
    const layout = await page.evaluate(() => {
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById("game"));
      const box = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop).box;
      return { width: canvas.width, height: canvas.height, box: [box.x, box.y, box.width, box.height], scrollable: document.scrollingElement?.scrollHeight ?? 0 };
    });
    assert.deepEqual([layout.width, layout.height], [1170, 2532]);
    // The 9:16 play area across the whole width, bars above and below.
    assert.deepEqual(layout.box, [0, 226, 1170, 2080]);
    assert.ok(layout.scrollable <= 844, "the page does not scroll");
    await Snapshot(page, "frame");
    await page.evaluate(() => {
      const kept = /** @type {Record<string, ImageData>} */ ((/** @type {any} */ (window)).testPictures);
      const frame = /** @type {ImageData} */ (kept["frame"]);
      kept["black"] = new ImageData(frame.width, frame.height);
    });
    const lit = await CountChanged(page, "frame", "black", [0, 0, 1, 1], 30);
    assert.ok(lit > 1170 * 2080 * 0.8, `the frame shows the game (${lit} pixels lit)`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a held touch on the up button moves the car", async () => {
    const context = await Phone();
    const { page, errors } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await PlayFromThePreMatchScreen(page);
    // The camera's opening zoom is over after two seconds.
    await Step(page, 60);
    await Snapshot(page, "start");
    const touch = await Touch(page);
    const up = await DesignPoint(page, upButton[0] ?? 0, upButton[1] ?? 0);
    await touch("touchStart", [{ ...up, id: 1 }]);
    await Step(page, 60);
    const driving = await Report(page);
    await touch("touchEnd", []);
    await Step(page, 60);
    await Snapshot(page, "after");
    assert.ok((await CountChanged(page, "start", "after", shaft)) > 5000, "the shaft shows the car somewhere else");
    const moved = (await Report(page)).match.elevatorMovedMeters;
    assert.ok(driving.match.elevatorMovedMeters > 1, `it drove while held (${driving.match.elevatorMovedMeters} m)`);
    // Let go, it glides onto the nearest floor and stops.
    await Step(page, 60);
    assert.equal((await Report(page)).match.elevatorMovedMeters, moved, "and stands once let go");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a thumb holds the up button while another finger taps a button", async () => {
    const context = await Phone();
    const { page } = await OpenGame(context, server.url, "seed=5&scene=Gameplay&dev");
    await PlayFromThePreMatchScreen(page);
    await Step(page, 60);
    const up = { ...(await DesignPoint(page, upButton[0] ?? 0, upButton[1] ?? 0)), id: 1 };
    const dev = { ...(await DesignPoint(page, devButton[0] ?? 0, devButton[1] ?? 0)), id: 2 };
    const add = { ...(await DesignPoint(page, addThousand[0] ?? 0, addThousand[1] ?? 0)), id: 3 };
    await Finger(page, "pointerdown", up);
    await Step(page, 10);
    // The other fingers open the developer's panel and tap "+1000", the thumb staying down.
    for (const finger of [dev, add]) {
      await Finger(page, "pointerdown", finger);
      await Step(page, 2);
      await Finger(page, "pointerup", finger);
      await Step(page, 5);
    }
    const held = await Report(page);
    await Step(page, 10);
    const later = await Report(page);
    await Finger(page, "pointerup", up);
    assert.equal(held.match.totalCoins, 1000, "the tap reached its button");
    assert.ok(later.match.elevatorMovedMeters > held.match.elevatorMovedMeters, "the car drove on under the thumb");
    await context.close();
  });

  test("the first touch starts the sound, at the mixer groups' levels", async () => {
    const context = await Phone();
    // The effects switched off in the settings, the music on.
    await context.addInitScript(() => localStorage.setItem("bellhop/SndFx", "f:-80"));
    const { page, errors } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await PlayFromThePreMatchScreen(page);
    await Step(page, 60);
    // Whether the page may sound before a gesture is the browser's policy; after one it may.
    const touch = await Touch(page);
    const up = await DesignPoint(page, upButton[0] ?? 0, upButton[1] ?? 0);
    await touch("touchStart", [{ ...up, id: 1 }]);
    await Step(page, 30);
    await page.waitForFunction(
      () => {
        const state = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop).soundState;
        return state.running && state.voices.some((v) => v.clip.startsWith("Audio/Music/") && v.playing);
      },
      null,
      { timeout: 20000 },
    );
    const state = await page.evaluate(() => /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop).soundState);
    await touch("touchEnd", []);
    const music = state.voices.filter((v) => v.clip.startsWith("Audio/Music/") && v.playing);
    const effects = state.voices.filter((v) => v.clip.startsWith("Audio/Sfx/"));
    assert.ok(music.some((v) => v.gain > 0.5), `the match music plays (${JSON.stringify(music)})`);
    assert.ok(effects.length > 0, "the car's run-up and hum were asked for");
    assert.ok(effects.every((v) => v.gain === 0), `the effects are silent (${JSON.stringify(effects)})`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a match left alone ends on a full floor", async () => {
    const context = await Phone();
    const { page, errors } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await PlayFromThePreMatchScreen(page);
    // The opening zoom over, the bottom bar has come in.
    await Step(page, 150, 1 / 30);
    await Snapshot(page, "playing");
    const report = await PlayUntilGameOver(page);
    assert.ok(report.match.fullFloorNumber > 0, "a floor is named full");
    // Three seconds on the hold buttons are gone from the bottom bar.
    await Step(page, 90, 1 / 30);
    await Snapshot(page, "over");
    const pixels = 1170 * (50 / 540) * 2080 * (50 / 960);
    const gone = await CountChanged(page, "playing", "over", downButton);
    assert.ok(gone > pixels / 2, `the hold buttons are gone (${gone} of ${pixels} pixels changed)`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a reload keeps the coins collected and the rooms", async () => {
    const context = await Phone();
    const { page, errors } = await OpenGame(context, server.url, "seed=5&dev");
    const earned = await PlayAndCollect(page);
    assert.ok(earned >= 1000, `the match earned ${earned} coins`);
    const saved = JSON.parse((await StoredPlayerData(page))?.slice(2) ?? "{}");
    assert.equal(saved.coins, earned, "the collected coins are stored");

    await page.reload();
    await page.waitForFunction(() => window.bellhop !== undefined, null, { timeout: 30000 });
    const again = await PlayAndCollect(page);
    const kept = JSON.parse((await StoredPlayerData(page))?.slice(2) ?? "{}");
    assert.equal(kept.coins, earned + again, "the first visit's coins were read back and kept");
    assert.ok(saved.unlockedFloors.length >= 5, "the starting rooms are owned");
    assert.deepEqual(kept.unlockedFloors, saved.unlockedFloors);
    assert.deepEqual(kept.playersHotelLayout, saved.playersHotelLayout);
    assert.equal(kept.currentMissions.length, 3, "three missions run");
    assert.equal(await page.evaluate(() => localStorage.getItem("bellhop/firstMatchPlayed")), "i:1");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("full storage is said once on screen and loses nothing stored", async () => {
    const context = await Phone();
    const { page } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await Step(page, 30);
    const saved = await StoredPlayerData(page);
    assert.ok(saved !== null);
    await PlayFromThePreMatchScreen(page);
    // Fill the origin's storage to the brim, as other pages of a site may.
    await page.evaluate(() => {
      const block = "x".repeat(256 * 1024);
      for (let i = 0; ; ++i) {
        try {
          localStorage.setItem(`junk/${i}`, block);
        } catch {
          break;
        }
      }
      for (let size = 128 * 1024; size >= 1; size = Math.floor(size / 2)) {
        try {
          localStorage.setItem(`junk/tail/${size}`, "x".repeat(size));
        } catch {
          // That much no longer fits; smaller pieces may.
        }
      }
    });
    // The end of the first match is a write the game makes.
    const report = await PlayUntilGameOver(page, 180);
    assert.ok(report.match.gameOver, "the game plays on");
    const notices = await page.evaluate(() => Array.from(document.querySelectorAll("[role=alert]:not([hidden])"), (e) => e.textContent));
    assert.equal(notices.length, 1);
    assert.match(notices[0] ?? "", /storage for the game is full/);
    assert.equal(await StoredPlayerData(page), saved, "the stored record is as it was");
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) {
        if (key.startsWith("junk/")) {
          localStorage.removeItem(key);
        }
      }
    });
    await page.close();
    const again = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await Step(again.page, 30);
    const record = await StoredPlayerData(again.page);
    assert.ok(record !== null);
    const [before, after] = [JSON.parse(saved.slice(2)), JSON.parse(record.slice(2))];
    assert.equal(after.coins, before.coins);
    assert.deepEqual(after.currentMissions, before.currentMissions);
    assert.deepEqual(after.unlockedFloors, before.unlockedFloors);
    await context.close();
  });

  test("stored data the game cannot read is kept, and the game starts", async () => {
    const cases = [
      // Not a value the storage writes: the record is left alone and not saved over.
      { name: "no value", stored: "{broken", keptUnder: "bellhop/PlayerData" },
      // A text, but no player record: it is kept beside a new record.
      { name: "no record", stored: "s:{broken", keptUnder: "bellhop/PlayerData.unreadable.1" },
    ];
    for (const c of cases) {
      const context = await Phone();
      await context.addInitScript((text) => {
        if (sessionStorage.getItem("planted") === null) {
          sessionStorage.setItem("planted", "1");
          localStorage.setItem("bellhop/PlayerData", text);
        }
      }, c.stored);
      const { page, errors } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
      await Step(page, 30);
      const kept = await page.evaluate((key) => localStorage.getItem(key), c.keptUnder);
      assert.equal(kept, c.stored, `${c.name}: the stored text is kept`);
      assert.ok(
        errors.some((line) => line.includes("player data")),
        `${c.name}: the console names what could not be read (${errors.join(" | ")})`,
      );
      await context.close();
    }
  });

  test("a start the game cannot make is said on the page", async () => {
    const context = await Phone();
    const page = await context.newPage();
    await page.goto(`${server.url}?manual&scene=Nowhere`);
    await page.waitForFunction(() => window.bellhopFailure !== undefined, null, { timeout: 30000 });
    const notice = await page.evaluate(() => document.getElementById("notice")?.textContent ?? "");
    assert.match(notice, /cannot start: unknown scene 'Nowhere'/);
    await context.close();
  });

  test("the phone's cut-outs keep the HUD inside the safe area", async () => {
    const context = await Phone();
    const { page } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await PlayFromThePreMatchScreen(page);
    await Step(page, 60);
    await Snapshot(page, "plain");
    // A notch: the browser's env(safe-area-inset-top) reaches the page through this variable.
    await page.addStyleTag({ content: ":root { --safe-top: 120px; }" });
    await Step(page, 30);
    await Snapshot(page, "notched");
    // 120 CSS pixels of the 844 cut 134 pixels off the play area's 2080: the top bar moves
    // down under the notch, the bottom bar stays.
    const topBand = /** @type {[number, number, number, number]} */ ([0, 0, 1, 300 / 2080]);
    const bottomBand = /** @type {[number, number, number, number]} */ ([0, 1800 / 2080, 1, 280 / 2080]);
    assert.ok((await CountChanged(page, "plain", "notched", topBand)) > 50000, "the top bar moved");
    assert.ok((await CountChanged(page, "plain", "notched", bottomBand)) < 2000, "the bottom bar did not");
    await context.close();
  });

  test("a hidden tab pauses the game and lets go of the held button", async () => {
    const context = await Phone();
    const { page } = await OpenGame(context, server.url, "seed=5&scene=Gameplay");
    await PlayFromThePreMatchScreen(page);
    await Step(page, 60);
    const touch = await Touch(page);
    const up = await DesignPoint(page, upButton[0] ?? 0, upButton[1] ?? 0);
    await touch("touchStart", [{ ...up, id: 1 }]);
    await Step(page, 20);
    await Snapshot(page, "driving");
    /** @param {"hidden" | "visible"} state */
    const show = (state) =>
      page.evaluate((s) => {
        Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, state);
    await show("hidden");
    // The finger is still on the glass, but the game let go of it and paused: the car stands
    // and the pause screen shows.
    await Step(page, 90);
    await Snapshot(page, "paused");
    const stood = (await Report(page)).match.elevatorMovedMeters;
    await Step(page, 30);
    assert.equal((await Report(page)).match.elevatorMovedMeters, stood);
    const middle = /** @type {[number, number, number, number]} */ ([0.1, 0.3, 0.8, 0.4]);
    const pixels = 1170 * 0.8 * 2080 * 0.4;
    assert.ok((await CountChanged(page, "driving", "paused", middle)) > pixels / 3, "the pause screen shows");
    await show("visible");
    await touch("touchEnd", []);
    await context.close();
  });

  test("after the first visit the game starts without a network", async () => {
    const context = await Phone();
    const page = await context.newPage();
    await page.goto(`${server.url}?seed=5&scene=Gameplay`);
    await page.waitForFunction(() => document.body.dataset["frame"] === "drawn", null, { timeout: 30000 });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload(), null, { timeout: 30000 });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset["frame"] === "drawn", null, { timeout: 30000 });
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.equal(manifest.display, "fullscreen");
    await context.close();
  });
});
