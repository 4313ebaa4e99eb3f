// The page's start: the options from the address ("?seed=7&scene=Gameplay&autoplay&dev";
// "manual" leaves the frames to whoever drives the page, as the tests do), the service worker
// that keeps the game playable offline, and the game.
import type { CoreOptions } from "./Core.js";
import { GamePage } from "./GamePage.js";
import { Notice } from "./Notice.js";

declare global {
  interface Window {
    bellhop?: GamePage;
    bellhopFailure?: string;
  }
}

function OptionsOf(query: URLSearchParams): CoreOptions {
  const options: CoreOptions = { device: navigator.userAgent, system: navigator.platform };
  const seed = query.get("seed");
  if (seed !== null && /^\d+$/.test(seed)) {
    options.seed = Number(seed);
  }
  const scene = query.get("scene");
  if (scene !== null) {
    options.scene = scene;
  }
  const frame = query.get("fixed-dt");
  if (frame !== null && Number(frame) > 0) {
    options.fixedDeltaTime = Number(frame);
  }
  options.autoplay = query.has("autoplay");
  options.dev = query.has("dev");
  return options;
}

async function Main(): Promise<void> {
  const canvas = document.getElementById("game") as HTMLCanvasElement;
  const notice = new Notice(document.getElementById("notice") as HTMLElement);
  const query = new URLSearchParams(location.search);
  try {
    const page = await GamePage.Open(canvas, notice, { core: OptionsOf(query), baseUrl: new URL(".", location.href) });
    window.bellhop = page;
    document.getElementById("loading")?.remove();
    if (!query.has("manual")) {
      page.Run();
    }
    // Once the game runs: the worker fetches every file for the offline cache, which would
    // only slow the first start down.
    if ("serviceWorker" in navigator && !query.has("no-offline")) {
      navigator.serviceWorker.register("sw.js").catch((error: unknown) => {
        console.warn(`The game will not play offline: ${String(error)}`);
      });
    }
  } catch (error) {
    const reason = error instanceof Error ? error.message : String(error);
    window.bellhopFailure = reason;
    notice.Show(`The game cannot start: ${reason}`);
  }
}

void Main();
