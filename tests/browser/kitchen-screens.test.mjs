// Two kitchen screens on the host's own socket: a cook's press on one lands on the line aimed at
// or on nothing while the other cook finishes the card before it, and a tap moves no other line.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { kitchenScreen, openPage, screenshot } from './support/browser.mjs';
import { eventually } from './support/frames.mjs';
import { hostAndBrowser } from './support/session.mjs';
import { kRestMs, press } from './support/kitchen.mjs';

const kTables = 16;
const session = hostAndBrowser({
  tables: kTables,
  dishes: [{ category: { en: 'Mains' }, name: { en: 'Buuz' }, price: 9000 }],
  orders: Array.from({ length: kTables }, (_, i) => ({ table: String(i + 1), lines: [{ dish: 'Buuz', qty: i + 1 }] })),
});

// Every order line's status by line id, as the host stored it.
function stored() {
  const rows = String(execFileSync('sqlite3', [join(session.host.data, 'menu_host.sqlite'), 'SELECT id, status FROM order_lines ORDER BY id']));
  return Object.fromEntries(rows.trim().split('\n').map((row) => row.split('|')));
}

async function openScreen() {
  const page = await openPage(session.browser, kitchenScreen);
  await page.goto(`${session.host.url}/k/${session.host.codes.kitchen}`);
  await page.locator('.k-order').first().waitFor();
  return page;
}

// The pointer goes off the board, onto the screen's header.
async function letGo(page) {
  await page.mouse.move(640, 10);
}

async function centre(locator) {
  const box = await locator.boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Each line's place on the screen, by line id.
function places(page) {
  return page.locator('.k-line').evaluateAll((lines) => Object.fromEntries(lines.map((line) => {
    const { x, y, width, height } = line.getBoundingClientRect();
    return [line.dataset.lineId, [x, y, width, height]];
  })));
}

const steps = { Start: 'preparing', Ready: 'ready', Served: 'served' };

describe('two kitchen screens', () => {
  test('a press made 100-500 ms after the other screen finishes the card before acts on the aimed line or on nothing', async () => {
    const a = await openScreen();
    const b = await openScreen();
    const outcomes = [];
    for (let round = 0; round < 10; round++) {
      const delay = 100 + round * 44;
      // Even rounds: the finger has rested long on A, so the finished card leaves at once and the
      // next slides under it. Odd rounds: it came a second before, so the board holds still.
      const resting = round % 2 === 0;
      const first = b.locator('.k-order:not(.k-done)').first();
      const lineId = await first.locator('.k-line').first().getAttribute('data-line-id');
      const line = b.locator(`[data-line-id="${lineId}"]`);
      const aimedCard = a.locator('.k-order:not(.k-done)').nth(1);
      const aimed = await aimedCard.locator('.k-line').first().getAttribute('data-line-id');
      const aimedButton = a.locator(`[data-line-id="${aimed}"] button`);
      const aimedStep = steps[await aimedButton.textContent()];

      if (resting) await a.mouse.move(...await centre(aimedButton));
      while (await line.locator('button').textContent() !== 'Served') {
        const label = await line.locator('button').textContent();
        await press(line.locator('button'));
        await line.locator('button', { hasText: label === 'Start' ? 'Ready' : 'Served' }).waitFor();
      }
      if (resting) await a.waitForTimeout(2200);
      else await a.mouse.move(...await centre(aimedButton));
      await b.locator(`[data-line-id="${lineId}"] button`).hover();
      await b.waitForTimeout(kRestMs);
      const before = { ...stored(), [lineId]: 'served' };

      await b.mouse.down();
      await b.mouse.up();
      const pressed = Date.now();
      await a.waitForTimeout(Math.max(0, delay - (Date.now() - pressed)));
      await a.mouse.down();
      await a.mouse.up();

      await eventually(() => stored()[lineId] === 'served', 15000, 'the finished card');
      await eventually(async () => await a.locator('button.k-step:disabled').count() === 0, 15000, 'the host\'s answer to A');
      const after = stored();
      const changed = Object.keys(after).filter((id) => after[id] !== before[id]);
      const acted = changed.length === 1 && changed[0] === aimed && after[aimed] === aimedStep;
      assert.ok(changed.length === 0 || acted, `round ${round}: ${JSON.stringify(changed)} changed, aimed at ${aimed}`);
      if (!resting) {
        // The finished card waits in its place, done, until the finger leaves the board.
        assert.ok(acted, `round ${round}: the press on a board that held still acts`);
        assert.match(await a.locator(`.k-order:has([data-line-id="${lineId}"])`).getAttribute('class'), /k-done/);
      }
      if (round < 2) await screenshot(a, round === 0 ? 'kitchen-press-refused' : 'kitchen-finished-card-held');
      outcomes.push(acted ? 'acted' : 'nothing');
      await letGo(a);
      await letGo(b);
      await a.locator(`[data-line-id="${lineId}"]`).waitFor({ state: 'detached' });
      await b.locator(`[data-line-id="${lineId}"]`).waitFor({ state: 'detached' });
    }
    console.log(`presses after the other screen's: ${outcomes.join(', ')}`);
    a.assertClean();
    b.assertClean();
    await a.context().close();
    await b.context().close();
  });

  test('a tap moves no other line on either screen, and the line it starts keeps its size', async () => {
    const a = await openScreen();
    const b = await openScreen();
    const start = a.locator('.k-line', { has: a.locator('button', { hasText: 'Start' }) }).first();
    const lineId = await start.getAttribute('data-line-id');
    const was = [await places(a), await places(b)];
    await press(start.locator('button'));
    for (const page of [a, b]) await page.locator(`[data-line-id="${lineId}"] button`, { hasText: 'Ready' }).waitFor();
    await screenshot(a, 'kitchen-after-tap');
    assert.deepEqual([await places(a), await places(b)], was);
    a.assertClean();
    b.assertClean();
    await a.context().close();
    await b.context().close();
  });
});
