// The guests' phone page in chromium against the real host: menu, languages, options, cart, views.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { checkAccessibility, launchBrowser, screenshot } from './support/browser.mjs';
import { guestAt, photosLoaded } from './support/phone.mjs';

const kMarkup = '<img src=x onerror="window.__xss=1">';
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 2,
    sampleMenu: true,
    restaurant: { name: 'Steppe Grill', languages: ['mn', 'en', 'zh'], tipsEnabled: true },
    dishes: [{ category: { en: `<b>Odd</b>${kMarkup}` }, name: { en: `Tea ${kMarkup}` }, price: 1500 }],
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await host?.stop();
});

async function chooseLanguage(page, name) {
  await page.locator('#lang').click();
  await page.locator('dialog button', { hasText: name }).click();
  await page.locator('dialog').waitFor({ state: 'detached' });
}

test('a phone whose language is not offered starts in the restaurant\'s first language, and the choice is kept', async () => {
  const page = await guestAt(browser, host, '1', { locale: 'de-DE' });
  assert.equal(await page.locator('html').getAttribute('lang'), 'mn');
  assert.equal(await page.title(), 'Steppe Grill');

  await page.locator('#lang').click();
  const offered = await page.locator('dialog button').allTextContents();
  assert.equal(offered.length, 3);
  await page.locator('dialog button', { hasText: 'English' }).click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  assert.equal(await page.locator('html').getAttribute('lang'), 'en');
  await page.locator('button.dish', { hasText: 'Tsuivan' }).waitFor();

  await page.reload();
  await page.locator('button.dish', { hasText: 'Tsuivan' }).waitFor();
  assert.equal(await page.locator('html').getAttribute('lang'), 'en');
  await page.context().close();
});

test('a dish with a required option can be added only once it is chosen, priced with it, and the cart survives a reload', async () => {
  const page = await guestAt(browser, host, '1');
  await page.locator('button.dish', { hasText: 'Tsuivan' }).click();
  const add = page.locator('dialog .actions button.primary');
  assert.equal(await add.isDisabled(), true);
  await page.locator('dialog label.option', { hasText: 'Large' }).click();
  assert.equal(await add.isDisabled(), false);
  assert.match(await add.textContent(), /22,000/);
  await page.locator('dialog button[aria-label="More"]').click();
  assert.match(await add.textContent(), /44,000/);
  await page.locator('#dish-note').fill(`no onions ${kMarkup}`);
  await add.click();
  // The dish is in the cart before the page goes.
  const bar = page.locator('.cartbar');
  await bar.waitFor();

  await page.reload();
  await bar.waitFor();
  assert.match(await bar.textContent(), /2.*44,000/);
  await bar.click();
  const line = page.locator('dialog .cart-line');
  assert.match(await line.textContent(), /Tsuivan.*Large.*no onions <img src=x/);
  assert.equal(await page.locator('dialog .cart-line img').count(), 0);
  await page.context().close();
});

test('typed words and allergens to avoid narrow the menu, and clearing the filters brings every dish back', async () => {
  const page = await guestAt(browser, host, '1');
  const dishes = page.locator('button.dish');
  const all = await dishes.count();
  await page.locator('#dish-search').fill('tsuiv');
  assert.deepEqual(await page.locator('button.dish .name').allTextContents(), ['Tsuivan']);
  await page.locator('#dish-search').fill('no such dish');
  await page.locator('main [role="status"]', { hasText: 'No dishes match' }).waitFor();
  await page.locator('#dish-search').fill('');

  await page.locator('.find button').click();
  await page.locator('dialog').getByRole('button', { name: 'Gluten', exact: true }).click();
  const show = page.locator('dialog .actions button.primary');
  const shown = Number((await show.textContent()).match(/\d+/)[0]);
  assert.ok(shown > 0 && shown < all);
  await show.click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  assert.equal(await dishes.count(), shown);
  assert.equal(await page.locator('button.dish', { hasText: 'Tsuivan' }).count(), 0);
  assert.equal(await page.locator('button.dish', { hasText: 'Tea <img' }).count(), 0);

  await page.locator('.find button').click();
  await page.locator('dialog button', { hasText: 'Clear filters' }).click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  assert.equal(await dishes.count(), all);
  await page.context().close();
});

test('markup in dish and category names shows as text and runs nothing', async () => {
  const page = await guestAt(browser, host, '2');
  const dish = page.locator('button.dish', { hasText: 'Tea <img' });
  await dish.waitFor();
  assert.equal(await dish.locator('img').count(), 0);
  assert.match(await page.locator('nav.cats').textContent(), /<b>Odd<\/b><img/);
  await dish.click();
  assert.match(await page.locator('dialog .sheet-title').textContent(), /^Tea <img/);
  assert.equal(await page.evaluate(() => window.__xss), undefined);
  await page.context().close();
});

test('the main views pass the accessibility check and are pictured in English, Mongolian and Chinese', async () => {
  const page = await guestAt(browser, host, '2');
  for (const [code, name] of [['en', 'English'], ['mn', 'Монгол'], ['zh', '中文']]) {
    await chooseLanguage(page, name);
    assert.equal(await page.locator('html').getAttribute('lang'), code);
    await photosLoaded(page);
    await screenshot(page, `phone-menu-${code}`);
    await page.locator('button.dish').first().click();
    await page.locator('dialog').waitFor();
    await photosLoaded(page);
    await screenshot(page, `phone-dish-${code}`);
    await page.keyboard.press('Escape');
  }
  await chooseLanguage(page, 'English');
  await checkAccessibility(page);
  await page.locator('button.dish', { hasText: 'Tsuivan' }).click();
  await checkAccessibility(page);
  await page.locator('dialog label.option', { hasText: 'Regular' }).click();
  await page.locator('dialog .actions button.primary').click();
  await page.locator('.cartbar').click();
  await checkAccessibility(page);
  await screenshot(page, 'phone-cart-en');
  await page.keyboard.press('Escape');
  await page.locator('#bar button', { hasText: 'Waiter' }).click();
  await checkAccessibility(page);
  await screenshot(page, 'phone-waiter-en');
  await page.keyboard.press('Escape');
  await page.locator('#lang').click();
  await checkAccessibility(page);
  await page.keyboard.press('Escape');
  await page.emulateMedia({ colorScheme: 'dark' });
  await checkAccessibility(page);
  await screenshot(page, 'phone-menu-en-dark');
  await page.context().close();
});

test('while ordering is paused the page says the restaurant\'s message and the cart cannot be sent', async () => {
  const paused = await startHost({
    tables: 1, sampleMenu: true, restaurant: { orderingPaused: true, orderingPausedMessage: `Back at six ${kMarkup}` },
  });
  try {
    const page = await guestAt(browser, paused, '1');
    assert.equal(await page.locator('#status .banner', { hasText: `Back at six ${kMarkup}` }).count(), 1);
    await page.locator('button.dish', { hasText: 'Khuushuur' }).click();
    await page.locator('dialog .actions button.primary').click();
    await page.locator('.cartbar').click();
    assert.equal(await page.locator('dialog .actions button.primary').isDisabled(), true);
    assert.equal(await page.locator('dialog .banner', { hasText: 'Back at six' }).count(), 1);
    await page.context().close();
  } finally {
    await paused.stop();
  }
});
