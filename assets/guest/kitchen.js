// The kitchen screen: admits itself with the code in its address, follows the host's kitchen
// state over the socket and moves order lines on.
import { connectKiosk, loadKioskTexts, showNotice } from '/g/kiosk.js';
import { OrderBoard, localName, visibleOrders } from '/g/kitchen-orders.js';
import { createChime } from '/g/kitchen-sound.js';
import { PressRule } from '/g/kitchen-press.js';

const kFreshMs = 4000;
const $ = (id) => document.getElementById(id);
const ordersBox = $('k-orders');
const board = new OrderBoard(ordersBox);
// What left the state while a finger was on the board goes once the board is let go.
const press = new PressRule(ordersBox, () => { if (board.leaving) render(false); });

function stored(key, fallback) {
  try {
    const value = localStorage.getItem(key);
    return value === null ? fallback : JSON.parse(value);
  } catch { return fallback; }
}
function store(key, value) {
  try { localStorage.setItem(key, JSON.stringify(value)); } catch { /* the choice lasts this visit */ }
}

let texts;
let state = null;
let hostOffset = 0;
let socket = null;
const busy = new Set();
const seen = new Set();
let fresh = new Set();
let chosen = stored('ostrel.kitchen.categories', null);
let soundWanted = stored('ostrel.kitchen.sound', true);
const chime = createChime(() => showTools());

const t = (key, values) => texts.t(key, values);

function showStatus(key) {
  const status = $('k-status');
  status.textContent = t(key);
  status.dataset.state = key;
}

function showBadLink() {
  document.querySelector('.k-tools').hidden = true;
  $('k-status').textContent = '';
  const message = document.createElement('p');
  message.className = 'k-bad-link card';
  message.textContent = t('k_badLink');
  ordersBox.replaceChildren(message);
}

function showTools() {
  const categories = state?.categories || [];
  const chosenSet = chosen ? new Set(chosen) : null;
  $('k-filter').textContent = chosenSet ? t('k_someCategories', { n: categories.filter((c) => chosenSet.has(c.id)).length }) : t('k_allDishes');
  const sound = $('k-sound');
  const on = soundWanted && chime.running;
  sound.textContent = t(on ? 'k_soundOn' : 'k_soundOff');
  sound.setAttribute('aria-pressed', String(on));
  const larger = document.documentElement.classList.contains('larger');
  $('k-larger').textContent = t('largerText');
  $('k-larger').setAttribute('aria-pressed', String(larger));
}

// `held`: whether what left the state keeps its place, as while a finger is on the board; not once
// the board is let go, nor after the cook's own choice of categories.
function render(held = press.held()) {
  if (!state) return;
  const focused = document.activeElement?.closest?.('[data-line-id]')?.dataset.lineId;
  board.render(state, {
    t,
    lang: texts.lang,
    fallback: state.language,
    now: Date.now() + hostOffset,
    chosen: chosen ? new Set(chosen) : null,
    busy,
    fresh,
    held,
    mayAct: (button, event) => press.mayAct(button, event),
    onStep: moveLine,
  });
  if (focused) ordersBox.querySelector(`[data-line-id="${CSS.escape(focused)}"] button`)?.focus();
}

