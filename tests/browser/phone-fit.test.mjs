// The phone page on small phones in every guest language: the priced buttons of the dish sheet and
// the cart take at most two lines and break after the middle dot, the restaurant's long name takes
// two lines above the table; the Japanese cleaning request breaks between words, Japanese, Chinese
// and Korean are each drawn with their own language's face, and Japanese and Chinese list
// allergens with «、».
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './support/host.mjs';
import { launchBrowser, openPage, phone, screenshot } from './support/browser.mjs';
import { kLanguages } from './support/languages.mjs';
import { headerShown } from './support/fit.mjs';

const kWidths = [360, 412];
const kSmallPhone = { ...phone, viewport: { width: 360, height: 740 } };
let host;
let browser;

before(async () => {
  host = await startHost({
    tables: 1,
    restaurant: { name: 'Golden Steppe Restaurant and Lounge', languages: kLanguages.map(([code]) => code), tipsEnabled: true },
    dishes: [{
      category: { en: 'Mains' },
      name: {
        en: 'Buuz',
        ja: '自家製にんにくソースで仕上げた羊肉の蒸し餃子と季節の野菜',
        zh: '自制蒜香酱汁配手工羊肉蒸饺和时令蔬菜拼盘',
        ko: '수제 마늘 소스를 곁들인 양고기 찐만두와 제철 채소 모둠',
      },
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

test('the restaurant\'s long name takes up to two lines above the whole table label in every language', async () => {
  for (const [code, locale] of kLanguages) {
    const page = await phoneIn(code, locale);
    await page.locator('#table-label').filter({ hasText: '1' }).waitFor();
    for (const larger of [false, true]) {
      await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
      for (const width of kWidths) {
        await page.setViewportSize({ width, height: 740 });
        const header = await headerShown(page);
        const where = `${code} at ${width} px${larger ? ' with larger text' : ''}: ${JSON.stringify(header)}`;
        assert.ok(header.lines.length <= 2 && header.lines[0].startsWith('Golden Steppe'), where);
        assert.ok(header.labelWhole && header.labelBelow && header.clear, where);
      }
    }
    if (code === 'ja') await screenshot(page, 'phone-fit-header-ja-larger');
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
