// The pictures of the draw list as bitmaps at the size they are drawn, rasterised by the
// browser from the same SVG files the desktop uses (the core's packaged assets). As on the
// desktop (src/platform/sdl/SpriteTextures.cpp): a picture drawn at the same size two frames
// running gets a bitmap of exactly that size, so it is copied without scaling; while its
// size changes (tweens, the camera's zoom) it is drawn from a bitmap rounded up to eight
// steps an octave, of which a picture keeps only its latest. Bitmaps not drawn for 300
// frames are freed.

const maxPixels = 4096;
const keepFrames = 300;

interface Entry {
  bitmap: ImageBitmap | OffscreenCanvas;
  lastUsed: number;
}

export class SpriteBitmaps {
  private readonly entries = new Map<string, Entry>();
  private askedBefore = new Set<string>();
  private askedNow = new Set<string>();
  private readonly latestRounded = new Map<number, string>();
  private frame = 0;

  // The decoded picture of each number, once the page has it.
  constructor(private readonly pictures: (number: number) => HTMLImageElement | undefined) {}

  static RoundSize(pixels: number): number {
    if (!(pixels > 0)) {
      return 1;
    }
    const wanted = Math.ceil(Math.min(pixels, maxPixels));
    if (wanted <= 32) {
      return Math.max(4, Math.floor((wanted + 3) / 4) * 4);
    }
    let octave = 1;
    while (octave * 2 <= wanted) {
      octave *= 2;
    }
    const step = octave / 8;
    return Math.min(maxPixels, Math.floor((wanted + step - 1) / step) * step);
  }

  // The bitmap of picture `number` for a box of `width` x `height` pixels, or null while the
  // picture is not loaded.
  Get(number: number, width: number, height: number): ImageBitmap | OffscreenCanvas | null {
    const w = Math.min(Math.max(Math.round(width), 1), maxPixels);
    const h = Math.min(Math.max(Math.round(height), 1), maxPixels);
    const exact = `${number} ${w} ${h}`;
    this.askedNow.add(exact);
    let entry = this.entries.get(exact);
    if (entry === undefined) {
      if (this.askedBefore.has(exact)) {
        entry = this.Rasterise(number, exact, w, h, false);
      } else {
        const rw = SpriteBitmaps.RoundSize(width);
        const rh = SpriteBitmaps.RoundSize(height);
        const rounded = `${number} ${rw} ${rh}`;
        entry = this.entries.get(rounded) ?? this.Rasterise(number, rounded, rw, rh, true);
      }
    }
    if (entry === undefined) {
      return null;
    }
    entry.lastUsed = this.frame;
    return entry.bitmap;
  }

  EndFrame(): void {
    this.askedBefore = this.askedNow;
    this.askedNow = new Set<string>();
    ++this.frame;
    if (this.frame % 60 !== 0) {
      return;
    }
    for (const [key, entry] of this.entries) {
      if (this.frame - entry.lastUsed > keepFrames) {
        this.Free(key, entry);
      }
    }
  }

  Clear(): void {
    for (const [key, entry] of this.entries) {
      this.Free(key, entry);
    }
    this.latestRounded.clear();
  }

  private Rasterise(number: number, key: string, width: number, height: number, rounded: boolean): Entry | undefined {
    const picture = this.pictures(number);
    if (picture === undefined) {
      return undefined;
    }
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext("2d");
    if (context === null) {
      return undefined;
    }
    context.drawImage(picture, 0, 0, width, height);
    const entry: Entry = { bitmap: canvas.transferToImageBitmap(), lastUsed: this.frame };
    if (rounded) {
      const before = this.latestRounded.get(number);
      const old = before === undefined ? undefined : this.entries.get(before);
      if (before !== undefined && old !== undefined) {
        this.Free(before, old);
      }
      this.latestRounded.set(number, key);
    }
    this.entries.set(key, entry);
    return entry;
  }

  private Free(key: string, entry: Entry): void {
    if (entry.bitmap instanceof ImageBitmap) {
      entry.bitmap.close();
    }
    this.entries.delete(key);
  }
}
