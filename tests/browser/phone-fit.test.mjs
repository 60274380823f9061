// The phone page on small phones in every guest language: the priced buttons of the dish sheet and
// the cart take at most two lines and break after the middle dot, the restaurant's long name stands
// whole above the table; a long Chinese dish name leaves no character alone on a line and a German
// compound breaks with a hyphen; the Japanese cleaning request breaks between words, Japanese,
// Chinese and Korean are each drawn with their own language's face, and Japanese and Chinese list
// allergens with «、»; a refused order says what happened.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { launchBrowser, openPage, phone, screenshot } from './support/browser.mjs';
import { kLanguages } from './support/languages.mjs';
import { headerShown, layoutFaults, loneLetters } from './support/fit.mjs';
import { envelope } from './support/stand-in.mjs';

const kWidths = [360, 412];
const kSmallPhone = { ...phone, viewport: { width: 360, height: 740 } };
const kName = 'Golden Steppe Restaurant and Lounge';
const kDish = {
  en: 'Buuz',
  ja: '自家製にんにくソースで仕上げた羊肉の蒸し餃子と季節の野菜',
  zh: '自制蒜香酱汁配手工羊肉蒸饺和时令蔬菜拼盘四川重庆麻辣香锅配秘制红油辣子',
  ko: '수제 마늘 소스를 곁들인 양고기 찐만두와 제철 채소 모둠',
  de: 'Schweinekrustenbratenbrötchen',
};
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 1,
    restaurant: { name: kName, languages: kLanguages.map(([code]) => code), tipsEnabled: true },
    dishes: [{
      category: { en: 'Mains' },
      name: kDish,
      price: 38500,
      allergens: ['gluten', 'egg', 'dairy'],
    }],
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

// Whether a priced button keeps its words and the middle dot on one line, with the price beside
// them or at the start of the next line.
function breaksAfterTheDot(locator) {
  return locator.evaluate((node) => {
    const lines = (element) => {
      const range = document.createRange();
      range.selectNodeContents(element);
      const middles = [...range.getClientRects()].filter((r) => r.width > 0).map((r) => r.top + r.height / 2).sort((x, y) => x - y);
      return middles.filter((value, i) => i === 0 || value - middles[i - 1] > 4);
    };
    const words = lines(node.querySelector('.price-words'));
    const price = lines(node.querySelector('.price-tag'));
    return words.length === 1 && price.length === 1 && price[0] > words[0] - 4;
  });
}

