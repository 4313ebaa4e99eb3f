// @ts-check
// The browser front's figures, measured and reported, never asserted (speed is the
// benchmark's to tell, not a test's to pass): page load to first frame, a busy match frame's
// drawing beside the desktop renderer's, the compressed size of what a player downloads, and the
// page's memory after five minutes of play. Printed, and written to build-web/bench.json.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { gzipSync } from "node:zlib";
import { Browser, Serve, desktopBench, phone, site } from "./Harness.mjs";

/** @type {Awaited<ReturnType<typeof Serve>>} */
let server;
/** @type {import("playwright-core").Browser} */
let browser;
/** @type {Record<string, unknown>} */
const figures = {};

before(async () => {
  server = await Serve();
  browser = await Browser();
});

after(async () => {
  await browser?.close();
  server?.Stop();
  writeFileSync(join(dirname(site), "bench.json"), `${JSON.stringify(figures, null, 2)}\n`);
});

/** @param {string} file */
function Compressed(file) {
  return gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
}

/** @param {string} folder */
function FilesUnder(folder) {
  /** @type {string[]} */
  const found = [];
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) {
      found.push(...FilesUnder(path));
    } else {
      found.push(path);
    }
  }
  return found;
}

/**
 * Milliseconds from the page's start to its first drawn frame.
 * @param {import("playwright-core").Page} page
 * @param {string} url
 */
async function FirstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset["frame"] === "drawn", null, { timeout: 30000 });
  return page.evaluate(() => {
    const at = (/** @type {string} */ name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
    return { firstFrame: at("bellhop-first-frame"), coreLoaded: at("bellhop-core-loaded"), started: at("bellhop-started") };
  });
}

/**
 * Runs the benchmark page with `query` and gives what it measured.
 * @param {import("playwright-core").BrowserContextOptions} options
 * @param {string} query
 */
async function BenchPage(options, query) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(`${server.url}bench.html?${query}`);
  await page.waitForFunction(() => window.bellhopBench !== undefined || window.bellhopFailure !== undefined, null, {
    timeout: 240000,
    polling: 500,
  });
  const failure = await page.evaluate(() => window.bellhopFailure ?? null);
  assert.equal(failure, null);
  const measured = /** @type {Record<string, number>} */ (await page.evaluate(() => window.bellhopBench));
  return { context, page, measured };
}

// The resident memory of the largest renderer process of the browser, the one page's (the
// test opens one page at a time), from /proc; null where that cannot be read.
async function RendererResidentBytes() {
  const session = await browser.newBrowserCDPSession();
  const info = /** @type {{processInfo: {type: string, id: number}[]}} */ (await session.send("SystemInfo.getProcessInfo"));
  let most = null;
  for (const process of info.processInfo.filter((p) => p.type === "renderer")) {
    try {
      const found = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${process.id}/status`, "utf8"));
      if (found) {
        most = Math.max(most ?? 0, Number(found[1]) * 1024);
      }
    } catch {
      // A process that ended meanwhile.
    }
  }
  return most;
}

test("page load to the first frame on a phone", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => localStorage.setItem("bellhop/TutorialDone", "i:1"));
  const page = await context.newPage();
  const firstVisit = await FirstFrame(page, `${server.url}?seed=5&scene=Gameplay`);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // Again, the files now from the service worker's cache.
  const cached = await FirstFrame(page, `${server.url}?seed=5&scene=Gameplay`);
  figures["loadToFirstFrameMs"] = { firstVisit, fromOfflineCache: cached, goalMs: 1000 };
  /** @param {{firstFrame: number, coreLoaded: number, started: number}} t */
  const phases = (t) =>
    `${t.firstFrame.toFixed(0)} ms (the core and font loaded at ${t.coreLoaded.toFixed(0)}, the game started at ${t.started.toFixed(0)})`;
  console.log(`page load to first frame: ${phases(firstVisit)} on the first visit, ${phases(cached)} from the offline cache (goal under 1000 ms)`);
  assert.ok(Number.isFinite(firstVisit.firstFrame) && Number.isFinite(cached.firstFrame));
  await context.close();
});

// The desktop's software renderer drawing a busy match frame of its own benchmark into the
// same 540 x 960 pixels, run now beside the browser's figure as its anchor; null without the
// benchmark build.
function DesktopDrawingMs() {
  if (!existsSync(desktopBench)) {
    return null;
  }
  const run = spawnSync(desktopBench, ["--benchmark_filter=BM_DrawBusyMatchFrameSoftware540x960", "--benchmark_format=json"], {
    encoding: "utf8",
    env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
  });
  if (run.status !== 0) {
    return null;
  }
  const found = JSON.parse(run.stdout).benchmarks?.[0];
  return found ? found.real_time / (found.time_unit === "us" ? 1000 : found.time_unit === "ns" ? 1e6 : 1) : null;
}

test("a busy match frame's drawing", async () => {
  const desktop = DesktopDrawingMs();
  for (const [name, options] of /** @type {[string, import("playwright-core").BrowserContextOptions][]} */ ([
    ["540x960", { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }],
    ["phone 1170x2080", phone],
  ])) {
    const { context, measured } = await BenchPage(options, "draw");
    const median = measured["drawMedianMs"] ?? NaN;
    const ratio = desktop === null ? null : median / desktop;
    figures[`drawing ${name}`] = { ...measured, desktopSoftware540x960Ms: desktop, medianOverDesktop: ratio, goalMedianMs: 4 };
    console.log(
      `busy match frame drawn at ${name} (${measured["commands"]} commands): median ${median.toFixed(2)} ms, ` +
        `p99 ${measured["drawP99Ms"]?.toFixed(2)} ms (goal median under 4 ms)` +
        (ratio === null ? "" : `; ${ratio.toFixed(2)} x the desktop's software renderer at 540x960, ${desktop?.toFixed(2)} ms now`),
    );
    assert.ok(Number.isFinite(median));
    await context.close();
  }
});

