// Phones against the real host over loopback WebSockets, with the data folder on disk:
//   1. 400 phones at 40 tables, 20 orders a second for 60 s: order send → reply, and a table's
//      change reaching its phones.
//   2. Topped up to 1,000 phones, 12 at a table: the host's memory, a table's change reaching its
//      12 phones, 10 menu changes reaching every phone, then 10 more with each phone re-fetching
//      the menu as the phone page does (timed apart: the re-fetches load this client too).
// A table's change is timed from the order's send and from its reply (the commit is done by then)
// to the last phone of the table. Phones bind to 127.0.0.2 and up so the per-address limit holds.
// The phones are shared out by table among worker threads (phone_worker.mjs), so one thread's
// backlog of frames for other tables does not delay a table's own; each thread's event-loop delay
// is printed beside the figures: it is part of every time.
// Release, by hand, from the repository (npm ci in bench/load first):
//   node bench/load/phone_load.mjs build/release/tools/ostrel-dev [seconds] [threads]
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { performance } from 'node:perf_hooks';
import { Thread, percentile, seedDishes, sleep } from './support.mjs';

process.env.OSTREL_DEV ||= process.argv[2];
const { startHost } = await import('../../tests/browser/support/host.mjs');

const kSeconds = Number(process.argv[3] || 60);
const kThreads = Number(process.argv[4] || 4);
const kOrdersPerSecond = 20;
const kFirstPhones = 400;
const kFirstTables = 40;
const kAllPhones = 1000;
const kPhonesPerTable = 12;
const kTables = 100;
const kAddresses = 20;
const kHostCores = '0,1';
const kClientCores = `2-${cpus().length - 1}`;
// Keep-alive sockets per address for menu re-fetches, shared out among the threads.
const kSocketsPerAddress = 20;
const kMenuChanges = 10;
const kTableChanges = 100;
const kCategories = 20;
const kDishesPerCategory = 15;
// Ordering one portion of it raises the menu version: a menu change that phones can cause.
const kCountedDish = 'Counted dish';

