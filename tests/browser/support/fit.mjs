// Whether a page fits its phone: nothing wider than the page or spilling out of its box, prices
// and status badges whole, and lines that break between words.

// The rows that scroll sideways by design, reaching out to the edges of the page's content.
const kScrollers = '.cats, .tabs';

// What spills, is cut or is wider than the page, in the open dialog or else the whole page, as
// readable lines; `width` is the phone's.
export function layoutFaults(page, width) {
  return page.evaluate(({ width, scrollers }) => {
    const faults = [];
    const name = (node) => {
      const classes = typeof node.className === 'string' && node.className.trim() ? `.${node.className.trim().split(/\s+/).join('.')}` : '';
      return `${node.tagName.toLowerCase()}${node.id ? `#${node.id}` : ''}${classes} «${(node.textContent || '').trim().slice(0, 30)}»`;
    };
    const outside = (inner, outer) => inner.left < outer.left - 1 || inner.right > outer.right + 1;
    const pageBox = { left: 0, right: width };
    const main = document.querySelector('main').getBoundingClientRect();
    const wide = document.documentElement.scrollWidth;
    if (wide > width) faults.push(`the page is ${wide} px wide`);
    const dialog = document.querySelector('dialog[open]');
    const root = dialog || document.body;
    for (const node of [root, ...root.querySelectorAll('*')]) {
      if (!node.checkVisibility() || node.closest('.visually-hidden, select')) continue;
      const style = getComputedStyle(node);
      const box = node.getBoundingClientRect();
      if (!box.width && !box.height) continue;
      const scrolled = node.parentElement && node.parentElement.closest(scrollers);
      if (!scrolled) {
        if (outside(box, pageBox)) faults.push(`${name(node)} reaches ${Math.round(box.left)}..${Math.round(box.right)}`);
        // Its containing box: the screen for what is fixed, the positioned ancestor for what is
        // placed, the parent for the rest; the scrolling rows reach the edges of the content.
        let holder = null;
        if (node.matches(scrollers)) holder = main;
        else if (style.position === 'fixed' || node === dialog) holder = pageBox;
        else if (style.position === 'absolute') holder = node.offsetParent && node.offsetParent.getBoundingClientRect();
        else if (node.parentElement && node !== root) holder = node.parentElement.getBoundingClientRect();
        if (holder && outside(box, holder)) faults.push(`${name(node)} spills out of its box`);
      }
      // Text that runs out of its element.
      if (style.textOverflow !== 'ellipsis') {
        for (const child of node.childNodes) {
          if (child.nodeType !== Node.TEXT_NODE || !child.data.trim()) continue;
          const range = document.createRange();
          range.selectNodeContents(child);
          if ([...range.getClientRects()].some((rect) => rect.width > 0 && outside(rect, box))) faults.push(`the text of ${name(node)} runs out of it`);
        }
      }
      // What a box cuts off, but for the scrolling rows and the words that end in an ellipsis.
      const cuts = style.overflowX !== 'visible' && !node.matches(`${scrollers}, input, textarea`);
      if (cuts && style.textOverflow !== 'ellipsis' && node.scrollWidth > node.clientWidth + 1) faults.push(`${name(node)} cuts its content`);
      // Prices and status badges are whole and on one line.
      if (node.matches('.price, .price-tag, .badge')) {
        const range = document.createRange();
        range.selectNodeContents(node);
        const tops = new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.top / 4)));
        if (tops.size > 1 || node.scrollWidth > node.clientWidth + 1) faults.push(`${name(node)} is not whole on one line`);
      }
    }
    return faults;
  }, { width, scrollers: kScrollers });
}

// The places where the texts of `selector` go onto a new line inside one of `words`, or, without
// words (languages written with spaces), anywhere but after a space or a dash; as "text|text".
// Lines are compared within one text: its element's children may stand on lines of their own.
export function brokenWords(page, selector, words = null) {
  return page.evaluate(({ selector, words }) => {
    const broken = [];
    for (const node of document.querySelectorAll(selector)) {
      if (!node.checkVisibility()) continue;
      const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
      for (let part = walker.nextNode(); part; part = walker.nextNode()) {
        const text = part.data;
        const breaks = [];
        let last = null;
        let at = 0;
        for (const letter of text) {
          const range = document.createRange();
          range.setStart(part, at);
          range.setEnd(part, at + letter.length);
          const rect = [...range.getClientRects()].find((r) => r.width > 0);
          if (rect && /\S/u.test(letter)) {
            const middle = rect.top + rect.height / 2;
            if (last !== null && middle - last > rect.height / 2) breaks.push(at);
            last = middle;
          }
          at += letter.length;
        }
        const inside = breaks.filter((where) => (words
          ? words.some((word) => {
            for (let from = text.indexOf(word); from >= 0; from = text.indexOf(word, from + 1)) if (where > from && where < from + word.length) return true;
            return false;
          })
          : !/[\s\-‐–—]/u.test(text[where - 1])));
        if (inside.length) broken.push(inside.map((where) => `${text.slice(0, where)}|${text.slice(where)}`).join(' '));
      }
    }
    return broken;
  }, { selector, words });
}

// The header as a guest reads it: the restaurant name's first line, how many lines of it show, and
// whether the table label is whole, below the name and clear of the buttons.
export function headerShown(page) {
  return page.evaluate(() => {
    const place = document.getElementById('place');
    const label = document.getElementById('table-label');
    const box = place.getBoundingClientRect();
    const lines = [];
    const text = place.firstChild;
    for (let i = 0; text && i < text.data.length; i += 1) {
      const range = document.createRange();
      range.setStart(text, i);
      range.setEnd(text, i + 1);
      const rect = [...range.getClientRects()].find((r) => r.width > 0);
      if (!rect || (rect.top + rect.bottom) / 2 > box.bottom) continue;
      const top = Math.round(rect.top);
      if (!lines.length || lines.at(-1).top !== top) lines.push({ top, text: '' });
      lines.at(-1).text += text.data[i];
    }
    const tag = label.getBoundingClientRect();
    const buttons = document.querySelector('#top > .row').getBoundingClientRect();
    return {
      lines: lines.map((line) => line.text.trim()),
      labelWhole: label.scrollWidth <= label.clientWidth + 1,
      labelBelow: tag.top >= box.bottom - 1,
      clear: Math.max(box.right, tag.right) <= buttons.left + 0.5,
    };
  });
}

// The texts of `selector` that leave one letter alone on a line, as "text|text" at each break.
export function loneLetters(page, selector) {
  return page.evaluate((selector) => {
    const lone = [];
    for (const node of document.querySelectorAll(selector)) {
      if (!node.checkVisibility()) continue;
      const text = node.textContent;
      const lines = [];
      const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
      for (let part = walker.nextNode(); part; part = walker.nextNode()) {
        let at = 0;
        for (const letter of part.data) {
          const range = document.createRange();
          range.setStart(part, at);
          range.setEnd(part, at + letter.length);
          at += letter.length;
          const rect = [...range.getClientRects()].find((r) => r.width > 0);
          if (!rect || !/\S/u.test(letter)) continue;
          const middle = rect.top + rect.height / 2;
          if (!lines.length || middle - lines.at(-1).middle > rect.height / 2) lines.push({ middle, text: '' });
          lines.at(-1).text += letter;
        }
      }
      if (lines.length > 1 && lines.some((line) => [...line.text].length === 1)) lone.push(lines.map((line) => line.text).join('|'));
      else if (lines.length === 0 && text.trim()) lone.push(`${text}: not laid out`);
    }
    return lone;
  }, selector);
}
