// Phones follow their party when staff move or join its table: what they show, where their orders
// land, and who a reload from the old table's card reaches.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { startHost } from './support/host.mjs';
import { launchBrowser, screenshot } from './support/browser.mjs';
import { guestAt, online } from './support/phone.mjs';

let host;
let browser;

before(async () => {
  host = await startHost({ tables: 16, sampleMenu: true, restaurant: { name: 'Steppe Grill' } }, 'window');
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

function sql(query) {
  return String(execFileSync('sqlite3', [join(host.data, 'menu_host.sqlite'), query])).trim();
}

// The labels of the tables each order's visit is at, in order, and the tables with an open visit.
function where() {
  return {
    orders: sql(`SELECT t.label FROM orders o JOIN visits v ON v.id = o.visit_id JOIN dining_tables t ON t.id = v.table_id
                 ORDER BY o.created_at, o.rowid`).split('\n').filter(Boolean),
    open: sql('SELECT t.label FROM visits v JOIN dining_tables t ON t.id = v.table_id WHERE v.closed_at IS NULL ORDER BY t.label')
      .split('\n').filter(Boolean),
  };
}

// Staff regroup tables through the staff side's services; resolves once the host has done it.
async function staff(line, done) {
  host.send(line);
  const answered = new RegExp(`^${done}$`, 'm');
  while (!answered.test(host.output())) await new Promise((resolve) => setTimeout(resolve, 50));
}

// Orders the dish from the menu; the phone then shows its table's orders, `count` of them.
async function order(page, dish, count) {
  await page.locator('#home').click();
  await page.locator('button.dish', { hasText: dish }).first().click();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  await page.locator('.cartbar').click();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('li.order').nth(count - 1).waitFor();
}

async function tableShown(page, label) {
  await page.locator('#table-label', { hasText: `Table ${label}` }).waitFor();
}

test('a moved party\'s phone shows the new table and orders onto its visit; a reload finds it, a stranger does not', async () => {
  const page = await guestAt(browser, host, '2');
  await online(page);
  await order(page, 'Khuushuur', 1);

  await staff('move 2 14', 'moved 2 14');
  await tableShown(page, '14');
  assert.equal(await page.locator('li.order').count(), 1);
  await order(page, 'Buuz', 2);
  assert.deepEqual(where(), { orders: ['14', '14'], open: ['14'] });

  // The same phone reloads its old table's link while the visit lasts.
  await page.reload();
  await online(page);
  await tableShown(page, '14');
  await page.locator('#bar button', { hasText: 'Orders' }).click();
  await page.locator('li.order').nth(1).waitFor();
  await screenshot(page, 'phone-moved-party');

  // A new guest who scans the freed table's card starts afresh there.
  const stranger = await guestAt(browser, host, '2');
  await online(stranger);
  await tableShown(stranger, '2');
  await stranger.locator('#bar button', { hasText: 'Orders' }).click();
  assert.equal(await stranger.locator('li.order').count(), 0);
  page.assertClean();
  stranger.assertClean();
  await page.context().close();
  await stranger.context().close();
});

test('a joined table\'s phone orders onto the group\'s visit and its own table stays free', async () => {
  const page = await guestAt(browser, host, '3');
  await online(page);
  await order(page, 'Khuushuur', 1);

  await staff('join 15 3', 'joined 15 3');
  await tableShown(page, '15+3');
  await order(page, 'Buuz', 2);
  const orders = sql(`SELECT t.label FROM orders o JOIN visits v ON v.id = o.visit_id JOIN dining_tables t ON t.id = v.table_id
                      JOIN dining_tables f ON f.id = o.table_id WHERE f.label = '3'`);
  assert.deepEqual(orders.split('\n'), ['15', '15']);
  assert.ok(!where().open.includes('3'));
  page.assertClean();
  await page.context().close();
});

test('a phone the host does not know as the party\'s learns nothing of where it went and orders nothing onto its visit', async () => {
  const page = await guestAt(browser, host, '4');
  await online(page);
  await order(page, 'Khuushuur', 1);
  const visit = Number(sql("SELECT v.id FROM visits v JOIN dining_tables t ON t.id = v.table_id WHERE t.label = '4' AND v.closed_at IS NULL"));
  // Its next order waits in the cart under the visit it knew, and it comes back under an id the
  // host never saw at the table.
  await page.locator('#home').click();
  await page.locator('button.dish', { hasText: 'Buuz' }).first().click();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  await page.evaluate(({ key, visit }) => {
    const cart = JSON.parse(localStorage.getItem(key));
    cart.pending = { order: { id: 'queued-before-move', lines: cart.lines, note: '', visitId: visit }, visitId: visit, name: '' };
    localStorage.setItem(key, JSON.stringify(cart));
    localStorage.setItem('ostrel.phone', 'unknown-phone-0001');
  }, { key: `ostrel.cart.${host.codes.tables['4']}`, visit });
  await staff('move 4 16', 'moved 4 16');
  await page.reload();
  await page.locator('#notice', { hasText: 'This visit has ended' }).waitFor();
  await tableShown(page, '4');
  assert.doesNotMatch(await page.locator('body').innerText(), /\b16\b(?![,.]\d)/, 'a price of 16,000 is no table');
  assert.equal(await page.locator('.cartbar').count(), 1);
  assert.equal(sql("SELECT count(*) FROM orders o JOIN dining_tables t ON t.id = o.table_id WHERE t.label IN ('4', '16')"), '1');
  assert.ok(!where().open.includes('4'));
  page.assertClean();
  await page.context().close();
});
