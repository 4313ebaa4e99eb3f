// The layout of one draw-list row, as the core writes it (src/platform/web/DrawListExport.h).
// The core says how many floats a row has; the page refuses a core whose rows differ.
export const enum Column {
  Kind,
  SpriteNumber,
  PositionX,
  PositionY,
  SizeX,
  SizeY,
  PivotX,
  PivotY,
  ScaleX,
  ScaleY,
  Rotation,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  UvMinX,
  UvMinY,
  UvMaxX,
  UvMaxY,
  FontSize,
  Alignment,
  TextOffset,
  TextLength,
}
export const rowFloats = 23;

export const enum DrawKind {
  Sprite = 0,
  Rect = 1,
  Text = 2,
}

export const enum ViewField {
  HasView,
  CenterX,
  CenterY,
  OrthographicSize,
  BackgroundR,
  BackgroundG,
  BackgroundB,
  ScreenWidth,
  ScreenHeight,
}
export const viewFloats = 9;
