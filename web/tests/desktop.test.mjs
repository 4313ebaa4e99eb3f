// @ts-check
// The browser against the desktop: the same seeded moment draws the same picture as the
// desktop's headless screenshot, and the seeded autoplay run gives the same report.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { Browser, OpenGame, Report, Serve, Step, designScreen, desktopGame } from "./Harness.mjs";

/** @type {Awaited<ReturnType<typeof Serve>>} */
let server;
/** @type {import("playwright-core").Browser} */
let browser;
/** @type {string} */
let folder;

before(async () => {
  assert.ok(existsSync(desktopGame), `no desktop game at ${desktopGame} (BELLHOP_BINARY)`);
  server = await Serve();
  browser = await Browser();
  folder = mkdtempSync(join(tmpdir(), "bellhop-web-"));
});

after(async () => {
  await browser?.close();
  server?.Stop();
  if (folder) {
    rmSync(folder, { recursive: true, force: true });
  }
});

/**
 * The desktop game headless in a fresh data folder.
 * @param {string[]} args
 */
function Desktop(args) {
  const data = mkdtempSync(join(folder, "data-"));
  const run = spawnSync(desktopGame, ["--headless", "--data-dir", data, ...args], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
}

// Steps `frames` frames without drawing them, then draws the last one, as a headless
// screenshot is taken.
/**
 * @param {import("playwright-core").Page} page
 * @param {number} frames
 * @param {number} seconds
 */
async function StepDrawingTheLast(page, frames, seconds) {
  await page.evaluate(
    async ([count, dt]) => {
      const game = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop);
      for (let i = 0; i < count - 1; ++i) {
        game.StepCore(dt);
      }
      await game.PicturesLoaded();
    },
    [frames, seconds],
  );
  await Step(page, 1, seconds);
}

describe("the browser and the desktop", () => {
  test("a seeded moment looks as in the desktop's screenshot", async () => {
    const frames = 150;
    const dt = 0.0333333;
    const shot = join(folder, "desktop.png");
    Desktop(["--scene", "Gameplay", "--seed", "5", "--frames", String(frames), "--fixed-dt", String(dt), "--screenshot", shot]);
    const context = await browser.newContext(designScreen);
    const { page, errors } = await OpenGame(context, server.url, `seed=5&scene=Gameplay&fixed-dt=${dt}`);
    await StepDrawingTheLast(page, frames, dt);
    const difference = await page.evaluate(async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const desktop = new OffscreenCanvas(image.width, image.height);
      const context = /** @type {OffscreenCanvasRenderingContext2D} */ (desktop.getContext("2d"));
      context.drawImage(image, 0, 0);
      const theirs = context.getImageData(0, 0, image.width, image.height).data;
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById("game"));
      const ours = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d")).getImageData(0, 0, canvas.width, canvas.height).data;
      let sum = 0;
      let far = 0;
      for (let i = 0; i < ours.length; i += 4) {
        let most = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs((ours[i + c] ?? 0) - (theirs[i + c] ?? 0));
          sum += d;
          most = Math.max(most, d);
        }
        if (most > 64) {
          ++far;
        }
      }
      const pixels = ours.length / 4;
      return { size: [image.width, image.height, canvas.width, canvas.height], mean: sum / (pixels * 3), farShare: far / pixels };
    }, readFileSync(shot).toString("base64"));
    console.log(`screenshot difference: mean ${difference.mean.toFixed(2)} of 255 a channel, ${(difference.farShare * 100).toFixed(2)} % of pixels off by more than 64`);
    assert.deepEqual(difference.size, [1080, 1920, 1080, 1920]);
    // Two rasterisers of the same pictures and font: edges and text antialias differently.
    assert.ok(difference.mean < 4, `mean difference ${difference.mean}`);
    assert.ok(difference.farShare < 0.02, `pixels far off: ${difference.farShare}`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("the seeded autoplay run gives the desktop's report", async () => {
    const frames = 3600;
    const report = join(folder, "report.json");
    Desktop(["--autoplay", "--scene", "Gameplay", "--seed", "7", "--frames", String(frames), "--report", report]);
    const desktop = JSON.parse(readFileSync(report, "utf8"));
    const context = await browser.newContext(designScreen);
    const { page } = await OpenGame(context, server.url, "autoplay&seed=7&scene=Gameplay");
    await page.evaluate((count) => {
      const game = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop);
      for (let i = 0; i < count; ++i) {
        game.StepCore(1 / 60);
      }
    }, frames);
    const browserReport = await Report(page);
    assert.ok(desktop.match.charactersDelivered > 0, "the autoplay player delivered guests");
    // The wall clock differs, and so may the metres the car drove: the two builds' maths
    // libraries (glibc's and emscripten's musl) round sines and powers differently in the
    // last bit, so the car stands a hair's breadth elsewhere now and then and the player lets
    // go a frame sooner or later; where it stops, who rides and what is paid stay the same.
    const moved = [browserReport.match.elevatorMovedMeters, desktop.match.elevatorMovedMeters];
    assert.ok(Math.abs(moved[0] - moved[1]) <= 0.01 * moved[1], `the car drove ${moved[0]} m, not ${moved[1]} m`);
    for (const report of [desktop, browserReport]) {
      delete report.wall_seconds;
      delete report.match.elevatorMovedMeters;
    }
    assert.deepEqual(browserReport, desktop);
    await context.close();
  });
});
