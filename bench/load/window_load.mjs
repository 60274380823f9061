// The staff window under phones. Each run starts a host on the same seed (300 dishes, 40 tables,
// open orders already taken) and the same phones (200 at 40 tables): first headless
// (`ostrel-dev serve`), then once per page with the staff window open on it in the same process, as
// in the restaurant (`ostrel-dev window`, the owner signed in, drawn by the renderer that `ostrel`
// picks on this display: under Xvfb, Qt Quick's software one). Measured per run:
//   - while the page opens: the longest wait of a GET / sent every 50 ms, each on a new
//     connection as phones open them;
//   - then for a while at 5 orders a second: order send → reply p50/p99/max, the longest GET /,
//     the program's CPU and its resident memory at the end; on the Menu pages a dish's sold-out
//     mark also changes every 10 s, through the Menu page.
// Then the same runs again while one busy loop per core of the machine keeps every core busy, the
// program's own included; the pass reports the load the loops made and `taskset -p` of the program
// and of one loop. Every pass runs at each count of open orders given.
// Release, by hand, from the repository (npm ci in bench/load first), on a display like the
// restaurant's (a virtual X server draws with Mesa's software OpenGL, as a PC without a GPU driver):
//   xvfb-run -a -s "-screen 0 1366x768x24" \
//     node bench/load/window_load.mjs build/release/tools/ostrel-dev [seconds] [open orders] [pages] [busy]
// `seconds` per run (60 by default); `open orders` a comma-separated list of counts (600,2400 by
// default); `pages` is a comma-separated list of: tables, orders-todo,
// orders-all, table, menu-items, menu-today, reports, menu-import (Menu Items open while a
// 2,500-dish menu file is imported through it: the longest GET / from the import's start until 2 s
// after its end); `busy` "no" skips the busy runs. Without a display the window draws off screen.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { cpus, tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { Thread, percentile, seedDishes, sleep } from './support.mjs';

process.env.OSTREL_DEV ||= process.argv[2];
const { startHost } = await import('../../tests/browser/support/host.mjs');

const kSeconds = Number(process.argv[3] || 60);
const kOpenOrderCounts = (process.argv[4] || '600,2400').split(',').map(Number);
const kAllPages = ['tables', 'orders-todo', 'orders-all', 'table', 'menu-items', 'menu-today', 'reports', 'menu-import'];
const kPages = process.argv[5] ? process.argv[5].split(',') : kAllPages;
const kBusyToo = process.argv[6] !== 'no';
// The window draws on the display it is given, as the program does.
const kWindowEnv = process.env.DISPLAY ? { QT_QPA_PLATFORM: 'xcb' } : {};
const kOrdersPerSecond = 5;
const kPhones = 200;
const kTables = 40;
const kThreads = 2;
const kAddresses = 20;
const kGetEveryMs = 50;
const kMarkEveryMs = 10_000;
// How long after the page is drawn its opening still counts, and how long late replies are awaited.
const kOpeningTailMs = 1000;
const kLateRepliesMs = 30_000;
const kHostCores = '0,1';
const kClientCores = `2-${cpus().length - 1}`;
// The goals, quiet and busy: order p99 within a factor of headless; the longest GET /; the
// window's CPU (a share of one core, on a software-rendered display); opening.
const kGoals = {
  quiet: { headlessFactor: 1.5, getMs: 100, openingMs: 150 },
  busy: { headlessFactor: 2, getMs: 250, openingMs: 250 },
};
const kWindowCpu = 25;
const kImportedDishes = 2500;
const kImportTailMs = 2000;
const kImportMs = 250;

// What the window shows before the measured step, so that the step is one change of the screen.
const kBefore = {
  tables: ['page settings'],
  'orders-todo': ['page tables'],
  'orders-all': ['page orders-todo'],
  table: ['page tables'],
  'menu-items': ['page tables'],
  'menu-today': ['page menu-items'],
  reports: ['page tables'],
  'menu-import': ['page tables'],
};

