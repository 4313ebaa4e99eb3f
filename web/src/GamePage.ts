// The page that plays the game: the core (Core) started on the page's storage, the canvas
// laid out over the whole viewport with the 9:16 play area letterboxed in it, the frame loop
// on the display's refresh, and the devices, the sound and the notices around it.
//
// The loop steps the core with the real time since the last frame (clamped to 1 ms .. 1/15 s,
// as on the desktop), draws the frame's list and plays its sound. A hidden tab stops the loop
// and pauses the game (the game's pause notification), and lets go of every finger and key;
// the tab shown again carries on. The page going away sends the quit notification.
import { CanvasRenderer } from "./CanvasRenderer.js";
import { Core, type CoreOptions } from "./Core.js";
import { DeviceInput } from "./DeviceInput.js";
import { Letterbox } from "./Letterbox.js";
import { BrowserStorage, StorageProblem } from "./BrowserStorage.js";
import type { Notice } from "./Notice.js";
import { ReadInsets } from "./SafeArea.js";
import { Sound } from "./Sound.js";
import { SpriteBitmaps } from "./SpriteBitmaps.js";
import { TextBitmaps } from "./TextBitmaps.js";

const fontFamily = "DejaVu Sans Bold";

const storageMessages: Record<StorageProblem, string> = {
  [StorageProblem.Full]:
    "This browser's storage for the game is full: new progress cannot be saved. What was saved before is kept.",
  [StorageProblem.Refused]:
    "This browser does not let the game keep its data (storage is off for this page): progress will not be saved.",
};

export interface PageOptions {
  core: CoreOptions;
  // Where bellhop.mjs, the sounds and the font are.
  baseUrl: URL;
}

export class GamePage {
  box: Letterbox;
  private renderer: CanvasRenderer | null = null;
  private readonly pictures = new Map<number, HTMLImageElement>();
  private readonly pending = new Map<number, Promise<void>>();
  private readonly decoding = new Map<string, Promise<HTMLImageElement | null>>();
  private requested = 0;
  private lastTime: number | null = null;
  // The loop runs on the display's refresh (not in a page whose frames a test steps)...
  private looping = false;
  // ...while the tab shows.
  private running = true;
  private stopped = false;
  private firstFrameDrawn = false;
  private sizeKey = "";

  private constructor(
    readonly core: Core,
    private readonly canvas: HTMLCanvasElement,
    private readonly notice: Notice,
    private readonly sound: Sound,
  ) {
    this.box = Letterbox.Fit(canvas.width, canvas.height);
  }

  // Loads the core and the font and starts the game; the reason when it cannot start.
  static async Open(canvas: HTMLCanvasElement, notice: Notice, options: PageOptions): Promise<GamePage> {
    const storage = BrowserStorage.OfPage((problem) => notice.Show(storageMessages[problem]));
    const font = new FontFace(fontFamily, `url(${new URL("fonts/DejaVuSans-Bold.ttf", options.baseUrl).href})`);
    const [core] = await Promise.all([Core.Load(options.baseUrl, storage), font.load().then((f) => document.fonts.add(f))]);
    performance.mark("bellhop-core-loaded");
    const page = new GamePage(core, canvas, notice, new Sound(core, new URL("sounds/", options.baseUrl)));
    const failed = core.Start(options.core);
    performance.mark("bellhop-started");
    if (failed !== null) {
      throw new Error(failed);
    }
    const context = canvas.getContext("2d", { alpha: false });
    if (context === null) {
      throw new Error("this browser gives the page no 2D canvas");
    }
    page.renderer = new CanvasRenderer(
      context,
      new SpriteBitmaps((n) => page.pictures.get(n)),
      new TextBitmaps(fontFamily),
    );
    new DeviceInput(core, canvas, () => page.box, () => page.sound.Unlock());
    document.addEventListener("visibilitychange", () => page.OnVisibility());
    window.addEventListener("pagehide", () => core.Quit());
    page.Layout();
    return page;
  }

