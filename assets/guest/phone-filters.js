// Finding dishes: words typed, food preferences, no spice and allergens to avoid.
import { h, replace, sheet } from './phone-dom.js';

const kPreferences = ['vegetarian', 'vegan', 'halal', 'gluten_free'];
const kAllergens = ['gluten', 'crustaceans', 'egg', 'fish', 'peanuts', 'soy', 'dairy', 'nuts', 'celery',
  'mustard', 'sesame', 'sulphites', 'lupin', 'molluscs', 'buckwheat'];

export function emptyFilters() {
  return { words: '', tags: [], notSpicy: false, without: [] };
}

export function filtering(filters) {
  return !!(filters.words.trim() || filters.tags.length || filters.notSpicy || filters.without.length);
}

export function matches(app, filters, dish) {
  const words = filters.words.trim().toLowerCase();
  if (words) {
    const text = `${app.name(dish.name)} ${app.name(dish.description)}`.toLowerCase();
    if (!words.split(/\s+/).every((word) => text.includes(word))) return false;
  }
  if (!filters.tags.every((tag) => dish.tags.includes(tag))) return false;
  if (filters.notSpicy && dish.spiceLevel > 0) return false;
  if (filters.without.length) {
    // A dish whose allergens nobody listed cannot be promised free of any.
    if (!dish.allergensChecked && !dish.allergens.length) return false;
    if (dish.allergens.some((a) => filters.without.includes(a))) return false;
  }
  return true;
}

function toggle(list, value) {
  const at = list.indexOf(value);
  if (at >= 0) list.splice(at, 1); else list.push(value);
}

// Edits a copy of the filters; resolves with it when the guest shows the dishes.
export function filtersSheet(app, filters, count) {
  const t = app.t;
  const draft = { ...filters, tags: [...filters.tags], without: [...filters.without] };
  return sheet(t('filters'), (close) => {
    const body = h('div.filters');
    const chip = (pressed, label, flip) => h('button.chip', {
      type: 'button', 'aria-pressed': String(pressed), onclick: () => { flip(); draw(); },
    }, label);
    const draw = () => replace(body,
      h('h3', {}, t('foodPrefs')),
      h('div.row.wrap', {},
        kPreferences.map((tag) => chip(draft.tags.includes(tag), t(`tag_${tag}`), () => toggle(draft.tags, tag))),
        chip(draft.notSpicy, t('notSpicy'), () => { draft.notSpicy = !draft.notSpicy; })),
      h('h3', {}, t('withoutAllergens')),
      h('div.row.wrap', {}, kAllergens.map((code) => chip(draft.without.includes(code), t(`allergen_${code}`), () => toggle(draft.without, code)))),
      draft.without.length ? h('p.muted.small', {}, t('withoutHidesUnlisted')) : '',
      h('div.actions', {},
        h('button', { type: 'button', onclick: () => close({ ...emptyFilters(), words: draft.words }) }, t('clearFilters')),
        h('button.primary', { type: 'button', onclick: () => close(draft) }, t('showDishes', { n: count(draft) }))));
    draw();
    return body;
  });
}
