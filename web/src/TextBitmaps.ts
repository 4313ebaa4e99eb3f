// Texts drawn by the browser in the DejaVu font the page ships, at the size the desktop
// renders them (src/platform/sdl/TextTextures.cpp): a line of `lineHeight` pixels is set in
// the point size whose line spacing that is, words wrap at `wrapWidth` (0: no wrapping) and
// each line sits in the text's width by the alignment. A text is drawn once in its colour
// and kept; texts not drawn for 300 frames are freed.

export const enum Align {
  Left,
  Center,
  Right,
}

// DejaVu Sans Bold's metrics (font units of 2048 to the em): ascender and line spacing.
const ascender = 1901 / 2048;
const lineSpacing = 2384 / 2048;
// SDL_ttf measures its lines at 100 points: 117 pixels.
const pointsPerPixel = 100 / Math.ceil(100 * lineSpacing);
const keepFrames = 300;

interface Entry {
  canvas: OffscreenCanvas;
  lastUsed: number;
}

export class TextBitmaps {
  private readonly entries = new Map<string, Entry>();
  private readonly measure: OffscreenCanvasRenderingContext2D;
  private frame = 0;

  constructor(private readonly family: string) {
    const context = new OffscreenCanvas(1, 1).getContext("2d");
    if (context === null) {
      throw new Error("the browser gives no 2D canvas");
    }
    this.measure = context;
  }

  Get(text: string, lineHeight: number, wrapWidth: number, align: Align, color: string): OffscreenCanvas | null {
    if (lineHeight < 1 || text.trim() === "") {
      return null;
    }
    const key = `${lineHeight} ${wrapWidth} ${align} ${color} ${text}`;
    const found = this.entries.get(key);
    if (found !== undefined) {
      found.lastUsed = this.frame;
      return found.canvas;
    }
    const points = Math.max(1, Math.round(lineHeight * pointsPerPixel));
    const font = `${points}px "${this.family}"`;
    this.measure.font = font;
    const lines = this.Lines(text, wrapWidth);
    const widths = lines.map((line) => this.measure.measureText(line).width);
    const skip = Math.ceil(points * lineSpacing);
    const width = Math.max(1, Math.ceil(Math.max(...widths)));
    const canvas = new OffscreenCanvas(width, skip * lines.length);
    const context = canvas.getContext("2d");
    if (context === null) {
      return null;
    }
    context.font = font;
    context.fillStyle = color;
    context.textBaseline = "alphabetic";
    const baseline = Math.ceil(points * ascender);
    lines.forEach((line, i) => {
      const spare = width - (widths[i] ?? 0);
      const x = align === Align.Left ? 0 : align === Align.Right ? spare : spare / 2;
      context.fillText(line, x, baseline + i * skip);
    });
    this.entries.set(key, { canvas, lastUsed: this.frame });
    return canvas;
  }

  EndFrame(): void {
    ++this.frame;
    if (this.frame % 60 !== 0) {
      return;
    }
    for (const [key, entry] of this.entries) {
      if (this.frame - entry.lastUsed > keepFrames) {
        this.Drop(key, entry);
      }
    }
  }

  Clear(): void {
    for (const [key, entry] of this.entries) {
      this.Drop(key, entry);
    }
  }

  // A canvas's pixels go at once when it is emptied, not whenever it is collected.
  private Drop(key: string, entry: Entry): void {
    entry.canvas.width = 0;
    entry.canvas.height = 0;
    this.entries.delete(key);
  }

  // The text's lines: its own line breaks, then words wrapped where a line would pass
  // `wrapWidth` (a word longer than that stands alone).
  private Lines(text: string, wrapWidth: number): string[] {
    const lines: string[] = [];
    for (const paragraph of text.split("\n")) {
      if (wrapWidth <= 0) {
        lines.push(paragraph);
        continue;
      }
      let line = "";
      for (const word of paragraph.split(" ")) {
        const tried = line === "" ? word : `${line} ${word}`;
        if (line !== "" && this.measure.measureText(tried).width > wrapWidth) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      lines.push(line);
    }
    return lines;
  }
}
