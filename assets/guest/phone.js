// The guests' phone page: the table's code from the address, the menu, the socket and the views.
import { openSocket, newId } from './guest-socket.js';
import { loadTexts } from './guest-texts.js';
import { h, replace, notice, money, pick, sheet, stored, store, drawsEmoji, withEmoji } from './phone-dom.js';
import { menuView } from './phone-menu.js';
import { createCart } from './phone-cart.js';
import { ordersView, waiterSheet } from './phone-orders.js';
import { socialView, socialFrame } from './phone-social.js';

const kIdPattern = /^[A-Za-z0-9_-]{8,64}$/;

// Refusal codes of the host and the guests' text that explains each.
const kRefusalTexts = {
  too_fast: 'tooFast', sold_out: 'orderSoldOut', price_changed: 'priceChanged', unknown_item: 'unknownItem',
  invalid_options: 'invalidOptions', no_table: 'noTable', stale_visit: 'stale_visit', tip_too_high: 'tipTooHighError',
  chat_off: 'chatOff', gifts_off: 'featureOff', feature_off: 'featureOff', muted: 'mutedByStaff',
  blocked: 'blockedByTable', too_late: 'tooLate', bad_request: 'badRequest',
  disk_full: 'diskFull', internal: 'serverError', offline: 'notConnected', timeout: 'notConnected', unauthorized: 'qrInvalid',
};

// A dish sold out, or fewer portions left than were asked for, named in the guest's language.
function stockRefusal({ itemId, left }) {
  const dish = app.menu.items.find((item) => item.id === itemId);
  if (left > 0) return dish ? app.t('orderOnlyLeft', { n: left, dish: app.name(dish.name) }) : app.t('onlyLeft', { n: left });
  return dish ? app.t('orderDishSoldOut', { dish: app.name(dish.name) }) : app.t('orderSoldOut');
}

// The host names the dish in English and says whether it is off today or outside its hours.
const kAvailabilityEndings = [[' is not available today', 'dishOffToday'], [' is not served now', 'dishNotServedNow']];

function availabilityRefusal(message) {
  const text = String(message || '');
  for (const [ending, key] of kAvailabilityEndings) {
    if (!text.endsWith(ending)) continue;
    const english = text.slice(0, -ending.length);
    const dish = app.menu.items.find((item) => pick(item.name, 'en') === english);
    return app.t(key, { dish: dish ? app.name(dish.name) : english });
  }
  return app.t('notAvailable');
}

function ownId(storage, key) {
  let id = '';
  try { id = storage.getItem(key) || ''; } catch { /* no storage: a new id per load */ }
  if (!kIdPattern.test(id)) {
    id = newId();
    try { storage.setItem(key, id); } catch { /* kept for this load */ }
  }
  return id;
}

const code = decodeURIComponent(location.pathname.split('/')[2] || '');
// The phone keeps one id for its orders and votes; each open tab has its own socket id, so two
// tabs of one phone do not keep replacing each other's connection.
const phoneId = ownId(localStorage, 'ostrel.phone');
const tabId = ownId(sessionStorage, 'ostrel.tab');

const app = {
  code,
  phoneId,
  texts: null,
  menu: null,
  tableId: 0,
  table: null,
  social: null,
  messages: [],
  gifts: [],
  songs: { songs: [], library: false },
  trivia: { active: false },
  view: 'menu',
  connected: false,
  t: (key, values) => (app.texts ? app.texts.t(key, values) : key),
  name: (ltext) => pick(ltext, app.texts.lang),
  money: (amount) => money(app.menu.settings, amount),
  send: (type, payload) => socket.send(type, payload),
  // A refusal in the guest's words, from its code and values; the host's message is English.
  refusal(error) {
    if (error && error.code === 'ordering_paused') return app.menu.settings.orderingPausedMessage || app.t('orderingPaused');
    if (error && error.code === 'table_moved') return app.t('tableMovedNotSent', { table: error.details ? error.details.label : '' });
    if (error && error.code === 'not_available') return availabilityRefusal(error.message);
    if (error && error.code === 'sold_out' && error.details) return stockRefusal(error.details);
    return app.t(kRefusalTexts[error && error.code] || 'serverError');
  },
  fail(error) { notice(app.refusal(error)); },
  show(view) { app.view = view; render(); document.getElementById('view').focus({ preventScroll: true }); window.scrollTo(0, 0); },
  update: (what) => update(what),
};