function seed() {
  const dishes = seedDishes(kCategories, kDishesPerCategory);
  dishes.push({ category: { en: 'Category 0' }, name: { en: kCountedDish }, price: 5000, stock: 1000000 });
  return { tables: kTables, dishes };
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

let threads = [];
const threadIndexOf = (table) => table.index % threads.length;
const everyThread = (type, args) => Promise.all(threads.map((t) => t.ask(type, args)));

// Fills the tables in turn up to `perTable` phones until `count` more are open.
let phoneCount = 0;
async function openPhones(tables, count, perTable) {
  const lists = threads.map(() => []);
  let opened = 0;
  for (const table of tables)
    while (table.phones < perTable && opened < count) {
      lists[threadIndexOf(table)].push({ label: table.label, code: table.code, index: phoneCount + opened });
      ++table.phones;
      ++opened;
    }
  await Promise.all(threads.map((t, i) => t.ask('open', { list: lists[i] })));
  phoneCount += opened;
}

// One order from a phone of the table; its thread times the table's change.
async function order(table, itemId, replies) {
  const { sent, at } = await threads[threadIndexOf(table)].ask('order', { label: table.label, itemId });
  replies?.push(at - sent);
  return { sent, at };
}

async function steadyOrders(tables, dishes) {
  const replies = [];
  const running = [];
  const start = performance.now();
  const total = kSeconds * kOrdersPerSecond;
  for (let i = 0; i < total; ++i) {
    const due = start + (i * 1000) / kOrdersPerSecond;
    if (due > performance.now()) await sleep(due - performance.now());
    running.push(order(tables[i % tables.length], dishes[i % dishes.length], replies));
  }
  await Promise.all(running);
  const seconds = (performance.now() - start) / 1000;
  await sleep(1000);
  return { replies, rate: total / seconds };
}

async function menuChanges(tables, countedId, refetch) {
  const fromSend = [];
  const fromReply = [];
  for (let wave = 0; wave < kMenuChanges; ++wave) {
    await everyThread('waveStart', { refetch });
    const { sent, at } = await order(tables[wave % tables.length], countedId);
    const last = Math.max(...(await everyThread('waveEnd')).map((w) => w.last));
    fromSend.push(last - sent);
    fromReply.push(Math.max(0, last - at));
    await sleep(500);
  }
  return { fromSend, fromReply };
}

// The table changes the threads timed since the last call.
let overtaken = 0;
async function collectChanges() {
  const answers = await everyThread('changes');
  overtaken = answers.reduce((sum, a) => sum + a.overtaken, 0);
  return answers.flatMap((a) => a.changes);
}

async function main() {
  const started = performance.now();
  const host = await startHost(seed());
  // The host keeps two cores of its own, as on a small restaurant computer; this client and its
  // threads take the others, so neither is measured while it waits for the other's core.
  execFileSync('taskset', ['-a', '-p', '-c', kHostCores, String(host.pid)], { stdio: 'ignore' });
  execFileSync('taskset', ['-a', '-p', '-c', kClientCores, String(process.pid)], { stdio: 'ignore' });
  console.log(`host started in ${((performance.now() - started) / 1000).toFixed(1)} s, data in ${host.data}`);
  const tables = Object.entries(host.codes.tables)
    .map(([label, code]) => ({ label, code, phones: 0 }))
    .sort((a, b) => Number(a.label) - Number(b.label));
  tables.forEach((t, i) => { t.index = i; });
  const menu = await (await fetch(`${host.url}/api/menu?table=${tables[0].code}`)).json();
  const dishes = menu.items.filter((i) => i.name.en !== kCountedDish).map((i) => i.id);
  const countedId = menu.items.find((i) => i.name.en === kCountedDish).id;

  const workerData = { url: host.url, addresses: kAddresses, socketsPerAddress: Math.max(1, Math.round(kSocketsPerAddress / kThreads)) };
  threads = Array.from({ length: kThreads }, () => new Thread(workerData));
  const lags = [];
  const lagged = async (stage) => {
    const all = await everyThread('lag');
    const worst = (key) => Math.max(...all.map((l) => l[key])).toFixed(1);
    lags.push(`${stage}: p99 ${worst('p99')} ms, max ${worst('max')} ms (the worst of ${all.length} threads)`);
  };
  try {
    await openPhones(tables.slice(0, kFirstTables), kFirstPhones, kFirstPhones / kFirstTables);
    console.log(`${phoneCount} phones open in ${kThreads} threads, RSS ${rssMb(host.pid).rss.toFixed(0)} MB; ordering for ${kSeconds} s`);
    await everyThread('lag');
    const steady = await steadyOrders(tables.slice(0, kFirstTables), dishes);
    // A seating is timed apart: every phone open is then sent its social state too.
    const reportChanges = (changes, phones) => {
      const of = changes.filter((c) => c.phones === phones);
      report(`table change → its ${phones} phones, from send`, of.map((c) => c.fromSend));
      report(`table change → its ${phones} phones, from reply`, of.filter((c) => !c.seating).map((c) => c.fromReply), 5);
      const seatings = of.filter((c) => c.seating);
      if (seatings.length) report(`  the table's seating, from reply`, seatings.map((c) => c.fromReply), 5);
    };
    const firstPerTable = kFirstPhones / kFirstTables;
    report(`order send → reply (${steady.rate.toFixed(1)}/s)`, steady.replies, 20);
    reportChanges(await collectChanges(), firstPerTable);
    await lagged('400 phones ordering');

    await openPhones(tables, kAllPhones - phoneCount, kPhonesPerTable);
    await sleep(2000);
    const idle = rssMb(host.pid);
    await everyThread('lag');
    const full = tables.filter((t) => t.phones === kPhonesPerTable);
    for (let i = 0; i < kTableChanges; ++i) {
      await order(full[i % full.length], dishes[i % dishes.length]);
      await sleep(1000 / kOrdersPerSecond);
    }
    await sleep(1000);
    reportChanges(await collectChanges(), kPhonesPerTable);
    await lagged('table changes, 1,000 phones');
    const menuTimes = await menuChanges(full, countedId, false);
    report(`menu change → ${phoneCount} phones, from send`, menuTimes.fromSend);
    report(`menu change → ${phoneCount} phones, from reply`, menuTimes.fromReply, 200);
    await lagged('menu changes');
    const refetched = await menuChanges(full, countedId, true);
    report(`same, phones re-fetching the menu, from reply`, refetched.fromReply);
    await lagged('menu changes with re-fetches');
    await sleep(2000);
    const after = rssMb(host.pid);
    await collectChanges();

    console.log();
    console.log(`${'figure'.padEnd(46)} ${'n'.padStart(5)} ${'p50 ms'.padStart(8)} ${'p99 ms'.padStart(8)} ${'max ms'.padStart(8)} ${'aim'.padStart(7)}  met`);
    for (const r of rows)
      console.log(`${r.name.padEnd(46)} ${String(r.n).padStart(5)} ${r.p50.toFixed(2).padStart(8)} ${r.p99.toFixed(2).padStart(8)} `
                  + `${r.max.toFixed(2).padStart(8)} ${(r.aim === undefined ? '' : `< ${r.aim}`).padStart(7)}  ${r.met}`);
    const memory = (name, mb) => console.log(`${name.padEnd(46)} ${mb.toFixed(0).padStart(6)} MB   aim < 150 MB  ${mb < 150 ? 'yes' : 'NO'}`);
    memory(`host RSS, ${phoneCount} phones idle`, idle.rss);
    memory(`host RSS after ${kMenuChanges} menu re-fetch waves`, after.rss);
    memory('host peak RSS', after.peak);
    console.log(`table changes overtaken by the next before reaching every phone: ${overtaken}`);
    console.log('the client threads\' event-loop delay (part of every time above):');
    for (const line of lags) console.log(`  ${line}`);
  } finally {
    await everyThread('close').catch(() => {});
    for (const t of threads) await t.worker.terminate();
    await host.stop();
  }
}

await main();
