// @ts-check
// Puts the page together in one folder: the front bundled by esbuild, the static files, the
// core (bellhop.mjs, .wasm, .data), the rendered sounds, the font, and the service worker
// with the list of every file and a version made from their contents. Files are copied,
// never linked, so the folder holds nothing from outside it.
//
//   node tools/bundle.mjs --out DIR --core DIR --sounds DIR --font FILE
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import * as esbuild from "esbuild";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const { values } = parseArgs({
  options: {
    out: { type: "string" },
    core: { type: "string" },
    sounds: { type: "string" },
    font: { type: "string" },
  },
});
/** @param {string | undefined} value @param {string} name */
function Given(value, name) {
  if (!value) {
    console.error(`bundle: --${name} is missing`);
    process.exit(2);
  }
  return value;
}
const out = Given(values.out, "out");
const coreFolder = Given(values.core, "core");
const soundsFolder = Given(values.sounds, "sounds");
const fontFile = Given(values.font, "font");

/**
 * @param {string} folder
 * @returns {string[]}
 */
function FilesIn(folder) {
  /** @type {string[]} */
  const found = [];
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) {
      found.push(...FilesIn(path));
    } else {
      found.push(path);
    }
  }
  return found;
}

/** @param {string} from @param {string} to */
function Copy(from, to) {
  mkdirSync(dirname(to), { recursive: true });
  copyFileSync(from, to);
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
for (const file of FilesIn(join(web, "static"))) {
  Copy(file, join(out, relative(join(web, "static"), file)));
}
for (const name of ["bellhop.mjs", "bellhop.wasm", "bellhop.data"]) {
  Copy(join(coreFolder, name), join(out, name));
}
for (const file of FilesIn(soundsFolder).filter((f) => f.endsWith(".ogg"))) {
  Copy(file, join(out, "sounds", relative(soundsFolder, file)));
}
Copy(fontFile, join(out, "fonts", "DejaVuSans-Bold.ttf"));

/** @type {import("esbuild").BuildOptions} */
const common = { bundle: true, format: "esm", target: "es2022", minify: true, logLevel: "warning" };
await esbuild.build({
  ...common,
  entryPoints: { app: join(web, "src", "main.ts"), bench: join(web, "src", "bench.ts") },
  outdir: out,
});

const files = FilesIn(out)
  .map((file) => relative(out, file).split(sep).join("/"))
  .sort();
const version = createHash("sha256");
for (const file of files) {
  version.update(file).update(readFileSync(join(out, file)));
}
await esbuild.build({
  ...common,
  entryPoints: [join(web, "src", "sw.ts")],
  outfile: join(out, "sw.js"),
  define: {
    BELLHOP_FILES: JSON.stringify(files.filter((f) => !f.startsWith("bench"))),
    BELLHOP_VERSION: JSON.stringify(version.digest("hex").slice(0, 16)),
  },
});
console.log(`bundle: ${files.length + 1} files in ${out}`);
