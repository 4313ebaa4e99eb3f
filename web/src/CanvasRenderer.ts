// Draws the core's draw list on a 2D canvas the way the desktop's renderer does
// (src/platform/sdl/DrawListRenderer.cpp): the bars around the play area, the camera's
// background, the world layer through the orthographic camera, then the interface layer,
// each in the list's order, with tint and alpha, rotation, scale and mirroring, and the part
// of a picture a filled image shows. An upright box is drawn on whole pixels, its edges
// rounded, so boxes side by side neither gap nor overlap; a turned one through the canvas's
// transform.
import type { DrawFrame } from "./Core.js";
import { Column, DrawKind, rowFloats, ViewField } from "./DrawRows.js";
import type { Letterbox } from "./Letterbox.js";
import type { SpriteBitmaps } from "./SpriteBitmaps.js";
import { TintedBitmaps } from "./TintedBitmaps.js";
import { Align, type TextBitmaps } from "./TextBitmaps.js";

// The colour of the bars beside or above the play area.
const barColor = "rgb(13, 15, 26)";
const degToRad = Math.PI / 180;

type Point = { x: number; y: number };

// From a layer's units to canvas pixels: x' = originX + x * scaleX, y' = originY - y * scaleY.
interface Mapping {
  originX: number;
  originY: number;
  scaleX: number;
  scaleY: number;
}

interface Placed {
  corners: [Point, Point, Point, Point];
  upright: boolean;
  x: number;
  y: number;
  width: number;
  height: number;
  mirrorX: boolean;
  mirrorY: boolean;
}

function Channel(value: number): number {
  return Math.round(Math.min(Math.max(value, 0), 1) * 255);
}

function Near(a: number, b: number): boolean {
  return Math.abs(a - b) < 0.01;
}

// The anchor as fractions of a box (engine::TextAnchorPivot): UpperLeft is (0, 1).
function AnchorPivot(anchor: number): Point {
  return { x: (anchor % 3) * 0.5, y: 1 - Math.floor(anchor / 3) * 0.5 };
}

export class CanvasRenderer {
  private readonly tinted = new TintedBitmaps();
  private readonly decoder = new TextDecoder();
  private rows: Float32Array = new Float32Array(0);
  private barsDrawnFor: Letterbox | null = null;

  constructor(
    private readonly context: CanvasRenderingContext2D,
    private readonly sprites: SpriteBitmaps,
    private readonly texts: TextBitmaps,
  ) {}

  Draw(frame: DrawFrame, box: Letterbox): void {
    const c = this.context;
    this.rows = frame.rows;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    // The bars stay on the canvas from frame to frame: drawn again only for a new layout.
    if (box !== this.barsDrawnFor && (box.width < box.outputWidth || box.height < box.outputHeight)) {
      c.fillStyle = barColor;
      c.fillRect(0, 0, box.outputWidth, box.outputHeight);
    }
    this.barsDrawnFor = box;
    c.save();
    c.beginPath();
    c.rect(box.x, box.y, box.width, box.height);
    c.clip();
    const view = frame.view;
    const hasView = view[ViewField.HasView] === 1;
    c.fillStyle = hasView
      ? `rgb(${Channel(view[ViewField.BackgroundR] ?? 0)}, ${Channel(view[ViewField.BackgroundG] ?? 0)}, ${Channel(view[ViewField.BackgroundB] ?? 0)})`
      : "rgb(0, 0, 0)";
    c.fillRect(box.x, box.y, box.width, box.height);
    const orthographic = view[ViewField.OrthographicSize] ?? 0;
    if (hasView && orthographic > 0) {
      const ppu = box.height / (2 * orthographic);
      this.DrawLayer(frame, 0, frame.worldCount, {
        originX: box.x + box.width * 0.5 - (view[ViewField.CenterX] ?? 0) * ppu,
        originY: box.y + box.height * 0.5 + (view[ViewField.CenterY] ?? 0) * ppu,
        scaleX: ppu,
        scaleY: ppu,
      });
    }
    const screenWidth = view[ViewField.ScreenWidth] ?? 0;
    const screenHeight = view[ViewField.ScreenHeight] ?? 0;
    if (screenWidth > 0 && screenHeight > 0) {
      this.DrawLayer(frame, frame.worldCount, frame.worldCount + frame.uiCount, {
        originX: box.x,
        originY: box.y + box.height,
        scaleX: box.width / screenWidth,
        scaleY: box.height / screenHeight,
      });
    }
    c.restore();
    this.sprites.EndFrame();
    this.texts.EndFrame();
    this.tinted.EndFrame();
  }

