import { startHost } from './support/host.mjs';
import { launchBrowser, openPage, phone, checkAccessibility } from './support/browser.mjs';
const host = await startHost({ tables: 3, sampleMenu: true, restaurant: { tipsEnabled: true, songRequestsEnabled: true } });
const browser = await launchBrowser();
const page = await openPage(browser, phone, { locale: 'en-US' });
await page.addInitScript(() => {
  const ts = () => Date.now();
  const state = { table: { id: 1, label: '1', seats: 4, sort: 0, joinedTo: null }, visit: { id: 5, tableId: 1, openedAt: ts(), closedAt: null, guests: null, billRequested: false, tip: 0, discountPercent: 0, discountAmount: 0, rating: null, feedback: '' }, orders: [], openRequests: [], totals: { itemsTotal: 0, discount: 0, tip: 0, total: 0 }, paid: 0, shares: [] };
  const social = { tables: [{ tableId: 1, label: '1', active: true, nickname: '', muted: false }, { tableId: 2, label: '2', active: true, nickname: 'Neighbours <b>', muted: false }], chatEnabled: true, privateChatEnabled: true, giftsEnabled: true, staffChatEnabled: true, songsEnabled: true, muted: false, blocked: [], stickers: { cheers: '🍻', party: '🥳' } };
  const songs = { songs: [{ id: 1, title: 'Song A', artist: 'X', table: '2', mine: false, votes: 2, voted: false, status: 'playing', house: false }, { id: 2, title: 'Song B', artist: 'Y', table: '1', mine: true, votes: 1, voted: true, status: 'queued', house: false }], library: false };
  const trivia = { active: true, id: 'g1', phase: 'question', no: 1, total: 5, seconds: 20, remainingMs: 15000, question: { text: { en: 'Capital of Mongolia?' }, answers: [{ en: 'Ulaanbaatar' }, { en: 'Erdenet' }] }, correct: null, myAnswer: null, myPoints: null, leaderboard: [{ tableId: 2, label: '2', nickname: 'N', points: 10 }], prize: 'Dessert' };
  let lineId = 1;
  window.WebSocket = class {
    static OPEN = 1;
    constructor() { this.readyState = 0; setTimeout(() => { this.readyState = 1; this.onopen?.(); this.push('welcome', { menuVersion: -1, tableId: 1 }); this.push('table.state', state); this.push('social.state', social); this.push('social.sync', { messages: [], gifts: [] }); this.push('songs.state', songs); this.push('trivia.state', trivia); }, 50); }
    push(type, payload) { setTimeout(() => this.onmessage?.({ data: JSON.stringify({ v: 1, type, id: 'x' + Math.random(), ts: ts(), payload }) }), 5); }
    close() { this.readyState = 3; this.onclose?.({}); }
    send(data) {
      const f = JSON.parse(data); const p = f.payload; const ack = (x = {}) => this.push('ack', { ref: f.id, ...x });
      window.__sent = (window.__sent || []).concat(f.type);
      if (f.type === 'order.submit') {
        ack({ orderId: p.order.id });
        const lines = p.order.lines.map((l) => ({ id: lineId++, itemId: l.itemId, name: { en: 'Dish ' + l.itemId }, unitPrice: l.price, qty: l.qty, modifiers: [], note: l.note, status: 'pending', freeReason: null, readyAt: null }));
        state.orders.push({ id: p.order.id, visitId: 5, tableId: 1, tableLabel: '1', createdAt: ts(), lines, note: '', source: 'table', rejectReason: null, deliverToTableId: null, deliverToLabel: null, guestNo: 1, guestName: p.name });
        const items = state.orders.flatMap((o) => o.lines).reduce((n, l) => n + l.unitPrice * l.qty, 0);
        state.totals = { itemsTotal: items, discount: 0, tip: state.visit.tip, total: items + state.visit.tip };
        this.push('table.state', state);
      } else if (f.type === 'service.request') { ack(); state.openRequests.push({ id: 1, tableId: 1, tableLabel: '1', type: p.type, createdAt: ts(), visitId: 5, handledAt: null, note: p.note }); this.push('table.state', state); }
      else if (f.type === 'tip.set') { ack(); state.visit.tip = p.amount; state.totals.tip = p.amount; state.totals.total = state.totals.itemsTotal + p.amount; this.push('table.state', state); }
      else if (f.type === 'chat.send') { const m = { id: Math.floor(Math.random() * 1e6), fromTableId: 1, fromLabel: '1', fromNickname: '', toTableId: p.to, toLabel: null, text: p.text, createdAt: ts(), reported: false, staff: false, fromStaff: false, sticker: p.sticker, seen: false }; ack({ message: m }); this.push('chat.message', m); }
      else if (f.type === 'gift.send') { const g = { id: p.gift.id, fromTableId: 1, fromLabel: '1', fromNickname: '', toTableId: p.gift.toTableId, toLabel: '2', itemName: { en: 'Gift dish' }, optionNames: [], qty: p.gift.line.qty, total: 100, message: p.gift.message, status: 'pending', createdAt: ts() }; ack({ gift: g }); this.push('gift.update', g); setTimeout(() => this.push('gift.update', { ...g, status: 'accepted' }), 300); }
      else ack();
    }
  };
});
page.on('pageerror', (e) => console.log('PAGEERROR', e.message, e.stack));
await page.goto(`${host.url}/t/${host.codes.tables['1']}`);
await page.locator('button.dish').first().waitFor();
await page.waitForTimeout(300);
await page.locator('button.dish', { hasText: 'Khuushuur' }).click();
await page.locator('dialog .actions button.primary').click();
await page.locator('.cartbar').click();
await page.locator('dialog .actions button.primary').click();
await page.waitForTimeout(500);
await page.screenshot({ path: '/tmp/phone_dev/f-orders.png' });
await page.locator('.tip button', { hasText: '10%' }).click();
await page.waitForTimeout(300);
await page.locator('.stars button').nth(3).click();
await checkAccessibility(page).catch((e) => console.log('AXE orders', e.message));
await page.screenshot({ path: '/tmp/phone_dev/f-bill.png', fullPage: true });
await page.locator('#bar button', { hasText: 'Chat' }).click();
await page.locator('#chat-text').fill('hello <b>there</b>');
await page.locator('#chat-text').press('Enter');
await page.waitForTimeout(300);
await checkAccessibility(page).catch((e) => console.log('AXE chat', e.message));
await page.screenshot({ path: '/tmp/phone_dev/f-chat.png' });
await page.locator('.tabs button', { hasText: 'Social' }).click();
await page.screenshot({ path: '/tmp/phone_dev/f-tables.png' });
await page.locator('.tabs button', { hasText: 'Song' }).click();
await page.screenshot({ path: '/tmp/phone_dev/f-songs.png' });
await page.locator('.tabs button', { hasText: 'Trivia' }).click();
await page.locator('.answer').first().click();
await page.waitForTimeout(200);
await checkAccessibility(page).catch((e) => console.log('AXE trivia', e.message));
await page.screenshot({ path: '/tmp/phone_dev/f-trivia.png' });
console.log(await page.evaluate(() => window.__sent));
console.log(page.problems);
await browser.close();
await host.stop();
