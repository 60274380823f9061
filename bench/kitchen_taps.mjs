// The kitchen screen in a rush: 300 open orders, a phone order every second, and a cook tapping
// the line buttons on screen. Reports tap → shown (from the finger's lift to the frame that
// draws the line's next step) and the taps that went nowhere. Debian's chromium against
// `ostrel-dev serve`; the phones are sockets of a second page.
// Run from the repository (tests/browser needs its packages: npm ci there):
//   node bench/kitchen_taps.mjs build/release/tools/ostrel-dev [seconds]
import { randomUUID } from 'node:crypto';
import { performance } from 'node:perf_hooks';
import { percentile, seedDishes, sleep } from './load/support.mjs';

process.env.OSTREL_DEV ||= process.argv[2];
const { startHost } = await import('../tests/browser/support/host.mjs');
const { launchBrowser, kitchenScreen } = await import('../tests/browser/support/browser.mjs');

const kSeconds = Number(process.argv[3] || 60);
const kOpenOrders = 300;
const kTables = 20;
const kCategories = 4;
const kDishesPerCategory = 8;
// How long a finger rests on the button, and the pause between two taps.
const kHoldMs = 60;
const kPauseMs = [300, 700];
// A tap whose line has not moved after this long is counted as lost.
const kLostAfterMs = 5000;

function seed() {
  const dishes = seedDishes(kCategories, kDishesPerCategory);
  const orders = Array.from({ length: kOpenOrders }, (_, i) => ({
    table: String(1 + (i % kTables)),
    lines: Array.from({ length: 1 + (i % 3) }, (_, l) => ({ dish: dishes[(i * 3 + l) % dishes.length].name.en, qty: 1 + (l % 2) })),
  }));
  return { tables: kTables, dishes, orders };
}

// One phone per table inside `page`; `window.__order(label, itemId)` sends an order from it.
async function openPhones(page, url, tables) {
  await page.goto(`${url}/g/logo.svg`);
  await page.evaluate(async ({ socketUrl, tables }) => {
    const phones = new Map();
    await Promise.all(tables.map(([label, code]) => new Promise((resolve, reject) => {
      const guest = crypto.randomUUID().replaceAll('-', '');
      const socket = new WebSocket(`${socketUrl}/ws?table=${code}&guest=${guest}`);
      socket.onerror = () => reject(new Error(`phone of table ${label} failed`));
      socket.onmessage = (event) => {
        const frame = JSON.parse(event.data);
        if (frame.type === 'trivia.state') resolve();
        if (frame.type === 'error') window.__refused = (window.__refused || 0) + 1;
      };
      phones.set(label, socket);
    })));
    window.__order = (label, itemId, id) => phones.get(label).send(JSON.stringify({
      v: 1, type: 'order.submit', id: crypto.randomUUID(), ts: Date.now(),
      payload: { order: { id, lines: [{ itemId, qty: 1 }], note: '' }, name: '' },
    }));
  }, { socketUrl: url.replace('http', 'ws'), tables });
}

// Picks a line button that is whole on screen and not under the bar, and arms the watch for its
// line's next state: `window.__shown` resolves with the time of the frame that draws it.
function armTap() {
  const bar = document.querySelector('.k-bar').getBoundingClientRect().bottom;
  const free = [...document.querySelectorAll('.k-step:not(:disabled)')].filter((button) => {
    const r = button.getBoundingClientRect();
    return r.top >= bar && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth
      && document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2) === button;
  });
  const button = free[Math.floor(Math.random() * free.length)];
  if (!button) return null;
  const lineId = button.closest('[data-line-id]').dataset.lineId;
  const before = button.closest('[data-line-id]').className;
  const box = button.getBoundingClientRect();
  window.__lift = null;
  addEventListener('pointerup', (event) => { window.__lift = event.timeStamp; }, { capture: true, once: true });
  window.__shown = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      const line = document.querySelector(`[data-line-id="${CSS.escape(lineId)}"]`);
      if (line && line.className === before) return;
      observer.disconnect();
      requestAnimationFrame((frame) => resolve(frame));
    });
    observer.observe(document.getElementById('k-orders'), { subtree: true, childList: true, attributes: true });
  });
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, lineId };
}

async function tap(page) {
  const target = await page.evaluate(armTap);
  if (!target) return null;
  await page.mouse.move(target.x, target.y);
  await page.mouse.down();
  await sleep(kHoldMs);
  await page.mouse.up();
  return page.evaluate((lostAfter) => Promise.race([
    window.__shown.then((frame) => ({ ms: frame - window.__lift })),
    new Promise((resolve) => setTimeout(() => resolve({ lost: true }), lostAfter)),
  ]), kLostAfterMs);
}

async function main() {
  const started = performance.now();
  const host = await startHost(seed());
  console.log(`host with ${kOpenOrders} open orders started in ${((performance.now() - started) / 1000).toFixed(1)} s`);
  const browser = await launchBrowser();
  try {
    const menu = await (await fetch(`${host.url}/api/menu?table=${host.codes.tables['1']}`)).json();
    const dishes = menu.items.map((item) => item.id);
    const phonePage = await (await browser.newContext()).newPage();
    await openPhones(phonePage, host.url, Object.entries(host.codes.tables));

    const kitchen = await (await browser.newContext(kitchenScreen)).newPage();
    const frames = [];
    kitchen.on('websocket', (socket) => socket.on('framereceived', ({ payload }) => {
      if (/"type":"kitchen\.state"/.test(String(payload).slice(0, 80))) frames.push(payload.length);
    }));
    await kitchen.goto(`${host.url}/k/${host.codes.kitchen}`);
    await kitchen.locator('#k-status[data-state="k_live"]').waitFor();
    await kitchen.locator('.k-order').nth(kOpenOrders - 1).waitFor();

    let ordering = true;
    let sent = 0;
    const orders = (async () => {
      const start = performance.now();
      while (ordering) {
        const label = String(1 + (sent % kTables));
        await phonePage.evaluate(([l, item, id]) => window.__order(l, item, id), [label, dishes[sent % dishes.length], randomUUID()]);
        ++sent;
        const due = start + sent * 1000;
        await sleep(Math.max(0, due - performance.now()));
      }
    })();

    const times = [];
    let lost = 0;
    const end = performance.now() + kSeconds * 1000;
    while (performance.now() < end) {
      const result = await tap(kitchen);
      if (result?.lost) ++lost;
      else if (result) times.push(result.ms);
      await sleep(kPauseMs[0] + Math.random() * (kPauseMs[1] - kPauseMs[0]));
    }
    ordering = false;
    await orders;
    const cards = await kitchen.locator('.k-order').count();
    const refused = await phonePage.evaluate(() => window.__refused || 0);

    const sorted = [...times].sort((a, b) => a - b);
    const sizes = [...frames].sort((a, b) => a - b);
    console.log(`${kSeconds} s: ${sent} phone orders (${refused} refused), ${times.length + lost} taps, ${cards} cards at the end, `
                + `${frames.length} kitchen states of ${(percentile(sizes, 50) / 1024).toFixed(0)} KiB (median)`);
    console.log(`tap → shown   p50 ${percentile(sorted, 50).toFixed(1)} ms   p99 ${percentile(sorted, 99).toFixed(1)} ms   `
                + `max ${sorted.at(-1).toFixed(1)} ms   aim p99 < 100 ms  ${percentile(sorted, 99) < 100 ? 'yes' : 'NO'}`);
    console.log(`taps lost     ${lost}   aim 0  ${lost === 0 ? 'yes' : 'NO'}`);
  } finally {
    await browser.close();
    await host.stop();
  }
}

await main();
