// The settings store's storage in the browser: the origin's localStorage, one entry a setting
// under "bellhop/<key>" (the core's BrowserSettingsBackend encodes the values). localStorage
// answers at once, so a setting is in the browser's store before the core's write returns
// and a reload reads it back; IndexedDB would need an in-memory copy in front of it and a
// write in flight when the page goes, for nothing a few kilobytes of settings need.
//
// A browser that refuses storage (turned off for the page) or whose storage is full makes
// the call fail with its reason: the core keeps what it had, and the page is told once
// (`onFailure`) so it can say so to the player.

export interface StorageForCore {
  read(key: string): { status: 1 | 0 | -1; text: string | null };
  // The game's key number `index` (0 up), or status 0 past the last.
  key(index: number): { status: 1 | 0 | -1; text: string | null };
  write(key: string, text: string): string | null;
  remove(key: string): string | null;
  clear(): string | null;
}

export const enum StorageProblem {
  Refused = "refused",
  Full = "full",
}

const prefix = "bellhop/";

export class BrowserStorage implements StorageForCore {
  private told = false;

  constructor(
    private readonly store: () => Storage,
    private readonly onFailure: (problem: StorageProblem) => void,
  ) {}

  // Over the page's localStorage; `window.localStorage` itself throws where storage is off.
  static OfPage(onFailure: (problem: StorageProblem) => void): BrowserStorage {
    return new BrowserStorage(() => window.localStorage, onFailure);
  }

  read(key: string): { status: 1 | 0 | -1; text: string | null } {
    try {
      const text = this.store().getItem(prefix + key);
      return text === null ? { status: 0, text: null } : { status: 1, text };
    } catch (error) {
      return { status: -1, text: this.Failed(error) };
    }
  }

  key(index: number): { status: 1 | 0 | -1; text: string | null } {
    try {
      const names = BrowserStorage.Ours(this.store());
      if (index >= names.length) {
        return { status: 0, text: null };
      }
      return { status: 1, text: names[index].substring(prefix.length) };
    } catch (error) {
      return { status: -1, text: this.Failed(error) };
    }
  }

  write(key: string, text: string): string | null {
    return this.Change((store) => store.setItem(prefix + key, text));
  }

  remove(key: string): string | null {
    return this.Change((store) => store.removeItem(prefix + key));
  }

  // Only the game's own entries: other pages of the origin keep theirs.
  clear(): string | null {
    return this.Change((store) => {
      for (const name of BrowserStorage.Ours(store)) {
        store.removeItem(name);
      }
    });
  }

  // The names of the game's entries, in the store's order.
  private static Ours(store: Storage): string[] {
    const ours: string[] = [];
    for (let i = 0; i < store.length; ++i) {
      const name = store.key(i);
      if (name !== null && name.startsWith(prefix)) {
        ours.push(name);
      }
    }
    return ours;
  }

  private Change(change: (store: Storage) => void): string | null {
    try {
      change(this.store());
      return null;
    } catch (error) {
      return this.Failed(error);
    }
  }

  private Failed(error: unknown): string {
    const full = error instanceof DOMException && (error.name === "QuotaExceededError" || error.code === 22);
    if (!this.told) {
      this.told = true;
      this.onFailure(full ? StorageProblem.Full : StorageProblem.Refused);
    }
    if (full) {
      return "the page's storage is full";
    }
    return `the page may not use storage (${error instanceof Error ? error.message : String(error)})`;
  }
}
