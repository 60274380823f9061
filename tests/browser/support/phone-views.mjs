// Every view of the phone page on 360 and 412 px phones, with normal and larger text, for test files
// that share the guest languages between them: the page never scrolls sideways, nothing spills out
// of its box, prices and status badges stay whole; the buttons, notices and the dish names of the
// cart and the order cards break between words: at spaces and dashes, in Japanese and Chinese
// between the words listed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startHost } from './host.mjs';
import { launchBrowser, openPage, phone, screenshot } from './browser.mjs';
import { kDishes, kLanguages, kUnbroken, kWords } from './languages.mjs';
import { brokenWords, layoutFaults } from './fit.mjs';

const kWidths = [[360, 740], [412, 915]];
const kTrivia = {
  text: {
    en: 'Which animal is on the flag of the old steppe capital?', mn: 'Эртний талын нийслэлийн далбаан дээр ямар амьтан байдаг вэ?',
    ru: 'Какое животное изображено на флаге старой степной столицы?', zh: '古代草原都城的旗帜上是哪种动物？', ko: '옛 초원 수도의 깃발에 그려진 동물은 무엇일까요?',
    ja: '昔の草原の都の旗に描かれている動物はどれでしょう？', de: 'Welches Tier ist auf der Flagge der alten Steppenhauptstadt?',
    es: '¿Qué animal aparece en la bandera de la antigua capital de la estepa?', it: "Quale animale compare sulla bandiera dell'antica capitale della steppa?",
  },
  answers: [
    { en: 'The grey wolf', mn: 'Саарал чоно', ru: 'Серый волк', zh: '灰狼', ko: '회색늑대', ja: 'ハイイロオオカミ', de: 'Der Grauwolf', es: 'El lobo gris', it: 'Il lupo grigio' },
    { en: 'The snow leopard', mn: 'Ирвэс', ru: 'Снежный барс', zh: '雪豹', ko: '눈표범', ja: 'ユキヒョウ', de: 'Der Schneeleopard', es: 'El leopardo de las nieves', it: 'Il leopardo delle nevi' },
  ],
  correct: 0,
};

function seed(tables) {
  return {
    tables,
    restaurant: {
      name: 'Golden Steppe Restaurant and Lounge', languages: kLanguages.map(([code]) => code), tipsEnabled: true,
      chatEnabled: true, privateChatEnabled: true, giftsEnabled: true, staffChatEnabled: true, songRequestsEnabled: true,
    },
    dishes: kDishes,
    // Every table has a visit, so gifts can go to it, and an order with a note typed without spaces.
    orders: Array.from({ length: tables }, (_, i) => ({
      table: String(i + 1), guestName: 'Oyunchimeg',
      lines: [{ dish: kDishes[0].name.en, qty: 2, note: kUnbroken }, { dish: kDishes[1].name.en }],
    })),
    // Enough questions that the game outlasts the run.
    trivia: { questions: Array(5).fill(kTrivia), prize: 'A dessert for the whole table', seconds: 120 },
  };
}

// Each language's table sends the next one a gift with a message; the last table greets everyone
// and asks for a song.
async function fromTables({ host, browser }, count) {
  const page = await openPage(browser, phone);
  await page.goto(`${host.url}/g/app.css`);
  const replies = await page.evaluate(async ({ url, codes, sender, count, message }) => {
    const socket = async (code) => {
      const ws = new WebSocket(`${url}/ws?table=${code}&guest=fit-tab-${code}&me=fit-phone-${code}`);
      const frames = [];
      const waiters = [];
      ws.onmessage = (event) => {
        const frame = JSON.parse(event.data);
        frames.push(frame);
        for (const waiter of [...waiters]) if (waiter.test(frame)) { waiters.splice(waiters.indexOf(waiter), 1); waiter.resolve(frame); }
      };
      const next = (test) => {
        const found = frames.find(test);
        return found ? Promise.resolve(found) : new Promise((resolve) => waiters.push({ test, resolve }));
      };
      const send = async (type, payload) => {
        const id = crypto.randomUUID();
        ws.send(JSON.stringify({ v: 1, type, id, ts: Date.now(), payload }));
        const reply = await next((frame) => frame.payload && frame.payload.ref === id);
        return `${type}: ${reply.type} ${reply.payload.code || ''}`.trim();
      };
      const social = (await next((frame) => frame.type === 'social.state')).payload;
      return { ws, send, social };
    };
    const menu = await (await fetch(`/api/menu?table=${codes[sender]}`)).json();
    const dish = menu.items[2];
    const out = [];
    const last = await socket(codes[sender]);
    const tableId = (label) => last.social.tables.find((table) => table.label === label).tableId;
    out.push(await last.send('chat.send', { text: `${message} Welcome to everyone at the Golden Steppe tonight!`, sticker: '', to: null }));
    out.push(await last.send('song.request', { trackId: null, title: 'A very long song title that goes on and on about the wide open steppe', artist: 'The Steppe Riders Orchestra' }));
    last.ws.close();
    for (let i = 1; i <= count; i += 1) {
      const from = await socket(codes[String(i)]);
      out.push(await from.send('gift.send', {
        gift: {
          id: crypto.randomUUID(), toTableId: tableId(String((i % count) + 1)), message,
          line: { itemId: dish.id, qty: 2, optionIds: [], note: '', price: dish.price },
        },
      }));
      from.ws.close();
    }
    return out;
  }, {
    url: host.url.replace('http', 'ws'), codes: host.codes.tables, sender: String(count + 1), count, message: kUnbroken,
  });
  assert.deepEqual(replies.filter((reply) => !reply.endsWith(': ack')), []);
  await page.context().close();
}

