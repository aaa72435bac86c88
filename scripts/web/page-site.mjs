// What the browser scripts share: the browser driver (playwright-core, installed under
// build/web-node by scripts/web-test), the built site, and serving it to a page from a
// fixed origin through the browser's request interception.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
const require = createRequire(path.join(root, "build/web-node/package.json"));
export const { chromium } = require("playwright-core");

export const site = process.env.BB_WEB_DIR || path.join(root, "build/web");
export const origin = "http://brave-bear.localhost";
export const dataFolder = "/home/web_user/.local/share/brave-bear";
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".data": "application/octet-stream" };

// Answers the page's requests under `origin` with the site's files (by their base name).
export async function serveSite(page) {
  await page.route(origin + "/**", async (route) => {
    const name = new URL(route.request().url()).pathname.replace(/^\/+/, "") || "index.html";
    const file = path.join(site, path.basename(name));
    if (!fs.existsSync(file)) return route.fulfill({ status: 404, body: "not found" });
    await route.fulfill({ status: 200, body: fs.readFileSync(file),
                          headers: { "content-type": types[path.extname(file)] || "text/plain" } });
  });
}
