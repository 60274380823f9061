// Stands in for one of the host's sockets inside the browser: sends the frames a test gives,
// acknowledges every message and keeps them for the test to read.
import { randomUUID } from 'node:crypto';

export function envelope(type, payload) {
  return JSON.stringify({ v: 1, type, id: randomUUID(), ts: Date.now(), payload });
}

// `onOpen(socket)` runs for every connection, so a page that reconnects is greeted again;
// `refuse(frame)` may give {code, message} to answer a message with an "error" frame.
export async function standInSocket(page, path, { onOpen = () => {}, refuse = () => null } = {}) {
  const received = [];
  const waiters = [];
  const taken = new Set();
  let current = null;
  const socket = {
    received,
    send(type, payload) { current?.send(envelope(type, payload)); },
    // Resolves with the next message of the type that no earlier call was given.
    next(type) {
      const found = received.find((m) => m.type === type && !taken.has(m));
      if (found) {
        taken.add(found);
        return Promise.resolve(found);
      }
      return new Promise((resolve) => waiters.push({ type, resolve }));
    },
  };
  await page.routeWebSocket(path, (ws) => {
    current = ws;
    ws.onMessage((text) => {
      const frame = JSON.parse(text);
      received.push(frame);
      const refusal = refuse(frame);
      ws.send(refusal ? envelope('error', { ref: frame.id, ...refusal }) : envelope('ack', { ref: frame.id }));
      const waiter = waiters.find((w) => w.type === frame.type);
      if (waiter) {
        waiters.splice(waiters.indexOf(waiter), 1);
        taken.add(frame);
        waiter.resolve(frame);
      }
    });
    onOpen(socket);
  });
  return socket;
}
