// The kitchen page in chromium: orders by table, line steps, the station filter, the new-order
// chime, a link that no longer works, accessibility and screenshots. The page and texts come
// from the real host; the kitchen socket is a stand-in that speaks the host's frames.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { checkAccessibility, kitchenScreen, openPage, screenshot, wideKitchenScreen } from './support/browser.mjs';
import { hostAndBrowser } from './support/session.mjs';
import { standInSocket } from './support/stand-in.mjs';
import { kRestMs, press } from './support/kitchen.mjs';

const markup = '<img src=x onerror="window.__xss=1"><script>window.__xss=1</script><b>bold</b>';

const session = hostAndBrowser({ tables: 2 });

function line(id, itemId, en, status, { qty = 1, note = '', modifiers = [], mn } = {}) {
  return { id, itemId, name: { en, ...(mn ? { mn } : {}) }, unitPrice: 9000, qty, modifiers, note, status, freeReason: null, readyAt: null };
}

function order(id, table, minutesAgo, lines, extra = {}) {
  return {
    id, visitId: 1, tableId: 1, tableLabel: table, createdAt: Date.now() - minutesAgo * 60000, lines,
    note: '', source: 'table', rejectReason: null, deliverToTableId: null, deliverToLabel: null, guestNo: 1, guestName: '',
    ...extra,
  };
}

function kitchenState(orders) {
  return {
    orders,
    categories: [{ id: 1, name: { en: 'Mains', mn: 'Үндсэн хоол', zh: '主菜' } }, { id: 2, name: { en: 'Drinks', mn: 'Уух зүйл', zh: '饮品' } }],
    itemCategories: { 11: 1, 12: 1, 13: 2, 14: 1 },
    language: 'en',
    restaurant: 'Steppe House',
    time: Date.now(),
  };
}

const busyEvening = () => kitchenState([
  order('o-1', '4', 24, [
    line(1, 11, 'Beef noodle soup', 'preparing', { qty: 2, note: 'No onions', mn: 'Үхрийн махтай гурилтай шөл' }),
    line(2, 12, 'Steamed dumplings', 'pending', { modifiers: [{ groupId: 1, optionId: 2, name: { en: 'Large', mn: 'Том' }, priceDelta: 0 }], mn: 'Бууз' }),
  ], { note: 'Birthday: bring together', guestName: 'Bat' }),
  order('o-2', '7', 12, [line(3, 13, 'Milk tea', 'ready', { qty: 3, mn: 'Сүүтэй цай' })], { source: 'gift', deliverToTableId: 2, deliverToLabel: '2' }),
  order('o-3', '2', 3, [line(4, 14, 'Lamb khuushuur', 'accepted', { qty: 4, mn: 'Хонины хуушуур' })]),
]);

async function openKitchen(device, state, options = {}) {
  const page = await openPage(session.browser, device, options.context);
  const socket = await standInSocket(page, /\/kws\?/, { onOpen: (s) => s.send('kitchen.state', state), refuse: options.refuse });
  await page.goto(`${session.host.url}/k/${session.host.codes.kitchen}`);
  await page.locator('#k-status[data-state="k_live"]').waitFor();
  return { page, socket };
}

