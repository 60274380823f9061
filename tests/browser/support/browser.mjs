// Debian's chromium driven by playwright-core, with the checks every page test shares.
import { chromium } from 'playwright-core';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import assert from 'node:assert/strict';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const kitchenScreen = { viewport: { width: 1280, height: 800 } };
export const wideKitchenScreen = { viewport: { width: 1920, height: 1080 } };

export function launchBrowser() {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
}

// A page that records its script errors and failed console output; `assertClean` checks them.
export async function openPage(browser, device, options = {}) {
  const context = await browser.newContext({ ...device, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.assertClean = () => assert.deepEqual(problems, []);
  page.problems = problems;
  return page;
}

// Serious and critical accessibility faults of the page as it stands.
export async function checkAccessibility(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  const faults = result.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  assert.deepEqual(faults, []);
}

// Saves a picture of the page into the build folder's screenshots.
export async function screenshot(page, name) {
  const folder = process.env.OSTREL_SCREENSHOTS || 'screenshots';
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`), fullPage: false });
}
