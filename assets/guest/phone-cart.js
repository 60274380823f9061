// The cart: kept across reloads, sent as one order whose id stays the same until the host answers.
import { newId } from './guest-socket.js';
import { h, replace, sheet, notice, stored, store, withPrice, listOf } from './phone-dom.js';
import { unitPrice, unavailable } from './phone-menu.js';

const sameChoice = (a, b) => a.itemId === b.itemId && a.note === b.note
  && a.optionIds.length === b.optionIds.length && a.optionIds.every((id) => b.optionIds.includes(id));

export function createCart(app) {
  const key = `ostrel.cart.${app.code}`;
  // `pending` is the order frame as first sent: a retry sends exactly it, so the host's
  // idempotent intake stores it once however often the socket drops.
  let state = { lines: [], pending: null, name: '', ...stored(key, {}) };
  let sending = false;
  // Set when the host refused an order because the party moved on without this phone: it then
  // orders nothing more onto the table the party left.
  let leftBehind = null;

  const save = () => store(key, state);
  const dishOf = (line) => app.menu.items.find((d) => d.id === line.itemId);
  const count = () => state.lines.reduce((n, l) => n + l.qty, 0);
  const total = () => state.lines.reduce((sum, l) => sum + l.price * l.qty, 0);

  function changed() {
    save();
    app.send('cart.state', { dishes: count() }).catch(() => {});
    app.update('cart');
  }

  function add(line) {
    if (state.pending) return;
    const price = unitPrice(app.menu, dishOf(line), line.optionIds);
    const same = state.lines.find((l) => sameChoice(l, line));
    if (same) same.qty = Math.min(99, same.qty + line.qty);
    else state.lines.push({ ...line, price });
    notice(app.t('addedToCart'));
    changed();
  }

  function setQty(index, qty) {
    if (state.pending) return;
    if (qty < 1) state.lines.splice(index, 1);
    else state.lines[index].qty = Math.min(99, qty);
    changed();
  }

  // After a menu change: prices follow the menu, dishes that left it leave the cart.
  function reprice() {
    if (state.pending) return;
    const before = state.lines.length;
    state.lines = state.lines.filter((l) => dishOf(l));
    for (const line of state.lines) line.price = unitPrice(app.menu, dishOf(line), line.optionIds);
    if (state.lines.length < before) notice(app.t('unknownItem'));
    save();
  }

  async function trySend() {
    if (!state.pending || sending) return;
    sending = true;
    try {
      await app.send('order.submit', state.pending);
      state = { lines: [], pending: null, name: state.name };
      if (cart.closeSheet) cart.closeSheet();
      changed();
      notice(app.t('orderSent'));
      app.show('orders');
    } catch (error) {
      if (error.code === 'offline' || error.code === 'timeout') {
        notice(app.t('orderQueued'));
      } else {
        const quoted = error.code === 'price_changed' && error.details ? error.details.lines || [] : [];
        for (const change of quoted) if (state.lines[change.index]) state.lines[change.index].price = change.price;
        state.pending = null;
        if (error.code === 'table_moved') leftBehind = error;
        changed();
        notice(app.refusal(error));
      }
    } finally {
      sending = false;
      app.update('cart');
    }
  }

  function submit() {
    if (!state.lines.length || state.pending) return;
    if (leftBehind) { notice(app.refusal(leftBehind)); return; }
    const visit = app.table && app.table.visit;
    const order = {
      id: newId(),
      lines: state.lines.map((l) => ({ itemId: l.itemId, qty: l.qty, optionIds: l.optionIds, note: l.note, price: l.price })),
      note: '',
    };
    if (visit) order.visitId = visit.id;
    state.pending = { order, visitId: visit ? visit.id : null, name: state.name.slice(0, 100) };
    save();
    trySend();
  }

  function lineNode(line, index) {
    const dish = dishOf(line);
    const groups = dish ? dish.modifierGroupIds.map((id) => app.menu.modifierGroups.find((g) => g.id === id)).filter(Boolean) : [];
    const options = groups.flatMap((g) => g.options.filter((o) => line.optionIds.includes(o.id))).map((o) => app.name(o.name));
    const why = dish ? unavailable(app.menu, dish) : 'unknownItem';
    const locked = !!state.pending;
    return h('li.cart-line', {},
      h('div', {},
        h('strong', {}, dish ? app.name(dish.name) : ''),
        options.length ? h('div.muted.small', {}, listOf(app.texts.lang, options)) : '',
        line.note ? h('div.muted.small', {}, line.note) : '',
        why ? h('span.badge.warn', {}, app.t(why)) : ''),
      h('div.row', { role: 'group', 'aria-label': app.t('howMany') },
        h('button', { type: 'button', disabled: locked, 'aria-label': app.t('less'), onclick: () => setQty(index, line.qty - 1) }, '−'),
        h('output', {}, String(line.qty)),
        h('button', { type: 'button', disabled: locked, 'aria-label': app.t('more'), onclick: () => setQty(index, line.qty + 1) }, '+')),
      h('span.price', {}, app.money(line.price * line.qty)));
  }

  function openSheet() {
    const t = app.t;
    return sheet(t('yourOrder'), (close) => {
      const lines = h('div');
      const tail = h('div');
      const name = h('input', { id: 'guest-name', maxlength: 100, autocomplete: 'given-name', value: state.name });
      name.addEventListener('input', () => { state.name = name.value.trim(); save(); });
      const draw = () => {
        const paused = app.menu.settings.orderingPaused;
        name.disabled = !!state.pending;
        const send = h('button.primary.priced', {
          type: 'button', disabled: !state.lines.length || paused || !!state.pending,
          onclick: () => { submit(); draw(); },
        }, state.pending ? t('waitingToSend', { n: count() }) : withPrice(t('sendOrder'), app.money(total())));
        replace(lines, state.lines.length ? h('ul.lines', {}, state.lines.map(lineNode)) : h('p.muted', {}, t('emptyCart')));
        replace(tail,
          paused ? h('p.banner', {}, app.refusal({ code: 'ordering_paused' })) : '',
          state.pending && !app.connected ? h('p.muted.small', {}, t('orderQueued')) : '',
          h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('back')), send));
      };
      draw();
      cart.redrawSheet = draw;
      cart.closeSheet = close;
      return h('div.cart', {}, lines, h('label', { for: 'guest-name' }, t('yourName')), name, tail);
    }).then(() => { cart.redrawSheet = null; cart.closeSheet = null; });
  }

  function renderBar(container) {
    const n = count();
    if (cart.redrawSheet) cart.redrawSheet();
    if (!n) { replace(container); return; }
    replace(container, h('button.primary.cartbar', { type: 'button', onclick: openSheet },
      h('span.badge', {}, String(n)), ' ', state.pending ? app.t('waitingToSend', { n }) : app.t('viewOrder'),
      ' · ', app.money(total())));
  }

  const cart = {
    add, count, reprice, renderBar, openSheet, redrawSheet: null, closeSheet: null,
    get queued() { return !!state.pending; },
    online() {
      app.send('cart.state', { dishes: count() }).catch(() => {});
      trySend();
    },
  };
  return cart;
}
