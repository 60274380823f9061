// Weight and speed of the phone page: bytes of a first visit without photos, as sent over the
// wire and unpacked, and the time until the menu can be used with the CPU slowed down 4 times.
// Run from the repository: node bench/phone_page_weight.mjs build/asan/tools/ostrel-dev [runs]
// (tests/browser needs its packages: npm ci there).
process.env.OSTREL_DEV ||= process.argv[2];
const { startHost } = await import('../tests/browser/support/host.mjs');
const { launchBrowser, phone } = await import('../tests/browser/support/browser.mjs');

const runs = Number(process.argv[3] || 5);
const kThrottle = 4;

async function visit(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.route('**/images/**', (route) => route.abort());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: kThrottle });
  const sizes = new Map();
  cdp.on('Network.responseReceived', (event) => sizes.set(event.requestId, { url: event.response.url, wire: 0, body: 0 }));
  cdp.on('Network.dataReceived', (event) => { const s = sizes.get(event.requestId); if (s) s.body += event.dataLength; });
  cdp.on('Network.loadingFinished', (event) => { const s = sizes.get(event.requestId); if (s) s.wire = event.encodedDataLength; });
  await page.addInitScript(() => {
    new MutationObserver((_, observer) => {
      if (document.querySelector('button.dish')) {
        window.__menuReadyMs = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.__menuReadyMs !== undefined);
  await page.waitForLoadState('networkidle');
  const readyMs = await page.evaluate(() => window.__menuReadyMs);
  const files = [...sizes.values()].filter((s) => !s.url.includes('/images/') && !s.url.startsWith('ws'));
  await context.close();
  return { readyMs, files };
}

const host = await startHost({ tables: 1, sampleMenu: true });
const browser = await launchBrowser();
try {
  const url = `${host.url}/t/${host.codes.tables['1']}`;
  await visit(browser, url);
  const results = [];
  for (let i = 0; i < runs; i += 1) results.push(await visit(browser, url));
  const { files } = results[0];
  const wire = files.reduce((n, f) => n + f.wire, 0);
  const body = files.reduce((n, f) => n + f.body, 0);
  console.log('file\twire bytes\tunpacked bytes');
  for (const f of files) console.log(`${new URL(f.url).pathname}\t${f.wire}\t${f.body}`);
  console.log(`first visit without photos: ${files.length} requests, ${(wire / 1024).toFixed(1)} KB over the wire, ${(body / 1024).toFixed(1)} KB unpacked`);
  const times = results.map((r) => r.readyMs).sort((a, b) => a - b);
  console.log(`time to a usable menu at ${kThrottle}x CPU throttling, loopback: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(', ')})`);
} finally {
  await browser.close();
  await host.stop();
}
