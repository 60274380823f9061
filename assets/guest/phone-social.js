// Chat with everyone, one table or the staff, stickers, nicknames and blocks, gifts and celebrations.
import { newId } from './guest-socket.js';
import { h, replace, sheet, notice, withEmoji, emojiOr } from './phone-dom.js';
import { dishSheet, unavailable, unitPrice } from './phone-menu.js';
import { songsNode, triviaNode } from './phone-fun.js';

const kMaxGiftQty = 10;
const kFinishedGift = { accepted: 'giftAccepted', declined: 'giftDeclined', expired: 'giftExpired', failed: 'giftFailed' };

function tableName(app, tableId, label, nickname) {
  if (tableId === app.tableId) return app.t('you');
  return nickname ? `${nickname} (${label})` : `${app.t('table')} ${label}`;
}

function inRoom(app, message, room) {
  if (room === 'staff') return message.staff;
  if (message.staff) return false;
  if (room === 'everyone') return message.toTableId === null;
  const peer = Number(room);
  return (message.fromTableId === app.tableId && message.toTableId === peer)
    || (message.fromTableId === peer && message.toTableId === app.tableId);
}

// A message's language where its script shows it, so its lines break between its words whatever
// the reader's language: kana is Japanese, hangul Korean.
function scriptLanguage(text) {
  if (/[\p{Script=Hiragana}\p{Script=Katakana}]/u.test(text)) return 'ja';
  if (/\p{Script=Hangul}/u.test(text)) return 'ko';
  return undefined;
}

function messageNode(app, message) {
  const t = app.t;
  const mine = !message.fromStaff && message.fromTableId === app.tableId;
  const from = message.fromStaff ? t('staffLabel') : tableName(app, message.fromTableId, message.fromLabel, message.fromNickname);
  const sticker = message.sticker && app.social ? app.social.stickers[message.sticker] : '';
  return h(`li.msg${mine ? '.mine' : ''}`, { 'data-message': message.id },
    h('span.from.small.muted', {}, from),
    sticker ? h('span.sticker', { role: 'img', 'aria-label': t(`sticker_${message.sticker}`) }, emojiOr(sticker, t(`sticker_${message.sticker}`))) : '',
    message.text ? h('span.text', { lang: scriptLanguage(message.text) }, message.text) : '',
    !mine && !message.fromStaff && !message.reported ? h('button.plain.small', {
      type: 'button',
      onclick: async () => {
        try { await app.send('chat.report', { messageId: message.id }); notice(t('reported')); } catch (error) { app.fail(error); }
      },
    }, t('report')) : '');
}

function composer(app, room) {
  const t = app.t;
  const input = h('input', { id: 'chat-text', maxlength: 200, autocomplete: 'off', placeholder: t('typeMessage') });
  const send = async (text, sticker) => {
    if (!text && !sticker) return;
    const payload = { text, sticker: sticker || '' };
    try {
      if (room === 'staff') await app.send('chat.staff', payload);
      else await app.send('chat.send', { ...payload, to: room === 'everyone' ? null : Number(room) });
      if (!sticker) input.value = '';
    } catch (error) { app.fail(error); }
  };
  const stickers = Object.entries(app.social.stickers);
  return h('form.composer', { onsubmit: (event) => { event.preventDefault(); send(input.value.trim()); } },
    h('button', {
      type: 'button', 'aria-label': t('stickers'),
      onclick: () => sheet(t('stickers'), (close) => h('div.stickers', {}, stickers.map(([name, emoji]) => h('button.plain', {
        type: 'button', 'aria-label': t(`sticker_${name}`), onclick: () => { close(); send('', name); },
      }, emojiOr(emoji, t(`sticker_${name}`)))))),
    }, emojiOr('🙂', t('stickers'))),
    h('label.visually-hidden', { for: 'chat-text' }, t('typeMessage')), input,
    h('button.primary', { type: 'submit' }, t('send')));
}

function roomNode(app, room) {
  const t = app.t;
  const list = app.messages.filter((m) => inRoom(app, m, room));
  const blocked = room !== 'everyone' && room !== 'staff' && app.social.blocked.includes(Number(room));
  return h('div.room', {},
    room === 'staff' ? h('p.muted.small', {}, t('staffChatHint')) : '',
    list.length ? h('ul.messages', { 'aria-live': 'polite' }, list.map((m) => messageNode(app, m))) : h('p.muted', {}, t('noMessages')),
    app.social.muted && room !== 'staff' ? h('p.banner', {}, t('mutedByStaff')) : '',
    blocked ? h('p.banner', {}, t('blockedByTable')) : '');
}

