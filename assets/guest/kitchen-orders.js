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
    button.disabled = view.busy.has(line.id);
    button.setAttribute('aria-label', `${view.t(label)}: ${line.qty}× ${localName(line.name, view.lang, view.fallback)}`);
    button.addEventListener('click', () => view.onStep(line.id, status));
    if (line.status === 'preparing' || line.status === 'ready') {
      item.append(el('span', `badge ${line.status === 'ready' ? 'ok' : 'warn'} k-state`, view.t(`status_${line.status}`)));
    }
    item.append(button);
  }
  return item;
}

function orderView(order, view) {
  const minutes = Math.max(0, Math.floor((view.now - order.createdAt) / 60000));
  const age = minutes >= kLateMinutes ? 'late' : minutes >= kWaitingMinutes ? 'waiting' : 'fresh';
  const card = el('article', `k-order k-${age}`);
  card.dataset.orderId = order.id;
  if (view.fresh.has(order.id)) card.classList.add('k-new');

  const head = el('header', 'k-order-head');
  const table = el('h2', 'k-table', order.deliverToLabel || order.tableLabel);
  const time = el('time', 'k-age', view.t('minutes', { n: minutes }));
  time.dateTime = new Date(order.createdAt).toISOString();
  head.append(table, time);
  card.append(head);
  card.setAttribute('aria-label', `${view.t('table')} ${order.deliverToLabel || order.tableLabel}`);

  const who = [];
  if (order.deliverToLabel) who.push(view.t('k_gift', { table: order.tableLabel }));
  if (order.guestName) who.push(order.guestName);
  if (who.length) card.append(el('p', 'k-who', who.join(' · ')));
  if (order.note) card.append(el('p', 'k-note k-order-note', order.note));

  const lines = el('ul', 'k-lines');
  for (const line of order.lines) lines.append(lineView(line, view));
  card.append(lines);
  return card;
}

// Replaces the container's content with the cards. `view` carries t, lang, fallback, now (the
// host's clock), chosen (category ids or null), busy (line ids waiting for the host), fresh
// (order ids just arrived) and onStep(lineId, status).
export function renderOrders(container, state, view) {
  const orders = visibleOrders(state, view.chosen);
  if (!orders.length) {
    container.replaceChildren(el('p', 'k-empty', view.t('k_nothing')));
    return;
  }
  container.replaceChildren(...orders.map((order) => orderView(order, view)));
}
