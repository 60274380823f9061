// The phone page's own copies of the host's rules: best price, option prices, money and names.
// A price the page shows must be the one the host computes, or every order is refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { bestPrice, unitPrice } from '../../assets/guest/phone-menu.js';
import { money, pick } from '../../assets/guest/phone-dom.js';

const dish = { id: 1, categoryId: 7, price: 10000, modifierGroupIds: [3] };
const promotion = (fields) => ({ itemIds: [], categoryIds: [], percentOff: 0, amountOff: 0, ...fields });

test('the best price follows the host: one promotion at a time, halves away from zero, never below 0', () => {
  const cases = [
    [10000, [], 10000],
    [10000, [promotion({ percentOff: 15 })], 8500],
    [1001, [promotion({ percentOff: 33 })], 671],
    [10, [promotion({ percentOff: 5 })], 10],
    [10000, [promotion({ percentOff: 10, amountOff: 500 })], 8500],
    [10000, [promotion({ percentOff: 100 })], 0],
    [1500, [promotion({ amountOff: 2000 })], 0],
    [10000, [promotion({ percentOff: 10 }), promotion({ amountOff: 1500 })], 8500],
    [10000, [promotion({ percentOff: 50, categoryIds: [8] })], 10000],
    [10000, [promotion({ percentOff: 50, categoryIds: [7] })], 5000],
    [10000, [promotion({ percentOff: 50, itemIds: [1] })], 5000],
  ];
  for (const [price, promotions, expected] of cases) {
    assert.equal(bestPrice({ promotions }, { ...dish, price }), expected, JSON.stringify({ price, promotions }));
  }
});

test('a unit with options adds the chosen options to the best price', () => {
  const menu = {
    promotions: [promotion({ percentOff: 10 })],
    modifierGroups: [{ id: 3, options: [{ id: 31, priceDelta: 1500 }, { id: 32, priceDelta: 800 }] }],
  };
  assert.equal(unitPrice(menu, dish, []), 9000);
  assert.equal(unitPrice(menu, dish, [31, 32]), 11300);
  assert.equal(unitPrice(menu, dish, [99]), 9000);
});

test('amounts are written as the host writes them', () => {
  const cases = [
    [{ currencySymbol: '₮', currencyDecimals: 0, currencySymbolFirst: false }, 1234567, '1,234,567₮'],
    [{ currencySymbol: '$', currencyDecimals: 2, currencySymbolFirst: true }, 5, '$0.05'],
    [{ currencySymbol: 'CHF', currencyDecimals: 2, currencySymbolFirst: true }, 123456, 'CHF 1,234.56'],
    [{ currencySymbol: '€', currencyDecimals: 2, currencySymbolFirst: false }, -250, '-2.50€'],
    [{ currencySymbol: '', currencyDecimals: 0, currencySymbolFirst: false }, 0, '0'],
  ];
  for (const [settings, amount, expected] of cases) assert.equal(money(settings, amount), expected);
});

test('a restaurant text shows in the chosen language, else English, else the first that is not blank', () => {
  assert.equal(pick({ mn: 'Шөл', en: 'Soup' }, 'mn'), 'Шөл');
  assert.equal(pick({ mn: 'Шөл', en: 'Soup' }, 'zh'), 'Soup');
  assert.equal(pick({ mn: 'Шөл', en: ' ' }, 'zh'), 'Шөл');
  assert.equal(pick({ zh: '  ', ru: 'Суп' }, 'zh'), 'Суп');
  assert.equal(pick(null, 'en'), '');
});