async function sendGift(app, table) {
  const t = app.t;
  const label = tableName(app, table.tableId, table.label, table.nickname);
  const dishes = app.menu.items.filter((d) => d.visible && !unavailable(app.menu, d));
  const dish = await sheet(t('chooseGift', { table: label }), (close) => h('ul.dishes', {},
    dishes.map((d) => h('li', {}, h('button.dish', { type: 'button', onclick: () => close(d) },
      h('span.body', {}, h('span.name', {}, app.name(d.name)), h('span.price', {}, app.money(unitPrice(app.menu, d, [])))))))));
  if (!dish) return;
  const line = await dishSheet(app, dish, { actionText: t('sendGift'), maxQty: kMaxGiftQty, withNote: false });
  if (!line) return;
  const message = await sheet(t('chooseGift', { table: label }), (close) => {
    const input = h('textarea', { id: 'gift-message', maxlength: 200, placeholder: t('giftMessageHint'), rows: 3 });
    return h('div', {}, h('label', { for: 'gift-message' }, t('giftMessage')), input,
      h('p.muted.small', {}, t('giftPaidBy')),
      h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')),
        h('button.primary', { type: 'button', onclick: () => close(input.value.trim()) }, t('sendGift'))));
  });
  if (message === undefined) return;
  const gift = {
    id: newId(), toTableId: table.tableId, message,
    line: { itemId: line.itemId, qty: line.qty, optionIds: line.optionIds, note: '', price: unitPrice(app.menu, dish, line.optionIds) },
  };
  try {
    const answer = await app.send('gift.send', { gift });
    upsertGift(app, answer.gift);
    notice(t('giftSent'));
  } catch (error) { app.fail(error); }
}

function tablesNode(app, open) {
  const t = app.t;
  const s = app.social;
  const own = s.tables.find((x) => x.tableId === app.tableId);
  const nick = h('input', { id: 'nickname', maxlength: 100, value: own ? own.nickname : '', placeholder: t('nicknameHint') });
  return h('div.tables', {},
    h('form.row', {
      onsubmit: async (event) => {
        event.preventDefault();
        try { await app.send('session.state', { nickname: nick.value.trim() || null }); notice(t('ok')); } catch (error) { app.fail(error); }
      },
    }, h('label.visually-hidden', { for: 'nickname' }, t('nickname')), nick, h('button', { type: 'submit' }, t('nickname'))),
    h('p.muted.small', {}, t('tapTableHint')),
    h('ul.table-list', {}, s.tables.filter((x) => x.tableId !== app.tableId).map((x) => {
      const blocked = s.blocked.includes(x.tableId);
      return h('li.card', { 'data-table': x.tableId },
        h('div', {}, h('strong', {}, tableName(app, x.tableId, x.label, x.nickname)), ' ',
          h(`span.badge${x.active ? '.ok' : ''}`, {}, x.active ? t('hasGuests') : t('emptyTable'))),
        h('div.row.wrap', {},
          s.privateChatEnabled && !blocked ? h('button.chip', { type: 'button', onclick: () => open(String(x.tableId)) }, t('barChat')) : '',
          s.giftsEnabled && x.active && !blocked ? h('button.chip', { type: 'button', onclick: () => sendGift(app, x) }, withEmoji('🎁', t('sendGift'))) : '',
          h('button.chip.plain', {
            type: 'button',
            onclick: async () => {
              try { await app.send('table.block', { tableId: x.tableId, blocked: !blocked }); } catch (error) { app.fail(error); }
            },
          }, blocked ? t('unblock') : t('block'))));
    })));
}

async function respond(app, gift, accept) {
  try {
    const answer = await app.send('gift.respond', { giftId: gift.id, accept });
    upsertGift(app, answer.gift);
  } catch (error) { app.fail(error); }
}

function giftsNode(app) {
  const t = app.t;
  const mine = app.gifts.filter((g) => g.fromTableId === app.tableId || g.toTableId === app.tableId);
  if (!mine.length) return h('p.muted', {}, t('noGifts'));
  return h('ul.gifts', {}, [...mine].reverse().map((g) => {
    const incoming = g.toTableId === app.tableId;
    return h('li.card', { 'data-gift': g.id },
      h('div.spread', {},
        h('strong', {}, `${g.qty} × ${app.name(g.itemName)}`),
        h(`span.badge${g.status === 'accepted' ? '.ok' : ''}`, {}, t(`gift_${g.status}`))),
      h('div.muted.small', {}, incoming ? t('giftFrom', { table: g.fromNickname || g.fromLabel }) : t('giftTo', { table: g.toLabel })),
      g.message ? h('p', {}, g.message) : '',
      incoming && g.status === 'pending' ? h('div.row', {},
        h('button.primary', { type: 'button', onclick: () => respond(app, g, true) }, t('accept')),
        h('button', { type: 'button', onclick: () => respond(app, g, false) }, t('noThanks'))) : '');
  }));
}

function tabsFor(app) {
  const s = app.social;
  const tabs = [];
  if (s.chatEnabled) tabs.push(['everyone', app.t('everyone')]);
  if (s.privateChatEnabled || s.giftsEnabled) tabs.push(['tables', app.t('social')]);
  if (s.giftsEnabled) tabs.push(['gifts', app.t('giftsTitle')]);
  if (s.staffChatEnabled) tabs.push(['staff', app.t('staffChat')]);
  if (s.songsEnabled) tabs.push(['songs', app.t('songRequests')]);
  if (app.trivia.active) tabs.push(['trivia', app.t('trivia')]);
  return tabs;
}

