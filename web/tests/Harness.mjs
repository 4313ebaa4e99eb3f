// @ts-check
// What the browser tests share: the built page served on 127.0.0.1 (web/serve.py), Debian's
// Chromium driven by playwright-core with a fresh profile for every browser, and the page in
// manual mode, whose frames the test steps itself with a fixed frame time.
//
// BELLHOP_SITE names the built page (default build-web/site), BELLHOP_CHROMIUM the browser
// (default: chromium on the PATH), BELLHOP_BINARY the desktop game for the comparisons and
// BELLHOP_BENCH_BINARY its benchmarks (the anchor of the drawing figure).
import { spawn, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const repository = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const site = resolve(process.env.BELLHOP_SITE ?? join(repository, "build-web", "site"));
export const desktopGame = resolve(process.env.BELLHOP_BINARY ?? join(repository, "build", "bellhop"));
export const desktopBench = resolve(process.env.BELLHOP_BENCH_BINARY ?? join(repository, "build", "bench", "bellhop_bench"));

// A phone in portrait: 390 x 844 CSS pixels at three device pixels each, with touch.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// The desktop's headless screen: 1080 x 1920 pixels, one 9:16 play area with no bars.
export const designScreen = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function ChromiumPath() {
  if (process.env.BELLHOP_CHROMIUM) {
    return process.env.BELLHOP_CHROMIUM;
  }
  const found = spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim();
  if (found === "") {
    throw new Error("no chromium on the PATH (scripts/web-deps --browser installs it)");
  }
  return found;
}

// Serves the built page on a free loopback port until `Stop`.
export async function Serve() {
  if (!existsSync(join(site, "index.html"))) {
    throw new Error(`no page in ${site}: run scripts/web --build first`);
  }
  const server = spawn("python3", [join(repository, "web", "serve.py"), "--root", site, "--port", "0"], {
    env: { ...process.env, BELLHOP_SERVE_QUIET: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((done, failed) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (found) {
        done(found[0]);
      }
    });
    server.on("exit", (code) => failed(new Error(`the page's server ended (${code})`)));
  });
  return { url: /** @type {string} */ (url), Stop: () => server.kill() };
}

// A browser with a fresh profile. The flags keep Chromium off the network it would reach
// for on its own, which is refused here.
export async function Browser() {
  return chromium.launch({
    executablePath: ChromiumPath(),
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      "--enable-precise-memory-info",
    ],
  });
}

/**
 * Opens the page in manual mode with `query` in `context`, waiting for the game to start.
 * @param {import("playwright-core").BrowserContext} context
 * @param {string} url
 * @param {string} query
 */
export async function OpenGame(context, url, query) {
  const page = await context.newPage();
  /** @type {string[]} */
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  await page.goto(`${url}?manual&${query}`);
  await page.waitForFunction(() => window.bellhop !== undefined || window.bellhopFailure !== undefined, null, {
    timeout: 30000,
  });
  const failure = await page.evaluate(() => window.bellhopFailure ?? null);
  if (failure !== null) {
    throw new Error(`the game did not start: ${failure}`);
  }
  return { page, errors };
}

/**
 * Steps `frames` frames of `seconds` each and draws the last one, its pictures loaded.
 * @param {import("playwright-core").Page} page
 * @param {number} frames
 */
export async function Step(page, frames, seconds = 1 / 60) {
  await page.evaluate(
    async ([count, dt]) => {
      const game = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop);
      for (let i = 0; i < count; ++i) {
        if (!game.StepCore(dt)) {
          throw new Error("the game stopped on an error");
        }
      }
      await game.PicturesLoaded();
      game.Draw();
    },
    [frames, seconds],
  );
}

/**
 * The run's report, as `bellhop --report` writes it.
 * @param {import("playwright-core").Page} page
 */
export async function Report(page) {
  return JSON.parse(await page.evaluate(() => /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop).core.Report()));
}

/**
 * Keeps the play area's pixels on the canvas under `name` in the page, for CountChanged.
 * @param {import("playwright-core").Page} page
 * @param {string} name
 */
