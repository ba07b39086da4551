// The web build in headless Chromium, as a player on a phone would meet it: the page loads
// from a loopback server, the privacy question is accepted and the home screen's Play pressed
// by touch, a hint is asked for (its search runs on a thread of the page), level 1 is won
// with a tap on the arrow beside its ball, and after a reload (and
// again in a new tab) the win, the consent and the analytics log are still there and the home
// screen offers the next level. Every wait is bounded.
//
// Run by scripts/web-test (which builds the page first). The page folder and the browser come
// from TWINSLIDE_WEB_PAGE and TWINSLIDE_CHROMIUM, else build/web/page and chromium on PATH.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pageFolder = process.env.TWINSLIDE_WEB_PAGE || path.join(root, "build/web/page");
const shots = process.env.TWINSLIDE_WEB_SHOTS || path.join(root, "build/web/test-shots");

// Where things are in the 540 x 960 portrait layout, in CSS pixels (the desktop end-to-end
// test taps the same places in its default window).
const viewport = { width: 540, height: 960 };
const acceptButton = { x: 375, y: 635 };
const playButton = { x: 270, y: 364 };
const playButtonBox = { x: 115, y: 325, width: 310, height: 80 };
const rightArrow = { x: 332, y: 404 };
const hintButton = { x: 335, y: 834 };
const hintLine = { x: 40, y: 740, width: 460, height: 40 };
const leaveButton = { x: 375, y: 550 };  // on the "Leave Twinslide?" panel

function chromiumPath() {
  if (process.env.TWINSLIDE_CHROMIUM) return process.env.TWINSLIDE_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], {
    encoding: "utf8",
  }).trim();
}

let server;
let address;
let browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = spawn("python3", [path.join(root, "web/serve.py"), pageFolder], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the server printed no address")), 10000);
    server.stdout.once("data", (data) => {
      clearTimeout(timer);
      resolve(data.toString().trim().split("\n")[0]);
    });
    server.once("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    timeout: 30000,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// Opens the game and waits for its first frame; the page's own lines are kept for messages.
async function open(context) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`page error: ${e.message}`));
  await page.goto(address, { timeout: 30000 });
  await waitFor(page, () => window.twinslide.firstFrame !== null, "the first frame", lines);
  return { page, lines };
}

async function waitFor(page, condition, what, lines, arg) {
  try {
    await page.waitForFunction(condition, arg, { timeout: 30000, polling: 100 });
  } catch (error) {
    throw new Error(`no ${what} within 30 s; the page said:\n${lines.join("\n")}`);
  }
}

const stored = (page, key) =>
  page.evaluate((k) => Module.ccall("twinslide_preference_int", "number", ["string", "number"],
    [k, -1]), key);

// The page once it has stopped moving: screenshots until two in a row are the same (a screen
// sliding in, a panel fading), bounded.
async function settledShot(page, what) {
  let last = await page.screenshot();
  for (let i = 0; i < 60; i++) {
    await page.waitForTimeout(100);
    const shot = await page.screenshot();
    if (shot.equals(last)) return shot;
    last = shot;
  }
  throw new Error(`${what}: the page never stopped moving`);
}

// How many colours a screenshot has (every other pixel of every other row), read by the page.
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const pixels = new Uint32Array(g.getImageData(0, 0, image.width, image.height).data.buffer);
    const seen = new Set();
    for (let y = 0; y < image.height; y += 2)
      for (let x = 0; x < image.width; x += 2) seen.add(pixels[y * image.width + x]);
    return seen.size;
  }, png.toString("base64"));
}