export function socialView(app) {
  const t = app.t;
  const tabsNode = h('div.tabs.row', { role: 'tablist', 'aria-label': t('social') });
  const body = h('div.social-body', { role: 'tabpanel' });
  const footer = h('div.social-footer');
  let drawn = '';
  const open = (tab) => { app.socialTab = tab; draw(true); };
  const draw = (full) => {
    app.unread = 0;
    if (!app.social) { replace(body, h('p.muted', {}, t('connecting'))); return; }
    const tabs = tabsFor(app);
    if (!tabs.length) { replace(tabsNode); replace(body, h('p.muted', {}, t('featureOff'))); replace(footer); return; }
    const room = app.socialTab;
    const isPeer = /^\d+$/.test(room || '');
    if (!isPeer && !tabs.some(([id]) => id === room)) app.socialTab = tabs[0][0];
    const tab = app.socialTab;
    replace(tabsNode, tabs.map(([id, label]) => h('button.chip', {
      type: 'button', role: 'tab', 'aria-selected': String(tab === id), onclick: () => open(id),
    }, label)));
    const chatRoom = tab === 'everyone' || tab === 'staff' || isPeer;
    const views = {
      tables: () => tablesNode(app, open),
      gifts: () => giftsNode(app),
      songs: () => songsNode(app),
      trivia: () => triviaNode(app),
    };
    if (isPeer) {
      const peer = app.social.tables.find((x) => x.tableId === Number(tab));
      replace(body, h('h2', {}, peer ? tableName(app, peer.tableId, peer.label, peer.nickname) : ''), roomNode(app, tab));
    } else {
      replace(body, chatRoom ? roomNode(app, tab) : views[tab]());
    }
    // The composer stays while messages arrive, so half-typed text is kept.
    if (full || drawn !== tab) replace(footer, chatRoom && !app.social.muted ? composer(app, tab) : '');
    drawn = tab;
  };
  draw(true);
  return {
    node: h('div.social', {}, h('h1.visually-hidden', {}, t('social')), tabsNode, body, footer),
    update: (what) => { if (what === 'social') draw(false); },
  };
}

function upsertGift(app, gift) {
  const index = app.gifts.findIndex((g) => g.id === gift.id);
  const before = index >= 0 ? app.gifts[index] : null;
  if (index >= 0) app.gifts[index] = gift; else app.gifts.push(gift);
  return before;
}

function incomingGift(app, gift) {
  const t = app.t;
  sheet(t('giftIncoming', { from: gift.fromNickname || `${t('table')} ${gift.fromLabel}` }), (close) => h('div', {},
    h('p', {}, h('strong', {}, `${gift.qty} × ${app.name(gift.itemName)}`)),
    gift.message ? h('p', {}, gift.message) : '',
    h('div.actions', {},
      h('button', { type: 'button', onclick: () => { close(); respond(app, gift, false); } }, t('noThanks')),
      h('button.primary', { type: 'button', onclick: () => { close(); respond(app, gift, true); } }, t('accept')))));
}

export function socialFrame(app, frame) {
  const p = frame.payload || {};
  const t = app.t;
  switch (frame.type) {
    case 'social.state':
      app.social = p;
      break;
    case 'social.sync':
      app.messages = p.messages || [];
      app.gifts = p.gifts || [];
      break;
    case 'chat.message':
      if (app.messages.some((m) => m.id === p.id)) return;
      app.messages.push(p);
      if (app.view !== 'social' && p.fromTableId !== app.tableId) app.unread = (app.unread || 0) + 1;
      break;
    case 'chat.deleted':
      app.messages = app.messages.filter((m) => m.id !== p.id);
      break;
    case 'chat.cleared':
      app.messages = app.messages.filter((m) => m.fromTableId !== p.tableId && m.toTableId !== p.tableId);
      break;
    case 'gift.update': {
      const before = upsertGift(app, p);
      if (p.toTableId === app.tableId && p.status === 'pending' && !before) incomingGift(app, p);
      if (p.fromTableId === app.tableId && before && before.status !== p.status && kFinishedGift[p.status]) {
        notice(t(kFinishedGift[p.status], { table: p.toLabel }));
      }
      break;
    }
    case 'celebration': {
      const wish = p.name ? t(`celebrate_${p.occasion}_n`, { name: p.name }) : t(`celebrate_${p.occasion}`);
      notice(`${withEmoji('🎉', wish)} ${p.tableId === app.tableId ? '' : t('celebrateAt', { table: p.label })}`);
      return;
    }
    case 'songs.state':
      app.songs = p;
      break;
    case 'trivia.state':
      if (p.active && !app.trivia.active) notice(`${t('triviaLive')} ${t('triviaInvite')}`);
      app.trivia = { ...p, receivedAt: Date.now() };
      break;
    default:
      return;
  }
  app.update('social');
}
