#!/usr/bin/env node
// Touch in the page as a child uses it, on a touch screen of 1280x720 CSS pixels (the
// game letterboxed to it at 2/3 of its 1920x1080): two fingers land at once, the first on
// "同意" of the privacy notice and the second on "不同意并退出". The first finger is the
// pointer, so the notice goes and the main menu stays; had the second been taken, the
// game would have quit. Then a finger is dragged across the menu, pressing and letting
// go away from any button: nothing is tapped. The game's own screenshot must show the
// menu with "新游戏" and no notice. Exit 0 when so, 1 when not, 77 without a browser.
import fs from "node:fs";
import path from "node:path";
import { chromium, origin, root, serveSite } from "./page-site.mjs";


let browser;
try {
  browser = await chromium.launch({ executablePath: process.env.BB_CHROMIUM || "/usr/bin/chromium",
                                    args: ["--no-sandbox", "--mute-audio"] });
} catch (e) {
  console.error("web: Chromium cannot start: " + String(e.message || e).split("\n")[0]);
  process.exit(77);
}
const page = await browser.newPage({ viewport: { width: 1280, height: 720 }, hasTouch: true });
await serveSite(page);
const shot = "/run/touch.png";
// A window (not headless) at the display's pace; the frames leave time for the touches.
await page.addInitScript((shot) => {
  window.bbRun = { args: ["--report-first-frame", "--frames", "600", "--screenshot", shot],
                   files: {}, folders: ["/run"] };
}, shot);
await page.goto(origin + "/index.html");
await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 60000 });
await page.waitForTimeout(1500);  // the notice is up and takes taps

const cdp = await page.context().newCDPSession(page);
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
const agree = { x: 467, y: 533, id: 1 }, refuse = { x: 817, y: 533, id: 2 };
await touch("touchStart", [agree, refuse]);
await page.waitForTimeout(150);
await touch("touchEnd", []);
await page.waitForTimeout(800);
// A drag over the menu from the sky to the grass, away from the buttons.
await touch("touchStart", [{ x: 200, y: 100, id: 3 }]);
for (let i = 1; i <= 10; ++i) {
  await page.waitForTimeout(30);
  await touch("touchMove", [{ x: 200 + 20 * i, y: 100 + 20 * i, id: 3 }]);
}
await touch("touchEnd", []);

await page.waitForFunction(() => window.bbDone, null, { timeout: 60000 });
const done = await page.evaluate(() => window.bbDone);
const png = await page.evaluate((f) => {
  try { return Array.from(window.Module.FS.readFile(f)); } catch (e) { return null; }
}, shot);
await browser.close();
if (done.status !== 0 || !png) {
  console.error("touch: the game ended with " + done.status + "\n" + done.output.join("\n"));
  process.exit(1);
}
const out = process.env.BB_TOUCH_SHOT || path.join(root, "build/web-touch.png");
fs.writeFileSync(out, Buffer.from(png));

// The pixels, read back by the browser's own PNG decoder.
const check = await chromium.launch({ executablePath: process.env.BB_CHROMIUM || "/usr/bin/chromium",
                                      args: ["--no-sandbox"] });
const p2 = await check.newPage();
const at = await p2.evaluate(async (b64) => {
  const img = new Image();
  img.src = "data:image/png;base64," + b64;
  await img.decode();
  const c = new OffscreenCanvas(img.width, img.height), g = c.getContext("2d");
  g.drawImage(img, 0, 0);
  const px = (x, y) => Array.from(g.getImageData(x, img.height - y, 1, 1).data.slice(0, 3));
  // "新游戏" (orange) at canvas (1390, 625); the notice's white card would cover it.
  return { newGame: px(1300, 625), card: px(700, 700) };
}, Buffer.from(png).toString("base64"));
await check.close();
const [r, g, b] = at.newGame;
const orange = r > 230 && g > 130 && g < 180 && b > 60 && b < 120;
const [cr, cg, cb] = at.card;
const noCard = !(cr > 245 && cg > 245 && cb > 235);
if (!orange || !noCard) {
  console.error(`touch: the menu is not showing after the taps (新游戏 ${at.newGame}, ` +
                `where the notice was ${at.card}); see ${out}`);
  process.exit(1);
}
console.log("touch: two fingers tapped 同意 (the second ignored), a drag tapped nothing");