describe('kitchen page', () => {
  test('orders show oldest first by table with lines, options and notes; markup shows as text', async () => {
    const state = kitchenState([
      order('o-x', markup, 30, [line(9, 11, markup, 'pending', { note: markup, modifiers: [{ groupId: 1, optionId: 1, name: { en: markup }, priceDelta: 0 }] })],
        { note: markup, guestName: markup }),
      ...busyEvening().orders,
    ]);
    state.restaurant = markup;
    const { page } = await openKitchen(kitchenScreen, state);
    const cards = page.locator('.k-order');
    assert.deepEqual(await cards.locator('.k-table').allTextContents(), [markup, '4', '2', '2']);
    // Guest name, order note, dish, option and line note.
    assert.deepEqual(await cards.first().locator('.k-who, .k-note, .k-dish, .k-options').allTextContents(),
      [markup, markup, `1× ${markup}`, markup, markup]);
    assert.equal(await page.locator('#k-restaurant').textContent(), markup);
    assert.equal(await page.locator('main img, main script, main b, header img, header b').count(), 0);
    assert.equal(await page.evaluate(() => window.__xss), undefined);

    const soup = page.locator('.k-order[data-order-id="o-1"]');
    assert.equal(await soup.locator('.k-age').textContent(), '24 min');
    assert.match(await soup.getAttribute('class'), /k-late/);
    assert.equal(await soup.locator('.k-who').textContent(), 'Bat');
    assert.equal(await soup.locator('.k-order-note').textContent(), 'Birthday: bring together');
    assert.equal(await soup.locator('[data-line-id="2"] .k-options').textContent(), 'Large');
    // A gift is cooked for the table it goes to, and says who sent it.
    const gift = page.locator('.k-order[data-order-id="o-2"]');
    assert.equal(await gift.locator('.k-table').textContent(), '2');
    assert.equal(await gift.locator('.k-who').textContent(), 'Gift from table 7');
    page.assertClean();
    await page.context().close();
  });

  test('each line button asks the host for the next step; the host\'s state then moves it', async () => {
    const { page, socket } = await openKitchen(kitchenScreen, busyEvening());
    const steps = [[2, 'Start', 'preparing'], [4, 'Start', 'preparing'], [1, 'Ready', 'ready'], [3, 'Served', 'served']];
    for (const [lineId, label, status] of steps) {
      const button = page.locator(`[data-line-id="${lineId}"] button`);
      assert.equal(await button.textContent(), label);
      await press(button);
      const frame = await socket.next('kitchen.line');
      assert.deepEqual(frame.payload, { lineId, status });
    }
    const moved = busyEvening();
    moved.orders[0].lines[0].status = 'ready';
    moved.orders.splice(1, 1);
    socket.send('kitchen.state', moved);
    await page.locator('.k-order[data-order-id="o-2"]').waitFor({ state: 'detached' });
    assert.equal(await page.locator('[data-line-id="1"] button').textContent(), 'Served');
    assert.equal(await page.locator('[data-line-id="1"] .k-state').textContent(), 'Ready');
    page.assertClean();
    await page.context().close();
  });

  test('a finger resting on Start keeps its button while cards arrive, change and leave; the tap moves its line; the card that left goes 2 s after the touch', async () => {
    const { page, socket } = await openKitchen(kitchenScreen, busyEvening());
    const start = page.locator('[data-line-id="2"] button');
    await start.evaluate((button) => { button.dataset.touched = 'yes'; });
    const box = await start.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(kRestMs);
    await page.mouse.down();
    // Under the finger: the same order's other line gets ready, another card's line starts, a
    // card leaves and a new order arrives.
    const meanwhile = busyEvening();
    meanwhile.orders[0].lines[0].status = 'ready';
    meanwhile.orders[2].lines[0].status = 'preparing';
    meanwhile.orders.splice(1, 1);
    meanwhile.orders.push(order('o-4', '3', 0, [line(5, 12, 'Steamed dumplings', 'pending')]));
    socket.send('kitchen.state', meanwhile);
    await page.locator('.k-order[data-order-id="o-4"]').waitFor();
    // The card that left stays in its place, done, while the finger is down, and goes after 2 s.
    assert.match(await page.locator('.k-order[data-order-id="o-2"]').getAttribute('class'), /k-done/);
    await page.locator('.k-order[data-order-id="o-2"]').waitFor({ state: 'detached' });
    await page.locator('[data-line-id="4"] button', { hasText: 'Ready' }).waitFor();
    assert.equal(await page.locator('[data-line-id="1"] .k-state').textContent(), 'Ready');
    assert.equal(await start.evaluate((button) => button.dataset.touched), 'yes');
    assert.deepEqual(await page.locator('.k-order').evaluateAll((cards) => cards.map((c) => c.dataset.orderId)), ['o-1', 'o-3', 'o-4']);
    await page.mouse.up();
    assert.deepEqual((await socket.next('kitchen.line')).payload, { lineId: 2, status: 'preparing' });

    meanwhile.orders[0].lines[1].status = 'preparing';
    socket.send('kitchen.state', meanwhile);
    await page.locator('[data-line-id="2"] button', { hasText: 'Ready' }).waitFor();
    assert.equal(await page.locator('[data-line-id="2"] .k-state').textContent(), 'Preparing');
    assert.equal(await page.locator('[data-line-id="2"] button').isEnabled(), true);
    page.assertClean();
    await page.context().close();
  });

  test('a refused step is told on screen and the button works again', async () => {
    const { page } = await openKitchen(kitchenScreen, busyEvening(), {
      refuse: (frame) => (frame.type === 'kitchen.line' ? { code: 'bad_request', message: 'Unknown message kitchen.line' } : null),
    });
    await press(page.locator('[data-line-id="2"] button'));
    await page.locator('#k-notice', { hasText: 'Unknown message kitchen.line' }).waitFor();
    assert.equal(await page.locator('[data-line-id="2"] button').isEnabled(), true);
    await page.context().close();
  });

  test('the screen shows only the chosen categories, and keeps the choice after a reload', async () => {
    const state = busyEvening();
    // A dish taken off the menu since it was ordered belongs to no category: every screen shows it.
    state.orders.push(order('o-5', '6', 1, [line(6, 99, 'Old special', 'pending')]));
    const { page } = await openKitchen(kitchenScreen, state);
    await page.locator('#k-filter').click();
    await page.locator('#k-filter-dialog label', { hasText: 'Drinks' }).locator('input').uncheck();
    await page.locator('#k-filter-ok').click();
    await page.locator('#k-filter', { hasText: '1 categories' }).waitFor();
    assert.deepEqual(await page.locator('.k-order').evaluateAll((cards) => cards.map((c) => c.dataset.orderId)), ['o-1', 'o-3', 'o-5']);
    await page.reload();
    await page.locator('.k-order').first().waitFor();
    assert.equal(await page.locator('.k-order[data-order-id="o-2"]').count(), 0);
    await page.locator('#k-filter').click();
    await page.locator('#k-filter-dialog label', { hasText: 'All dishes' }).locator('input').check();
    await page.locator('#k-filter-ok').click();
    await page.locator('.k-order[data-order-id="o-2"]').waitFor();
    assert.equal(await page.locator('#k-filter').textContent(), 'All dishes');
    await page.context().close();
  });

  test('a new order chimes once the sound is on; the first state and known orders do not', async () => {
    const page = await openPage(session.browser, kitchenScreen);
    await page.addInitScript(() => {
      window.__tones = 0;
      const make = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function (...args) { window.__tones += 1; return make.apply(this, args); };
    });
    const state = busyEvening();
    const socket = await standInSocket(page, /\/kws\?/, { onOpen: (s) => s.send('kitchen.state', state) });
    await page.goto(`${session.host.url}/k/${session.host.codes.kitchen}`);
    await page.locator('.k-order').first().waitFor();
    await page.locator('#k-sound').click();
    await page.locator('#k-sound[aria-pressed="true"]').waitFor();
    assert.equal(await page.locator('#k-sound').textContent(), 'Sound on');
    socket.send('kitchen.state', state);
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => window.__tones), 0);

    const later = busyEvening();
    later.orders.push(order('o-4', '3', 0, [line(5, 12, 'Steamed dumplings', 'pending')]));
    socket.send('kitchen.state', later);
    await page.locator('.k-order.k-new[data-order-id="o-4"]').waitFor();
    assert.ok(await page.evaluate(() => window.__tones) > 0);
    page.assertClean();
    await page.context().close();
  });

  test('an empty kitchen says there is nothing to cook', async () => {
    const { page } = await openKitchen(kitchenScreen, kitchenState([]));
    await page.locator('.k-empty', { hasText: 'Nothing to cook right now' }).waitFor();
    await checkAccessibility(page);
    await page.context().close();
  });

  test('a kitchen link that is not valid says so and opens no socket', async () => {
    const page = await openPage(session.browser, kitchenScreen);
    let sockets = 0;
    page.on('websocket', () => { sockets += 1; });
    await page.goto(`${session.host.url}/k/notacode23`);
    await page.locator('.k-bad-link', { hasText: 'This kitchen link no longer works' }).waitFor();
    assert.equal(sockets, 0);
    await page.context().close();
  });

  test('the screen reads well in English, Mongolian and Chinese at kitchen sizes', async () => {
    const views = [['en', kitchenScreen, '1280x800'], ['mn', kitchenScreen, '1280x800'], ['zh', wideKitchenScreen, '1920x1080']];
    for (const [lang, device, size] of views) {
      const { page } = await openKitchen(device, busyEvening(), { context: { locale: lang } });
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      await checkAccessibility(page);
      await screenshot(page, `kitchen-${lang}-${size}`);
      await page.context().close();
    }
  });
});
