// Helpers of the phone page tests: a guest's phone at a table, the host's socket routes, staff moves.
import { openPage, phone } from './browser.mjs';

// A phone that opened its table's link, with the menu on screen.
export async function guestAt(browser, host, label, { locale = 'en-US' } = {}) {
  const page = await openPage(browser, phone, { locale });
  await page.goto(`${host.url}/t/${host.codes.tables[label]}`);
  await page.locator('button.dish').first().waitFor();
  return page;
}

// Whether the phone's socket is up (the connection banner is gone).
export async function online(page) {
  await page.locator('#status .banner').waitFor({ state: 'detached' });
}

// Moves an order line as the kitchen screen does, over the kitchen's own socket.
export async function kitchenMoves(browser, host, lineId, status) {
  const page = await openPage(browser, {});
  await page.goto(`${host.url}/g/app.css`);
  const reply = await page.evaluate(({ url, lineId, status }) => new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.onerror = () => reject(new Error('kitchen socket failed'));
    ws.onopen = () => ws.send(JSON.stringify({ v: 1, type: 'kitchen.line', id: 'k1', ts: Date.now(), payload: { lineId, status } }));
    ws.onmessage = (event) => {
      const frame = JSON.parse(event.data);
      if (frame.payload && frame.payload.ref === 'k1') { ws.close(); resolve(frame); }
    };
  }), { url: `${host.url.replace('http', 'ws')}/kws?code=${host.codes.kitchen}`, lineId, status });
  await page.context().close();
  return reply;
}

// Waits until every picture on screen has loaded, so screenshots show them.
export async function photosLoaded(page) {
  await page.waitForFunction(() => [...document.images]
    .filter((image) => { const box = image.getBoundingClientRect(); return box.top < innerHeight && box.bottom > 0 && box.width > 0; })
    .every((image) => image.complete && image.naturalWidth > 0));
}