test("level 1 is won by touch in the browser and the win outlives a reload and the tab", async () => {
  const context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  const { page, lines } = await open(context);
  assert.equal(await page.evaluate(() => crossOriginIsolated), true, "the page is not isolated");

  // A first start asks the privacy question; Accept is stored.
  await page.waitForTimeout(800);  // the panel slides in
  await page.touchscreen.tap(acceptButton.x, acceptButton.y);
  await waitFor(page, () => Module.ccall("twinslide_preference_int", "number",
    ["string", "number"], ["GDPR_Accepted", -1]) === 1, "stored consent", lines);
  await page.waitForTimeout(800);
  const homeBefore = await page.screenshot({ clip: playButtonBox });

  // The first touch let the page sound: the mixer is open on a running audio context.
  await waitFor(page, () => Module.SDL2 && Module.SDL2.audioContext &&
    Module.SDL2.audioContext.state === "running", "running audio", lines);

  await page.touchscreen.tap(playButton.x, playButton.y);
  await page.waitForTimeout(1500);  // the game screen slides in
  // The hint search runs on a worker thread of the page; its answer shows above the buttons.
  const noHint = await page.screenshot({ clip: hintLine });
  await page.touchscreen.tap(hintButton.x, hintButton.y);
  await page.waitForTimeout(1000);
  const hint = await page.screenshot({ clip: hintLine });
  assert.notDeepEqual(hint, noHint, "no hint showed");
  await page.screenshot({ path: path.join(shots, "level1-hint.png") });
  await page.touchscreen.tap(rightArrow.x, rightArrow.y);
  await waitFor(page, () => Module.ccall("twinslide_preference_int", "number",
    ["string", "number"], ["lastOpenLevel_0", -1]) === 1, "stored win", lines);
  assert.ok(await stored(page, "levelStars_0_0") >= 1, "the win earned no star");
  await page.waitForTimeout(1000);  // the win panel
  const won = await page.screenshot({ path: path.join(shots, "won.png") });
  const wonColours = await colours(page, won);
  assert.ok(wonColours > 20, `the screenshot of the win looks blank (${wonColours} colours)`);
  assert.ok(!lines.some((l) => l.includes("no sound")), lines.join("\n"));
  assert.ok(!lines.some((l) => l.includes("no text") || l.includes("cannot use the font")),
    lines.join("\n"));
  const log = await page.evaluate(() => FS.readFile("/data/analytics.jsonl", { encoding: "utf8" }));
  assert.ok(log.trim().length > 0, "the analytics log is empty");
  const saves = await page.evaluate(() => window.twinslide.saves);
  assert.ok(saves.done > 0 && saves.failed === 0, `saves: ${JSON.stringify(saves)}\n${lines.join("\n")}`);

  // Reloaded at once: a save the game was told is done is in the browser's storage already.
  // Everything reads back from there: no question, the next level.
  await page.reload({ timeout: 30000 });
  await waitFor(page, () => window.twinslide.firstFrame !== null, "first frame after reload", lines);
  assert.equal(await stored(page, "lastOpenLevel_0"), 1, "the win was lost in the reload");
  assert.equal(await stored(page, "GDPR_Accepted"), 1, "the consent was lost in the reload");
  const logAfter = await page.evaluate(() =>
    FS.readFile("/data/analytics.jsonl", { encoding: "utf8" }));
  assert.equal(logAfter.split("\n")[0], log.split("\n")[0], "the analytics log was lost");
  await page.waitForTimeout(800);
  const homeAfter = await page.screenshot({ path: path.join(shots, "home-after-reload.png") });
  writeFileSync(path.join(shots, "play-before.png"), homeBefore);
  const playAfter = await page.screenshot({ clip: playButtonBox });
  assert.notDeepEqual(playAfter, homeBefore, "the home screen's Play button did not change");
  assert.ok(await colours(page, homeAfter) > 8, "the home screen after the reload looks blank");

  // Closing the tab and opening the game in a new one loses nothing either.
  await page.close();
  const again = await open(context);
  assert.equal(await stored(again.page, "lastOpenLevel_0"), 1, "the win was lost with the tab");
  await context.close();
});

test("the browser's Back goes one step back in the game and leaves only through its question", async () => {
  const context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push(`page error: ${e.message}`));
  // A page before the game in the tab's history, for the game's own leaving to go back to.
  await page.goto(`${address}save-worker.js`, { timeout: 30000 });
  await page.goto(address, { timeout: 30000 });
  await waitFor(page, () => window.twinslide.firstFrame !== null, "the first frame", lines);
  await page.evaluate(() => { window.sameDocument = true; });
  // Still on the page, in the same document, on its own history entry: nothing was left.
  const stayed = async (what) => {
    assert.equal(page.url(), address, `${what}: the page was left\n${lines.join("\n")}`);
    assert.deepEqual(await page.evaluate(() => [window.sameDocument, history.state]),
      [true, { twinslideBack: true }], `${what}: the page was reloaded or lost its entry`);
  };

  await page.waitForTimeout(800);
  await page.touchscreen.tap(acceptButton.x, acceptButton.y);
  await waitFor(page, () => Module.ccall("twinslide_preference_int", "number",
    ["string", "number"], ["GDPR_Accepted", -1]) === 1, "stored consent", lines);
  const home = await settledShot(page, "the home screen");
  await page.touchscreen.tap(playButton.x, playButton.y);
  await page.waitForTimeout(1500);  // the game screen slides in (its tutorial never rests)
  const game = await page.screenshot();
  assert.notDeepEqual(game, home, "Play did not open the game");

  // From the game, Back is the game's back key: one step, to the home screen, where the next
  // Back asks whether to leave, and Back on the question answers Stay.
  await page.goBack();
  await stayed("Back in the game");
  const backHome = await settledShot(page, "back from the game");
  assert.notDeepEqual(backHome, game, "Back in the game did not leave the game screen");
  await page.goBack();
  await stayed("Back on the home screen");
  const question = await settledShot(page, "the question");
  assert.notDeepEqual(question, backHome, "Back on the home screen asked nothing");
  await page.screenshot({ path: path.join(shots, "back-question.png") });
  await page.goBack();
  await stayed("Back on the question");
  assert.deepEqual(await settledShot(page, "back from the question"), backHome,
    "Back on the question did not stay on the home screen");

  // Leave goes back past the page's own entry, to the page before the game.
  await page.goBack();
  await stayed("Back on the home screen again");
  assert.deepEqual(await settledShot(page, "the question again"), question);
  await page.touchscreen.tap(leaveButton.x, leaveButton.y);
  await page.waitForURL(`${address}save-worker.js`, { timeout: 10000 });
  await context.close();
});
