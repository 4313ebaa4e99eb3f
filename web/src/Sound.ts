// The core's sound commands played through Web Audio, from the sound files the build renders
// (sounds/Audio/Sfx/Coins.ogg for the clip "Audio/Sfx/Coins"). A voice's gain is what the
// core sends: its source's volume times its mixer group's level. Browsers start audio only
// after a gesture, so the context is resumed on the first touch or key (Unlock); while the
// tab is hidden it is suspended. A clip is fetched and decoded the first time it is asked
// for; a voice asked for meanwhile starts once it is ready, at the point it would have
// reached. A file that cannot be had leaves its clip silent, with one line in the console.
import type { Core, SoundCommands } from "./Core.js";
import { SoundColumn, SoundOp, soundRowFloats } from "./SoundRows.js";

// Gain changes glide and stops fade over about a hundredth of a second, so neither clicks.
const glide = 0.004;
const fade = 0.01;

interface Voice {
  clip: number;
  gain: GainNode;
  // The gain the core asked for last.
  level: number;
  loop: boolean;
  paused: boolean;
  // Where in the clip it was when it last started or paused, and the context's time then.
  offset: number;
  startedAt: number;
  node: AudioBufferSourceNode | null;
  // Asked for before its clip was decoded: the page's time then.
  waitingSince: number | null;
}

export class Sound {
  private readonly context: AudioContext;
  private readonly clips = new Map<number, AudioBuffer | null>();
  private readonly loading = new Map<number, Promise<void>>();
  private readonly voices = new Map<number, Voice>();
  private unlocked = false;

  constructor(
    private readonly core: Core,
    private readonly soundsUrl: URL,
  ) {
    this.context = new AudioContext({ latencyHint: "interactive" });
  }

  // The first touch or key: browsers let a page sound from then on.
  Unlock(): void {
    if (!this.unlocked) {
      this.unlocked = true;
      void this.context.resume();
    }
  }

  Hide(hidden: boolean): void {
    if (hidden) {
      void this.context.suspend();
    } else if (this.unlocked) {
      void this.context.resume();
    }
  }

  // What sounds now: each voice's clip, its gain and whether its file is playing (not
  // paused, not waiting for its file); and whether the context runs.
  get state(): { running: boolean; voices: { clip: string; gain: number; playing: boolean }[] } {
    return {
      running: this.context.state === "running",
      voices: [...this.voices.values()].map((v) => ({ clip: this.core.ClipPath(v.clip), gain: v.level, playing: v.node !== null })),
    };
  }

  // Plays every command the core has given since the last call.
  Play(): void {
    const commands = this.core.SoundCommands();
    if (commands.count === 0) {
      return;
    }
    this.Run(commands);
    this.core.ClearSoundCommands();
  }

  private Run(commands: SoundCommands): void {
    const rows = commands.rows;
    for (let i = 0; i < commands.count; ++i) {
      const at = (column: SoundColumn): number => rows[i * soundRowFloats + column] ?? 0;
      const number = at(SoundColumn.VoiceNumber);
      switch (at(SoundColumn.Operation)) {
        case SoundOp.Start:
          this.Start(number, at(SoundColumn.ClipNumber), at(SoundColumn.Position), at(SoundColumn.Level), at(SoundColumn.Flag) === 1);
          break;
        case SoundOp.Gain:
          this.SetGain(number, at(SoundColumn.Level));
          break;
        case SoundOp.Loop:
          this.SetLoop(number, at(SoundColumn.Flag) === 1);
          break;
        case SoundOp.Pause:
          this.SetPaused(number, at(SoundColumn.Flag) === 1);
          break;
        case SoundOp.Stop:
          this.Stop(number);
          break;
      }
    }
  }

