// The phone page's header, notices and emoji on a small phone: a long restaurant name and a long
// table name both stay readable, a notice never covers the cart bar, and without an emoji font the
// page shows words instead of empty boxes.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { launchBrowser, openPage, phone, screenshot } from './support/browser.mjs';
import { headerShown } from './support/fit.mjs';

const kSmallPhone = { ...phone, viewport: { width: 360, height: 740 } };
const kLongTable = 'Wintergarten by the long window facing the old river bank 01';
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 12,
    tableLabels: [kLongTable],
    restaurant: { name: 'Golden Steppe Restaurant and Lounge', languages: ['mn', 'en'] },
    dishes: [{ category: { en: 'Drinks', mn: 'Ундаа' }, name: { en: 'Milk tea', mn: 'Сүүтэй цай' }, price: 1500 }],
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

// A small phone at table 12; `noEmojiFont` makes the page's drawing of an emoji come out blank.
async function phoneAt(locale, { noEmojiFont = false } = {}) {
  const page = await openPage(browser, kSmallPhone, { locale });
  if (noEmojiFont) await page.addInitScript(() => { CanvasRenderingContext2D.prototype.fillText = () => {}; });
  await page.goto(`${host.url}/t/${host.codes.tables['12']}`);
  await page.locator('button.dish').first().waitFor();
  return page;
}

function box(page, selector) {
  return page.locator(selector).evaluate((node) => {
    const r = node.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, cut: node.scrollWidth > node.clientWidth };
  });
}

test('a long restaurant name stands whole and the table stays whole below it, in Mongolian and English', async () => {
  for (const [locale, table] of [['mn-MN', 'Ширээ 12'], ['en-US', 'Table 12']]) {
    const page = await phoneAt(locale);
    await page.locator('#table-label', { hasText: table }).waitFor();
    for (const larger of [false, true]) {
      await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
      const header = await headerShown(page);
      const where = `${locale}${larger ? ' with larger text' : ''}: ${JSON.stringify(header)}`;
      assert.equal(header.lines.join(' '), 'Golden Steppe Restaurant and Lounge', where);
      assert.ok(header.labelWhole && header.labelBelow && header.clear, where);
      if (locale === 'mn-MN') await screenshot(page, `phone-header-mn${larger ? '-larger' : ''}`);
    }
    page.assertClean();
    await page.context().close();
  }
});

test('a 60-character table name gives way to the restaurant\'s name, and the header keeps the language button and never scrolls sideways', async () => {
  const page = await openPage(browser, kSmallPhone, { locale: 'en-US' });
  await page.goto(`${host.url}/t/${host.codes.tables[kLongTable]}`);
  await page.locator('button.dish').first().waitFor();
  await page.locator('#table-label', { hasText: 'Table' }).waitFor();
  for (const larger of [false, true]) {
    await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
    const where = larger ? 'with larger text' : 'with normal text';
    const header = await headerShown(page);
    assert.match(header.lines[0] || '', /^Golden Steppe/, `${where}: ${JSON.stringify(header)}`);
    assert.ok(header.labelBelow && header.clear, `${where}: ${JSON.stringify(header)}`);
    assert.equal(header.labelWhole, false, `${where}: the table name is cut with an ellipsis`);
    const lang = await box(page, '#lang');
    assert.ok(await page.locator('#lang').isVisible());
    assert.ok(lang.left >= 0 && lang.right <= 360, `${where}: the language button ${JSON.stringify(lang)} is on the screen`);
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(sideways, 0, `${where}: the page does not scroll sideways`);
    await screenshot(page, `phone-header-long-table${larger ? '-larger' : ''}`);
  }
  page.assertClean();
  await page.context().close();
});

test('"Added to your order" stands above the cart bar', async () => {
  const page = await phoneAt('en-US');
  await page.locator('button.dish', { hasText: 'Milk tea' }).click();
  await page.locator('dialog .actions button.primary').click();
  const notice = page.locator('.notice');
  await notice.waitFor();
  await page.locator('.cartbar').waitFor();
  const shown = await box(page, '.notice');
  const bar = await box(page, '.cartbar');
  assert.ok(shown.bottom <= bar.top, `notice ${JSON.stringify(shown)} over the bar ${JSON.stringify(bar)}`);
  await screenshot(page, 'phone-notice-over-cart');
  page.assertClean();
  await page.context().close();
});

test('without an emoji font the bar, the language chip and the waiter sheet show words alone', async () => {
  const emoji = /\p{Extended_Pictographic}|\p{Regional_Indicator}/u;
  const plain = await phoneAt('en-US', { noEmojiFont: true });
  const coloured = await phoneAt('en-US');
  for (const [page, drawn] of [[plain, false], [coloured, true]]) {
    assert.equal(emoji.test(await page.locator('#bar').textContent()), drawn);
    await page.locator('#bar button', { hasText: 'Waiter' }).click();
    const sheet = page.locator('dialog');
    await sheet.waitFor();
    const text = await sheet.textContent();
    assert.match(text, /Call (a )?waiter/i);
    assert.equal(emoji.test(text), drawn);
    page.assertClean();
    await page.context().close();
  }
  const mongolian = await phoneAt('mn-MN', { noEmojiFont: true });
  assert.equal((await mongolian.locator('#lang').textContent()).trim(), 'Монгол');
  await mongolian.context().close();
});
