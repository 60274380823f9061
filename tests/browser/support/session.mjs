// One host and one browser for a test file, started before its tests and stopped after them.
import { after, before } from 'node:test';
import { startHost } from './host.mjs';
import { launchBrowser } from './browser.mjs';

// `seed` may be a function, called before the host starts (to write the files it names).
export function hostAndBrowser(seed) {
  const session = {};
  before(async () => {
    session.host = await startHost(typeof seed === 'function' ? seed() : seed);
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.host?.stop();
  });
  return session;
}
