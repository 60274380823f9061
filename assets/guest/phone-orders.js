// The table's orders with live line states, the bill with shares, tip and rating, and the waiter sheet.
import { h, replace, sheet, confirmSheet, notice, photoUrl, withEmoji, emojiOr, listOf } from './phone-dom.js';
import { unavailable } from './phone-menu.js';

const kStars = 5;
const kMaxHowMany = 10;

// The order's dishes that can still be ordered, back in the cart as they were chosen.
function orderAgain(app, order) {
  for (const line of order.lines) {
    const dish = app.menu.items.find((d) => d.id === line.itemId && d.visible);
    if (!dish || unavailable(app.menu, dish)) continue;
    app.cart.add({ itemId: line.itemId, qty: line.qty, optionIds: line.modifiers.map((m) => m.optionId), note: line.note });
  }
}

function orderCard(app, order) {
  const t = app.t;
  // A gift is on the sender's bill; its badge names the table it goes to.
  const who = order.source === 'gift' ? emojiOr('🎁', t('giftsTitle')) : order.guestName || (order.guestNo ? t('guestN', { n: order.guestNo }) : '');
  const time = new Date(order.createdAt).toLocaleTimeString(app.texts.lang, { hour: '2-digit', minute: '2-digit' });
  return h('li.card.order', { 'data-order': order.id },
    h('div.spread', {}, h('span.muted.small', {}, [time, who ? ` · ${who}` : '']),
      order.deliverToLabel ? h('span.badge', {}, t('giftTo', { table: order.deliverToLabel })) : ''),
    h('ul.lines', {}, order.lines.map((line) => h('li.line', { 'data-line': line.id, 'data-status': line.status },
      h('div', {},
        h('strong', {}, `${line.qty} × ${app.name(line.name)}`),
        line.modifiers.length ? h('div.muted.small', {}, listOf(app.texts.lang, line.modifiers.map((m) => app.name(m.name)))) : '',
        line.note ? h('div.muted.small', {}, line.note) : ''),
      h('div.end', {},
        h(`span.badge.status-${line.status}`, {}, t(`status_${line.status}`)),
        h('span.small', {}, line.freeReason ? t('free') : app.money(line.unitPrice * line.qty)))))),
    order.source === 'table' ? h('button.plain.small', { type: 'button', onclick: () => orderAgain(app, order) }, t('orderAgain')) : '');
}

function billNode(app) {
  const t = app.t;
  const { totals, paid, shares } = app.table;
  const row = (label, amount, strong) => h('div.spread', {}, h('span', {}, label), h(strong ? 'strong' : 'span', {}, app.money(amount)));
  return h('section.card.bill', { 'aria-labelledby': 'bill-h' },
    h('h2', { id: 'bill-h' }, t('bill')),
    row(t('items'), totals.itemsTotal),
    totals.discount ? row(t('discount'), -totals.discount) : '',
    totals.tip ? row(t('tip'), totals.tip) : '',
    row(t('total'), totals.total, true),
    paid ? row(t('paid'), paid) : '',
    row(t('toPay'), Math.max(totals.total - paid, 0), true),
    shares.length ? h('details.shares', {}, h('summary', {}, t('byGuest')),
      shares.map((s) => row(s.guestNo ? s.name || t('guestN', { n: s.guestNo }) : t('wholeTable'),
        Math.max(s.amount - s.paid, 0)))) : '');
}

async function setTip(app, amount) {
  const { totals } = app.table;
  const bill = totals.itemsTotal - totals.discount;
  if (amount > bill && !(await confirmSheet(app.t, app.t('tipTooHigh', { amount: app.money(amount) })))) return;
  try {
    await app.send('tip.set', { amount });
    if (amount > 0) notice(app.t('tipThanks'));
  } catch (error) { app.fail(error); }
}

function tipNode(app) {
  const t = app.t;
  const { totals } = app.table;
  const settings = app.menu.settings;
  const bill = totals.itemsTotal - totals.discount;
  const step = settings.moneyStep || 1;
  const current = app.table.visit.tip;
  const choice = (label, amount) => h('button.chip', { type: 'button', 'aria-pressed': String(current === amount), onclick: () => setTip(app, amount) }, label);
  const presets = settings.tipPresets.map((p) => [p, Math.round((bill * p) / 100 / step) * step]);
  return h('section.card.tip', { 'aria-labelledby': 'tip-h' },
    h('h2', { id: 'tip-h' }, t('addTip')),
    h('div.row.wrap', {},
      choice(t('noTip'), 0),
      presets.map(([p, amount]) => choice(`${p}% · ${app.money(amount)}`, amount)),
      h('button.chip', {
        type: 'button',
        'aria-pressed': String(current > 0 && !presets.some(([, a]) => a === current)),
        onclick: () => customTip(app),
      }, t('customTip'))));
}

