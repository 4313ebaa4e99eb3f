// @ts-check
// The page's pieces that need no browser, run in node: bundled from their TypeScript by
// esbuild as the page's are.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const sources = join(dirname(fileURLToPath(import.meta.url)), "..", "src");

/** @param {string} file */
async function Load(file) {
  const built = await esbuild.build({ entryPoints: [join(sources, file)], bundle: true, format: "esm", write: false, logLevel: "error" });
  const text = built.outputFiles[0]?.text ?? "";
  return import(`data:text/javascript;base64,${Buffer.from(text).toString("base64")}`);
}

const { Letterbox } = /** @type {typeof import("../src/Letterbox.ts")} */ (await Load("Letterbox.ts"));
const { SpriteBitmaps } = /** @type {typeof import("../src/SpriteBitmaps.ts")} */ (await Load("SpriteBitmaps.ts"));
const { BrowserStorage } = /** @type {typeof import("../src/BrowserStorage.ts")} */ (await Load("BrowserStorage.ts"));

// The origin's storage with a quota in characters, as a browser keeps it.
class QuotaStorage {
  /** @param {number} quota */
  constructor(quota) {
    this.quota = quota;
    /** @type {Map<string, string>} */
    this.values = new Map();
  }
  get length() {
    return this.values.size;
  }
  /** @param {number} i */
  key(i) {
    return [...this.values.keys()][i] ?? null;
  }
  /** @param {string} key */
  getItem(key) {
    return this.values.get(key) ?? null;
  }
  /** @param {string} key @param {string} value */
  setItem(key, value) {
    let used = key.length + value.length;
    for (const [k, v] of this.values) {
      used += k === key ? 0 : k.length + v.length;
    }
    if (used > this.quota) {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    }
    this.values.set(key, value);
  }
  /** @param {string} key */
  removeItem(key) {
    this.values.delete(key);
  }
  clear() {
    this.values.clear();
  }
}

describe("the page's pieces", () => {
  test("the play area is the largest centred 9:16 area, as on the desktop", () => {
    const cases = [
      [540, 960, 0, 0, 540, 960],
      [1170, 2532, 0, 226, 1170, 2080],
      [1920, 1080, 656, 0, 608, 1080],
      [540, 1200, 0, 120, 540, 960],
      [541, 960, 0, 0, 540, 960],
      [100, 100, 22, 0, 56, 100],
      [0, 0, 0, 0, 1, 1],
    ];
    for (const [w, h, x, y, width, height] of cases) {
      const box = Letterbox.Fit(w ?? 0, h ?? 0);
      assert.deepEqual([box.x, box.y, box.width, box.height], [x, y, width, height], `${w} x ${h}`);
    }
    // Canvas pixels (y down) to the engine's screen (the play area's lower-left, y up).
    const tall = Letterbox.Fit(540, 1200);
    assert.deepEqual(tall.ToScreen(270, 120), { x: 270, y: 960 });
    assert.deepEqual(tall.ToScreen(270, 1150), { x: 270, y: -70 });
  });

  test("pictures drawn at changing sizes round up to eight steps an octave, as on the desktop", () => {
    const cases = [
      [0, 1], [1, 4], [5, 8], [32, 32], [33, 36], [100, 104], [104, 104], [500, 512], [1000.5, 1024], [9000, 4096],
    ];
    for (const [drawn, rasterised] of cases) {
      assert.equal(SpriteBitmaps.RoundSize(drawn ?? 0), rasterised, `${drawn}`);
    }
  });

  test("the storage keeps the game's entries under its prefix and clears only those", () => {
    const store = new QuotaStorage(1000);
    store.setItem("other/page", "theirs");
    /** @type {string[]} */
    const told = [];
    const storage = new BrowserStorage(() => /** @type {Storage} */ (/** @type {unknown} */ (store)), (p) => told.push(p));
    assert.deepEqual(storage.read("Music"), { status: 0, text: null });
    assert.equal(storage.write("Music", "f:100"), null);
    assert.deepEqual(storage.read("Music"), { status: 1, text: "f:100" });
    assert.equal(store.getItem("bellhop/Music"), "f:100");
    assert.equal(storage.write("TutorialDone", "i:1"), null);
    assert.deepEqual(
      [0, 1, 2].map((i) => storage.key(i)),
      [
        { status: 1, text: "Music" },
        { status: 1, text: "TutorialDone" },
        { status: 0, text: null },
      ],
      "only the game's keys, without their prefix",
    );
    assert.equal(storage.remove("Music"), null);
    assert.equal(storage.clear(), null);
    assert.deepEqual([...store.values.keys()], ["other/page"]);
    assert.deepEqual(told, []);
  });

  test("full storage fails the write, keeps the old value and is told once", () => {
    const store = new QuotaStorage(60);
    /** @type {string[]} */
    const told = [];
    const storage = new BrowserStorage(() => /** @type {Storage} */ (/** @type {unknown} */ (store)), (p) => told.push(p));
    assert.equal(storage.write("PlayerData", "s:{}"), null);
    const failed = storage.write("PlayerData", `s:${"x".repeat(100)}`);
    assert.match(failed ?? "", /full/);
    assert.deepEqual(storage.read("PlayerData"), { status: 1, text: "s:{}" });
    assert.match(storage.write("SndFx", `f:${"0".repeat(100)}`) ?? "", /full/);
    assert.deepEqual(told, ["full"]);
  });

  test("storage the browser refuses fails every call and is told once", () => {
    /** @type {string[]} */
    const told = [];
    const storage = new BrowserStorage(() => {
      throw new DOMException("Access is denied for this document.", "SecurityError");
    }, (p) => told.push(p));
    const read = storage.read("PlayerData");
    assert.equal(read.status, -1);
    assert.match(read.text ?? "", /may not use storage/);
    assert.match(storage.write("PlayerData", "s:{}") ?? "", /may not use storage/);
    assert.deepEqual(told, ["refused"]);
  });
});
