// Small page helpers of the phone page: elements from data (always as text), dialogs, notices, money.

// h('button.primary', {onclick, 'aria-label': ...}, child, ...): children are text or nodes.
export function h(tag, props, ...children) {
  const [name, ...classes] = tag.split('.');
  const node = document.createElement(name || 'div');
  if (classes.length) node.className = classes.join(' ');
  for (const [key, value] of Object.entries(props || {})) {
    if (value === undefined || value === null || value === false) continue;
    if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else if (key === 'text') node.textContent = value;
    else if (key in node && typeof value !== 'string') node[key] = value;
    else node.setAttribute(key, value === true ? '' : String(value));
  }
  append(node, children);
  return node;
}

function append(node, children) {
  for (const child of children.flat(Infinity)) {
    if (child === null || child === undefined || child === false) continue;
    node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
}

export function replace(node, ...children) {
  node.replaceChildren();
  append(node, children);
}

// A button's words and its price: the line breaks after the middle dot, never before it, among
// the words or inside the price.
export function withPrice(words, price) {
  return [h('span.price-words', {}, `${words}\u00a0·`), ' ', h('span.price-tag', {}, price)];
}

// Names listed in a sentence: Japanese and Chinese part them with «、».
export function listOf(lang, names) {
  return names.join(lang === 'ja' || lang === 'zh' ? '、' : ', ');
}

// A bottom sheet; resolves with the value passed to close(), or undefined when dismissed.
let sheets = 0;
export function sheet(title, build) {
  return new Promise((resolve) => {
    sheets += 1;
    const titleId = `sheet-title-${sheets}`;
    const dialog = h('dialog', { 'aria-labelledby': titleId });
    let result;
    const close = (value) => { result = value; dialog.close(); };
    const body = h('div.sheet', {}, h('h2.sheet-title', { id: titleId, text: title }));
    append(body, [build(close)]);
    dialog.append(body);
    dialog.addEventListener('click', (event) => { if (event.target === dialog) dialog.close(); });
    dialog.addEventListener('close', () => { dialog.remove(); resolve(result); });
    document.body.append(dialog);
    dialog.showModal();
  });
}

export function confirmSheet(t, question, yesText) {
  return sheet(question, (close) => h('div.actions', {},
    h('button', { type: 'button', onclick: () => close(false) }, t('cancel')),
    h('button.primary', { type: 'button', onclick: () => close(true) }, yesText || t('ok'))));
}

// Whether the phone draws emoji in colour: without an emoji font it draws an empty box or
// nothing, so emoji give way to their text. Asked once, on first use: the page's rules also run
// where there is no document to draw in.
let emojiDrawn;
export function drawsEmoji() {
  if (emojiDrawn === undefined) emojiDrawn = typeof document === 'undefined' || probeEmoji();
  return emojiDrawn;
}

function probeEmoji() {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 24;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) return true;
  context.font = '20px sans-serif';
  context.textBaseline = 'top';
  context.fillStyle = '#000';
  context.fillText('\u{1F600}', 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i + 3] && (pixels[i] !== pixels[i + 1] || pixels[i + 1] !== pixels[i + 2])) return true;
  }
  return false;
}

// An emoji before its text, or the text alone on a phone that cannot draw it.
export function withEmoji(symbol, text) {
  return drawsEmoji() && symbol ? `${symbol} ${text}` : text;
}

// An emoji that stands alone, or its text label on a phone that cannot draw it.
export function emojiOr(symbol, label) {
  return drawsEmoji() ? symbol : label;
}

let noticeTimer = 0;
// A short message read out by screen readers too.
export function notice(text) {
  const box = document.getElementById('notice') || h('div.notice', { id: 'notice', role: 'status', 'aria-live': 'polite' });
  // An open sheet lies above the page: the notice goes into it, or the guest would not see it.
  const layer = document.querySelector('dialog[open]') || document.body;
  if (box.parentNode !== layer) layer.append(box);
  box.hidden = false;
  box.textContent = text;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => { box.hidden = true; }, 4000);
}

// Amounts in minor units, formatted as the host formats them for staff and tickets.
export function money(settings, amount) {
  const decimals = Math.max(settings.currencyDecimals || 0, 0);
  const negative = amount < 0;
  const digits = String(Math.abs(amount)).padStart(decimals + 1, '0');
  let whole = digits.slice(0, digits.length - decimals);
  whole = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  let text = decimals ? `${whole}.${digits.slice(-decimals)}` : whole;
  const symbol = settings.currencySymbol || '';
  if (symbol) {
    const gap = /[A-Za-z]/.test(symbol) ? ' ' : '';
    text = settings.currencySymbolFirst ? symbol + gap + text : text + gap + symbol;
  }
  return negative ? `-${text}` : text;
}

// Restaurant texts ({lang: text}) as the host shows them: the language's own, else English,
// else the first that is not blank.
export function pick(ltext, lang) {
  if (!ltext || typeof ltext !== 'object') return '';
  const visible = (text) => typeof text === 'string' && text.trim() !== '';
  if (visible(ltext[lang])) return ltext[lang];
  if (visible(ltext.en)) return ltext.en;
  return Object.values(ltext).find(visible) || '';
}

// The width to ask of /images for a picture shown `cssWidth` pixels wide.
export function photoUrl(id, cssWidth) {
  const w = Math.min(640, Math.ceil(cssWidth * (window.devicePixelRatio || 1)));
  return `/images/${encodeURIComponent(id)}?w=${w}`;
}

export function stored(key, fallback) {
  try {
    const text = localStorage.getItem(key);
    return text === null ? fallback : JSON.parse(text);
  } catch { return fallback; }
}

export function store(key, value) {
  try {
    if (value === undefined) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch { /* storage full or private mode: kept for this visit only */ }
}
