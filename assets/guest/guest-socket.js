// The guest pages' WebSocket: envelopes out, replies matched to their requests, reconnection.

const kFirstDelayMs = 1000;
const kMaxDelayMs = 30000;
const kReplyTimeoutMs = 15000;
// A dropped Wi-Fi can leave a socket that looks open for minutes; a ping without a reply ends it.
const kHeartbeatMs = 20000;

// A version-4 UUID from the secure random source (randomUUID needs HTTPS, which the host has not).
export function newId() {
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const h = Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

// `url` may be a function, read again before every connection (the page's ids can change).
// send(type, payload) resolves with the "ack" payload and rejects with {code, message} for an
// "error" frame; while the socket is down it rejects at once with code "offline".
export function openSocket(url, { onFrame = () => {}, onOpen = () => {}, onClose = () => {} } = {}) {
  let ws = null;
  let stopped = false;
  let attempt = 0;
  let retryTimer = 0;
  let heartbeat = 0;
  const pending = new Map();

  function failPending(code) {
    for (const [, waiter] of pending) {
      clearTimeout(waiter.timer);
      waiter.reject({ code, message: '' });
    }
    pending.clear();
  }

  function scheduleRetry() {
    if (stopped || retryTimer) return;
    const ceiling = Math.min(kMaxDelayMs, kFirstDelayMs * 2 ** attempt);
    attempt += 1;
    const delay = ceiling / 2 + Math.random() * (ceiling / 2);
    retryTimer = setTimeout(() => { retryTimer = 0; connect(); }, delay);
  }

  function connect() {
    if (stopped || ws) return;
    const socket = new WebSocket(typeof url === 'function' ? url() : url);
    ws = socket;
    socket.onopen = () => {
      attempt = 0;
      heartbeat = setInterval(() => {
        request('ping', {}).catch((e) => { if (e.code === 'timeout' && ws === socket) socket.close(); });
      }, kHeartbeatMs);
      onOpen();
    };
    socket.onmessage = (event) => {
      let frame;
      try { frame = JSON.parse(event.data); } catch { return; }
      if (!frame || typeof frame.type !== 'string') return;
      const payload = frame.payload || {};
      if ((frame.type === 'ack' || frame.type === 'error') && pending.has(payload.ref)) {
        const waiter = pending.get(payload.ref);
        pending.delete(payload.ref);
        clearTimeout(waiter.timer);
        if (frame.type === 'ack') waiter.resolve(payload);
        else waiter.reject({ code: payload.code || 'internal', message: payload.message || '', details: payload.details });
        return;
      }
      onFrame(frame);
    };
    socket.onclose = (event) => {
      if (ws !== socket) return;
      ws = null;
      clearInterval(heartbeat);
      failPending('offline');
      onClose(event);
      scheduleRetry();
    };
  }

  function request(type, payload) {
    if (!ws || ws.readyState !== WebSocket.OPEN) return Promise.reject({ code: 'offline', message: '' });
    const id = newId();
    const frame = JSON.stringify({ v: 1, type, id, ts: Date.now(), payload: payload || {} });
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        pending.delete(id);
        reject({ code: 'timeout', message: '' });
      }, kReplyTimeoutMs);
      pending.set(id, { resolve, reject, timer });
      ws.send(frame);
    });
  }

  // Coming back to the page or to the network is the moment to try again, not after the back-off.
  function retryNow() {
    if (stopped || ws) return;
    clearTimeout(retryTimer);
    retryTimer = 0;
    connect();
  }
  const onVisible = () => { if (document.visibilityState === 'visible') retryNow(); };
  window.addEventListener('online', retryNow);
  document.addEventListener('visibilitychange', onVisible);

  connect();

  return {
    send: request,
    get connected() { return !!ws && ws.readyState === WebSocket.OPEN; },
    close() {
      stopped = true;
      clearTimeout(retryTimer);
      window.removeEventListener('online', retryNow);
      document.removeEventListener('visibilitychange', onVisible);
      const socket = ws;
      ws = null;
      clearInterval(heartbeat);
      failPending('offline');
      if (socket) socket.close();
    },
  };
}
