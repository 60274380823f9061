// The menu: categories, today's specials, dish cards with prices and marks, and the dish sheet.
import { h, replace, sheet, photoUrl, withEmoji, withPrice, listOf } from './phone-dom.js';
import { emptyFilters, filtering, filtersSheet, matches } from './phone-filters.js';

const kAllergenCount = 15;
const kFewLeft = 5;

function covers(promotion, dish) {
  const whole = !promotion.itemIds.length && !promotion.categoryIds.length;
  return whole || promotion.itemIds.includes(dish.id) || promotion.categoryIds.includes(dish.categoryId);
}

function priceUnder(promotion, price) {
  let p = price;
  if (promotion.percentOff >= 1) p = Math.round(((100 - promotion.percentOff) * price) / 100);
  if (promotion.amountOff > 0) p -= promotion.amountOff;
  return Math.max(p, 0);
}

// The promotion that gives the dish its best price, or null; promotions never stack.
export function bestPromotion(menu, dish) {
  let best = null;
  for (const promotion of menu.promotions) {
    if (covers(promotion, dish) && priceUnder(promotion, dish.price) < (best ? priceUnder(best, dish.price) : dish.price)) best = promotion;
  }
  return best;
}

export function bestPrice(menu, dish) {
  const promotion = bestPromotion(menu, dish);
  return promotion ? priceUnder(promotion, dish.price) : dish.price;
}

export function groupsOf(menu, dish) {
  return dish.modifierGroupIds.map((id) => menu.modifierGroups.find((g) => g.id === id)).filter(Boolean);
}

// One unit with its options, as the host prices it.
export function unitPrice(menu, dish, optionIds) {
  let price = bestPrice(menu, dish);
  for (const group of groupsOf(menu, dish)) {
    for (const option of group.options) if (optionIds.includes(option.id)) price += option.priceDelta;
  }
  return price;
}

function servedNow(category, now = new Date()) {
  if (!category) return true;
  const from = category.availableFrom;
  const to = category.availableTo;
  const minute = now.getHours() * 60 + now.getMinutes();
  let day = now.getDay() || 7;
  if (from !== null && to !== null) {
    const inside = from <= to ? minute >= from && minute < to : minute >= from || minute < to;
    if (!inside) return false;
    if (from > to && minute < to) day = day === 1 ? 7 : day - 1;
  }
  return !category.availableDays.length || category.availableDays.includes(day);
}

function clock(minute) {
  return `${String(Math.floor(minute / 60)).padStart(2, '0')}:${String(minute % 60).padStart(2, '0')}`;
}

// The text key that says why a dish cannot be ordered now, or null.
export function unavailable(menu, dish) {
  if (dish.soldOut || (dish.stock !== null && dish.stock < 1)) return 'soldOut';
  if (dish.offDate === menu.today) return 'offToday';
  const weekday = new Date(`${menu.today}T12:00:00`).getDay() || 7;
  if (dish.availableDays.length && !dish.availableDays.includes(weekday)) return 'offToday';
  if (!servedNow(menu.categories.find((c) => c.id === dish.categoryId))) return 'notServedNow';
  return null;
}

function promotionBadge(app, promotion) {
  const parts = [];
  if (promotion.percentOff >= 1) parts.push(app.t('percentOff', { n: promotion.percentOff }));
  if (promotion.amountOff > 0) parts.push(app.t('amountOff', { amount: app.money(promotion.amountOff) }));
  if (promotion.until) {
    const time = new Date(promotion.until).toLocaleTimeString(app.texts.lang, { hour: '2-digit', minute: '2-digit' });
    parts.push(app.t('until', { time }));
  }
  return h('span.badge.accent', {}, parts.join(' · '));
}

function priceLine(app, dish) {
  const price = bestPrice(app.menu, dish);
  return h('span.price', {}, price < dish.price ? h('s.muted', {}, app.money(dish.price)) : '', ' ', h('strong', {}, app.money(price)));
}

function marks(app, dish) {
  const t = app.t;
  const out = [];
  const why = unavailable(app.menu, dish);
  if (why) out.push(h('span.badge.warn', {}, t(why)));
  if (dish.specialDate === app.menu.today) out.push(h('span.badge.ok', {}, t('todaysSpecial')));
  const promotion = bestPromotion(app.menu, dish);
  if (promotion) out.push(promotionBadge(app, promotion));
  if (!why && dish.stock !== null && dish.stock <= kFewLeft) out.push(h('span.badge.warn', {}, t('onlyLeft', { n: dish.stock })));
  for (const tag of dish.tags) out.push(h('span.badge', {}, t(`tag_${tag}`)));
  if (dish.spiceLevel > 0) out.push(h('span.badge', {}, withEmoji('🌶', t(`spice_${dish.spiceLevel}`))));
  return out;
}