  // Runs the loop on the display's refresh.
  Run(): void {
    this.looping = true;
    const tick = (time: number): void => {
      if (!this.running || this.stopped) {
        return;
      }
      const seconds = this.lastTime === null ? 1 / 60 : Math.min(Math.max((time - this.lastTime) / 1000, 0.001), 1 / 15);
      this.lastTime = time;
      this.Step(seconds);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  // One frame: the layout, the core's step, its new pictures, the sound and the drawing.
  Step(seconds: number): boolean {
    if (!this.StepCore(seconds)) {
      return false;
    }
    this.Draw();
    return true;
  }

  // One frame without the drawing (the benchmark times the drawing on its own).
  StepCore(seconds: number): boolean {
    this.Layout();
    if (!this.core.Frame(seconds)) {
      this.stopped = true;
      this.notice.Show("The game stopped on an error. Reload the page to play on: your saved progress is kept.");
      return false;
    }
    this.LoadNewPictures();
    this.sound.Play();
    return true;
  }

  // Draws the last frame (once its pictures are loaded).
  Draw(): void {
    if (this.pending.size > 0 || this.renderer === null) {
      return;
    }
    this.renderer.Draw(this.core.DrawFrame(), this.box);
    if (!this.firstFrameDrawn) {
      this.firstFrameDrawn = true;
      performance.mark("bellhop-first-frame");
      document.body.dataset["frame"] = "drawn";
    }
  }

  // Every picture of the frames so far, decoded; the pictures of the first frame are loaded
  // before it is shown.
  async PicturesLoaded(): Promise<void> {
    while (this.pending.size > 0) {
      await Promise.all(this.pending.values());
    }
  }

  get soundState(): Sound["state"] {
    return this.sound.state;
  }

  private LoadNewPictures(): void {
    const count = this.core.SpriteCount();
    for (let n = this.requested; n < count; n = ++this.requested) {
      const file = this.core.SpriteFile(n);
      const loading = this.Decode(file)
        .then((image) => {
          if (image !== null) {
            this.pictures.set(n, image);
          }
        })
        .finally(() => {
          this.pending.delete(n);
          if (this.pending.size === 0 && !this.firstFrameDrawn) {
            this.Draw();
          }
        });
      this.pending.set(n, loading);
    }
  }

  // The picture of an art file, decoded once; null (with a console line) when the browser
  // cannot read it.
  private Decode(file: string): Promise<HTMLImageElement | null> {
    const known = this.decoding.get(file);
    if (known !== undefined) {
      return known;
    }
    const url = URL.createObjectURL(new Blob([this.core.ReadFile(file)], { type: "image/svg+xml" }));
    const image = new Image();
    image.src = url;
    const decoded = image.decode().then(
      () => image,
      () => {
        console.error(`The picture ${file} cannot be drawn`);
        return null;
      },
    );
    void decoded.finally(() => URL.revokeObjectURL(url));
    this.decoding.set(file, decoded);
    return decoded;
  }

  // The canvas over the whole viewport in device pixels, the play area in it, and the safe
  // area the phone's cut-outs leave in the play area.
  private Layout(): void {
    const scale = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(this.canvas.clientWidth * scale));
    const height = Math.max(1, Math.round(this.canvas.clientHeight * scale));
    const insets = ReadInsets(scale);
    const key = `${width} ${height} ${insets.left} ${insets.top} ${insets.right} ${insets.bottom}`;
    if (key === this.sizeKey) {
      return;
    }
    this.sizeKey = key;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.renderer?.ClearCaches();
    }
    const box = Letterbox.Fit(width, height);
    this.box = box;
    const left = Math.max(box.x, insets.left);
    const right = Math.min(box.x + box.width, width - insets.right);
    const top = Math.max(box.y, insets.top);
    const bottom = Math.min(box.y + box.height, height - insets.bottom);
    this.core.SetScreen(box.width, box.height, {
      x: left - box.x,
      y: box.y + box.height - bottom,
      width: Math.max(0, right - left),
      height: Math.max(0, bottom - top),
    });
  }

  private OnVisibility(): void {
    const hidden = document.visibilityState === "hidden";
    if (hidden === !this.running) {
      return;
    }
    this.running = !hidden;
    this.sound.Hide(hidden);
    this.core.Pause(hidden);
    this.sound.Play();
    if (!hidden && this.looping) {
      this.lastTime = null;
      this.Run();
    }
  }
}