  // Forgets every bitmap, so pictures are rasterised again at their new size.
  ClearCaches(): void {
    this.sprites.Clear();
    this.texts.Clear();
    this.tinted.Clear();
  }

  private At(row: number, column: Column): number {
    return this.rows[row * rowFloats + column] ?? 0;
  }

  private DrawLayer(frame: DrawFrame, first: number, end: number, mapping: Mapping): void {
    for (let row = first; row < end; ++row) {
      if (this.At(row, Column.ColorA) <= 0) {
        continue;
      }
      const kind = this.At(row, Column.Kind);
      if (kind === DrawKind.Text) {
        this.DrawText(frame, row, mapping);
      } else if (kind === DrawKind.Sprite && this.At(row, Column.SpriteNumber) >= 0) {
        this.DrawSprite(row, mapping);
      } else {
        this.DrawQuad(this.Place(row, mapping), null, [0, 0, 0, 0], this.Rgba(row));
      }
    }
  }

  // The corners of a row's box (engine::DrawList::Corners), or of the box given instead.
  private Place(row: number, mapping: Mapping, box?: { width: number; height: number; pivotX: number; pivotY: number }): Placed {
    const sizeX = box?.width ?? this.At(row, Column.SizeX);
    const sizeY = box?.height ?? this.At(row, Column.SizeY);
    const pivotX = box?.pivotX ?? this.At(row, Column.PivotX);
    const pivotY = box?.pivotY ?? this.At(row, Column.PivotY);
    const scaleX = this.At(row, Column.ScaleX);
    const scaleY = this.At(row, Column.ScaleY);
    const turn = this.At(row, Column.Rotation) * degToRad;
    const cos = Math.cos(turn);
    const sin = Math.sin(turn);
    const px = this.At(row, Column.PositionX);
    const py = this.At(row, Column.PositionY);
    const lox = -pivotX * sizeX;
    const loy = -pivotY * sizeY;
    const corner = (x: number, y: number): Point => {
      const sx = x * scaleX;
      const sy = y * scaleY;
      const wx = sx * cos - sy * sin + px;
      const wy = sx * sin + sy * cos + py;
      return { x: mapping.originX + wx * mapping.scaleX, y: mapping.originY - wy * mapping.scaleY };
    };
    const ll = corner(lox, loy);
    const lr = corner(lox + sizeX, loy);
    const ur = corner(lox + sizeX, loy + sizeY);
    const ul = corner(lox, loy + sizeY);
    const placed: Placed = {
      corners: [ll, lr, ur, ul],
      upright: Near(ll.x, ul.x) && Near(lr.x, ur.x) && Near(ll.y, lr.y) && Near(ul.y, ur.y),
      x: 0,
      y: 0,
      width: 0,
      height: 0,
      mirrorX: false,
      mirrorY: false,
    };
    if (placed.upright) {
      const x0 = Math.round(Math.min(ll.x, lr.x));
      const x1 = Math.round(Math.max(ll.x, lr.x));
      const y0 = Math.round(Math.min(ll.y, ul.y));
      const y1 = Math.round(Math.max(ll.y, ul.y));
      placed.x = x0;
      placed.y = y0;
      placed.width = x1 - x0;
      placed.height = y1 - y0;
      placed.mirrorX = lr.x < ll.x;
      placed.mirrorY = ul.y > ll.y;
    }
    return placed;
  }

