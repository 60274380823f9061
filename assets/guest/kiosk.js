// What the kitchen screen and the music player share: devices left running on a link with an
// access code, which they check with the host, and a socket that gives up once the code is dead.
import { openSocket } from '/g/guest-socket.js';
import { loadTexts } from '/g/guest-texts.js';

const kRetryMs = 5000;
const kNoticeMs = 5000;

export const accessCode = decodeURIComponent(location.pathname.split('/')[2] || '');

// The guests' texts; until the host answers, `waiting` says so and the load is tried again.
export async function loadKioskTexts(storageKey, waiting) {
  for (;;) {
    try {
      return await loadTexts({ storageKey });
    } catch {
      waiting.textContent = 'The restaurant cannot be reached right now.';
      await new Promise((resolve) => setTimeout(resolve, kRetryMs));
    }
  }
}

export function showNotice(element, text) {
  element.textContent = text;
  element.hidden = false;
  clearTimeout(element.noticeTimer);
  element.noticeTimer = setTimeout(() => { element.hidden = true; }, kNoticeMs);
}

// Checks the code with `api`, then opens the socket at `path`. A code the host refuses, at the
// start or after the socket drops (a renewed code closes it), ends in `onBadLink` and no socket.
// `onStatus` hears "connecting", "reconnecting" and "open".
export async function connectKiosk({ api, path, onFrame, onOpen = () => {}, onStatus, onBadLink }) {
  const query = `code=${encodeURIComponent(accessCode)}`;
  const refused = async () => (await fetch(`${api}?${query}`).then((reply) => reply.status).catch(() => 0)) === 401;
  onStatus('connecting');
  if (await refused()) {
    onBadLink();
    return null;
  }
  let wasOpen = false;
  const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
  const socket = openSocket(`${scheme}//${location.host}${path}?${query}`, {
    onFrame,
    onOpen() {
      wasOpen = true;
      onStatus('open');
      onOpen();
    },
    async onClose() {
      onStatus(wasOpen ? 'reconnecting' : 'connecting');
      if (await refused()) {
        socket.close();
        onBadLink();
      }
    },
  });
  return socket;
}