// A menu file of kImportedDishes dishes in 50 categories, without photos.
function menuFile() {
  const categories = Array.from({ length: 50 }, (_, c) => ({ id: c + 1, name: { en: `Imported ${c}`, mn: `Нэмсэн ${c}` } }));
  const items = Array.from({ length: kImportedDishes }, (_, i) => ({
    id: i + 1,
    categoryId: 1 + (i % categories.length),
    name: { en: `Imported dish ${i}`, mn: `Нэмсэн хоол ${i}` },
    description: { en: 'Grilled, with a side of greens', mn: 'Шарсан, ногоотой' },
    price: 8000 + 100 * (i % 30),
  }));
  return JSON.stringify({ format: 'dorvane-menu', version: 1, categories, items, photos: {} });
}

function seed(openOrders) {
  const dishes = seedDishes(20, 15);
  const orders = Array.from({ length: openOrders }, (_, i) => ({
    table: String(1 + (i % kTables)),
    lines: [{ dish: `Dish ${i % dishes.length}`, qty: 1 }, { dish: `Dish ${(i * 7 + 3) % dishes.length}`, qty: 2 }],
  }));
  return { tables: kTables, dishes, orders };
}

// CPU seconds the process has used, its threads included.
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

// Resident memory of the process in MB.
function residentMb(pid) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Number(line.split(/\s+/)[1]) / 1024;
}

// `taskset -p` of a process: its CPU affinity.
function affinity(pid) {
  return execFileSync('taskset', ['-p', String(pid)], { encoding: 'utf8' }).trim();
}

// One busy loop per core of the machine, in processes of their own, until stopped. This script is
// pinned away from the program's cores, and a child inherits that: each loop is let onto every core.
function busyCores() {
  const everyCore = `0-${cpus().length - 1}`;
  const loops = cpus().map(() => spawn('taskset', ['-c', everyCore, process.execPath, '-e', 'for (;;) {}'], { stdio: 'ignore' }));
  const from = performance.now();
  const cpuFrom = loops.map(() => 0);
  return {
    affinity: () => affinity(loops[0].pid),
    // The cores the loops kept busy since they started, on average.
    load: () => loops.reduce((sum, loop, i) => sum + cpuSeconds(loop.pid) - cpuFrom[i], 0) / ((performance.now() - from) / 1000),
    stop: () => { for (const loop of loops) loop.kill('SIGKILL'); },
  };
}

// A GET / every 50 ms, one at a time, each on a new connection as a phone opening the page does:
// a request still waiting when the next is due holds the next back, so a frozen host shows as one
// long wait. Keeps every request's start and end.
class GetProbe {
  constructor(url) {
    this.url = url;
    this.done = [];
    this.failed = 0;
    this.pending = null;
    this.timer = setInterval(() => this.tick(), kGetEveryMs);
  }

  tick() {
    if (this.pending !== null) return;
    const start = performance.now();
    this.pending = start;
    const finish = (ok) => {
      if (!ok) ++this.failed;
      this.done.push({ start, end: performance.now() });
      this.pending = null;
    };
    http.get(this.url, { agent: false }, (res) => {
      res.resume();
      res.on('end', () => finish(res.statusCode < 500));
    }).on('error', () => finish(false));
  }

  // The longest wait among requests that were waiting at any moment from `from` to `to`.
  longest(from, to) {
    const waits = this.done.filter((r) => r.end >= from && r.start <= to).map((r) => r.end - r.start);
    if (this.pending !== null && this.pending <= to) waits.push(performance.now() - this.pending);
    return Math.max(0, ...waits);
  }

  stop() {
    clearInterval(this.timer);
  }
}

// Resolves once the host has printed `line` after `from` characters of its output.
async function printed(host, line, from) {
  while (!host.output().slice(from).includes(`${line}\n`)) await sleep(5);
}

async function step(host, command) {
  const from = host.output().length;
  host.send(command);
  const page = command.split(' ')[1];
  await printed(host, `opened ${page}`, from);
}

