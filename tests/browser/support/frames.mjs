// The frames a page's real sockets carry, as the test sees them from outside the page.

// Records every frame sent and received on the page's sockets whose address matches `path`.
export function recordFrames(page, path) {
  const frames = { sent: [], received: [] };
  page.on('websocket', (ws) => {
    if (!path.test(ws.url())) return;
    ws.on('framesent', ({ payload }) => frames.sent.push(JSON.parse(payload)));
    ws.on('framereceived', ({ payload }) => frames.received.push(JSON.parse(payload)));
  });
  return frames;
}

// Polls until `check` gives a value other than undefined, or fails after `ms`.
export async function eventually(check, ms = 15000, what = 'the condition') {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value !== undefined && value !== false) return value;
    if (Date.now() > end) throw new Error(`${what} did not come within ${ms} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The first value anywhere inside `value` (objects and lists, depth first) that `match` accepts.
export function findDeep(value, match) {
  if (match(value)) return value;
  if (value && typeof value === 'object') {
    for (const child of Object.values(value)) {
      const found = findDeep(child, match);
      if (found !== undefined) return found;
    }
  }
  return undefined;
}