async function customTip(app) {
  const t = app.t;
  const decimals = app.menu.settings.currencyDecimals || 0;
  const amount = await sheet(t('customTip'), (close) => {
    const input = h('input', { id: 'tip-amount', type: 'number', inputmode: 'decimal', min: 0, step: 'any' });
    return h('form', {
      onsubmit: (event) => {
        event.preventDefault();
        const value = Number(input.value);
        if (Number.isFinite(value) && value >= 0) close(Math.round(value * 10 ** decimals));
      },
    }, h('label', { for: 'tip-amount' }, t('enterAmount')), input,
    h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')), h('button.primary', { type: 'submit' }, t('ok'))));
  });
  if (amount !== undefined) setTip(app, amount);
}

function ratingNode(app) {
  const t = app.t;
  const visit = app.table.visit;
  if (visit.rating) return h('section.card', {}, h('p', {}, t('thanksRating')));
  let rating = 0;
  const stars = h('div.stars.row', { role: 'radiogroup', 'aria-label': t('rateVisit') });
  const drawStars = () => replace(stars, Array.from({ length: kStars }, (_, i) => h('button.star', {
    type: 'button', role: 'radio', 'aria-checked': String(rating === i + 1), 'aria-label': `${i + 1} / ${kStars}`,
    onclick: () => { rating = i + 1; drawStars(); },
  }, i < rating ? '★' : '☆')));
  drawStars();
  const comment = h('textarea', { id: 'rating-comment', maxlength: 2000, placeholder: t('ratingHint'), rows: 3 });
  return h('section.card.rating', { 'aria-labelledby': 'rate-h' },
    h('h2', { id: 'rate-h' }, t('rateVisit')), stars,
    h('label.visually-hidden', { for: 'rating-comment' }, t('ratingHint')), comment,
    h('button.primary', {
      type: 'button',
      onclick: async () => {
        if (!rating) return;
        try {
          await app.send('feedback.send', { rating, comment: comment.value.trim(), visitId: visit.id });
          notice(t('thanksRating'));
        } catch (error) { app.fail(error); }
      },
    }, t('send')));
}

function payNode(app) {
  const t = app.t;
  const settings = app.menu.settings;
  if (!settings.paymentQrImageId) return '';
  return h('button.wide', {
    type: 'button',
    onclick: () => sheet(t('payByQr'), (close) => h('div.pay', {},
      h('img.qr', { src: photoUrl(settings.paymentQrImageId, 320), alt: t('payQrAlt') }),
      h('p', {}, t('scanToPay')),
      settings.paymentQrNote ? h('p.muted', {}, settings.paymentQrNote) : '',
      h('p.muted.small', {}, t('staffWillCheck')),
      h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('back')),
        h('button.primary', {
          type: 'button',
          onclick: async () => {
            try {
              await app.send('service.request', { type: 'bill', note: 'Paid by QR' });
              notice(t('toldStaff'));
              close();
            } catch (error) { app.fail(error); }
          },
        }, t('iHavePaid'))))),
  }, t('payNow'));
}

export function ordersView(app) {
  const t = app.t;
  const live = h('div.live');
  const extras = h('div.extras');
  let visitId = null;
  const draw = () => {
    const state = app.table;
    if (!state) { replace(live, h('p.muted', {}, t('menuLoading'))); return; }
    const orders = [...state.orders].reverse();
    replace(live,
      h('h1', {}, t('myOrders')),
      orders.length ? h('ul.orders', {}, orders.map((o) => orderCard(app, o))) : h('p.muted', {}, t('emptyOrders')),
      state.orders.length ? billNode(app) : '',
      state.visit && app.menu.settings.tipsEnabled && state.orders.length ? tipNode(app) : '',
      state.visit && state.orders.length ? h('div.row', {},
        h('button.wide', { type: 'button', onclick: () => askFor(app, 'bill') }, t('requestBill')), payNode(app)) : '');
    // The rating form keeps what the guest is typing while the bill moves.
    const nextVisit = state.visit && app.menu.ratings && state.orders.length ? state.visit.id : null;
    if (nextVisit !== visitId) {
      visitId = nextVisit;
      replace(extras, visitId ? ratingNode(app) : '');
    }
  };
  draw();
  return { node: h('div.orders-view', {}, live, extras), update: (what) => { if (what === 'table') draw(); } };
}

const kConfirmKeys = { waiter: 'confirmWaiter', bill: 'confirmBill' };
const kDoneKeys = { waiter: 'waiterComing', bill: 'billComing' };