function dishCard(app, dish) {
  const why = unavailable(app.menu, dish);
  return h('li', {}, h('button.dish', {
    type: 'button', 'data-dish': dish.id, 'aria-disabled': why ? 'true' : null,
    onclick: () => openDish(app, dish),
  },
  dish.imageId ? h('img', { src: photoUrl(dish.imageId, 96), alt: '', loading: 'lazy', width: 96, height: 96 }) : '',
  h('span.body', {},
    h('span.name', {}, app.name(dish.name)),
    h('span.desc.muted.small', {}, app.name(dish.description)),
    h('span.marks', {}, marks(app, dish)),
    priceLine(app, dish))));
}

export function menuView(app) {
  const t = app.t;
  const menu = app.menu;
  app.filters = app.filters || emptyFilters();
  const listed = (filters) => menu.items.filter((d) => d.visible && matches(app, filters, d));
  const content = h('div.menu-content');
  const filterButton = h('button.chip', { type: 'button' });
  const search = h('input', { id: 'dish-search', type: 'search', placeholder: t('searchDishes'), autocomplete: 'off', value: app.filters.words });

  const draw = () => {
    const dishes = listed(app.filters);
    const categories = menu.categories.filter((c) => c.visible && dishes.some((d) => d.categoryId === c.id));
    const specials = dishes.filter((d) => d.specialDate === menu.today && d.offDate !== menu.today);
    const chosen = app.filters.tags.length + app.filters.without.length + (app.filters.notSpicy ? 1 : 0);
    filterButton.textContent = chosen ? `${t('filters')} · ${chosen}` : t('filters');
    filterButton.setAttribute('aria-pressed', String(chosen > 0));
    replace(content,
      h('nav.cats', { 'aria-label': t('categoriesNav') },
        specials.length ? h('a.chip.button', { href: '#specials' }, t('todaysSpecials')) : '',
        categories.map((c) => h('a.chip.button', { href: `#cat-${c.id}` }, app.name(c.name)))),
      filtering(app.filters) && !dishes.length ? h('p.muted', { role: 'status' }, t('noMatches')) : '',
      specials.length ? h('section', { id: 'specials', 'aria-labelledby': 'specials-h' },
        h('h2', { id: 'specials-h' }, t('todaysSpecials')), h('ul.dishes', {}, specials.map((d) => dishCard(app, d)))) : '',
      categories.map((c) => {
        const served = servedNow(c);
        const hours = c.availableFrom !== null && c.availableTo !== null ? `${clock(c.availableFrom)}–${clock(c.availableTo)}` : '';
        return h('section', { id: `cat-${c.id}`, 'aria-labelledby': `cat-h-${c.id}` },
          h('h2', { id: `cat-h-${c.id}` }, app.name(c.name)),
          !served && hours ? h('p.muted.small', {}, `${t('notServedNow')} · ${t('servedAt', { time: hours })}`) : '',
          h('ul.dishes', {}, dishes.filter((d) => d.categoryId === c.id).map((d) => dishCard(app, d))));
      }),
      h('p.muted.small.note', {}, t('allergenNote')));
  };
  search.addEventListener('input', () => { app.filters.words = search.value; draw(); });
  filterButton.addEventListener('click', async () => {
    const next = await filtersSheet(app, app.filters, (draft) => listed(draft).length);
    if (next) { app.filters = next; draw(); }
  });
  draw();
  const node = h('div.menu', {},
    h('div.find.row', {}, h('label.visually-hidden', { for: 'dish-search' }, t('searchDishes')), search, filterButton),
    content);
  return { node, update() {} };
}

function allergenInfo(app, dish) {
  const t = app.t;
  if (!dish.allergensChecked && !dish.allergens.length) return h('p.muted.small', {}, t('noAllergenInfo'));
  const list = listOf(app.texts.lang, dish.allergens.map((a) => t(`allergen_${a}`)));
  return h('div.allergens', {},
    h('h3', {}, t('allergens')),
    dish.allergens.length ? h('p', {}, list) : h('p', {}, t('allergensNone', { n: kAllergenCount })),
    dish.allergensChecked ? '' : h('p.muted.small', {}, t('allergensOthersNotListed')));
}

