// The phone page's live side against the real host: ordering, line states, requests, bill, chat, gifts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { checkAccessibility, launchBrowser, screenshot } from './support/browser.mjs';
import { guestAt, kitchenMoves, online } from './support/phone.mjs';

const kScript = '<script>window.__xss=1</script><img src=x onerror="window.__xss=2">';
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 3,
    sampleMenu: true,
    restaurant: { name: 'Steppe Grill', tipsEnabled: true },
    dishes: [{ category: { en: 'Specials', mn: 'Онцлох' }, name: { en: 'Steppe buuz', mn: 'Талын бууз' }, price: 9000, stock: 1 }],
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

async function addDish(page, name, option) {
  await page.locator('button.dish', { hasText: name }).first().click();
  if (option) await page.locator('dialog label.option', { hasText: option }).click();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
}

async function sendCart(page, name) {
  await page.locator('.cartbar').click();
  if (name) await page.locator('#guest-name').fill(name);
  await page.locator('dialog .actions button.primary').click();
}

async function confirm(page) {
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
}

test('a guest orders, sees the line become ready when the kitchen moves it, calls a waiter, asks for the bill and tips', async () => {
  const page = await guestAt(browser, host, '1');
  await online(page);
  await page.locator('button.dish', { hasText: 'Tsuivan' }).click();
  await page.locator('dialog label.option', { hasText: 'Large' }).click();
  await page.locator('#dish-note').fill(`mild ${kScript}`);
  await page.locator('dialog .actions button.primary').click();
  await sendCart(page, 'Saraa');

  const line = page.locator('li.line').first();
  await line.waitFor();
  assert.equal(await line.getAttribute('data-status'), 'pending');
  assert.match(await line.textContent(), /Tsuivan.*Large.*mild <script>/);
  assert.equal(await page.locator('.cartbar').count(), 0);
  const lineId = Number(await line.getAttribute('data-line'));
  assert.equal((await kitchenMoves(browser, host, lineId, 'ready')).type, 'ack');
  await page.locator(`li.line[data-line="${lineId}"][data-status="ready"]`).waitFor();

  await page.locator('#bar button', { hasText: 'Waiter' }).click();
  await page.locator('dialog [data-request="waiter"]').click();
  await confirm(page);
  await page.locator('#bar .badge', { hasText: '1' }).last().waitFor();

  await page.locator('button', { hasText: 'Ask for the bill' }).click();
  await confirm(page);
  await page.locator('.tip button', { hasText: '10%' }).click();
  await page.locator('.bill', { hasText: 'Tip' }).waitFor();
  assert.match(await page.locator('.bill').textContent(), /Total24,200₮/);
  assert.equal(await page.evaluate(() => window.__xss), undefined);
  await checkAccessibility(page);
  await screenshot(page, 'phone-orders-en');
  page.assertClean();
  await page.context().close();
});

test('a socket dropped just after the order went out recovers and the order is stored once', async () => {
  const page = await guestAt(browser, host, '3');
  // The first order frame leaves, then the socket closes before its answer can come back.
  await page.addInitScript(() => {
    const send = WebSocket.prototype.send;
    window.__orderFrames = 0;
    WebSocket.prototype.send = function sendAndDrop(data) {
      send.call(this, data);
      if (String(data).includes('"order.submit"') && window.__orderFrames++ === 0) this.close();
    };
  });
  await page.reload();
  await online(page);
  await addDish(page, 'Khuushuur');
  await sendCart(page);
  await page.locator('li.order').first().waitFor();
  assert.equal(await page.evaluate(() => window.__orderFrames), 2);
  await page.reload();
  await page.locator('#bar button', { hasText: 'Orders' }).click();
  await page.locator('li.order').first().waitFor();
  assert.equal(await page.locator('li.order').count(), 1);
  await page.context().close();
});

test('an order of more than is left is refused in the guest\'s language with the dish and what is left', async () => {
  const page = await guestAt(browser, host, '2', { locale: 'mn' });
  await online(page);
  await addDish(page, 'Талын бууз');
  await page.locator('.cartbar').click();
  await page.locator('dialog .cart-line [role="group"] button').last().click();
  await page.locator('dialog .cart-line output', { hasText: '2' }).waitFor();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('#notice', { hasText: 'Талын бууз: ердөө 1 үлдсэн' }).waitFor();
  await screenshot(page, 'phone-only-left-mn');
  page.assertClean();
  await page.context().close();
});

test('two phones at two tables chat and one sends a gift that the other accepts; their words stay text', async () => {
  const one = await guestAt(browser, host, '1');
  const two = await guestAt(browser, host, '2');
  await Promise.all([online(one), online(two)]);
  // A gift goes to a table with guests seated: table 2 orders first.
  await addDish(two, 'Khuushuur');
  await sendCart(two);
  await two.locator('li.order').first().waitFor();
  for (const page of [one, two]) await page.locator('#bar button', { hasText: 'Chat' }).click();
  await two.locator('.tabs button', { hasText: 'Gifts' }).click();
  await two.locator('p.muted', { hasText: 'No gifts yet' }).waitFor();
  await screenshot(two, 'phone-gifts-empty-en');
  await two.locator('.tabs button', { hasText: 'Everyone' }).click();

  await one.locator('.tabs button', { hasText: 'Social' }).click();
  await one.locator('#nickname').fill(`Bold ${kScript}`);
  await one.locator('#nickname').press('Enter');
  await one.locator('.tabs button', { hasText: 'Everyone' }).click();
  await one.locator('#chat-text').fill(`hello ${kScript}`);
  await one.locator('#chat-text').press('Enter');
  const heard = two.locator('li.msg', { hasText: 'hello <script>' });
  await heard.waitFor();
  assert.match(await heard.textContent(), /Bold <script>/);
  await two.locator('#chat-text').fill('hi back');
  await two.locator('#chat-text').press('Enter');
  await one.locator('li.msg', { hasText: 'hi back' }).waitFor();

  await one.locator('.tabs button', { hasText: 'Social' }).click();
  await one.locator('[data-table="2"] button', { hasText: 'Send a gift' }).click();
  await one.locator('dialog button.dish', { hasText: 'Khuushuur' }).click();
  await one.locator('dialog .actions button.primary').last().click();
  await one.locator('#gift-message').fill(`enjoy ${kScript}`);
  await one.locator('dialog .actions button.primary').last().click();

  const offer = two.locator('dialog', { hasText: 'sent you a gift' });
  await offer.waitFor();
  assert.match(await offer.textContent(), /enjoy <script>/);
  await offer.locator('button', { hasText: 'Accept' }).click();
  await one.locator('.tabs button', { hasText: 'Gifts' }).click();
  await one.locator('[data-gift] .badge', { hasText: 'Accepted' }).waitFor();

  for (const page of [one, two]) {
    assert.equal(await page.evaluate(() => window.__xss), undefined);
    await checkAccessibility(page);
  }
  await two.locator('.tabs button', { hasText: 'Everyone' }).click();
  await screenshot(two, 'phone-chat-en');
  one.assertClean();
  two.assertClean();
  await one.context().close();
  await two.context().close();
});
