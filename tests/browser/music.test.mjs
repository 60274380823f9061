// The music-player page in chromium: it plays what the host names from the host's own music
// route, reports the end, passes skip and previous on, and shows the queue as text. Files and
// texts come from the real host; the player socket is a stand-in that speaks the host's frames.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { join } from 'node:path';
import { checkAccessibility, kitchenScreen, openPage, phone, screenshot } from './support/browser.mjs';
import { testFolder } from './support/host.mjs';
import { hostAndBrowser } from './support/session.mjs';
import { standInSocket } from './support/stand-in.mjs';
import { writeTone } from './support/wav.mjs';

const markup = '<img src=x onerror="window.__xss=1"><b>bold</b>';
// The library names a track by the start of the SHA-1 of its path in the music folder.
const trackId = (name) => createHash('sha1').update(name).digest('hex').slice(0, 12);
const toneId = trackId('evening tone.wav');
// Plays on through a test that must not see the track end, however slow the machine.
const longToneId = trackId('long tone.wav');

const session = hostAndBrowser(() => {
  const folder = testFolder(`music-${process.pid}`);
  writeTone(join(folder, 'Evening Tone.wav'), { seconds: 0.6 });
  writeTone(join(folder, 'Long Tone.wav'), { seconds: 120 });
  return { restaurant: { songRequestsEnabled: true, name: 'Steppe House' }, music: { folder } };
});

function musicState(now, next = []) {
  return { now, next, songs: 1, restaurant: 'Steppe House', language: 'en' };
}
const tone = (songId, extra = {}) => ({ songId, track: toneId, title: 'Evening Tone', artist: 'Test Band', table: '2', house: false, ...extra });
const queue = [
  { title: 'Ulaanbaatar Nights', artist: 'Steppe Riders', table: '3', votes: 2 },
  { title: 'Blue Sky', artist: '', table: '5', votes: 0 },
];

async function openPlayer(device, state, context = {}) {
  const page = await openPage(session.browser, device, context);
  const socket = await standInSocket(page, /\/mws\?/, { onOpen: (s) => s.send('music.state', state) });
  await page.goto(`${session.host.url}/m/${session.host.codes.music}`);
  await page.locator('#m-start').waitFor();
  return { page, socket };
}

describe('music player page', () => {
  test('after Start it tells the host it is ready, plays the named track from the host and reports its end', async () => {
    const { page, socket } = await openPlayer(phone, musicState(tone(5), queue));
    assert.equal(socket.received.length, 0);
    await page.locator('#m-start').click();
    await socket.next('music.ready');
    const ended = await socket.next('music.ended');
    assert.deepEqual(ended.payload, { songId: 5 });
    assert.ok(await page.evaluate(() => document.getElementById('m-audio').currentTime > 0.5));

    // A request by title alone is for the staff to play: shown, with nothing to load.
    socket.send('music.state', musicState(tone(6, { track: null, title: 'Wish You Were Here', artist: '' }), []));
    await page.locator('#m-by', { hasText: 'Played by the staff' }).waitFor();
    assert.equal(await page.locator('#m-song').textContent(), 'Wish You Were Here');
    assert.equal(await page.evaluate(() => document.getElementById('m-audio').getAttribute('src')), null);
    assert.equal(await page.locator('#m-next-box').isHidden(), true);
    page.assertClean();
    await page.context().close();
  });

  test('a track the host cannot serve is passed over once, after a pause', async () => {
    const { page, socket } = await openPlayer(phone, musicState(tone(11, { track: 'notatrack00' })));
    // Taken before the click: on a busy machine the click can return after the pause has begun.
    const started = Date.now();
    await page.locator('#m-start').click();
    const ended = await socket.next('music.ended');
    assert.deepEqual(ended.payload, { songId: 11 });
    assert.ok(Date.now() - started >= 2000, 'passed over without a pause');
    socket.send('music.state', musicState(tone(11, { track: 'notatrack00' })));
    await page.waitForTimeout(500);
    assert.equal(socket.received.filter((m) => m.type === 'music.ended').length, 1);
    await page.context().close();
  });

  test('skip and previous go to the host; pause stays on this device', async () => {
    const { page, socket } = await openPlayer(phone, musicState(tone(7, { track: longToneId, house: true, table: '' })));
    await page.locator('#m-start').click();
    await page.locator('#m-by', { hasText: 'House music' }).waitFor();
    await page.locator('#m-skip').click();
    await socket.next('music.skip');
    await page.locator('#m-previous').click();
    await socket.next('music.previous');
    await page.locator('#m-play', { hasText: 'Pause' }).click();
    await page.locator('#m-play', { hasText: 'Play' }).waitFor();
    assert.deepEqual(socket.received.map((m) => m.type).filter((type) => type !== 'music.ready'), ['music.skip', 'music.previous']);
    await page.context().close();
  });

  test('with nothing playing it says it waits, or that the library is empty', async () => {
    const { page, socket } = await openPlayer(phone, musicState(null));
    await page.locator('#m-start').click();
    await page.locator('#m-song', { hasText: 'Waiting for song requests' }).waitFor();
    // The page shows that text before its socket opens; a state sent earlier would go nowhere.
    await socket.next('music.ready');
    socket.send('music.state', { ...musicState(null), songs: 0 });
    await page.locator('#m-song', { hasText: 'Nothing to play yet' }).waitFor();
    await page.context().close();
  });

  test('titles, artists and tables holding markup show as text', async () => {
    const { page } = await openPlayer(phone, musicState(tone(8, { title: markup, artist: markup, table: markup }),
      [{ title: markup, artist: markup, table: markup, votes: 1 }]));
    await page.locator('#m-start').click();
    await page.locator('#m-song', { hasText: markup }).waitFor();
    assert.equal(await page.locator('#m-artist').textContent(), markup);
    assert.equal(await page.locator('#m-by').textContent(), `Table ${markup}`);
    assert.equal(await page.locator('.m-next-title').textContent(), `${markup} — ${markup}`);
    assert.equal(await page.locator('main img, main b').count(), 0);
    assert.equal(await page.evaluate(() => window.__xss), undefined);
    await page.context().close();
  });

  test('a music link that is not valid says so and opens no socket', async () => {
    const page = await openPage(session.browser, phone);
    let sockets = 0;
    page.on('websocket', () => { sockets += 1; });
    await page.goto(`${session.host.url}/m/notacode23`);
    await page.locator('#m-status', { hasText: 'This music player link no longer works' }).waitFor();
    assert.equal(await page.locator('#m-start-box').isHidden(), true);
    assert.equal(sockets, 0);
    await page.context().close();
  });

  test('the player reads well in English, Mongolian and Chinese', async () => {
    const views = [['en', phone, '390x844'], ['mn', phone, '390x844'], ['zh', kitchenScreen, '1280x800']];
    for (const [lang, device, size] of views) {
      const { page } = await openPlayer(device, musicState(tone(9, { artist: 'Steppe Riders' }), queue), { locale: lang });
      await page.locator('#m-start').click();
      await page.locator('#m-play:not([disabled])').waitFor();
      await checkAccessibility(page);
      await screenshot(page, `music-${lang}-${size}`);
      await page.context().close();
    }
  });
});
