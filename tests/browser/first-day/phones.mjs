// The guests' phones and the kitchen screen of the first day's end-to-end test, in Debian's
// chromium: the test program sends one command a line as JSON on stdin and reads "ok <json>" or
// "failed <why>" back for each, so the pages stay open while the staff screens change.
//   node phones.mjs SCREENSHOT_DIR
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { kitchenScreen, launchBrowser, openPage, phone } from '../support/browser.mjs';
import { press } from '../support/kitchen.mjs';
import { online } from '../support/phone.mjs';

const folder = process.argv[2];
const browser = await launchBrowser();
const pages = new Map();

function pageOf(name) {
  const page = pages.get(name);
  if (!page) throw new Error(`no page named ${name}`);
  return page;
}

async function confirm(page) {
  await page.locator('dialog .actions button.primary').last().click();
  await page.locator('dialog').waitFor({ state: 'detached' });
}

async function addDish(page, dishId) {
  await page.locator(`button.dish[data-dish="${dishId}"]`).first().click();
  // A required choice takes its first option.
  const options = page.locator('dialog fieldset');
  for (let i = 0; i < await options.count(); i++) {
    const group = options.nth(i);
    if (await group.locator('input:checked').count() === 0) await group.locator('label.option').first().click();
  }
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
}

const commands = {
  // A phone opened at a table's link, its socket up; the mark tells a reload apart.
  async phone({ name, url, locale }) {
    const page = await openPage(browser, phone, { locale });
    await page.goto(url);
    await page.locator('button.dish').first().waitFor();
    await online(page);
    await page.evaluate(() => { window.__sameLoad = true; });
    pages.set(name, page);
    return { lang: await page.evaluate(() => document.documentElement.lang) };
  },

  // The dish whose price reads `price` on the open page, shown without a reload.
  async price({ name, price }) {
    const page = pageOf(name);
    const dish = page.locator('button.dish', { has: page.locator('.price strong', { hasText: price }) }).first();
    await dish.waitFor({ timeout: 30000 });
    if (!await page.evaluate(() => window.__sameLoad === true)) throw new Error('the page was loaded again');
    return { dish: Number(await dish.getAttribute('data-dish')), name: await dish.locator('.name').textContent() };
  },

  // The dishes listed under today's specials, shown without a reload.
  async specials({ name }) {
    const page = pageOf(name);
    await page.locator('#specials button.dish').first().waitFor({ timeout: 30000 });
    if (!await page.evaluate(() => window.__sameLoad === true)) throw new Error('the page was loaded again');
    return { dishes: (await page.locator('#specials button.dish .name').allTextContents()) };
  },

  // The dishes sent as one order under a guest's name; gives the order's lines.
  async order({ name, dishes, guest }) {
    const page = pageOf(name);
    for (const dish of dishes) await addDish(page, dish);
    await page.locator('.cartbar').click();
    await page.locator('#guest-name').fill(guest);
    await page.locator('dialog .actions button.primary').click();
    await page.locator('li.order').first().waitFor();
    return { orders: await page.locator('li.order').count() };
  },

  // The waiter called from an English phone.
  async waiter({ name }) {
    const page = pageOf(name);
    await page.locator('#bar button', { hasText: 'Waiter' }).click();
    await page.locator('dialog [data-request="waiter"]').click();
    await confirm(page);
    return {};
  },

  // A gift of the dish named `dish` from this English phone's table to the table labelled `to`, with a message.
  async gift({ name, to, dish, message }) {
    const page = pageOf(name);
    await page.locator('#bar button', { hasText: 'Chat' }).click();
    await page.locator('.tabs button', { hasText: 'Social' }).click();
    await page.locator(`[data-table="${to}"] button`, { hasText: 'Send a gift' }).click();
    await page.locator('dialog button.dish', { hasText: dish }).click();
    await page.locator('dialog .actions button.primary').last().click();
    await page.locator('#gift-message').fill(message);
    await page.locator('dialog .actions button.primary').last().click();
    return {};
  },

  // The offered gift accepted on this phone.
  async accept({ name }) {
    const page = pageOf(name);
    const offer = page.locator('dialog');
    await offer.waitFor({ timeout: 30000 });
    await offer.locator('.actions button.primary').click();
    await offer.waitFor({ state: 'detached' });
    return {};
  },

  // The kitchen screen at its link: every line started, then made ready.
  async kitchen({ name, url, lines }) {
    const page = await openPage(browser, kitchenScreen);
    pages.set(name, page);
    await page.goto(url);
    await page.locator('#k-status[data-state="k_live"]').waitFor();
    await page.locator('.k-line').nth(lines - 1).waitFor();
    for (const [from, to] of [['k-to-preparing', 'preparing'], ['k-to-ready', 'ready']]) {
      while (await page.locator(`button.${from}`).count() > 0) {
        const line = page.locator(`.k-line:has(button.${from})`).first();
        const id = await line.getAttribute('data-line-id');
        await press(line.locator('button'));
        await page.locator(`.k-line[data-line-id="${id}"].k-line-${to}`).waitFor();
      }
    }
    return { lines: await page.locator('.k-line-ready').count() };
  },

  // Each line of this phone's orders in the state given.
  async lines({ name, status }) {
    const page = pageOf(name);
    await page.locator('#bar button').first().click();
    await page.locator('li.order').first().waitFor();
    await page.waitForFunction((wanted) => {
      const lines = [...document.querySelectorAll('li.line')];
      return lines.length > 0 && lines.every((line) => line.dataset.status === wanted);
    }, status, { timeout: 30000 });
    return { lines: await page.locator('li.line').count() };
  },

  async shot({ name, file }) {
    await pageOf(name).screenshot({ path: join(folder, `${file}.png`) });
    return {};
  },

  // Every page's script errors and failed console output so far.
  async problems() {
    return { problems: [...pages.entries()].flatMap(([name, page]) => page.problems.map((p) => `${name}: ${p}`)) };
  },

  async close() {
    await browser.close();
    return {};
  },
};

for await (const line of createInterface({ input: process.stdin })) {
  const { command, ...args } = JSON.parse(line);
  try {
    const result = await commands[command](args);
    process.stdout.write(`ok ${JSON.stringify(result)}\n`);
  } catch (error) {
    if (pages.has(args.name)) await pages.get(args.name).screenshot({ path: join(folder, `failed-${args.name}.png`) }).catch(() => {});
    process.stdout.write(`failed ${command}: ${String(error.message).split('\n')[0]}\n`);
  }
  if (command === 'close') break;
}
// Input that ended without "close": the test failed on its side.
if (browser.isConnected()) await browser.close();