  private Start(number: number, clip: number, position: number, level: number, loop: boolean): void {
    const gain = this.context.createGain();
    gain.gain.value = level;
    gain.connect(this.context.destination);
    const voice: Voice = { clip, gain, level, loop, paused: false, offset: position, startedAt: 0, node: null, waitingSince: null };
    this.voices.set(number, voice);
    const buffer = this.clips.get(clip);
    if (buffer !== undefined) {
      if (buffer !== null) {
        this.Sound(number, voice, buffer);
      }
      return;
    }
    voice.waitingSince = performance.now();
    void this.Load(clip).then(() => {
      const ready = this.clips.get(clip);
      if (this.voices.get(number) !== voice || ready === undefined || ready === null || voice.waitingSince === null) {
        return;
      }
      if (!voice.paused) {
        voice.offset += (performance.now() - voice.waitingSince) / 1000;
      }
      voice.waitingSince = null;
      if (!voice.loop && voice.offset >= ready.duration) {
        this.Forget(number, voice);
        return;
      }
      if (!voice.paused) {
        this.Sound(number, voice, ready);
      }
    });
  }

  private Load(clip: number): Promise<void> {
    const known = this.loading.get(clip);
    if (known !== undefined) {
      return known;
    }
    const path = this.core.ClipPath(clip);
    const url = new URL(`${path}.ogg`, this.soundsUrl);
    const loading = fetch(url)
      .then((response) => {
        if (!response.ok) {
          throw new Error(`${response.status} ${response.statusText}`);
        }
        return response.arrayBuffer();
      })
      .then((bytes) => this.context.decodeAudioData(bytes))
      .then(
        (buffer) => {
          this.clips.set(clip, buffer);
        },
        (error: unknown) => {
          console.error(`The sound file ${url.pathname} cannot be played (${String(error)}): ${path} plays silent`);
          this.clips.set(clip, null);
        },
      );
    this.loading.set(clip, loading);
    return loading;
  }

  // Starts the voice's buffer at its offset.
  private Sound(number: number, voice: Voice, buffer: AudioBuffer): void {
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.loop = voice.loop;
    node.connect(voice.gain);
    const offset = voice.loop && buffer.duration > 0 ? voice.offset % buffer.duration : Math.min(voice.offset, buffer.duration);
    node.start(0, offset);
    voice.offset = offset;
    voice.startedAt = this.context.currentTime;
    voice.node = node;
    node.onended = () => {
      if (voice.node === node && !voice.paused) {
        this.Forget(number, voice);
      }
    };
  }

  private SetGain(number: number, level: number): void {
    const voice = this.voices.get(number);
    if (voice !== undefined) {
      voice.level = level;
      voice.gain.gain.setTargetAtTime(level, this.context.currentTime, glide);
    }
  }

  private SetLoop(number: number, loop: boolean): void {
    const voice = this.voices.get(number);
    if (voice !== undefined) {
      voice.loop = loop;
      if (voice.node !== null) {
        voice.node.loop = loop;
      }
    }
  }

  private SetPaused(number: number, paused: boolean): void {
    const voice = this.voices.get(number);
    if (voice === undefined || voice.paused === paused) {
      return;
    }
    voice.paused = paused;
    if (paused) {
      if (voice.node !== null) {
        voice.offset += this.context.currentTime - voice.startedAt;
        const node = voice.node;
        voice.node = null;
        node.stop();
      }
      return;
    }
    const buffer = this.clips.get(voice.clip);
    if (buffer !== undefined && buffer !== null && voice.waitingSince === null) {
      this.Sound(number, voice, buffer);
    }
  }

  private Stop(number: number): void {
    const voice = this.voices.get(number);
    if (voice === undefined) {
      return;
    }
    const now = this.context.currentTime;
    voice.gain.gain.setTargetAtTime(0, now, fade / 3);
    voice.node?.stop(now + fade);
    this.voices.delete(number);
    setTimeout(() => voice.gain.disconnect(), 100);
  }

  private Forget(number: number, voice: Voice): void {
    voice.gain.disconnect();
    this.voices.delete(number);
  }
}
