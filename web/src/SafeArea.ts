// The phone's safe area: the insets the browser gives as env(safe-area-inset-*) (with
// viewport-fit=cover), read through the CSS variables of style.css, in canvas pixels.
export interface Insets {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export function ReadInsets(scale: number): Insets {
  const style = getComputedStyle(document.documentElement);
  const read = (name: string): number => {
    const value = parseFloat(style.getPropertyValue(name));
    return Number.isFinite(value) && value > 0 ? value * scale : 0;
  };
  return {
    left: read("--safe-left"),
    top: read("--safe-top"),
    right: read("--safe-right"),
    bottom: read("--safe-bottom"),
  };
}
