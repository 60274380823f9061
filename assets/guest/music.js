// The music player: plays the guests' song queue from the host's music library and tells the
// host when it is ready, when a song ends, and when someone skips or goes back.
import { accessCode, connectKiosk, loadKioskTexts, showNotice } from '/g/kiosk.js';

const $ = (id) => document.getElementById(id);
const audio = $('m-audio');
const kBrokenFilePauseMs = 3000;

let texts;
let socket = null;
let started = false;
let state = null;
// The song the audio element holds, and one whose end the host has not heard of yet.
let current = null;
let unreportedEnd = null;

const t = (key, values) => texts.t(key, values);

function showStatus(key) {
  $('m-status').textContent = key ? t(key) : '';
  $('m-status').dataset.state = key || '';
}

function showBadLink() {
  audio.pause();
  for (const id of ['m-start-box', 'm-now-box', 'm-next-box']) $(id).hidden = true;
  showStatus('m_badLink');
}

function clock(seconds) {
  if (!Number.isFinite(seconds)) return '0:00';
  const s = Math.floor(seconds);
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

function send(type, payload = {}) {
  return socket.send(type, payload).catch((error) => {
    if (error.code !== 'offline' && error.code !== 'timeout') showNotice($('m-notice'), error.message || t('serverError'));
    throw error;
  });
}

function reportEnd(songId) {
  unreportedEnd = songId;
  send('music.ended', { songId })
    .then(() => { if (unreportedEnd === songId) unreportedEnd = null; })
    .catch(() => {});
}

function load(now) {
  const playable = now && now.track !== null && now.track !== undefined;
  if (!now || now.songId !== current?.songId) {
    current = now;
    audio.pause();
    if (playable) {
      audio.src = `/music/${encodeURIComponent(now.track)}?code=${encodeURIComponent(accessCode)}`;
      if (started) audio.play().catch(() => {});
    } else {
      audio.removeAttribute('src');
      audio.load();
    }
  } else {
    current = now;
  }
}

function renderNow() {
  const now = state?.now;
  const box = $('m-now-box');
  box.hidden = !started && !now;
  $('m-now-label').textContent = t('nowPlaying');
  if (!now) {
    $('m-song').textContent = t(state && state.songs === 0 ? 'm_nothing' : 'm_waiting');
    $('m-artist').textContent = '';
    $('m-by').textContent = '';
  } else {
    $('m-song').textContent = now.title || '';
    $('m-artist').textContent = now.artist || '';
    const by = [];
    if (now.house) by.push(t('houseMusic'));
    else if (now.table) by.push(`${t('table')} ${now.table}`);
    if (now.track === null || now.track === undefined) by.push(t('m_staffPlays'));
    $('m-by').textContent = by.join(' · ');
  }
  const canPlay = !!now && now.track !== null && now.track !== undefined;
  $('m-play').disabled = !canPlay || !started;
  $('m-skip').disabled = !now;
  $('m-play').textContent = t(audio.paused ? 'm_play' : 'm_pause');
}

function renderNext() {
  const next = state?.next || [];
  $('m-next-box').hidden = next.length === 0;
  $('m-next-label').textContent = t('m_next');
  $('m-next').replaceChildren(...next.map((song) => {
    const item = document.createElement('li');
    const title = document.createElement('span');
    title.className = 'm-next-title';
    title.textContent = song.artist ? `${song.title} — ${song.artist}` : song.title;
    const meta = document.createElement('span');
    meta.className = 'm-next-meta muted';
    meta.textContent = song.table ? `${t('table')} ${song.table}` : '';
    item.append(title, meta);
    if (song.votes > 0) {
      const votes = document.createElement('span');
      votes.className = 'm-votes badge accent';
      const arrow = document.createElement('span');
      arrow.setAttribute('aria-hidden', 'true');
      arrow.textContent = '▲ ';
      const label = document.createElement('span');
      label.className = 'visually-hidden';
      label.textContent = `${t('vote')}: `;
      votes.append(arrow, label, String(song.votes));
      item.append(votes);
    }
    return item;
  }));
}

function translatePage() {
  document.documentElement.lang = texts.lang;
  document.title = t('m_title');
  $('m-title').textContent = t('m_title');
  $('m-start').textContent = t('m_start');
  $('m-start-hint').textContent = t('m_startHint');
  $('m-previous').textContent = t('m_previous');
  $('m-skip').textContent = t('m_skip');
  $('m-volume-label').textContent = t('m_volume');
  $('m-position').setAttribute('aria-label', t('m_position'));
  renderNow();
  renderNext();
}

function onState(payload) {
  state = payload;
  $('m-restaurant').textContent = payload.restaurant || '';
  load(payload.now);
  renderNow();
  renderNext();
}

function ready() {
  if (!started || !socket?.connected) return;
  if (unreportedEnd !== null) reportEnd(unreportedEnd);
  send('music.ready').catch(() => {});
}

function wireControls() {
  $('m-start').addEventListener('click', () => {
    started = true;
    document.body.classList.add('m-started');
    $('m-start-box').hidden = true;
    if (audio.getAttribute('src')) audio.play().catch(() => {});
    renderNow();
    ready();
  });
  $('m-play').addEventListener('click', () => {
    if (audio.paused) audio.play().catch(() => {});
    else audio.pause();
  });
  $('m-previous').addEventListener('click', () => send('music.previous').catch(() => {}));
  $('m-skip').addEventListener('click', () => send('music.skip').catch(() => {}));
  const volume = $('m-volume');
  try { volume.value = localStorage.getItem('ostrel.music.volume') ?? '1'; } catch { /* default volume */ }
  audio.volume = Number(volume.value);
  volume.addEventListener('input', () => {
    audio.volume = Number(volume.value);
    try { localStorage.setItem('ostrel.music.volume', volume.value); } catch { /* lasts this visit */ }
  });

  audio.addEventListener('ended', () => { if (current) reportEnd(current.songId); });
  // A file that cannot be played is passed over, so one bad file never stops the music; the
  // pause keeps a folder of unplayable files from racing through the queue.
  audio.addEventListener('error', () => {
    const broken = current?.songId;
    if (broken === undefined || !audio.getAttribute('src')) return;
    setTimeout(() => { if (current?.songId === broken) reportEnd(broken); }, kBrokenFilePauseMs);
  });
  audio.addEventListener('play', renderNow);
  audio.addEventListener('pause', renderNow);
  audio.addEventListener('timeupdate', () => {
    const duration = audio.duration;
    $('m-position').max = Number.isFinite(duration) && duration > 0 ? duration : 1;
    $('m-position').value = audio.currentTime;
    $('m-elapsed').textContent = clock(audio.currentTime);
    $('m-duration').textContent = clock(duration);
  });
}

async function start() {
  texts = await loadKioskTexts('ostrel.music.lang', $('m-status'));
  translatePage();
  wireControls();
  $('m-start-box').hidden = false;
  socket = await connectKiosk({
    api: '/api/music',
    path: '/mws',
    onFrame(frame) { if (frame.type === 'music.state') onState(frame.payload); },
    onOpen: ready,
    onStatus(status) { showStatus(status === 'open' ? '' : status); },
    onBadLink: showBadLink,
  });
}

start();