const views = { menu: menuView, orders: ordersView, social: socialView };
let mounted = null;
let socket = null;

function render() {
  const main = document.getElementById('view');
  mounted = views[app.view](app);
  replace(main, mounted.node);
  renderChrome();
}

function update(what) {
  if (mounted && mounted.update) mounted.update(what);
  renderChrome();
}

function socialOn() {
  const s = app.social;
  return !!s && (s.chatEnabled || s.privateChatEnabled || s.staffChatEnabled || s.giftsEnabled || s.songsEnabled || app.trivia.active);
}

// Gifts to this table that still wait for its answer.
function waitingGifts() {
  return app.gifts.filter((g) => g.toTableId === app.tableId && g.status === 'pending').length;
}

function renderChrome() {
  const t = app.t;
  const settings = app.menu.settings;
  document.documentElement.lang = app.texts.lang;
  document.title = settings.name;
  document.getElementById('place').textContent = settings.name;
  const label = app.table ? app.table.table.label : '';
  document.getElementById('table-label').textContent = label ? `${t('table')} ${label}` : '';
  const lang = document.getElementById('lang');
  const current = app.texts.languages.find((l) => l.code === app.texts.lang);
  // Beside its flag, the language's name may give way to the restaurant's in a narrow header.
  if (current && current.flag && drawsEmoji()) replace(lang, `${current.flag} `, h('span.lang-name', {}, current.name));
  else lang.textContent = current ? current.name : app.texts.lang;
  lang.setAttribute('aria-label', `${t('language')}: ${current ? current.name : ''}`);
  lang.hidden = app.texts.languages.length < 2;
  replace(document.getElementById('larger'), h('span', { 'aria-hidden': 'true' }, 'A+'), h('span.visually-hidden', {}, t('largerText')));

  const status = document.getElementById('status');
  const waiting = app.cart.queued ? t('waitingToSend', { n: app.cart.count() }) : '';
  let line = '';
  if (!app.connected) line = app.everConnected ? t('reconnecting') : t('connecting');
  replace(status,
    settings.orderingPaused ? h('p.banner', {}, app.refusal({ code: 'ordering_paused' })) : '',
    line ? h('p.banner.bad', {}, [line, waiting ? ` · ${waiting}` : '']) : '');

  const bar = document.getElementById('bar');
  const openRequests = app.table ? app.table.openRequests.length : 0;
  const tab = (view, icon, text, badge) => h('button', {
    type: 'button', 'aria-pressed': String(app.view === view),
    onclick: () => app.show(app.view === view ? 'menu' : view),
  }, drawsEmoji() ? h('span', { 'aria-hidden': 'true' }, icon) : '', h('span', {}, text), badge ? h('span.badge.accent', {}, badge) : '');
  replace(bar,
    tab('orders', '🧾', t('barOrders'), app.table ? app.table.orders.length || '' : ''),
    h('button', { type: 'button', onclick: () => waiterSheet(app) },
      drawsEmoji() ? h('span', { 'aria-hidden': 'true' }, '🛎️') : '', h('span', {}, t('barWaiter')), openRequests ? h('span.badge.accent', {}, openRequests) : ''),
    socialOn() ? tab('social', '💬', t('barChat'), (app.unread || 0) + waitingGifts() || '') : '');
  bar.hidden = false;
  app.cart.renderBar(document.getElementById('cartbar'));
}

const kRenewed = Object.assign(new Error('unauthorized'), { code: 'unauthorized' });

async function loadMenu() {
  const response = await fetch(`/api/menu?table=${encodeURIComponent(code)}`);
  if (response.status === 401) throw kRenewed;
  if (!response.ok) throw new Error(`menu ${response.status}`);
  return response.json();
}

function showInvalid() {
  if (socket) socket.close();
  document.getElementById('bar').hidden = true;
  replace(document.getElementById('cartbar'));
  replace(document.getElementById('status'));
  replace(document.getElementById('view'), h('section.card.gone', {},
    h('h1', {}, app.t('qrInvalid')), h('p.muted', {}, app.t('scanQr'))));
}

