// The layout of one sound command, as the core writes it (src/platform/web/WebAudioOutput.h).
export const enum SoundOp {
  Start = 0,
  Gain = 1,
  Loop = 2,
  Pause = 3,
  Stop = 4,
}

export const enum SoundColumn {
  Operation,
  VoiceNumber,
  ClipNumber,
  Position,
  Level,
  Flag,
}
export const soundRowFloats = 6;