function showClock() {
  const now = new Date(Date.now() + hostOffset);
  $('k-clock').textContent = now.toLocaleTimeString(texts.lang, { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' });
  $('k-clock').dateTime = now.toISOString();
}

function translatePage() {
  document.documentElement.lang = texts.lang;
  document.title = t('k_title');
  $('k-title').textContent = t('k_title');
  $('k-language-label').textContent = t('language');
  $('k-filter-title').textContent = t('k_whatShows');
  $('k-filter-legend').textContent = t('k_whatShows');
  $('k-filter-ok').textContent = t('ok');
  showTools();
  showClock();
  render();
}

// Only the line's own button changes with its wait: the rest of the board stays as it is.
function showBusy(lineId) {
  const button = ordersBox.querySelector(`[data-line-id="${CSS.escape(String(lineId))}"] button`);
  if (button) button.disabled = busy.has(lineId);
}

async function moveLine(lineId, status) {
  busy.add(lineId);
  // The host hears of the tap before the button is held.
  const sending = socket.send('kitchen.line', { lineId, status });
  showBusy(lineId);
  try {
    await sending;
  } catch (error) {
    showNotice($('k-notice'), error.code === 'offline' || error.code === 'timeout' ? t('notConnected') : error.message || t('serverError'));
  } finally {
    busy.delete(lineId);
    showBusy(lineId);
  }
}

function onState(payload) {
  hostOffset = typeof payload.time === 'number' ? payload.time - Date.now() : 0;
  const first = state === null;
  state = payload;
  $('k-restaurant').textContent = payload.restaurant || '';
  const ids = payload.orders.map((order) => order.id);
  fresh = new Set(first ? [] : ids.filter((id) => !seen.has(id)));
  ids.forEach((id) => seen.add(id));
  // New cards stand out for a few seconds; later renders draw them plainly.
  clearTimeout(onState.freshTimer);
  onState.freshTimer = setTimeout(() => { fresh = new Set(); }, kFreshMs);
  if (fresh.size && soundWanted && visibleOrders({ ...payload, orders: payload.orders.filter((o) => fresh.has(o.id)) }, chosen ? new Set(chosen) : null).length) {
    chime.play();
  }
  showTools();
  showClock();
  render();
}

// States that arrive together (a tap raises two changes, an order two more) are drawn once, as
// the last one has it: a board of hundreds of cards takes a while to bring up to date.
let nextState = null;
function takeState(payload) {
  const waiting = nextState !== null;
  nextState = payload;
  if (waiting) return;
  setTimeout(() => {
    const latest = nextState;
    nextState = null;
    onState(latest);
  }, 0);
}

function openFilter() {
  const dialog = $('k-filter-dialog');
  const box = dialog.querySelector('fieldset');
  const categories = state?.categories || [];
  const all = document.createElement('label');
  const allBox = document.createElement('input');
  allBox.type = 'checkbox';
  allBox.checked = !chosen;
  all.append(allBox, ' ', t('k_allDishes'));
  const rows = categories.map((category) => {
    const row = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.value = String(category.id);
    box.checked = !chosen || chosen.includes(category.id);
    row.append(box, ' ', localName(category.name, texts.lang, state.language));
    return row;
  });
  const boxes = rows.map((row) => row.querySelector('input'));
  allBox.addEventListener('change', () => boxes.forEach((b) => { b.checked = allBox.checked; }));
  boxes.forEach((b) => b.addEventListener('change', () => { allBox.checked = boxes.every((x) => x.checked); }));
  box.replaceChildren(box.querySelector('legend'), all, ...rows);
  dialog.onclose = () => {
    const picked = boxes.filter((b) => b.checked).map((b) => Number(b.value));
    chosen = allBox.checked || picked.length === categories.length ? null : picked;
    store('ostrel.kitchen.categories', chosen);
    showTools();
    render(false);
  };
  dialog.showModal();
}

function wireTools() {
  const select = $('k-language');
  for (const language of texts.languages) {
    const option = document.createElement('option');
    option.value = language.code;
    option.textContent = language.name;
    select.append(option);
  }
  select.value = texts.lang;
  select.addEventListener('change', () => { texts.setLanguage(select.value); translatePage(); });
  $('k-filter').addEventListener('click', openFilter);
  $('k-sound').addEventListener('click', () => {
    soundWanted = !(soundWanted && chime.running);
    store('ostrel.kitchen.sound', soundWanted);
    if (soundWanted) chime.unlock();
    showTools();
  });
  $('k-larger').addEventListener('click', () => {
    const larger = document.documentElement.classList.toggle('larger');
    store('ostrel.kitchen.larger', larger);
    showTools();
  });
  // Any touch of the screen lets the chime sound; the sound button decides for itself.
  const unlock = (event) => { if (soundWanted && event.target !== $('k-sound')) chime.unlock(); };
  document.addEventListener('pointerdown', unlock);
  document.addEventListener('keydown', unlock);
  document.querySelector('.k-tools').hidden = false;
}

async function start() {
  document.documentElement.classList.toggle('larger', stored('ostrel.kitchen.larger', false));
  texts = await loadKioskTexts('ostrel.kitchen.lang', ordersBox);
  translatePage();
  wireTools();
  socket = await connectKiosk({
    api: '/api/kitchen',
    path: '/kws',
    onFrame(frame) { if (frame.type === 'kitchen.state') takeState(frame.payload); },
    onStatus(status) { showStatus(status === 'open' ? 'k_live' : status); },
    onBadLink: showBadLink,
  });
  setInterval(() => { showClock(); render(); }, 30000);
}

start();