async function refreshMenu() {
  try {
    app.menu = await loadMenu();
  } catch (error) {
    if (error.code === 'unauthorized') showInvalid();
    return;
  }
  app.cart.reprice();
  render();
}

function onFrame(frame) {
  const p = frame.payload || {};
  switch (frame.type) {
    case 'welcome':
      app.tableId = p.tableId;
      if (app.menu && p.menuVersion !== app.menu.version) refreshMenu();
      break;
    case 'table.state':
      // The host carries the phones of a moved party to its new table.
      app.tableId = p.table.id;
      app.table = p;
      update('table');
      break;
    case 'table.closed':
      notice(`${app.t('visitEnded')} ${app.t('visitEndedHint')}`);
      break;
    case 'table.moved':
      notice(`${app.t('tableMoved', { table: p.label })} ${app.t('tableMovedHint')}`);
      break;
    case 'code.changed':
      showInvalid();
      break;
    case 'menu.changed':
      if (!app.menu || p.version !== app.menu.version) refreshMenu();
      break;
    case 'broadcast':
      notice(p.text);
      break;
    case 'promotion':
      notice(`${app.t('flashSale')}: ${app.name(p.name)}`);
      refreshMenu();
      break;
    default:
      socialFrame(app, frame);
  }
}

function socketUrl() {
  const scheme = location.protocol === 'https:' ? 'wss' : 'ws';
  const query = new URLSearchParams({ table: code, guest: tabId, me: phoneId });
  return `${scheme}://${location.host}/ws?${query}`;
}

async function start() {
  if (!code) {
    app.texts = await loadTexts({});
    replace(document.getElementById('view'), h('section.card.gone', {}, h('h1', {}, app.t('scanQr'))));
    return;
  }
  const menuLoading = loadMenu();
  let menu;
  try {
    menu = await menuLoading;
  } catch (error) {
    app.texts = await loadTexts({});
    if (error.code === 'unauthorized') showInvalid();
    else replace(document.getElementById('view'), h('p.card', {}, app.t('serverError')),
      h('button.primary', { type: 'button', onclick: () => location.reload() }, app.t('reload')));
    return;
  }
  app.menu = menu;
  app.texts = await loadTexts({ offered: menu.settings.languages });
  app.cart = createCart(app);
  app.larger = stored('ostrel.larger', false);
  document.documentElement.classList.toggle('larger', app.larger);
  wireHeader();
  render();
  if (app.cart.count()) notice(app.t('cartKept'));
  socket = openSocket(socketUrl, {
    onFrame,
    onOpen() {
      app.connected = true;
      app.everConnected = true;
      app.cart.online();
      renderChrome();
    },
    async onClose() {
      const opened = app.connected;
      app.connected = false;
      renderChrome();
      if (opened) return;
      // A socket refused before it opened may mean the table's code was renewed.
      try {
        const probe = await fetch(`/api/menu?table=${encodeURIComponent(code)}`, { cache: 'no-store' });
        if (probe.status === 401) showInvalid();
      } catch { /* the host is out of reach: the socket keeps trying */ }
    },
  });
}

function wireHeader() {
  // The header grows with the name and the text size; what sticks below it follows, to the
  // fraction of a pixel, so no gap opens between them.
  const top = document.getElementById('top');
  new ResizeObserver(() => document.documentElement.style.setProperty('--top-height', `${top.getBoundingClientRect().height}px`)).observe(top);
  document.getElementById('home').addEventListener('click', () => app.show('menu'));
  const larger = document.getElementById('larger');
  larger.setAttribute('aria-pressed', String(app.larger));
  larger.addEventListener('click', () => {
    app.larger = !app.larger;
    store('ostrel.larger', app.larger);
    document.documentElement.classList.toggle('larger', app.larger);
    larger.setAttribute('aria-pressed', String(app.larger));
  });
  document.getElementById('lang').addEventListener('click', chooseLanguage);
}

async function chooseLanguage() {
  const code = await sheet(app.t('language'), (close) => h('div.list', {},
    app.texts.languages.map((l) => h('button.wide', {
      type: 'button', lang: l.code, 'aria-pressed': String(l.code === app.texts.lang), onclick: () => close(l.code),
    }, withEmoji(l.flag, l.name)))));
  if (!code || code === app.texts.lang) return;
  app.texts.setLanguage(code);
  render();
}

start();