// Checks the view on screen at both widths, with normal and larger text; `names` are dish names
// whose words are checked with the buttons' and notices'.
async function fits(page, code, view, names) {
  const worded = names ? `button, .notice, ${names}` : 'button, .notice';
  for (const larger of [false, true]) {
    await page.evaluate((on) => document.documentElement.classList.toggle('larger', on), larger);
    for (const [width, height] of kWidths) {
      await page.setViewportSize({ width, height });
      const where = `${code} ${view} at ${width} px${larger ? ' with larger text' : ''}`;
      assert.deepEqual(await layoutFaults(page, width), [], where);
      assert.deepEqual(await brokenWords(page, worded, kWords[code]), [], where);
      if (larger && width === 360 && ['ja', 'zh', 'de', 'mn'].includes(code)) await screenshot(page, `phone-view-${view.replace(/\W+/g, '-')}-${code}`);
    }
  }
  await page.evaluate(() => document.documentElement.classList.remove('larger'));
}

async function closeSheet(page) {
  await page.keyboard.press('Escape');
  await page.locator('dialog').waitFor({ state: 'detached' });
}

// One language's phone at its table, through every view.
async function viewsFit({ host, browser }, table, code, locale) {
  const page = await openPage(browser, phone, { locale });
  await page.goto(`${host.url}/t/${host.codes.tables[String(table)]}`);
  await page.locator('button.dish').first().waitFor();
  await page.locator('#bar button').nth(2).waitFor();
  assert.equal(await page.locator('html').getAttribute('lang'), code);
  await fits(page, code, 'menu');

  // The header's own button gives the larger text the checks put on and off; the categories
  // stick below the header, which grows with it.
  await page.setViewportSize({ width: 360, height: 740 });
  await page.locator('#larger').click();
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains('larger')), true);
  await page.mouse.wheel(0, 600);
  await page.waitForFunction(() => document.querySelector('.cats').getBoundingClientRect().top
    === document.getElementById('top').getBoundingClientRect().bottom);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.locator('#larger').click();

  for (const dish of [1, 0]) {
    await page.locator('button.dish').nth(dish).click();
    await page.locator('dialog .dish-sheet').waitFor();
    if (dish === 0) await fits(page, code, 'dish');
    await page.locator('dialog .actions button.primary').click();
    await page.locator('dialog').waitFor({ state: 'detached' });
  }

  await page.locator('.cartbar').click();
  await page.locator('dialog .cart-line').nth(1).waitFor();
  await fits(page, code, 'cart', '.cart-line strong');
  await page.locator('dialog .actions button.primary').click();
  await page.locator('dialog').waitFor({ state: 'detached' });
  await page.locator('.order').nth(1).waitFor();
  await page.locator('.bill').waitFor();
  await page.locator('.tip button').first().waitFor();
  await fits(page, code, 'order sent', '.order .line strong');

  await page.locator('#bar button').nth(1).click();
  await page.locator('dialog .waiter').waitFor();
  await fits(page, code, 'waiter');
  await closeSheet(page);

  await page.locator('#bar button').nth(2).click();
  const tabs = page.locator('.tabs button');
  await page.locator('.msg').first().waitFor();
  await fits(page, code, 'chat');
  // Everyone, tables, gifts, staff, songs, trivia.
  const views = [['tables', '.table-list li'], ['gifts', '.gifts li'], ['staff chat', '.composer'], ['songs', '.song-list li'], ['trivia', '.answers button']];
  for (const [tab, [view, shown]] of views.entries()) {
    await tabs.nth(tab + 1).click();
    await page.locator(shown).first().waitFor();
    await fits(page, code, view);
  }

  await page.locator('#bar button').first().click();
  await page.locator('.orders-view').waitFor();
  await fits(page, code, 'orders', '.order .line strong');
  page.assertClean();
  await page.context().close();
}

// Registers a test of every view for each of `languages` ([code, locale]), each phone at a table of
// its own, on one host and browser.
export function everyViewFits(languages) {
  const session = {};
  before(async () => {
    session.host = await startHost(seed(languages.length + 1));
    session.browser = await launchBrowser();
    await fromTables(session, languages.length);
  });
  after(async () => {
    await session.browser?.close();
    await session.host?.stop();
  });
  for (const [index, [code, locale]] of languages.entries()) {
    test(`every phone view fits in ${code}`, () => viewsFit(session, index + 1, code, locale));
  }
}
