// The phone page on small phones in every guest language: the priced buttons of the dish sheet and
// the cart take at most two lines, the restaurant's name ends in an ellipsis, and the Japanese
// cleaning request keeps its words whole.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { launchBrowser, openPage, phone, screenshot } from './support/browser.mjs';

const kLanguages = [
  ['en', 'en-US'], ['mn', 'mn-MN'], ['ru', 'ru-RU'], ['zh', 'zh-CN'], ['ko', 'ko-KR'],
  ['ja', 'ja-JP'], ['de', 'de-DE'], ['es', 'es-ES'], ['it', 'it-IT'],
];
const kWidths = [360, 390];
const kSmallPhone = { ...phone, viewport: { width: 360, height: 740 } };
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 1,
    restaurant: { name: 'Golden Steppe Restaurant and Lounge', languages: kLanguages.map(([code]) => code) },
    dishes: [{ category: { en: 'Mains' }, name: { en: 'Buuz' }, price: 38500 }],
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

async function phoneIn(code, locale) {
  const page = await openPage(browser, kSmallPhone, { locale });
  await page.goto(`${host.url}/t/${host.codes.tables['1']}`);
  await page.locator('button.dish').first().waitFor();
  assert.equal(await page.locator('html').getAttribute('lang'), code);
  return page;
}

// The lines a node's text is laid out on, counted from the boxes of its text and, as a check on
// that, from its height; `words` are parts of the text that must each stay on one line.
function layout(locator, words = []) {
  return locator.evaluate((node, words) => {
    const style = getComputedStyle(node);
    const lineHeight = parseFloat(style.lineHeight);
    const middles = [];
    const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
      const range = document.createRange();
      range.selectNodeContents(text);
      for (const rect of range.getClientRects()) if (rect.width > 0) middles.push(rect.top + rect.height / 2);
    }
    const lineCount = (values) => values.sort((a, b) => a - b)
      .filter((value, i, all) => i === 0 || value - all[i - 1] > lineHeight / 2).length;
    const inner = node.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const split = words.filter((word) => {
      const walk = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
      for (let text = walk.nextNode(); text; text = walk.nextNode()) {
        const at = text.data.indexOf(word);
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(text, at);
        range.setEnd(text, at + word.length);
        return lineCount([...range.getClientRects()].filter((r) => r.width > 0).map((r) => r.top + r.height / 2)) > 1;
      }
      return true;
    });
    return { text: node.textContent, lines: lineCount(middles), byHeight: Math.round(inner / lineHeight), split };
  }, words);
}

async function fitsTwoLines(page, selector, what) {
  for (const width of kWidths) {
    await page.setViewportSize({ width, height: 740 });
    const shown = await layout(page.locator(selector));
    assert.match(shown.text, /38,500|77,000/, `${what} at ${width}: ${shown.text}`);
    assert.ok(shown.lines >= 1 && shown.lines <= 2 && shown.byHeight <= 2,
      `${what} at ${width} px takes ${shown.lines} lines (${shown.byHeight} by height): ${shown.text}`);
  }
  await page.setViewportSize(kSmallPhone.viewport);
}

test('"Add to order" and "Send order" with their price take at most two lines in every language', async () => {
  for (const [code, locale] of kLanguages) {
    const page = await phoneIn(code, locale);
    await page.locator('button.dish').first().click();
    const add = 'dialog .dish-sheet .actions button.primary';
    await page.locator('dialog button[aria-label]').nth(1).click();
    await fitsTwoLines(page, add, `${code} add`);
    if (code === 'de' || code === 'it') await screenshot(page, `phone-fit-dish-${code}`);
    await page.locator(add).click();
    await page.locator('dialog').waitFor({ state: 'detached' });
    await page.locator('.cartbar').click();
    const send = 'dialog .cart .actions button.primary';
    await page.locator(send).waitFor();
    await fitsTwoLines(page, send, `${code} send`);
    if (code === 'de' || code === 'it') await screenshot(page, `phone-fit-cart-${code}`);
    page.assertClean();
    await page.context().close();
  }
});

test('the restaurant\'s long name ends in an ellipsis beside the whole table label in every language', async () => {
  for (const [code, locale] of kLanguages) {
    const page = await phoneIn(code, locale);
    await page.locator('#table-label').filter({ hasText: '1' }).waitFor();
    const header = await page.evaluate(() => {
      const place = document.getElementById('place');
      const label = document.getElementById('table-label');
      return {
        overflow: getComputedStyle(place).textOverflow,
        shortened: place.scrollWidth > place.clientWidth,
        nameEnd: place.getBoundingClientRect().right,
        labelStart: label.getBoundingClientRect().left,
        labelCut: label.scrollWidth > label.clientWidth,
      };
    });
    assert.equal(header.overflow, 'ellipsis', code);
    assert.equal(header.shortened, true, code);
    assert.ok(header.nameEnd <= header.labelStart + 0.5 && !header.labelCut, `${code}: ${JSON.stringify(header)}`);
    await page.context().close();
  }
});

test('the Japanese cleaning request breaks between words, never inside one', async () => {
  const page = await phoneIn('ja', 'ja-JP');
  await page.locator('#bar button').nth(1).click();
  const cleaning = page.locator('dialog .waiter .grid button', { hasText: 'テーブルの片付け' });
  for (const width of kWidths) {
    await page.setViewportSize({ width, height: 740 });
    const shown = await layout(cleaning, ['テーブル', '片付け']);
    assert.deepEqual(shown.split, [], `at ${width} px: ${JSON.stringify(shown)}`);
  }
  await page.setViewportSize(kSmallPhone.viewport);
  await screenshot(page, 'phone-fit-waiter-ja');
  page.assertClean();
  await page.context().close();
});