async function askFor(app, type) {
  const t = app.t;
  let note = '';
  if (type === 'other') {
    note = await sheet(t('req_other'), (close) => {
      const input = h('textarea', { id: 'other-note', maxlength: 2000, placeholder: t('otherHint'), rows: 3 });
      return h('div', {}, h('label.visually-hidden', { for: 'other-note' }, t('otherHint')), input,
        h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')),
          h('button.primary', { type: 'button', onclick: () => close(input.value.trim()) }, t('send'))));
    });
    if (!note) return;
  } else if (kConfirmKeys[type]) {
    if (!(await confirmSheet(t, t(kConfirmKeys[type])))) return;
  } else {
    let n = 1;
    const howMany = await sheet(t('confirmRequest', { item: t(`req_${type}`) }), (close) => {
      const out = h('output', {}, '1');
      const set = (v) => { n = Math.min(kMaxHowMany, Math.max(1, v)); out.textContent = String(n); };
      return h('div', {},
        ['water', 'napkins', 'utensils', 'plate', 'chopsticks', 'straw', 'baby_chair'].includes(type)
          ? h('div.qty.row', { role: 'group', 'aria-label': t('howMany') },
            h('button', { type: 'button', 'aria-label': t('less'), onclick: () => set(n - 1) }, '−'), out,
            h('button', { type: 'button', 'aria-label': t('more'), onclick: () => set(n + 1) }, '+')) : '',
        h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')),
          h('button.primary', { type: 'button', onclick: () => close(n) }, t('ok'))));
    });
    if (!howMany) return;
    note = howMany > 1 ? `×${howMany}` : '';
  }
  try {
    await app.send('service.request', { type, note });
    notice(t(kDoneKeys[type] || 'onItsWay'));
  } catch (error) { app.fail(error); }
}

function celebrationSheet(app) {
  const t = app.t;
  return sheet(t('celebrationTitle'), (close) => {
    const occasion = h('select', { id: 'occ' }, ['birthday', 'anniversary', 'other'].map((o) => h('option', { value: o }, t(`occ_${o}`))));
    const name = h('input', { id: 'occ-name', maxlength: 30, placeholder: t('celebrationForHint') });
    const when = h('select', { id: 'occ-when' }, h('option', { value: 'dessert' }, t('whenDessert')), h('option', { value: 'now' }, t('whenNow')));
    const idea = (id, key) => h('label.option', {}, h('input', { type: 'checkbox', id }), h('span', {}, t(key)));
    const note = h('textarea', { id: 'occ-note', maxlength: 100, rows: 2 });
    return h('form', {
      onsubmit: async (event) => {
        event.preventDefault();
        const checked = (id) => document.getElementById(id).checked;
        const celebration = {
          occasion: occasion.value, name: name.value.trim(), withDessert: when.value === 'dessert',
          candle: checked('idea-candle'), song: checked('idea-song'), announce: checked('idea-announce'), note: note.value.trim(),
        };
        try {
          await app.send('celebration.request', { celebration });
          notice(t('celebrationSent'));
          close(true);
        } catch (error) { app.fail(error); }
      },
    },
    h('label', { for: 'occ' }, t('req_celebration')), occasion,
    h('label', { for: 'occ-name' }, t('celebrationFor')), name,
    h('label', { for: 'occ-when' }, t('celebrationWhen')), when,
    h('fieldset.group', {}, h('legend', {}, t('celebrationIdeas')),
      idea('idea-candle', 'ideaCandle'), idea('idea-song', 'ideaSong'), idea('idea-announce', 'ideaAnnounce')),
    h('label', { for: 'occ-note' }, t('celebrationNote')), note,
    h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')), h('button.primary', { type: 'submit' }, t('send'))));
  });
}

function privacySheet(app) {
  const t = app.t;
  return sheet(t('privacy'), (close) => h('div.privacy', {},
    h('p', {}, t('privacyWho', { restaurant: app.menu.settings.name, product: app.texts.product })),
    ['privacyOrders', 'privacyStaffChat', 'privacyPrivateChat', 'privacyEveryone', 'privacyNames', 'privacyPhone', 'privacyAsk']
      .map((key) => h('p', {}, t(key))),
    h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('ok')))));
}

export function waiterSheet(app) {
  const t = app.t;
  const settings = app.menu.settings;
  const open = new Set((app.table ? app.table.openRequests : []).map((r) => r.type));
  const ask = (type, close) => { close(); askFor(app, type); };
  const item = (type, label, close) => h('button', { type: 'button', 'data-request': type, onclick: () => ask(type, close) },
    label, open.has(type) ? h('span.badge.ok', {}, ` ${t('requested')}`) : '');
  return sheet(t('howHelp'), (close) => h('div.waiter', {},
    h('div.big-actions', {}, item('waiter', withEmoji('🙋', t('callWaiter')), close), item('bill', withEmoji('🧾', t('requestBill')), close)),
    settings.freeRequests.length ? [h('h3', {}, t('freeThings')),
      h('div.grid', {}, settings.freeRequests.map((type) => item(type, t(`req_${type}`), close)))] : '',
    settings.celebrationsEnabled ? h('button.wide', { type: 'button', onclick: () => { close(); celebrationSheet(app); } }, withEmoji('🎂', t('req_celebration'))) : '',
    h('button.plain.small', { type: 'button', onclick: () => { close(); privacySheet(app); } }, t('privacy'))));
}
