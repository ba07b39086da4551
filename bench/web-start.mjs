// Load to first frame of the web game in headless Chromium, against a bare SDL page that
// opens the same canvas in the same page shell and presents once: the two pages are loaded
// alternately in one run, so both see the same machine. Each page keeps its browser storage
// between runs, as a returning player's does; nothing is served from the HTTP cache. The
// time is the page's own performance.now() when the program printed its first frame, from the
// start of the navigation: fetching, compiling and starting the wasm, and the first frame.
// Usage: bench/web-start.sh [RUNS]   (TWINSLIDE_WEB_BUILD=FOLDER node bench/web-start.mjs RUNS for
// the pages of another build folder)
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const { chromium } = createRequire(path.join(root, "web/test/package.json"))("playwright-core");
const runs = Number(process.argv[2] || 15);

function serve(folder) {
  const server = spawn("python3", [path.join(root, "web/serve.py"), folder],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve) => server.stdout.once("data", (d) =>
    resolve({ server, address: d.toString().trim().split("\n")[0] })));
}

// TWINSLIDE_WEB_BUILD: another web build folder (a build at another optimising level).
const build = process.env.TWINSLIDE_WEB_BUILD || path.join(root, "build/web");
const game = await serve(path.join(build, "page"));
const bare = await serve(path.join(build, "page-bare"));
const browser = await chromium.launch({
  executablePath: process.env.TWINSLIDE_CHROMIUM ||
    execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const viewport = { width: 540, height: 960 };
const contexts = {
  game: await browser.newContext({ viewport }),
  bare: await browser.newContext({ viewport }),
};

async function firstFrame(which, address) {
  const page = await contexts[which].newPage();
  await page.goto(address, { timeout: 30000 });
  await page.waitForFunction(() => window.twinslide.firstFrame !== null, null,
    { timeout: 30000, polling: 10 });
  const ms = await page.evaluate(() => window.twinslide.firstFrame);
  await page.close();
  return ms;
}

const times = { game: [], bare: [] };
for (let i = 0; i < runs; i++) {
  times.bare.push(await firstFrame("bare", bare.address));
  times.game.push(await firstFrame("game", game.address));
}
await browser.close();
game.server.kill();
bare.server.kill();

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor((list.length - 1) / 2)];
const g = median(times.game);
const b = median(times.bare);
console.log(`runs: ${runs} (headless Chromium, ${viewport.width} x ${viewport.height})`);
console.log(`bare SDL page, load to first frame: median ${b.toFixed(1)} ms`);
console.log(`twinslide page, load to first frame: median ${g.toFixed(1)} ms`);
console.log(`ratio: ${(g / b).toFixed(2)}`);