  private Rgba(row: number): [number, number, number, number] {
    return [
      Channel(this.At(row, Column.ColorR)),
      Channel(this.At(row, Column.ColorG)),
      Channel(this.At(row, Column.ColorB)),
      Channel(this.At(row, Column.ColorA)),
    ];
  }

  private DrawSprite(row: number, mapping: Mapping): void {
    const placed = this.Place(row, mapping);
    const uMin = this.At(row, Column.UvMinX);
    const vMin = this.At(row, Column.UvMinY);
    const uSpan = this.At(row, Column.UvMaxX) - uMin;
    const vSpan = this.At(row, Column.UvMaxY) - vMin;
    if (uSpan <= 0 || vSpan <= 0) {
      return;
    }
    const [ll, lr, , ul] = placed.corners;
    const drawnWidth = placed.upright ? placed.width : Math.hypot(lr.x - ll.x, lr.y - ll.y);
    const drawnHeight = placed.upright ? placed.height : Math.hypot(ul.x - ll.x, ul.y - ll.y);
    if (drawnWidth < 0.5 || drawnHeight < 0.5) {
      return;
    }
    const bitmap = this.sprites.Get(this.At(row, Column.SpriteNumber), drawnWidth / uSpan, drawnHeight / vSpan);
    if (bitmap === null) {
      return;
    }
    const rgba = this.Rgba(row);
    let image: ImageBitmap | OffscreenCanvas = bitmap;
    if (rgba[0] !== 255 || rgba[1] !== 255 || rgba[2] !== 255) {
      image =
        this.tinted.Get(bitmap, TintedBitmaps.Step(rgba[0] / 255), TintedBitmaps.Step(rgba[1] / 255), TintedBitmaps.Step(rgba[2] / 255)) ??
        bitmap;
    }
    const w = bitmap.width;
    const h = bitmap.height;
    // Bitmap rows run top down; the row's fractions run bottom up.
    const source: [number, number, number, number] = [uMin * w, (1 - (vMin + vSpan)) * h, uSpan * w, vSpan * h];
    this.DrawQuad(placed, image, source, rgba);
  }

  private DrawText(frame: DrawFrame, row: number, mapping: Mapping): void {
    const offset = this.At(row, Column.TextOffset);
    const text = this.decoder.decode(frame.texts.subarray(offset, offset + this.At(row, Column.TextLength)));
    const fontSize = this.At(row, Column.FontSize);
    const scaleX = Math.abs(this.At(row, Column.ScaleX));
    const scaleY = Math.abs(this.At(row, Column.ScaleY));
    if (text === "" || fontSize <= 0 || scaleX === 0 || scaleY === 0) {
      return;
    }
    const lineHeight = Math.round(fontSize * scaleY * mapping.scaleY);
    if (lineHeight < 1) {
      return;
    }
    const sizeX = this.At(row, Column.SizeX);
    const sizeY = this.At(row, Column.SizeY);
    const boxed = sizeX > 0 && sizeY > 0;
    const wrapWidth = boxed && text.includes(" ") ? Math.max(1, Math.floor(sizeX * scaleX * mapping.scaleX)) : 0;
    const anchor = this.At(row, Column.Alignment);
    const pivot = AnchorPivot(anchor);
    const align = pivot.x < 0.25 ? Align.Left : pivot.x > 0.75 ? Align.Right : Align.Center;
    const rgba = this.Rgba(row);
    const bitmap = this.texts.Get(text, lineHeight, wrapWidth, align, `rgb(${rgba[0]}, ${rgba[1]}, ${rgba[2]})`);
    if (bitmap === null) {
      return;
    }
    const unitsPerPixel = fontSize / lineHeight;
    const textWidth = bitmap.width * unitsPerPixel;
    const textHeight = bitmap.height * unitsPerPixel;
    const pivotX = this.At(row, Column.PivotX);
    const pivotY = this.At(row, Column.PivotY);
    let lowerX: number;
    let lowerY: number;
    if (boxed) {
      lowerX = -pivotX * sizeX + (sizeX - textWidth) * pivot.x;
      lowerY = -pivotY * sizeY + (sizeY - textHeight) * pivot.y;
    } else {
      lowerX = -pivotX * textWidth;
      lowerY = -pivotY * textHeight;
    }
    const placed = this.Place(row, mapping, {
      width: textWidth,
      height: textHeight,
      pivotX: -lowerX / textWidth,
      pivotY: -lowerY / textHeight,
    });
    // A text drawn at its own size is copied pixel for pixel.
    if (placed.upright && Math.abs(placed.width - bitmap.width) <= 1 && Math.abs(placed.height - bitmap.height) <= 1) {
      placed.width = bitmap.width;
      placed.height = bitmap.height;
    }
    // The text is drawn in its colour already: only its alpha is left to apply.
    this.DrawQuad(placed, bitmap, [0, 0, bitmap.width, bitmap.height], [255, 255, 255, rgba[3]]);
  }

