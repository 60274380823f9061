// The kitchen and music pages against the host's own sockets: a seeded order reaches the kitchen
// screens, a line step on one is stored for the table and shown on the other, and the player
// plays the host's house music through to the end of a track.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { kitchenScreen, openPage, phone } from './support/browser.mjs';
import { eventually, findDeep, recordFrames } from './support/frames.mjs';
import { testFolder } from './support/host.mjs';
import { hostAndBrowser } from './support/session.mjs';
import { writeTone } from './support/wav.mjs';
import { press } from './support/kitchen.mjs';

const markup = '<img src=x onerror="window.__xss=1"><b>bold</b>';

const session = hostAndBrowser(() => {
  const folder = testFolder(`live-music-${process.pid}`);
  writeTone(join(folder, 'Evening Tone.wav'), { seconds: 0.6 });
  return {
    restaurant: { songRequestsEnabled: true, defaultLanguage: 'en', languages: ['en', 'mn'] },
    tables: 3,
    dishes: [
      { category: { en: 'Mains' }, name: { en: 'Buuz' }, price: 9000 },
      { category: { en: 'Drinks' }, name: { en: markup }, price: 3000 },
    ],
    music: { folder, house: true },
    orders: [{ table: '2', note: markup, lines: [{ dish: 'Buuz', qty: 3, note: 'extra sauce' }, { dish: markup, note: markup }] }],
  };
});

describe('pages on the host\'s own sockets', () => {
  test('a seeded order shows on the kitchen screens; a step on one is stored and shown on the other', async () => {
    const { host, browser } = session;
    const open = async () => {
      const page = await openPage(browser, kitchenScreen);
      await page.goto(`${host.url}/k/${host.codes.kitchen}`);
      const card = page.locator('.k-order', { has: page.locator('.k-table', { hasText: /^2$/ }) });
      await card.waitFor();
      return { page, card };
    };
    const { page, card } = await open();
    const other = await open();
    assert.equal(await card.locator('.k-order-note').textContent(), markup);
    assert.deepEqual(await card.locator('.k-dish').allTextContents(), ['3× Buuz', `1× ${markup}`]);
    assert.equal(await card.locator('.k-line', { hasText: 'Buuz' }).locator('.k-note').textContent(), 'extra sauce');
    assert.equal(await page.locator('main img, main b').count(), 0);
    assert.equal(await page.evaluate(() => window.__xss), undefined);

    const buuz = card.locator('.k-line', { hasText: 'Buuz' });
    await press(buuz.locator('button', { hasText: 'Start' }));
    await buuz.locator('.k-state', { hasText: 'Preparing' }).waitFor();
    await other.card.locator('.k-line', { hasText: 'Buuz' }).locator('button', { hasText: 'Ready' }).waitFor();
    const stored = execFileSync('sqlite3', [join(host.data, 'menu_host.sqlite'),
      "SELECT l.status FROM order_lines l JOIN orders o ON o.id = l.order_id JOIN dining_tables t ON t.id = o.table_id WHERE t.label = '2' AND l.qty = 3"]);
    assert.equal(String(stored).trim(), 'preparing');
    page.assertClean();
    other.page.assertClean();
    await page.context().close();
    await other.page.context().close();
  });

  test('a step on the kitchen screen reaches the table\'s phones', async () => {
    const { host, browser } = session;
    const guest = await openPage(browser, phone);
    const frames = recordFrames(guest, /\/ws\?/);
    await guest.goto(`${host.url}/t/${host.codes.tables['2']}`);
    await eventually(() => frames.received.some((frame) => frame.type === 'table.state'), 15000, 'the table\'s state');

    const page = await openPage(browser, kitchenScreen);
    await page.goto(`${host.url}/k/${host.codes.kitchen}`);
    const line = page.locator('.k-order', { has: page.locator('.k-table', { hasText: /^2$/ }) }).locator('.k-line').last();
    await press(line.locator('button', { hasText: 'Start' }));
    await line.locator('.k-state', { hasText: 'Preparing' }).waitFor();

    // The phone already at the table is told the dish is being made.
    await eventually(() => frames.received.some((frame) => frame.type === 'table.state'
      && findDeep(frame.payload, (v) => v?.status === 'preparing' && v?.name?.en === markup)), 15000, 'the table\'s state with the dish preparing');
    await page.context().close();
    await guest.context().close();
  });

  test('the player plays the host\'s house music to the end of a track and the host moves on', async () => {
    const { host, browser } = session;
    const page = await openPage(browser, phone);
    const frames = recordFrames(page, /\/mws\?/);
    await page.goto(`${host.url}/m/${host.codes.music}`);
    await page.locator('#m-start').click();
    const songs = () => frames.received.filter((f) => f.type === 'music.state' && f.payload.now).map((f) => f.payload.now.songId);
    const first = await eventually(() => songs()[0], 15000, 'a song to play');
    const ended = await eventually(() => frames.sent.find((f) => f.type === 'music.ended'), 15000, 'the end of the track');
    assert.deepEqual(ended.payload, { songId: first });
    await eventually(() => songs().some((id) => id !== first), 15000, 'the next song');
    assert.equal(await page.locator('#m-by').textContent(), 'House music');
    page.assertClean();
    await page.context().close();
  });
});
