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
    const onStep = view.onStep;
    button.addEventListener('click', () => onStep(line.id, status));
    if (line.status === 'preparing' || line.status === 'ready') {
      item.append(el('span', `badge ${line.status === 'ready' ? 'ok' : 'warn'} k-state`, view.t(`status_${line.status}`)));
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

    const kept = new Map();
    order.lines.forEach((line, index) => {
      const key = lineKey(line, view);
      let shown = this.lines.get(line.id);
      if (!shown || shown.key !== key) {
        const node = lineView(line, view);
        if (shown) shown.node.replaceWith(node);
        shown = { key, node };
      }
      const button = shown.node.querySelector('button');
      if (button) button.disabled = view.busy.has(line.id);
      kept.set(line.id, shown);
      placeAt(this.lineList, shown.node, index);
    });
    for (const [id, shown] of this.lines) if (!kept.has(id)) shown.node.remove();
    this.lines = kept;
  }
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
  // just arrived) and onStep(lineId, status).
  render(state, view) {
    const orders = visibleOrders(state, view.chosen);
    const kept = new Map();
    for (const order of orders) {
      const card = this.cards.get(order.id) || new OrderCard();
      card.update(order, view);
      kept.set(order.id, card);
    }
    for (const [id, card] of this.cards) if (!kept.has(id)) card.node.remove();
    this.cards = kept;
    if (!orders.length) {
      setText(this.empty, view.t('k_nothing'));
      if (this.container.firstElementChild !== this.empty || this.container.children.length > 1) {
        this.container.replaceChildren(this.empty);
      }
      return;
    }
    let index = 0;
    for (const card of kept.values()) placeAt(this.container, card.node, index++);
    // What is left after the cards (the empty kitchen's text) goes.
    while (this.container.children.length > index) this.container.lastElementChild.remove();
  }
}