  // The placed box showing `source` of `image` (pixels), or filled with the colour.
  private DrawQuad(
    placed: Placed,
    image: ImageBitmap | OffscreenCanvas | null,
    source: [number, number, number, number],
    rgba: [number, number, number, number],
  ): void {
    const c = this.context;
    if (rgba[3] === 0) {
      return;
    }
    if (placed.upright) {
      if (placed.width <= 0 || placed.height <= 0) {
        return;
      }
      if (image === null) {
        c.globalAlpha = 1;
        c.fillStyle = `rgba(${rgba[0]}, ${rgba[1]}, ${rgba[2]}, ${rgba[3] / 255})`;
        c.fillRect(placed.x, placed.y, placed.width, placed.height);
        return;
      }
      c.globalAlpha = rgba[3] / 255;
      const sw = Math.max(1, Math.round(source[2]));
      const sh = Math.max(1, Math.round(source[3]));
      const sx = Math.round(source[0]);
      const sy = Math.round(source[1]);
      // Copied pixel for pixel, a bitmap needs no filtering (the canvas's faster path).
      c.imageSmoothingEnabled = sw !== placed.width || sh !== placed.height;
      if (placed.mirrorX || placed.mirrorY) {
        c.setTransform(
          placed.mirrorX ? -1 : 1,
          0,
          0,
          placed.mirrorY ? -1 : 1,
          placed.mirrorX ? 2 * placed.x + placed.width : 0,
          placed.mirrorY ? 2 * placed.y + placed.height : 0,
        );
        c.drawImage(image, sx, sy, sw, sh, placed.x, placed.y, placed.width, placed.height);
        c.setTransform(1, 0, 0, 1, 0, 0);
      } else {
        c.drawImage(image, sx, sy, sw, sh, placed.x, placed.y, placed.width, placed.height);
      }
      return;
    }
    // Turned: the unit square onto the box, its top-left corner at the box's upper-left.
    const [ll, , ur, ul] = placed.corners;
    c.setTransform(ur.x - ul.x, ur.y - ul.y, ll.x - ul.x, ll.y - ul.y, ul.x, ul.y);
    if (image === null) {
      c.globalAlpha = 1;
      c.fillStyle = `rgba(${rgba[0]}, ${rgba[1]}, ${rgba[2]}, ${rgba[3] / 255})`;
      c.fillRect(0, 0, 1, 1);
    } else {
      c.globalAlpha = rgba[3] / 255;
      c.imageSmoothingEnabled = true;
      c.drawImage(image, source[0], source[1], source[2], source[3], 0, 0, 1, 1);
    }
    c.setTransform(1, 0, 0, 1, 0, 0);
  }
}