async function run(page, dishIds, openOrders) {
  const host = await startHost(seed(openOrders), page ? 'window' : 'serve', page ? kWindowEnv : {});
  const renderer = /^renderer (.*)$/m.exec(host.output())?.[1];
  execFileSync('taskset', ['-a', '-p', '-c', kHostCores, String(host.pid)], { stdio: 'ignore' });
  const hostAffinity = affinity(host.pid);
  const tables = Object.entries(host.codes.tables).map(([label, code], index) => ({ label, code, index }));
  const threads = Array.from({ length: kThreads }, () => new Thread({ url: host.url, addresses: kAddresses, socketsPerAddress: 1 }));
  const lists = threads.map(() => []);
  for (let i = 0; i < kPhones; ++i) {
    const table = tables[i % tables.length];
    lists[table.index % kThreads].push({ label: table.label, code: table.code, index: i });
  }
  const probe = new GetProbe(`${host.url}/`);
  try {
    await Promise.all(threads.map((t, i) => t.ask('open', { list: lists[i] })));
    const out = { page: page ?? 'headless', renderer, affinity: hostAffinity };
    if (page) {
      for (const command of kBefore[page]) await step(host, command);
      await sleep(1000);
      const from = performance.now();
      const shown = page === 'table' ? 'table 1' : page === 'menu-import' ? 'menu-items' : page;
      await step(host, `page ${shown}`);
      out.drawnMs = performance.now() - from;
      await sleep(kOpeningTailMs);
      out.opening = probe.longest(from, performance.now());
    }
    if (page === 'menu-import') {
      const folder = mkdtempSync(path.join(tmpdir(), 'ostrel-import-'));
      const file = path.join(folder, 'large.json');
      writeFileSync(file, menuFile());
      const from = performance.now();
      const at = host.output().length;
      host.send(`import ${file}`);
      await printed(host, `imported ${kImportedDishes}`, at);
      await sleep(kImportTailMs);
      out.importing = probe.longest(from, performance.now());
      rmSync(folder, { recursive: true, force: true });
    }
    await sleep(1000);

    const replies = [];
    const unanswered = { count: 0 };
    const steadyFrom = performance.now();
    const cpuFrom = cpuSeconds(host.pid);
    const marking = page?.startsWith('menu-');
    let marks = 0;
    const running = [];
    for (let i = 0; i < kSeconds * kOrdersPerSecond; ++i) {
      const due = steadyFrom + (i * 1000) / kOrdersPerSecond;
      if (due > performance.now()) await sleep(due - performance.now());
      if (marking && performance.now() - steadyFrom >= (marks + 1) * kMarkEveryMs)
        host.send(`today ${dishIds[0]} ${marks++ % 2 === 0 ? 'sold-out' : 'available'}`);
      const table = tables[i % tables.length];
      const ordering = threads[table.index % kThreads].ask('order', { label: table.label, itemId: dishIds[1 + (i % (dishIds.length - 1))] })
        .then(({ sent, at }) => replies.push(at - sent));
      running.push(ordering);
    }
    const late = sleep(kLateRepliesMs).then(() => 'late');
    if ((await Promise.race([Promise.all(running), late])) === 'late') unanswered.count = running.length - replies.length;
    const steadyTo = performance.now();
    out.cpu = ((cpuSeconds(host.pid) - cpuFrom) / ((steadyTo - steadyFrom) / 1000)) * 100;
    out.rss = residentMb(host.pid);
    out.get = probe.longest(steadyFrom, steadyTo);
    out.getFailed = probe.failed;
    const sorted = replies.sort((a, b) => a - b);
    Object.assign(out, { n: sorted.length, unanswered: unanswered.count, p50: percentile(sorted, 50), p99: percentile(sorted, 99), max: sorted.at(-1) });
    return out;
  } finally {
    probe.stop();
    await Promise.all(threads.map((t) => t.ask('close').catch(() => {})));
    for (const t of threads) await t.worker.terminate();
    const stopFrom = performance.now();
    await host.stop();
    console.log(`  ${page ?? 'headless'}: stopped ${(performance.now() - stopFrom).toFixed(0)} ms after SIGTERM`);
  }
}

