// Phones against the real host over loopback WebSockets, with the data folder on disk:
//   1. 400 phones at 40 tables, 20 orders a second for 60 s: order send → reply, and a table's
//      change reaching its phones.
//   2. Topped up to 1,000 phones, 12 at a table: the host's memory, a table's change reaching its
//      12 phones, 10 menu changes reaching every phone, then 10 more with each phone re-fetching
//      the menu as the phone page does (timed apart: the re-fetches load this client too).
// A table's change is timed from the order's send and from its reply (the commit is done by then)
// to the last phone of the table. Phones bind to 127.0.0.2 and up so the per-address limit holds.
// This client's own event-loop delay is printed beside the figures: it is part of every time.
// Release, by hand, from the repository (npm ci in bench/load first):
//   node bench/load/phone_load.mjs build/bench/tools/ostrel-dev [seconds]
import http from 'node:http';
import { readFileSync } from 'node:fs';
import { monitorEventLoopDelay, performance } from 'node:perf_hooks';
import { randomUUID } from 'node:crypto';
import WebSocket from 'ws';

process.env.OSTREL_DEV ||= process.argv[2];
const { startHost } = await import('../../tests/browser/support/host.mjs');

const kSeconds = Number(process.argv[3] || 60);
const kOrdersPerSecond = 20;
const kFirstPhones = 400;
const kFirstTables = 40;
const kAllPhones = 1000;
const kPhonesPerTable = 12;
const kTables = 100;
const kAddresses = 20;
const kMenuChanges = 10;
const kTableChanges = 100;
const kCategories = 20;
const kDishesPerCategory = 15;
// Ordering one portion of it raises the menu version: a menu change that phones can cause.
const kCountedDish = 'Counted dish';

const now = () => performance.now();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function seed() {
  const dishes = [];
  for (let c = 0; c < kCategories; ++c)
    for (let d = 0; d < kDishesPerCategory; ++d) {
      const n = c * kDishesPerCategory + d;
      dishes.push({
        category: { en: `Category ${c}`, mn: `Ангилал ${c}` },
        name: { en: `Dish ${n}`, mn: `Хоол ${n}` },
        description: { en: 'Slow-cooked with herbs and a side of rice', mn: 'Ногоотой удаан чанасан, будаатай' },
        price: 9000 + 250 * (n % 20),
      });
    }
  dishes.push({ category: { en: 'Category 0' }, name: { en: kCountedDish }, price: 5000, stock: 1000000 });
  return { tables: kTables, dishes };
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const rows = [];
function report(name, samples, aim) {
  if (!samples.length) throw new Error(`no samples for ${name}`);
  const sorted = [...samples].sort((a, b) => a - b);
  const p99 = sorted.length ? percentile(sorted, 99) : NaN;
  rows.push({ name, n: sorted.length, p50: percentile(sorted, 50), p99, max: sorted.at(-1), aim,
              met: aim === undefined ? '' : p99 < aim ? 'yes' : 'NO' });
}

function rssMb(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = (key) => Number(new RegExp(`^${key}:\\s+(\\d+)`, 'm').exec(status)[1]);
  return { rss: kb('VmRSS') / 1024, peak: kb('VmHWM') / 1024 };
}

// Frames are sorted by type without parsing the large ones.
function typeOf(text) {
  return /"type":"([^"]+)"/.exec(text.slice(0, 80))?.[1];
}

class Phone {
  constructor(host, table, index) {
    this.host = host;
    this.table = table;
    this.address = `127.0.0.${2 + (index % kAddresses)}`;
    this.agent = agents[index % kAddresses];
    this.pending = new Map();
    this.refetches = 0;
  }

