// The guests' texts from /api/strings: the chosen language, its fallbacks and the language list.

function stored(key) {
  try { return localStorage.getItem(key) || ''; } catch { return ''; }
}

function store(key, value) {
  try { localStorage.setItem(key, value); } catch { /* private mode: the choice lasts this visit */ }
}

// The phone's own languages as two-letter codes, the most preferred first.
export function phoneLanguages() {
  const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
  return [...new Set(list.map((tag) => String(tag).slice(0, 2).toLowerCase()))];
}

// `offered`: the language codes the page may show (empty: every guest language). The choice is
// the one made earlier on this phone, else the phone's own language, else the first offered one.
export async function loadTexts({ offered = [], storageKey = 'ostrel.lang' } = {}) {
  const response = await fetch(offered.length ? `/api/strings?lang=${encodeURIComponent(offered.join(','))}` : '/api/strings');
  if (!response.ok) throw new Error(`strings ${response.status}`);
  const doc = await response.json();
  const known = new Map(doc.languages.map((l) => [l.code, l]));
  const codes = (offered.length ? offered : doc.languages.map((l) => l.code)).filter((c) => known.has(c));
  if (!codes.length) codes.push('en');
  const phone = phoneLanguages().filter((c) => codes.includes(c));
  const earlier = stored(storageKey);
  let lang = codes.includes(earlier) ? earlier : phone[0] || codes[0];

  function t(key, values) {
    const texts = doc.strings[key];
    let text = texts ? texts[lang] ?? texts.en ?? key : key;
    if (values) {
      for (const [name, value] of Object.entries(values)) text = text.split(`{${name}}`).join(String(value));
    }
    return text;
  }

  return {
    t,
    product: doc.product || '',
    site: doc.site || '',
    get lang() { return lang; },
    // The phone's own languages first, then the others in the order given.
    languages: [...phone, ...codes.filter((c) => !phone.includes(c))].map((c) => known.get(c) || { code: c, name: c, flag: '' }),
    setLanguage(code) {
      if (!codes.includes(code)) return;
      lang = code;
      store(storageKey, code);
    },
  };
}