// At both widths and with the page's larger text too.
async function fitsTwoLines(page, selector, what) {
  for (const larger of [false, true]) {
    await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
    for (const width of kWidths) {
      await page.setViewportSize({ width, height: 740 });
      const where = `${what} at ${width} px${larger ? ' with larger text' : ''}`;
      const shown = await layout(page.locator(selector));
      assert.match(shown.text, /38,500|77,000/, `${where}: ${shown.text}`);
      assert.ok(shown.lines >= 1 && shown.lines <= 2 && shown.byHeight <= 2,
        `${where} takes ${shown.lines} lines (${shown.byHeight} by height): ${shown.text}`);
      assert.ok(await breaksAfterTheDot(page.locator(selector)), `${where} does not break after «·»: ${shown.text}`);
    }
  }
  await page.evaluate(() => document.documentElement.classList.remove('larger'));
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

test('the restaurant\'s long name stands whole above the whole table label in every language', async () => {
  for (const [code, locale] of kLanguages) {
    const page = await phoneIn(code, locale);
    await page.locator('#table-label').filter({ hasText: '1' }).waitFor();
    for (const larger of [false, true]) {
      await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
      for (const width of kWidths) {
        await page.setViewportSize({ width, height: 740 });
        const header = await headerShown(page);
        const where = `${code} at ${width} px${larger ? ' with larger text' : ''}: ${JSON.stringify(header)}`;
        assert.equal(header.lines.join(' '), kName, where);
        assert.ok(header.labelWhole && header.labelBelow && header.clear, where);
      }
    }
    if (code === 'ja' || code === 'de') await screenshot(page, `phone-fit-header-${code}-larger`);
    await page.context().close();
  }
});

// At both widths, with normal and larger text.
async function eachSize(page, check) {
  for (const larger of [false, true]) {
    await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
    for (const width of kWidths) {
      await page.setViewportSize({ width, height: 740 });
      await check(`at ${width} px${larger ? ' with larger text' : ''}`, width, larger);
    }
  }
}

test('a long Chinese dish name leaves no character alone on a line, on the menu, in its sheet and in the cart', async () => {
  const page = await phoneIn('zh', 'zh-CN');
  const names = '.dish .name, dialog .sheet-title, dialog .cart-line strong';
  await eachSize(page, async (where, width) => {
    assert.deepEqual(await loneLetters(page, names), [], `menu ${where}`);
    assert.deepEqual(await layoutFaults(page, width), [], `menu ${where}`);
  });
  await page.locator('button.dish').first().click();
  await eachSize(page, async (where) => assert.deepEqual(await loneLetters(page, names), [], `sheet ${where}`));
  await screenshot(page, 'phone-fit-long-name-zh');
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  await page.locator('.cartbar').click();
  await page.locator('dialog .cart-line').waitFor();
  await eachSize(page, async (where) => assert.deepEqual(await loneLetters(page, names), [], `cart ${where}`));
  page.assertClean();
  await page.context().close();
});

// Whether this browser hyphenates German at all: Chromium on Linux fetches its word lists
// separately, and a browser without them breaks the compound where it runs out of room.
function hyphenatesGerman(page) {
  return page.evaluate(() => {
    const probe = document.createElement('div');
    probe.lang = 'de';
    probe.style.cssText = 'hyphens: auto; width: 6em; position: absolute; visibility: hidden; overflow-wrap: normal';
    probe.textContent = 'Donaudampfschifffahrtsgesellschaft';
    document.body.append(probe);
    const wide = probe.scrollWidth > probe.clientWidth;
    probe.remove();
    return !wide;
  });
}

test('a German compound breaks at a syllable, with a hyphen', async (t) => {
  const page = await phoneIn('de', 'de-DE');
  const name = page.locator('.dish .name').first();
  assert.equal(await name.evaluate((node) => getComputedStyle(node).hyphens), 'auto');
  if (!await hyphenatesGerman(page)) {
    t.skip('this browser has no German hyphenation');
    await page.context().close();
    return;
  }
  // Where the compound may be hyphenated: Schwei-ne-krus-ten-bra-ten-bröt-chen.
  const syllables = [6, 8, 12, 15, 18, 21, 25];
  await eachSize(page, async (where) => {
    const breaks = await name.evaluate((node) => {
      const text = node.firstChild;
      const at = [];
      let last = null;
      for (let i = 0; i < text.data.length; i += 1) {
        const range = document.createRange();
        range.setStart(text, i);
        range.setEnd(text, i + 1);
        const top = Math.round(range.getClientRects()[0].top);
        if (last !== null && top > last) at.push(i);
        last = top;
      }
      return at;
    });
    assert.ok(breaks.every((at) => syllables.includes(at)), `${where}: breaks at ${breaks}`);
  });
  await screenshot(page, 'phone-fit-compound-de');
  page.assertClean();
  await page.context().close();
});

// The phone's texts as the host serves them, in `code`, with its values put in.
async function hostText(key, code, values) {
  const { strings } = await (await fetch(`${host.url}/api/strings`)).json();
  return Object.entries(values).reduce((text, [name, value]) => text.split(`{${name}}`).join(value), strings[key][code]);
}

test('a refused order says what happened in every language: the table moved and the order stayed in the cart, or the dish is off today or now', async () => {
  const refusals = [
    [{ code: 'not_available', message: 'Buuz is not available today' }, 'dishOffToday'],
    [{ code: 'not_available', message: 'Buuz is not served now' }, 'dishNotServedNow'],
    [{ code: 'table_moved', message: 'Your party moved to another table', details: { label: '14' } }, 'tableMovedNotSent'],
  ];
  for (const [code, locale] of kLanguages) {
    const page = await openPage(browser, kSmallPhone, { locale });
    // The host's socket, but for the answer to the order: the refusal the host gives when it holds.
    let refusal = null;
    await page.routeWebSocket(/\/ws\?/, (socket) => {
      const server = socket.connectToServer();
      socket.onMessage((text) => {
        const frame = JSON.parse(text);
        if (frame.type === 'order.submit') socket.send(envelope('error', { ref: frame.id, ...refusal }));
        else server.send(text);
      });
    });
    await page.goto(`${host.url}/t/${host.codes.tables['1']}`);
    await page.locator('button.dish').first().click();
    await page.locator('dialog .actions button.primary').click();
    await page.locator('dialog').waitFor({ state: 'detached' });
    await page.evaluate(() => document.documentElement.classList.add('larger'));
    for (const [answer, key] of refusals) {
      refusal = answer;
      await page.locator('.cartbar').click();
      await page.locator('dialog .cart .actions button.primary').click();
      const told = await hostText(key, code, { dish: kDish[code] || kDish.en, table: '14' });
      await page.locator('#notice', { hasText: told }).waitFor();
      assert.equal(await page.locator('#notice').textContent(), told, code);
      assert.deepEqual(await layoutFaults(page, 360), [], `${code} ${key}`);
      if (code === 'en') {
        assert.equal(told, {
          dishOffToday: 'Buuz is not available today',
          dishNotServedNow: 'Buuz is not served now',
          tableMovedNotSent: 'Your table moved to table 14. Your order was not sent: it is still in your cart.',
        }[key]);
      }
      if (key === 'tableMovedNotSent' && ['en', 'de', 'ja'].includes(code)) await screenshot(page, `phone-fit-table-moved-${code}`);
      await page.keyboard.press('Escape');
      await page.locator('dialog').waitFor({ state: 'detached' });
      // The dish waits in the cart to be sent again.
      await page.locator('.cartbar', { hasText: '1' }).waitFor();
    }
    page.assertClean();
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

// The faces Chromium drew a node's own text with, by the DevTools protocol.
async function facesOf(page, selector) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('DOM.enable');
  await devtools.send('CSS.enable');
  const { root } = await devtools.send('DOM.getDocument', { depth: -1 });
  const { nodeId } = await devtools.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { fonts } = await devtools.send('CSS.getPlatformFontsForNode', { nodeId });
  await devtools.detach();
  return fonts.map((font) => font.familyName);
}

test('Japanese, Chinese and Korean text, «、» and kana included, is drawn with the language\'s own CJK face', async () => {
  const kFaces = { ja: /CJK JP|Hiragino|Yu Gothic|Noto Sans JP/, zh: /CJK SC|PingFang SC|YaHei|Noto Sans SC/, ko: /CJK KR|Apple SD Gothic|Malgun|Noto Sans KR/ };
  // Any CJK or Mongolian face; the Latin faces may draw spaces and commas.
  const kScriptFaces = /CJK|Mongolian|Hiragino|Gothic|PingFang|YaHei|Malgun|Noto Sans (JP|SC|TC|KR)/;
  for (const [code, locale] of [['ja', 'ja-JP'], ['zh', 'zh-CN'], ['ko', 'ko-KR']]) {
    const page = await phoneIn(code, locale);
    await page.locator('button.dish').first().click();
    // Kana and «、» in Japanese, hanzi and «、» in Chinese, hangul in Korean.
    const faces = await facesOf(page, 'dialog .allergens p');
    const own = (face) => kFaces[code].test(face);
    assert.ok(faces.some(own) && faces.every((face) => own(face) || !kScriptFaces.test(face)), `${code}: ${faces.join(', ')}`);
    page.assertClean();
    await page.context().close();
  }
});
