// The game's core in WebAssembly, as its C ABI gives it (src/platform/web/BellhopAbi.cpp):
// start it, feed it input, step a frame, then read the frame's draw list and sound commands
// straight out of its memory.
import { rowFloats, viewFloats } from "./DrawRows.js";
import { soundRowFloats } from "./SoundRows.js";
import type { StorageForCore } from "./BrowserStorage.js";

interface EmscriptenFs {
  readFile(path: string): Uint8Array<ArrayBuffer>;
}

interface CoreModule {
  HEAPF32: Float32Array;
  HEAPU8: Uint8Array;
  FS: EmscriptenFs;
  UTF8ToString(pointer: number): string;
  ccall(name: string, returns: "number" | "string" | null, args: string[], values: unknown[]): unknown;
  cwrap(name: string, returns: "number" | "string" | null, args: string[]): (...values: never[]) => unknown;
}

type Factory = (settings: {
  bellhopStorage: StorageForCore;
  locateFile: (file: string) => string;
}) => Promise<CoreModule>;

// What the page asks of one run: WebOptions on the core's side.
export interface CoreOptions {
  seed?: number;
  scene?: string;
  autoplay?: boolean;
  dev?: boolean;
  fixedDeltaTime?: number;
  device?: string;
  system?: string;
}

// One frame's draw list: views into the core's memory, valid until the next frame.
export interface DrawFrame {
  rows: Float32Array;
  worldCount: number;
  uiCount: number;
  texts: Uint8Array;
  view: Float32Array;
}

export interface SoundCommands {
  rows: Float32Array;
  count: number;
}

// The keys the core knows (engine::Key).
export const enum CoreKey {
  UpArrow = 0,
  DownArrow = 1,
  W = 2,
  S = 3,
  Escape = 4,
}

export const enum PointerPhase {
  Down = 0,
  Move = 1,
  Up = 2,
}

export class Core {
  private readonly frameFn: (seconds: number) => number;
  private readonly pointerFn: (phase: number, pointer: number, x: number, y: number) => number;

  private constructor(private readonly module: CoreModule) {
    this.frameFn = module.cwrap("bellhop_frame", "number", ["number"]) as (s: number) => number;
    this.pointerFn = module.cwrap("bellhop_pointer", null, ["number", "number", "number", "number"]) as (
      phase: number,
      pointer: number,
      x: number,
      y: number,
    ) => number;
  }

  // Loads the module (bellhop.mjs beside the page, with its .wasm and .data) on `storage`.
  static async Load(baseUrl: URL, storage: StorageForCore): Promise<Core> {
    const loader = (await import(new URL("bellhop.mjs", baseUrl).href)) as { default: Factory };
    const module = await loader.default({
      bellhopStorage: storage,
      locateFile: (file: string) => new URL(file, baseUrl).href,
    });
    const core = new Core(module);
    const rows = module.ccall("bellhop_draw_row_floats", "number", [], []);
    const sound = module.ccall("bellhop_sound_row_floats", "number", [], []);
    if (rows !== rowFloats || sound !== soundRowFloats) {
      throw new Error(`the page and the game's core disagree on their draw or sound rows (${rows}, ${sound})`);
    }
    return core;
  }

  // Starts the game; the core's one-line reason when it cannot.
  Start(options: CoreOptions): string | null {
    const started = this.module.ccall("bellhop_start", "number", ["string"], [JSON.stringify(options)]);
    return started === 1 ? null : (this.module.ccall("bellhop_error", "string", [], []) as string);
  }

  // One frame of `seconds` real time; false once the game has stopped on an error.
  Frame(seconds: number): boolean {
    return this.frameFn(seconds) === 1;
  }

  SetScreen(width: number, height: number, safe: { x: number; y: number; width: number; height: number }): void {
    this.module.ccall(
      "bellhop_set_screen",
      null,
      ["number", "number", "number", "number", "number", "number"],
      [width, height, safe.x, safe.y, safe.width, safe.height],
    );
  }

  Key(key: CoreKey, down: boolean): void {
    this.module.ccall("bellhop_key", null, ["number", "number"], [key, down ? 1 : 0]);
  }

  // x and y in the play area's pixels from its lower-left corner.
  Pointer(phase: PointerPhase, pointer: number, x: number, y: number): void {
    this.pointerFn(phase, pointer, x, y);
  }

  ReleaseAll(): void {
    this.module.ccall("bellhop_release_all", null, [], []);
  }

  Pause(paused: boolean): void {
    this.module.ccall("bellhop_pause", null, ["number"], [paused ? 1 : 0]);
  }

  Quit(): void {
    this.module.ccall("bellhop_quit", null, [], []);
  }

  DrawFrame(): DrawFrame {
    const m = this.module;
    const worldCount = this.Number("bellhop_draw_world_count");
    const uiCount = this.Number("bellhop_draw_ui_count");
    const rowsAt = this.Number("bellhop_draw_rows");
    const textsAt = this.Number("bellhop_draw_texts");
    const textsSize = this.Number("bellhop_draw_texts_size");
    const viewAt = this.Number("bellhop_draw_view");
    return {
      rows: m.HEAPF32.subarray(rowsAt >> 2, (rowsAt >> 2) + (worldCount + uiCount) * rowFloats),
      worldCount,
      uiCount,
      texts: m.HEAPU8.subarray(textsAt, textsAt + textsSize),
      view: m.HEAPF32.subarray(viewAt >> 2, (viewAt >> 2) + viewFloats),
    };
  }

  SpriteCount(): number {
    return this.Number("bellhop_sprite_count");
  }

  SpriteFile(number: number): string {
    return this.module.ccall("bellhop_sprite_file", "string", ["number"], [number]) as string;
  }

  SoundCommands(): SoundCommands {
    const count = this.Number("bellhop_sound_command_count");
    const at = this.Number("bellhop_sound_commands");
    return { rows: this.module.HEAPF32.subarray(at >> 2, (at >> 2) + count * soundRowFloats), count };
  }

  ClearSoundCommands(): void {
    this.module.ccall("bellhop_sound_clear", null, [], []);
  }

  ClipPath(number: number): string {
    return this.module.ccall("bellhop_clip_path", "string", ["number"], [number]) as string;
  }

  // The run's report, as `bellhop --report` writes it.
  Report(): string {
    return this.module.ccall("bellhop_report", "string", [], []) as string;
  }

  // A file of the module's packaged assets (the pictures the page draws).
  ReadFile(path: string): Uint8Array<ArrayBuffer> {
    return this.module.FS.readFile(path);
  }

  // The size of the core's memory, in bytes.
  MemoryBytes(): number {
    return this.module.HEAPU8.length;
  }

  private Number(name: string): number {
    return this.module.ccall(name, "number", [], []) as number;
  }
}
