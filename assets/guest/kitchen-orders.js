// The kitchen's order cards: one per order, oldest first, with each line's next step.

// The step a line's button takes it to, and the text on the button.
const nextStep = {
  pending: ['preparing', 'k_start'],
  accepted: ['preparing', 'k_start'],
  preparing: ['ready', 'k_ready'],
  ready: ['served', 'k_served'],
};

// Minutes after which an order is shown as waiting long, then as late.
const kWaitingMinutes = 10;
const kLateMinutes = 20;

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined && text !== null) node.textContent = text;
  return node;
}

// A dish or option name in the screen's language, else the restaurant's, else any it has.
export function localName(name, lang, fallback) {
  if (!name || typeof name !== 'object') return '';
  return name[lang] || name[fallback] || name.en || Object.values(name).find(Boolean) || '';
}

// The orders as the screen shows them: only lines of the chosen categories, orders left empty
// dropped. A dish no longer on the menu has no category and shows on every screen, so no
// station misses it.
export function visibleOrders(state, chosen) {
  if (!chosen) return state.orders;
  const categoryOf = state.itemCategories || {};
  const shown = (line) => {
    const category = categoryOf[String(line.itemId)];
    return category === undefined || chosen.has(category);
  };
  return state.orders
    .map((order) => ({ ...order, lines: order.lines.filter(shown) }))
    .filter((order) => order.lines.length > 0);
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

// What a line shows apart from its button's busy state: when this changes the line is drawn anew.
function lineKey(line, view) {
  return JSON.stringify([line.status, line.qty, line.name, line.modifiers, line.note, view.lang, view.fallback]);
}

function lineView(line, view) {
  const item = el('li', `k-line k-line-${line.status}`);
  item.dataset.lineId = line.id;
  const what = el('div', 'k-what');
  const head = el('p', 'k-dish');
  head.append(el('span', 'k-qty', `${line.qty}×`), ' ', el('span', 'k-name', localName(line.name, view.lang, view.fallback)));
  what.append(head);
  if (line.modifiers && line.modifiers.length) {
    what.append(el('p', 'k-options', line.modifiers.map((m) => localName(m.name, view.lang, view.fallback)).join(' · ')));
  }
  if (line.note) what.append(el('p', 'k-note', line.note));
  item.append(what);

  const step = nextStep[line.status];
  if (step) {
    const [status, label] = step;
    const button = el('button', `k-step k-to-${status}`, view.t(label));
    button.type = 'button';
    button.setAttribute('aria-label', `${view.t(label)}: ${line.qty}× ${localName(line.name, view.lang, view.fallback)}`);
    const { onStep, mayAct } = view;
    button.addEventListener('click', (event) => { if (mayAct(button, event)) onStep(line.id, status); });
    // The badge's row is there before the line starts, so a tap moves nothing below it.
    if (line.status === 'preparing' || line.status === 'ready') {
      item.append(el('span', `badge ${line.status === 'ready' ? 'ok' : 'warn'} k-state`, view.t(`status_${line.status}`)));
    } else {
      const room = el('span', 'badge k-state k-state-none', '\u00a0');
      room.setAttribute('aria-hidden', 'true');
      item.append(room);
    }
    item.append(button);
  }
  return item;
}

// One order's card. It is made once and follows its order: a line is drawn anew only when it
// changes itself, so a button stays the same element while other lines and cards change.
class OrderCard {
  constructor() {
    this.node = el('article', 'k-order');
    const head = el('header', 'k-order-head');
    this.table = el('h2', 'k-table');
    this.age = el('time', 'k-age');
    head.append(this.table, this.age);
    this.who = el('p', 'k-who');
    this.note = el('p', 'k-note k-order-note');
    this.lineList = el('ul', 'k-lines');
    this.node.append(head, this.lineList);
    this.lines = new Map();
  }

  // A paragraph that is on the card only while it has a text.
  showIf(node, text, before) {
    setText(node, text);
    if (!text) node.remove();
    else if (!node.parentNode) this.node.insertBefore(node, before);
  }

  update(order, view) {
    const card = this.node;
    const minutes = Math.max(0, Math.floor((view.now - order.createdAt) / 60000));
    const age = minutes >= kLateMinutes ? 'late' : minutes >= kWaitingMinutes ? 'waiting' : 'fresh';
    const className = `k-order k-${age}${view.fresh.has(order.id) ? ' k-new' : ''}`;
    if (card.className !== className) card.className = className;
    card.dataset.orderId = order.id;
    const label = order.deliverToLabel || order.tableLabel;
    setText(this.table, label);
    setText(this.age, view.t('minutes', { n: minutes }));
    const dateTime = new Date(order.createdAt).toISOString();
    if (this.age.dateTime !== dateTime) this.age.dateTime = dateTime;
    const cardLabel = `${view.t('table')} ${label}`;
    if (card.getAttribute('aria-label') !== cardLabel) card.setAttribute('aria-label', cardLabel);

    const who = [];
    if (order.deliverToLabel) who.push(view.t('k_gift', { table: order.tableLabel }));
    if (order.guestName) who.push(order.guestName);
    this.showIf(this.note, order.note || '', this.lineList);
    this.showIf(this.who, who.join(' · '), this.note.parentNode ? this.note : this.lineList);

    const lines = new Map(order.lines.map((line) => [line.id, line]));
    const gone = view.held ? [...this.lines.keys()].filter((id) => !lines.has(id)) : [];
    const kept = new Map();
    withLeaving([...lines.keys()], [...this.lines.keys()], gone).forEach((id, index) => {
      let shown = this.lines.get(id);
      const line = lines.get(id);
      if (!line) {
        shown.node.classList.add('k-gone');
      } else {
        const key = lineKey(line, view);
        if (!shown || shown.key !== key || shown.node.classList.contains('k-gone')) {
          const node = lineView(line, view);
          if (shown) shown.node.replaceWith(node);
          shown = { key, node };
        }
        const button = shown.node.querySelector('button');
        if (button) button.disabled = view.busy.has(id);
      }
      kept.set(id, shown);
      placeAt(this.lineList, shown.node, index);
    });
    for (const [id, shown] of this.lines) if (!kept.has(id)) shown.node.remove();
    this.lines = kept;
    this.leaving = gone.length > 0;
  }

  // The order is done or gone from this screen: the card stays as it was, every line done,
  // until the board is let go.
  leave() {
    this.node.classList.add('k-done');
    for (const { node } of this.lines.values()) node.classList.add('k-gone');
    this.leaving = true;
  }
}

// The ids in their new order, with each id that stays a while though gone put back after the id
// it followed, so nothing around it moves.
function withLeaving(ids, before, gone) {
  const order = [...ids];
  for (const id of gone) {
    let at = 0;
    for (let i = before.indexOf(id) - 1; i >= 0; i--) {
      const after = order.indexOf(before[i]);
      if (after >= 0) { at = after + 1; break; }
    }
    order.splice(at, 0, id);
  }
  return order;
}

// Puts `node` at `index` among the box's children, moving nothing that is already in place.
function placeAt(box, node, index) {
  const current = box.children[index];
  if (current !== node) box.insertBefore(node, current || null);
}

// The kitchen's cards in a container, kept by order id.
export class OrderBoard {
  constructor(container) {
    this.container = container;
    this.cards = new Map();
    this.empty = el('p', 'k-empty');
  }

  // Brings the cards in line with the state. `view` carries t, lang, fallback, now (the host's
  // clock), chosen (category ids or null), busy (line ids waiting for the host), fresh (order ids
  // just arrived), held (a finger is on the board: what leaves stays until it is let go),
  // mayAct(button, event) and onStep(lineId, status).
  render(state, view) {
    const orders = new Map(visibleOrders(state, view.chosen).map((order) => [order.id, order]));
    const gone = view.held ? [...this.cards.keys()].filter((id) => !orders.has(id)) : [];
    const kept = new Map();
    for (const id of withLeaving([...orders.keys()], [...this.cards.keys()], gone)) {
      const card = this.cards.get(id) || new OrderCard();
      if (orders.has(id)) card.update(orders.get(id), view);
      else card.leave();
      kept.set(id, card);
    }
    for (const [id, card] of this.cards) if (!kept.has(id)) card.node.remove();
    this.cards = kept;
    if (!kept.size) {
      setText(this.empty, view.t('k_nothing'));
      if (this.container.firstElementChild !== this.empty || this.container.children.length > 1) {
        this.container.replaceChildren(this.empty);
      }
      this.leaving = false;
      return;
    }
    let index = 0;
    for (const card of kept.values()) placeAt(this.container, card.node, index++);
    this.leaving = [...kept.values()].some((card) => card.leaving);
    // What is left after the cards (the empty kitchen's text) goes.
    while (this.container.children.length > index) this.container.lastElementChild.remove();
  }
}