test("what a player downloads, compressed", () => {
  const core = Compressed("bellhop.wasm") + Compressed("bellhop.mjs");
  const script = Compressed("app.js");
  const data = Compressed("bellhop.data");
  const sounds = FilesUnder(join(site, "sounds")).reduce((sum, file) => sum + statSync(file).size, 0);
  const font = Compressed("fonts/DejaVuSans-Bold.ttf");
  figures["downloadBytes"] = { wasmAndLoader: core, pageScript: script, wasmAndScripts: core + script, assets: data, sounds, font, goalWasmAndScripts: 1.5e6 };
  console.log(
    `compressed: wasm and its loader ${(core / 1024).toFixed(0)} KiB + the page's script ${(script / 1024).toFixed(0)} KiB = ` +
      `${((core + script) / 1024).toFixed(0)} KiB (goal under 1.5 MB); the packaged assets ${(data / 1024).toFixed(0)} KiB, ` +
      `the font ${(font / 1024).toFixed(0)} KiB, the sounds (Ogg, not compressed further) ${(sounds / 1024).toFixed(0)} KiB`,
  );
  assert.ok(core > 0 && script > 0);
});

test("the page's memory after five minutes of play", async () => {
  const { context, page, measured } = await BenchPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }, "memory");
  const session = await context.newCDPSession(page);
  await session.send("Performance.enable");
  const metrics = /** @type {{metrics: {name: string, value: number}[]}} */ (await session.send("Performance.getMetrics"));
  const heap = metrics.metrics.find((m) => m.name === "JSHeapUsedSize")?.value ?? NaN;
  const core = measured["coreMemoryBytes"] ?? NaN;
  const resident = await RendererResidentBytes();
  figures["memoryAfterFiveMinutes"] = { jsHeapUsedBytes: heap, coreMemoryBytes: core, rendererResidentBytes: resident };
  console.log(
    `after five minutes of autoplayed play, every frame drawn: the core's memory ${(core / 1048576).toFixed(0)} MiB, ` +
      `the page's script heap ${(heap / 1048576).toFixed(1)} MiB, the page's renderer process ` +
      `${resident === null ? "unknown" : `${(resident / 1048576).toFixed(0)} MiB resident`} (its bitmaps, code and all)`,
  );
  assert.ok(Number.isFinite(heap) && Number.isFinite(core));
  await context.close();
});
