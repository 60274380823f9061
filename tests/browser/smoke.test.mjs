// The harness itself: the real host serves the phone page and the guests' texts to chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, phone } from './support/browser.mjs';
import { hostAndBrowser } from './support/session.mjs';

const session = hostAndBrowser({ tables: 2 });

test('the phone page and the strings route load in chromium', async () => {
  const { host, browser } = session;
  const page = await openPage(browser, phone);
  const code = host.codes.tables['1'];
  assert.match(code, /^[a-z2-9]{10}$/);
  const answer = await page.goto(`${host.url}/t/${code}`);
  assert.equal(answer.status(), 200);
  assert.match(answer.headers()['content-type'], /^text\/html/);

  const strings = await page.evaluate(async () => {
    const reply = await fetch('/api/strings?lang=mn');
    return { status: reply.status, body: await reply.json() };
  });
  assert.equal(strings.status, 200);
  assert.ok(strings.body.languages.some((l) => l.code === 'mn'));
  assert.equal(typeof strings.body.strings.table.en, 'string');
  await page.context().close();
});
