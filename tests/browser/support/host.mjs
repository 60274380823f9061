// The real host for browser tests: `ostrel-dev serve` over a fresh data folder, seeded, on a free port.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const tool = process.env.OSTREL_DEV;
if (!tool) throw new Error('OSTREL_DEV must name the ostrel-dev program');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts the host and resolves once it listens; `seed` is the object ostrel-dev's --seed reads,
// `command` "serve" or "window" (the staff window too, which `send` gives lines on its input);
// `env` is added to the environment last (the window is off screen unless it names a platform).
// Gives { url, pid, codes: { kitchen, music, tables: { label: code } }, data, send(line), output(), stop() }.
const suppressions = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'lsan.supp');
const scratch = process.env.OSTREL_TEST_TMP || tmpdir();

export async function startHost(seed = {}, command = 'serve', env = {}) {
  mkdirSync(scratch, { recursive: true });
  const home = mkdtempSync(join(scratch, 'host-'));
  const seedFile = join(home, 'seed.json');
  writeFileSync(seedFile, JSON.stringify(seed));
  const port = await freePort();
  const child = spawn(tool, [command, '--port', String(port), '--seed', seedFile], {
    env: { LSAN_OPTIONS: `suppressions=${suppressions}`, ...process.env, XDG_DATA_HOME: home, QT_QPA_PLATFORM: 'offscreen', ...env },
    stdio: [command === 'window' ? 'pipe' : 'ignore', 'pipe', 'pipe'],
  });
  let out = '';
  let err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));

  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the host did not start:\n${out}\n${err}`)), 60000);
    const check = () => {
      if (new RegExp(`^listening on ${port}$`, 'm').test(out)) {
        clearTimeout(timer);
        resolve();
      }
    };
    child.stdout.on('data', check);
    exited.then(({ code }) => { clearTimeout(timer); reject(new Error(`the host ended with ${code}:\n${out}\n${err}`)); });
  });

  const codes = { tables: {} };
  for (const [, kind, label, code] of out.matchAll(/^(kitchen|music|table) (?:(.+) )?code (\S+)$/gm)) {
    if (kind === 'table') codes.tables[label] = code;
    else codes[kind] = code;
  }
  const data = join(home, 'Ostrel', 'Ostrel');
  return {
    url: `http://127.0.0.1:${port}`,
    pid: child.pid,
    codes,
    data,
    send: (line) => child.stdin.write(`${line}\n`),
    output: () => out,
    // Stops the host; it must exit cleanly and leave no error-log entry.
    async stop() {
      child.kill('SIGTERM');
      const { code, signal } = await exited;
      const log = join(data, 'errors.log');
      const errors = existsSync(log) ? readFileSync(log, 'utf8') : '';
      if (code !== 0) throw new Error(`the host ended with ${code ?? signal}:\n${err}`);
      if (errors) throw new Error(`the host logged errors:\n${errors}`);
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// A folder for test files beside the host's data, made on first use.
export function testFolder(name) {
  const folder = join(scratch, name);
  mkdirSync(folder, { recursive: true });
  return folder;
}