function groupRule(t, group) {
  if (group.minSelect >= 1 && group.maxSelect === 1) return `${t('required')} · ${t('chooseOne')}`;
  const rule = group.maxSelect === 1 ? t('chooseOne') : t('chooseUpTo', { n: group.maxSelect });
  return group.minSelect >= 1 ? `${t('required')} · ${rule}` : rule;
}

// The options, quantity and note of one dish; resolves with a cart line or undefined.
export function dishSheet(app, dish, { actionText, maxQty = 99, withNote = true } = {}) {
  const t = app.t;
  const menu = app.menu;
  const groups = groupsOf(menu, dish);
  const chosen = new Map(groups.map((g) => [g.id, new Set()]));
  let qty = 1;
  return sheet(app.name(dish.name), (close) => {
    const why = unavailable(menu, dish);
    const add = h('button.primary.priced', { type: 'button' });
    const qtyText = h('output', { 'aria-live': 'polite' });
    const note = h('textarea', { id: 'dish-note', maxlength: 200, placeholder: t('noteHint'), rows: 2 });
    const optionIds = () => groups.flatMap((g) => [...chosen.get(g.id)]);
    const valid = () => groups.every((g) => chosen.get(g.id).size >= g.minSelect && chosen.get(g.id).size <= g.maxSelect);
    const refresh = () => {
      qtyText.textContent = String(qty);
      add.disabled = !!why || !valid();
      replace(add, withPrice(actionText || t('addToOrder'), app.money(unitPrice(menu, dish, optionIds()) * qty)));
      for (const g of groups) {
        for (const input of document.querySelectorAll(`input[name="g${g.id}"]`)) {
          input.disabled = g.maxSelect > 1 && !input.checked && chosen.get(g.id).size >= g.maxSelect;
        }
      }
    };
    add.addEventListener('click', () => close({ itemId: dish.id, qty, optionIds: optionIds(), note: note.value.trim() }));
    const groupNodes = groups.map((g) => h('fieldset.group', {},
      h('legend', {}, h('strong', {}, app.name(g.name)), ' ', h('span.muted.small', {}, groupRule(t, g))),
      g.options.map((o) => h('label.option', {},
        h('input', {
          type: g.maxSelect === 1 ? 'radio' : 'checkbox', name: `g${g.id}`, value: String(o.id),
          onchange: (event) => {
            const set = chosen.get(g.id);
            if (g.maxSelect === 1) set.clear();
            if (event.target.checked) set.add(o.id); else set.delete(o.id);
            refresh();
          },
        }),
        h('span', {}, app.name(o.name)),
        o.priceDelta ? h('span.muted', {}, ` +${app.money(o.priceDelta)}`) : ''))));
    const pairs = dish.pairsWith.map((id) => menu.items.find((d) => d.id === id && d.visible)).filter(Boolean);
    const facts = [dish.prepMinutes ? t('aboutMin', { n: dish.prepMinutes }) : '', dish.calories ? t('kcal', { n: dish.calories }) : ''].filter(Boolean);
    queueMicrotask(refresh);
    return h('div.dish-sheet', {},
      dish.imageId ? h('img.hero', { src: photoUrl(dish.imageId, Math.min(window.innerWidth, 640)), alt: '' }) : '',
      h('p', {}, app.name(dish.description)),
      h('p.marks', {}, marks(app, dish)),
      priceLine(app, dish),
      facts.length ? h('p.muted.small', {}, facts.join(' · ')) : '',
      allergenInfo(app, dish),
      groupNodes,
      withNote ? [h('label', { for: 'dish-note' }, t('noteForKitchen')), note] : '',
      h('div.qty.row', { role: 'group', 'aria-label': t('howMany') },
        h('button', { type: 'button', 'aria-label': t('less'), onclick: () => { qty = Math.max(1, qty - 1); refresh(); } }, '−'),
        qtyText,
        h('button', { type: 'button', 'aria-label': t('more'), onclick: () => { qty = Math.min(maxQty, qty + 1); refresh(); } }, '+')),
      pairs.length ? h('div.pairs', {}, h('h3', {}, t('goesWellWith')),
        h('ul.dishes', {}, pairs.map((d) => dishCard(app, d)))) : '',
      h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('back')), add));
  });
}

async function openDish(app, dish) {
  const line = await dishSheet(app, dish);
  if (line) app.cart.add(line);
}
