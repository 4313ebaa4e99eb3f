// Copies of a bitmap with a colour multiplied into its pixels, for the tinted pictures of the
// draw list (a dark room in a power cut, a pulsing siren). The tint's channels are kept to
// steps of four, as on the desktop (src/platform/sdl/TintedCopies.cpp), so a pulse re-uses
// a few dozen copies; the alpha is the canvas's global alpha, never part of the copy. The
// copies together stay within 1.5 million pixels, those drawn longest ago freed first; a copy
// not drawn for 300 frames is freed.

const pixelBudget = 1_500_000;
const keepFrames = 300;

interface Copy {
  canvas: OffscreenCanvas;
  lastUsed: number;
  pixels: number;
}

export class TintedBitmaps {
  private readonly copies = new Map<string, Copy>();
  private readonly ids = new WeakMap<object, number>();
  private nextId = 1;
  private pixels = 0;
  private frame = 0;

  static Step(channel: number): number {
    return Math.min(255, Math.round(Math.min(Math.max(channel, 0), 1) * 255 / 4) * 4);
  }

  Get(source: ImageBitmap | OffscreenCanvas, r: number, g: number, b: number): OffscreenCanvas | null {
    let id = this.ids.get(source);
    if (id === undefined) {
      id = this.nextId++;
      this.ids.set(source, id);
    }
    const key = `${id} ${r} ${g} ${b}`;
    const found = this.copies.get(key);
    if (found !== undefined) {
      found.lastUsed = this.frame;
      return found.canvas;
    }
    const canvas = new OffscreenCanvas(source.width, source.height);
    const context = canvas.getContext("2d");
    if (context === null) {
      return null;
    }
    context.drawImage(source, 0, 0);
    context.globalCompositeOperation = "multiply";
    context.fillStyle = `rgb(${r}, ${g}, ${b})`;
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.globalCompositeOperation = "destination-in";
    context.drawImage(source, 0, 0);
    const copy: Copy = { canvas, lastUsed: this.frame, pixels: canvas.width * canvas.height };
    this.copies.set(key, copy);
    this.pixels += copy.pixels;
    this.KeepToBudget();
    return canvas;
  }

  EndFrame(): void {
    ++this.frame;
    if (this.frame % 60 !== 0) {
      return;
    }
    for (const [key, copy] of this.copies) {
      if (this.frame - copy.lastUsed > keepFrames) {
        this.Drop(key, copy);
      }
    }
  }

  Clear(): void {
    for (const [key, copy] of this.copies) {
      this.Drop(key, copy);
    }
  }

  private KeepToBudget(): void {
    if (this.pixels <= pixelBudget) {
      return;
    }
    const byAge = [...this.copies.entries()].sort((a, b) => a[1].lastUsed - b[1].lastUsed);
    for (const [key, copy] of byAge) {
      if (this.pixels <= pixelBudget || copy.lastUsed === this.frame) {
        break;
      }
      this.Drop(key, copy);
    }
  }

  // A canvas's pixels go at once when it is emptied, not whenever it is collected.
  private Drop(key: string, copy: Copy): void {
    copy.canvas.width = 0;
    copy.canvas.height = 0;
    this.copies.delete(key);
    this.pixels -= copy.pixels;
  }
}
