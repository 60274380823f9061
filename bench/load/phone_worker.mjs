// One thread of the load client: the phones of some tables. A table's phones all live in one
// thread, which times the table's changes on its own clock; times that several threads share
// are read from performance.timeOrigin + performance.now(), the same clock in every thread.
import http from 'node:http';
import { parentPort, workerData } from 'node:worker_threads';
import { monitorEventLoopDelay, performance } from 'node:perf_hooks';
import { randomUUID } from 'node:crypto';
import WebSocket from 'ws';

const { url, addresses, socketsPerAddress } = workerData;
const now = () => performance.timeOrigin + performance.now();

// Frames are sorted by type from their first bytes: most are large and read no further.
function typeOf(data) {
  return /"type":"([^"]+)"/.exec(data.toString('utf8', 0, 80))?.[1];
}

const agents = Array.from({ length: addresses }, (_, i) =>
  new http.Agent({ keepAlive: true, maxSockets: socketsPerAddress, localAddress: `127.0.0.${2 + i}` }));
const tables = new Map();
const phones = [];
const changes = [];
const lag = monitorEventLoopDelay({ resolution: 1 });
lag.enable();
// Changes whose phones had not all heard of them when the table's next change came.
let overtaken = 0;
let wave = null;

class Phone {
  constructor(table, index) {
    this.table = table;
    this.address = `127.0.0.${2 + (index % addresses)}`;
    this.agent = agents[index % addresses];
    this.pending = new Map();
  }

  open() {
    const socketUrl = `${url.replace('http', 'ws')}/ws?table=${this.table.code}&guest=${randomUUID().replaceAll('-', '')}`;
    this.socket = new WebSocket(socketUrl, { localAddress: this.address, perMessageDeflate: false });
    return new Promise((resolve, reject) => {
      this.socket.once('error', reject);
      this.socket.once('close', () => reject(new Error(`phone of table ${this.table.label} closed`)));
      this.socket.once('unexpected-response', (_, res) => reject(new Error(`refused with ${res.statusCode}`)));
      this.socket.on('message', (data) => {
        const type = typeOf(data);
        if (type === 'trivia.state') resolve();
        else if (type === 'ack' || type === 'error') this.answered(JSON.parse(data.toString()));
        else if (type === 'table.state') this.table.reached(this);
        else if (type === 'menu.changed') wave?.reached(this);
      });
    });
  }

  answered(frame) {
    const waiting = this.pending.get(frame.payload.ref);
    this.pending.delete(frame.payload.ref);
    waiting?.(frame);
  }

  // Resolves with the reply frame.
  order(itemId) {
    const id = randomUUID();
    const frame = { v: 1, type: 'order.submit', id, ts: Date.now(),
                    payload: { order: { id: randomUUID(), lines: [{ itemId, qty: 1 }], note: '' }, name: '' } };
    return new Promise((resolve) => {
      this.pending.set(id, resolve);
      this.socket.send(JSON.stringify(frame));
    });
  }

  refetchMenu() {
    return new Promise((resolve, reject) => {
      const request = http.get(`${url}/api/menu?table=${this.table.code}`,
                               { agent: this.agent, headers: { 'accept-encoding': 'gzip' } }, (res) => {
        res.resume();
        res.on('end', () => (res.statusCode === 200 ? resolve() : reject(new Error(`menu ${res.statusCode}`))));
      });
      request.on('error', reject);
    });
  }
}

class Table {
  constructor(label, code) {
    this.label = label;
    this.code = code;
    this.phones = [];
    this.change = null;
    this.seated = false;
  }

  // Times the change from `sent` and from the reply to the last of the table's phones.
  // The table's first order seats it, which every phone open is told of as well.
  expectChange(sent) {
    if (this.change) ++overtaken;
    this.change = { sent, replied: undefined, left: new Set(this.phones), last: undefined, seating: !this.seated };
    this.seated = true;
  }

  reached(phone) {
    if (!this.change?.left.delete(phone) || this.change.left.size) return;
    this.change.last = now();
    this.settle();
  }

  replied(at) {
    if (this.change) this.change.replied = at;
    this.settle();
  }

  settle() {
    const c = this.change;
    if (c?.last === undefined || c.replied === undefined) return;
    changes.push({ phones: this.phones.length, seating: c.seating, fromSend: c.last - c.sent, fromReply: Math.max(0, c.last - c.replied) });
    this.change = null;
  }
}

async function open({ list }) {
  const opened = [];
  for (const { label, code, index } of list) {
    if (!tables.has(label)) tables.set(label, new Table(label, code));
    const table = tables.get(label);
    const phone = new Phone(table, index);
    table.phones.push(phone);
    opened.push(phone);
  }
  for (let i = 0; i < opened.length; i += 50) await Promise.all(opened.slice(i, i + 50).map((p) => p.open()));
  phones.push(...opened);
  return {};
}

// One order from a phone of the table, its table's change timed.
async function order({ label, itemId }) {
  const table = tables.get(label);
  const phone = table.phones[Math.floor(Math.random() * table.phones.length)];
  const sent = now();
  table.expectChange(sent);
  const reply = await phone.order(itemId);
  const at = now();
  if (reply.type !== 'ack') throw new Error(`order refused: ${JSON.stringify(reply.payload)}`);
  table.replied(at);
  return { sent, at };
}

// Armed before the change is made; `waveEnd` answers once every phone here heard of it and
// has re-fetched the menu if asked to.
let waveEnded;
function waveStart({ refetch }) {
  if (!phones.length) {
    waveEnded = Promise.resolve({ last: 0 });
    return {};
  }
  const refetches = [];
  let left = phones.length;
  const reached = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('a menu change missed some phones')), 10000);
    wave = {
      reached(phone) {
        if (refetch) refetches.push(phone.refetchMenu());
        if (--left === 0) {
          clearTimeout(timer);
          resolve(now());
        }
      },
    };
  });
  waveEnded = reached.then(async (last) => {
    wave = null;
    await Promise.all(refetches);
    return { last };
  });
  return {};
}

const handlers = {
  open,
  order,
  waveStart,
  waveEnd: () => waveEnded,
  changes: () => ({ changes: changes.splice(0), overtaken }),
  lag: () => {
    const out = { p99: lag.percentile(99) / 1e6, max: lag.max / 1e6 };
    lag.reset();
    return out;
  },
  close: () => {
    for (const p of phones) p.socket?.terminate();
    for (const a of agents) a.destroy();
    return {};
  },
};

parentPort.on('message', async ({ id, type, ...args }) => {
  try {
    parentPort.postMessage({ id, ...(await handlers[type](args)) });
  } catch (error) {
    parentPort.postMessage({ id, error: String(error?.stack || error) });
  }
});