export async function Snapshot(page, name) {
  await page.evaluate((key) => {
    const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById("game"));
    const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d"));
    const box = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop).box;
    const kept = /** @type {Record<string, ImageData>} */ ((/** @type {any} */ (window)).testPictures ??= {});
    kept[key] = context.getImageData(box.x, box.y, box.width, box.height);
  }, name);
}

/**
 * How many pixels of the rectangle (x, y, width, height: fractions of the play area, from its
 * top-left) differ by more than `threshold` in some channel between two snapshots.
 * @param {import("playwright-core").Page} page
 * @param {string} a
 * @param {string} b
 * @param {[number, number, number, number]} rect
 */
export async function CountChanged(page, a, b, rect, threshold = 40) {
  return page.evaluate(
    ([first, second, [rx, ry, rw, rh], limit]) => {
      const kept = /** @type {Record<string, ImageData>} */ ((/** @type {any} */ (window)).testPictures);
      const p = /** @type {ImageData} */ (kept[/** @type {string} */ (first)]);
      const q = /** @type {ImageData} */ (kept[/** @type {string} */ (second)]);
      const x0 = Math.floor(rx * p.width);
      const y0 = Math.floor(ry * p.height);
      const x1 = Math.floor((rx + rw) * p.width);
      const y1 = Math.floor((ry + rh) * p.height);
      let changed = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const i = (y * p.width + x) * 4;
          for (let c = 0; c < 3; ++c) {
            if (Math.abs((p.data[i + c] ?? 0) - (q.data[i + c] ?? 0)) > /** @type {number} */ (limit)) {
              ++changed;
              break;
            }
          }
        }
      }
      return changed;
    },
    /** @type {[string, string, [number, number, number, number], number]} */ ([a, b, rect, threshold]),
  );
}

/**
 * Touches through the browser's own touch input (Chrome DevTools Protocol), so the page sees
 * real touch events: `points` are the fingers on the glass after the event, in CSS pixels
 * ("touchStart" and "touchMove" add, move and lift single fingers against the last event;
 * "touchEnd" lifts every finger).
 * @param {import("playwright-core").Page} page
 */
export async function Touch(page) {
  const session = await page.context().newCDPSession(page);
  /**
   * @param {"touchStart" | "touchMove" | "touchEnd"} type
   * @param {{x: number, y: number, id: number}[]} points
   */
  return async (type, points) => {
    await session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  };
}

/**
 * A point of the 1080 x 1920 design (from its top-left) in CSS pixels of the page, through
 * the page's letterbox.
 * @param {import("playwright-core").Page} page
 * @param {number} x
 * @param {number} y
 */
export async function DesignPoint(page, x, y) {
  return page.evaluate(
    ([dx, dy]) => {
      const game = /** @type {NonNullable<typeof window.bellhop>} */ (window.bellhop);
      const box = game.box;
      const scale = window.devicePixelRatio || 1;
      return { x: (box.x + (dx * box.width) / 1080) / scale, y: (box.y + (dy * box.height) / 1920) / scale };
    },
    [x, y],
  );
}

/**
 * Fingers as the page's pointer events, each with its own number, in CSS pixels: for the
 * gestures of several fingers at once, which the browser's emulated touch input cannot
 * hold apart.
 * @param {import("playwright-core").Page} page
 * @param {"pointerdown" | "pointermove" | "pointerup"} type
 * @param {{x: number, y: number, id: number}} finger
 */
export async function Finger(page, type, finger) {
  await page.evaluate(
    ([kind, at]) => {
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById("game"));
      const point = /** @type {{x: number, y: number, id: number}} */ (at);
      canvas.dispatchEvent(
        new PointerEvent(/** @type {string} */ (kind), {
          pointerId: 100 + point.id,
          pointerType: "touch",
          isPrimary: point.id === 1,
          clientX: point.x,
          clientY: point.y,
          bubbles: true,
          cancelable: true,
        }),
      );
    },
    [type, finger],
  );
}
