// The page's devices as the engine's input: every finger on its own (a thumb holding a
// hold button while another finger taps an event button), the mouse's main button, and the
// keys the game reads. Positions go from the canvas's CSS pixels to the play area's pixels
// from its lower-left, y up. The canvas takes every gesture (no scroll, zoom or long-press
// menu over the game: see style.css and index.html), and each finger is captured, so one
// that slides off the canvas still comes up.
import { CoreKey, PointerPhase, type Core } from "./Core.js";
import type { Letterbox } from "./Letterbox.js";

const keys: Record<string, CoreKey> = {
  ArrowUp: CoreKey.UpArrow,
  ArrowDown: CoreKey.DownArrow,
  KeyW: CoreKey.W,
  KeyS: CoreKey.S,
  Escape: CoreKey.Escape,
};

// The engine's number of the mouse; fingers and pens are numbered after it.
const mousePointer = 0;

export class DeviceInput {
  private readonly held = new Set<number>();

  constructor(
    private readonly core: Core,
    private readonly canvas: HTMLCanvasElement,
    private readonly box: () => Letterbox,
    private readonly onFirstGesture: () => void,
  ) {
    canvas.addEventListener("pointerdown", (e) => this.OnPointer(e, PointerPhase.Down));
    canvas.addEventListener("pointermove", (e) => this.OnPointer(e, PointerPhase.Move));
    canvas.addEventListener("pointerup", (e) => this.OnPointer(e, PointerPhase.Up));
    // The browser took the finger for a gesture of its own: it lets go without a tap.
    canvas.addEventListener("pointercancel", (e) => this.Send(PointerPhase.Up, DeviceInput.NumberOf(e), -1, -1));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    // Safari zooms on a pinch whatever the viewport says; its gesture events can be refused.
    document.addEventListener("gesturestart", (e) => e.preventDefault());
    window.addEventListener("keydown", (e) => this.OnKey(e, true));
    window.addEventListener("keyup", (e) => this.OnKey(e, false));
    // Keys and fingers held while the page loses the focus never come up: let go of them.
    window.addEventListener("blur", () => this.ReleaseAll());
  }

  ReleaseAll(): void {
    this.held.clear();
    this.core.ReleaseAll();
  }

  private static NumberOf(e: PointerEvent): number {
    return e.pointerType === "mouse" ? mousePointer : e.pointerId + 1;
  }

  private OnPointer(e: PointerEvent, phase: PointerPhase): void {
    e.preventDefault();
    if (e.pointerType === "mouse" && phase !== PointerPhase.Move && e.button !== 0) {
      return;
    }
    const pointer = DeviceInput.NumberOf(e);
    if (phase === PointerPhase.Down) {
      this.onFirstGesture();
      try {
        this.canvas.setPointerCapture(e.pointerId);
      } catch {
        // A finger already gone cannot be held: its up is on its way.
      }
    }
    const rect = this.canvas.getBoundingClientRect();
    const x = ((e.clientX - rect.left) * this.canvas.width) / Math.max(1, rect.width);
    const y = ((e.clientY - rect.top) * this.canvas.height) / Math.max(1, rect.height);
    const at = this.box().ToScreen(x, y);
    this.Send(phase, pointer, at.x, at.y);
  }

  private Send(phase: PointerPhase, pointer: number, x: number, y: number): void {
    if (phase === PointerPhase.Down) {
      this.held.add(pointer);
    } else if (phase === PointerPhase.Up) {
      if (!this.held.delete(pointer)) {
        return;
      }
    }
    this.core.Pointer(phase, pointer, x, y);
  }

  private OnKey(e: KeyboardEvent, down: boolean): void {
    const key = keys[e.code];
    if (key === undefined) {
      return;
    }
    e.preventDefault();
    if (down) {
      this.onFirstGesture();
    }
    if (!e.repeat) {
      this.core.Key(key, down);
    }
  }
}
