// The benchmark page (bench.html): figures of the browser front, measured in the page and
// left in `window.bellhopBench` for the test that runs it (web/tests/bench.test.mjs).
//  ?draw:   a busy match frame's drawing: the match of seed 11, its tip and pre-match screen
//           tapped away, left unplayed for 45 s (long queues, the HUD), then 300 frames stepped, each frame's drawing timed with the
//           canvas's work finished (one pixel read back).
//  ?memory: five minutes of autoplayed play, every frame drawn, then the core's memory.
import { PointerPhase } from "./Core.js";
import { GamePage } from "./GamePage.js";
import { Notice } from "./Notice.js";

declare global {
  interface Window {
    bellhopBench?: Record<string, number>;
  }
}

const frame = 1 / 60;

function Percentile(sorted: number[], share: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))] ?? 0;
}

// Milliseconds of `draw` with the canvas's work done.
function Timed(context: CanvasRenderingContext2D, draw: () => void): number {
  const start = performance.now();
  draw();
  context.getImageData(0, 0, 1, 1);
  return performance.now() - start;
}

// A finger's tap on a point of the 1080 x 1920 design (from its top-left), one frame long.
function Tap(page: GamePage, x: number, y: number): void {
  const box = page.box;
  const at = { x: (x * box.width) / 1080, y: box.height - (y * box.height) / 1920 };
  page.core.Pointer(PointerPhase.Down, 1, at.x, at.y);
  page.StepCore(frame);
  page.core.Pointer(PointerPhase.Up, 1, at.x, at.y);
}

async function MeasureDrawing(page: GamePage, canvas: HTMLCanvasElement): Promise<Record<string, number>> {
  const context = canvas.getContext("2d", { alpha: false }) as CanvasRenderingContext2D;
  // The tip's button and the pre-match play, as a person closes them.
  for (let i = 0; i < 6; ++i) {
    page.StepCore(frame);
  }
  Tap(page, 540, 1150);
  for (let i = 0; i < 34; ++i) {
    page.StepCore(frame);
  }
  Tap(page, 540, 1619);
  for (let i = 0; i < 45 * 60; ++i) {
    page.StepCore(frame);
  }
  page.StepCore(frame);
  await page.PicturesLoaded();
  const busy: number[] = [];
  const samples = 300;
  for (let i = 0; i < samples; ++i) {
    page.StepCore(frame);
    await page.PicturesLoaded();
    busy.push(Timed(context, () => page.Draw()));
  }
  busy.sort((a, b) => a - b);
  const drawn = page.core.DrawFrame();
  return {
    drawMedianMs: Percentile(busy, 0.5),
    drawP99Ms: Percentile(busy, 0.99),
    commands: drawn.worldCount + drawn.uiCount,
    canvasWidth: canvas.width,
    canvasHeight: canvas.height,
  };
}

async function MeasureMemory(page: GamePage): Promise<Record<string, number>> {
  for (let i = 0; i < 5 * 60 * 60; ++i) {
    page.Step(frame);
    if (i % 600 === 0) {
      await page.PicturesLoaded();
    }
  }
  return { coreMemoryBytes: page.core.MemoryBytes(), playedSeconds: 5 * 60 };
}

async function Bench(): Promise<void> {
  const canvas = document.getElementById("game") as HTMLCanvasElement;
  const notice = new Notice(document.getElementById("notice") as HTMLElement);
  const query = new URLSearchParams(location.search);
  const memory = query.has("memory");
  // A match of the game, not the tutorial's.
  localStorage.setItem("bellhop/TutorialDone", "i:1");
  const page = await GamePage.Open(canvas, notice, {
    core: { seed: 11, scene: "Gameplay", autoplay: memory, fixedDeltaTime: frame },
    baseUrl: new URL(".", location.href),
  });
  window.bellhop = page;
  window.bellhopBench = memory ? await MeasureMemory(page) : await MeasureDrawing(page, canvas);
}

Bench().catch((error: unknown) => {
  window.bellhopFailure = error instanceof Error ? error.message : String(error);
});