  open() {
    const url = `${this.host.url.replace('http', 'ws')}/ws?table=${this.table.code}&guest=${randomUUID().replaceAll('-', '')}`;
    this.socket = new WebSocket(url, { localAddress: this.address, perMessageDeflate: false });
    return new Promise((resolve, reject) => {
      this.socket.once('error', reject);
      this.socket.once('close', () => reject(new Error(`phone of table ${this.table.label} closed`)));
      this.socket.once('unexpected-response', (_, res) => reject(new Error(`refused with ${res.statusCode}`)));
      this.socket.on('message', (data) => {
        const text = data.toString();
        const type = typeOf(text);
        if (type === 'trivia.state') resolve();
        else if (type === 'ack' || type === 'error') this.answered(JSON.parse(text));
        else if (type === 'table.state') this.table.reached(this);
        else if (type === 'menu.changed') menuWave?.reached(this);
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
      const request = http.get(`${this.host.url}/api/menu?table=${this.table.code}`,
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

const changes = [];
const lag = monitorEventLoopDelay({ resolution: 1 });
const lags = [];
// Changes whose phones had not all heard of them when the table's next change came.
let overtaken = 0;
let menuWave = null;
const agents = Array.from({ length: kAddresses }, (_, i) =>
  new http.Agent({ keepAlive: true, maxSockets: 20, localAddress: `127.0.0.${2 + i}` }));

// Fills the tables in turn up to `perTable` phones until `count` more are open.
async function openPhones(host, tables, count, perTable) {
  const phones = [];
  for (const table of tables)
    while (table.phones.length < perTable && phones.length < count) {
      const phone = new Phone(host, table, allPhones.length + phones.length);
      table.phones.push(phone);
      phones.push(phone);
    }
  for (let i = 0; i < phones.length; i += 50) await Promise.all(phones.slice(i, i + 50).map((p) => p.open()));
  allPhones.push(...phones);
}
const allPhones = [];

// One order from a phone of the table, with its reply time and its table's change timed.
async function timedOrder(table, itemId, replies) {
  const phone = table.phones[Math.floor(Math.random() * table.phones.length)];
  const sent = now();
  table.expectChange(sent);
  const reply = await phone.order(itemId);
  const at = now();
  if (reply.type !== 'ack') throw new Error(`order refused: ${JSON.stringify(reply.payload)}`);
  replies?.push(at - sent);
  table.replied(at);
  return { sent, at };
}

async function steadyOrders(tables, dishes) {
  const replies = [];
  const running = [];
  const start = now();
  const total = kSeconds * kOrdersPerSecond;
  for (let i = 0; i < total; ++i) {
    const due = start + (i * 1000) / kOrdersPerSecond;
    if (due > now()) await sleep(due - now());
    running.push(timedOrder(tables[i % tables.length], dishes[i % dishes.length], replies));
  }
  await Promise.all(running);
  const seconds = (now() - start) / 1000;
  await sleep(1000);
  return { replies, rate: total / seconds };
}

async function menuChanges(tables, countedId, refetch) {
  const fromSend = [];
  const fromReply = [];
  for (let wave = 0; wave < kMenuChanges; ++wave) {
    const refetches = [];
    let last;
    const everyone = new Promise((resolve) => {
      let left = allPhones.length;
      menuWave = {
        reached(phone) {
          if (refetch) refetches.push(phone.refetchMenu());
          if (--left === 0) {
            last = now();
            resolve();
          }
        },
      };
    });
    const { sent, at } = await timedOrder(tables[wave % tables.length], countedId);
    let timer;
    const missed = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error('a menu change missed some phones')), 10000);
    });
    await Promise.race([everyone, missed]);
    clearTimeout(timer);
    menuWave = null;
    fromSend.push(last - sent);
    fromReply.push(Math.max(0, last - at));
    await Promise.all(refetches);
    await sleep(500);
  }
  return { fromSend, fromReply };
}

async function main() {
  const started = now();
  const host = await startHost(seed());
  console.log(`host started in ${((now() - started) / 1000).toFixed(1)} s, data in ${host.data}`);
  const tables = Object.entries(host.codes.tables)
    .map(([label, code]) => new Table(label, code))
    .sort((a, b) => Number(a.label) - Number(b.label));
  const menu = await (await fetch(`${host.url}/api/menu?table=${tables[0].code}`)).json();
  const dishes = menu.items.filter((i) => i.name.en !== kCountedDish).map((i) => i.id);
  const countedId = menu.items.find((i) => i.name.en === kCountedDish).id;

  lag.enable();
  try {
    await openPhones(host, tables.slice(0, kFirstTables), kFirstPhones, kFirstPhones / kFirstTables);
    console.log(`${allPhones.length} phones open, RSS ${rssMb(host.pid).rss.toFixed(0)} MB; ordering for ${kSeconds} s`);
    lag.reset();
    const steady = await steadyOrders(tables.slice(0, kFirstTables), dishes);
    // A seating is timed apart: every phone open is then sent its social state too, and they all
    // live in this one client.
    const reportChanges = (phones) => {
      const of = changes.filter((c) => c.phones === phones);
      report(`table change → its ${phones} phones, from send`, of.map((c) => c.fromSend));
      report(`table change → its ${phones} phones, from reply`, of.filter((c) => !c.seating).map((c) => c.fromReply), 5);
      const seatings = of.filter((c) => c.seating);
      if (seatings.length) report(`  the table's seating, from reply`, seatings.map((c) => c.fromReply), 5);
    };
    const lagged = (stage) => {
      lags.push(`${stage}: p99 ${(lag.percentile(99) / 1e6).toFixed(1)} ms, max ${(lag.max / 1e6).toFixed(1)} ms`);
      lag.reset();
    };
    const firstPerTable = kFirstPhones / kFirstTables;
    report(`order send → reply (${steady.rate.toFixed(1)}/s)`, steady.replies, 20);
    reportChanges(firstPerTable);
    lagged('400 phones ordering');
    changes.length = 0;

    await openPhones(host, tables, kAllPhones - allPhones.length, kPhonesPerTable);
    await sleep(2000);
    const idle = rssMb(host.pid);
    lag.reset();
    const full = tables.filter((t) => t.phones.length === kPhonesPerTable);
    for (let i = 0; i < kTableChanges; ++i) {
      await timedOrder(full[i % full.length], dishes[i % dishes.length]);
      await sleep(1000 / kOrdersPerSecond);
    }
    await sleep(1000);
    reportChanges(kPhonesPerTable);
    lagged('table changes, 1,000 phones');
    const menuTimes = await menuChanges(full, countedId, false);
    report(`menu change → ${allPhones.length} phones, from send`, menuTimes.fromSend);
    report(`menu change → ${allPhones.length} phones, from reply`, menuTimes.fromReply, 200);
    lagged('menu changes');
    const refetched = await menuChanges(full, countedId, true);
    report(`same, phones re-fetching the menu, from reply`, refetched.fromReply);
    lagged('menu changes with re-fetches');
    await sleep(2000);
    const after = rssMb(host.pid);

    console.log();
    console.log(`${'figure'.padEnd(46)} ${'n'.padStart(5)} ${'p50 ms'.padStart(8)} ${'p99 ms'.padStart(8)} ${'max ms'.padStart(8)} ${'aim'.padStart(7)}  met`);
    for (const r of rows)
      console.log(`${r.name.padEnd(46)} ${String(r.n).padStart(5)} ${r.p50.toFixed(2).padStart(8)} ${r.p99.toFixed(2).padStart(8)} `
                  + `${r.max.toFixed(2).padStart(8)} ${(r.aim === undefined ? '' : `< ${r.aim}`).padStart(7)}  ${r.met}`);
    const memory = (name, mb) => console.log(`${name.padEnd(46)} ${mb.toFixed(0).padStart(6)} MB   aim < 150 MB  ${mb < 150 ? 'yes' : 'NO'}`);
    memory(`host RSS, ${allPhones.length} phones idle`, idle.rss);
    memory(`host RSS after ${kMenuChanges} menu re-fetch waves`, after.rss);
    memory('host peak RSS', after.peak);
    console.log(`table changes overtaken by the next before reaching every phone: ${overtaken}`);
    console.log('this client\'s event-loop delay (part of every time above):');
    for (const line of lags) console.log(`  ${line}`);
  } finally {
    for (const p of allPhones) p.socket?.terminate();
    for (const a of agents) a.destroy();
    await host.stop();
  }
}

await main();
