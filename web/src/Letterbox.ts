// The largest centred 9:16 play area in the canvas, as the desktop window places it
// (src/platform/sdl/Letterbox.cpp), in the canvas's pixels (y down).
export class Letterbox {
  static readonly aspectWidth = 9;
  static readonly aspectHeight = 16;

  private constructor(
    readonly outputWidth: number,
    readonly outputHeight: number,
    readonly x: number,
    readonly y: number,
    readonly width: number,
    readonly height: number,
  ) {}

  static Fit(outputWidth: number, outputHeight: number): Letterbox {
    const w = Math.max(1, Math.floor(outputWidth));
    const h = Math.max(1, Math.floor(outputHeight));
    let width: number;
    let height: number;
    if (w * Letterbox.aspectHeight > h * Letterbox.aspectWidth) {
      height = h;
      width = Math.max(1, Math.floor((h * Letterbox.aspectWidth + 8) / Letterbox.aspectHeight));
    } else {
      width = w;
      height = Math.max(1, Math.floor((w * Letterbox.aspectHeight + 4) / Letterbox.aspectWidth));
    }
    width = Math.min(width, w);
    height = Math.min(height, h);
    return new Letterbox(w, h, Math.floor((w - width) / 2), Math.floor((h - height) / 2), width, height);
  }

  // A canvas pixel as the engine's screen point: the play area's lower-left, y up.
  ToScreen(x: number, y: number): { x: number; y: number } {
    return { x: x - this.x, y: this.y + this.height - y };
  }
}