async function main() {
  execFileSync('taskset', ['-a', '-p', '-c', kClientCores, String(process.pid)], { stdio: 'ignore' });
  // The dishes' ids, read once from a headless host on the same seed: "Dish 0" is the one marked.
  const probeHost = await startHost(seed(0));
  const code = Object.values(probeHost.codes.tables)[0];
  const menu = await (await fetch(`${probeHost.url}/api/menu?table=${code}`)).json();
  await probeHost.stop();
  const dishIds = menu.items.map((i) => i.id);
  console.log(`${kOpenOrderCounts.join(' and ')} open orders, ${dishIds.length} dishes, ${kPhones} phones at ${kTables} tables, `
              + `${kOrdersPerSecond} orders/s for ${kSeconds} s per run, ${cpus().length} cores`);
  for (const openOrders of kOpenOrderCounts) {
    for (const pass of kBusyToo ? ['quiet', 'busy'] : ['quiet']) {
      const busy = pass === 'busy' ? busyCores() : null;
      try {
        const results = await runPages(dishIds, `${pass} ${openOrders}`, openOrders);
        report(pass, openOrders, results, busy);
      } finally {
        busy?.stop();
      }
    }
  }
}

// Headless, then each page with the window, on a quiet or a busy machine.
async function runPages(dishIds, pass, openOrders) {
  const results = [];
  for (const page of [undefined, ...kPages]) {
    results.push(await run(page, dishIds, openOrders));
    const r = results.at(-1);
    console.log(`  ${pass} ${r.page}: ${r.n} orders answered, p99 ${r.p99?.toFixed(1)} ms${r.renderer ? `, renderer ${r.renderer}` : ''}`);
  }
  return results;
}

function report(pass, openOrders, results, busy) {
  const goal = kGoals[pass];
  const headless = results[0];
  const cell = (v, width = 9) => (v === undefined ? '' : v.toFixed(1)).padStart(width);
  console.log();
  console.log(`${pass} at ${openOrders} open orders; the program: ${results.at(-1).affinity}`);
  if (busy)
    console.log(`${pass}: the busy loops kept ${busy.load().toFixed(1)} of ${cpus().length} cores busy on average, `
                + `load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}; one loop: ${busy.affinity()}`);
  console.log(`${pass}: ${'page'.padEnd(12)} ${'answered'.padStart(9)} ${'p50 ms'.padStart(9)} ${'p99 ms'.padStart(9)} `
              + `${'max ms'.padStart(9)} ${'GET / ms'.padStart(9)} ${'CPU %'.padStart(9)} ${'RSS MB'.padStart(9)} `
              + `${'opening'.padStart(9)} ${'drawn'.padStart(9)} ${'import'.padStart(9)}  goals met`);
  for (const r of results) {
    const goals = r === headless ? '' : [
      r.p99 <= goal.headlessFactor * headless.p99 && !r.unanswered ? 'p99 yes' : 'p99 NO',
      r.get < goal.getMs && !r.getFailed ? 'GET yes' : 'GET NO',
      r.cpu < kWindowCpu ? 'CPU yes' : 'CPU NO',
      r.opening < goal.openingMs ? 'opening yes' : 'opening NO',
      ...(r.importing === undefined ? [] : [r.importing < kImportMs ? 'import yes' : 'import NO']),
    ].join(', ');
    console.log(`${pass}: ${r.page.padEnd(12)} ${`${r.n}/${r.n + r.unanswered}`.padStart(9)} ${cell(r.p50)} ${cell(r.p99)} `
                + `${cell(r.max)} ${cell(r.get)} ${cell(r.cpu)} ${cell(r.rss)} ${cell(r.opening)} ${cell(r.drawnMs)} `
                + `${cell(r.importing)}  ${goals}`);
  }
  console.log(`goals (${pass}): order p99 within ${goal.headlessFactor}x headless, longest GET / under ${goal.getMs} ms, the `
              + `window's process under ${kWindowCpu}% of a core, opening under ${goal.openingMs} ms, import under ${kImportMs} ms; `
              + `"opening" is the longest GET / while the page opened, "drawn" the time from the command to its first `
              + `frame, "import" the longest GET / while ${kImportedDishes} dishes were imported with Menu Items open`);
}

await main();
