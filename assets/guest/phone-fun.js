// Song requests with votes and the queue, and the trivia game's questions, answers and scores.
import { h, replace, sheet, notice, withEmoji } from './phone-dom.js';

const kSongsShown = 50;

async function request(app, payload) {
  try {
    await app.send('song.request', payload);
    notice(app.t('songAdded'));
    return true;
  } catch (error) {
    app.fail(error);
    return false;
  }
}

async function pickFromLibrary(app) {
  const t = app.t;
  const response = await fetch(`/api/songs?table=${encodeURIComponent(app.code)}`);
  const { songs } = response.ok ? await response.json() : { songs: [] };
  await sheet(t('requestSong'), (close) => {
    const search = h('input', { id: 'song-search', type: 'search', placeholder: t('searchSongs'), autocomplete: 'off' });
    const list = h('div');
    const draw = () => {
      const words = search.value.trim().toLowerCase();
      const found = songs.filter((s) => !words || `${s.title} ${s.artist}`.toLowerCase().includes(words));
      replace(list,
        found.length > kSongsShown ? h('p.muted.small', {}, t('moreSongs', { n: kSongsShown })) : '',
        found.length ? h('ul.song-list', {}, found.slice(0, kSongsShown).map((s) => h('li', {}, h('button.wide.song', {
          type: 'button', onclick: async () => { if (await request(app, { trackId: s.id })) close(); },
        }, h('strong', {}, s.title), s.artist ? h('span.muted', {}, ` · ${s.artist}`) : '')))) : h('p.muted', {}, t('noSongsFound')));
    };
    search.addEventListener('input', draw);
    draw();
    return h('div', {}, h('p.muted.small', {}, t('songPickHint')),
      h('label.visually-hidden', { for: 'song-search' }, t('searchSongs')), search, list,
      h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('back'))));
  });
}

function askByName(app) {
  const t = app.t;
  return sheet(t('requestSong'), (close) => {
    const title = h('input', { id: 'song-title', maxlength: 100, required: true });
    const artist = h('input', { id: 'song-artist', maxlength: 100 });
    return h('form', {
      onsubmit: async (event) => {
        event.preventDefault();
        if (await request(app, { title: title.value.trim(), artist: artist.value.trim() })) close();
      },
    }, h('label', { for: 'song-title' }, t('songTitle')), title, h('label', { for: 'song-artist' }, t('songArtist')), artist,
    h('div.actions', {}, h('button', { type: 'button', onclick: () => close() }, t('cancel')), h('button.primary', { type: 'submit' }, t('requestSong'))));
  });
}

function songItem(app, song) {
  const t = app.t;
  const who = song.house ? t('houseMusic') : song.mine ? t('you') : `${t('table')} ${song.table}`;
  return h('li.card.song', { 'data-song': song.id },
    h('div', {}, h('strong', {}, song.title), song.artist ? h('span.muted', {}, ` · ${song.artist}`) : '', h('div.muted.small', {}, who)),
    song.status === 'queued' && !song.house ? h('button.chip', {
      type: 'button', 'aria-pressed': String(song.voted), 'aria-label': `${t('vote')} · ${song.title}`,
      onclick: async () => {
        try { await app.send('song.vote', { songId: song.id, up: !song.voted }); } catch (error) { app.fail(error); }
      },
    }, `▲ ${song.votes}`) : '');
}

export function songsNode(app) {
  const t = app.t;
  const { songs, library } = app.songs;
  const playing = songs.filter((s) => s.status === 'playing');
  const queued = songs.filter((s) => s.status === 'queued');
  const played = songs.filter((s) => s.status === 'played');
  return h('div.songs', {},
    h('p.muted.small', {}, t('songsHint')),
    h('button.primary.wide', { type: 'button', onclick: () => (library ? pickFromLibrary(app) : askByName(app)) }, withEmoji('🎵', t('requestSong'))),
    playing.length ? [h('h2', {}, t('nowPlaying')), h('ul.song-list', {}, playing.map((s) => songItem(app, s)))] : '',
    h('h2', {}, t('m_next')),
    queued.length ? h('ul.song-list', {}, queued.map((s) => songItem(app, s))) : h('p.muted', {}, t('noSongs')),
    played.length ? [h('h2', {}, t('songRecent')), h('ul.song-list', {}, played.map((s) => songItem(app, s)))] : '');
}

// Time left for the question, counted down from when its state arrived.
function countdown(game, label) {
  const total = Math.max(game.seconds * 1000, game.remainingMs);
  const end = (game.receivedAt || Date.now()) + game.remainingMs;
  const bar = h('progress.countdown', { max: total, value: Math.max(end - Date.now(), 0), 'aria-label': label });
  const tick = setInterval(() => {
    const left = end - Date.now();
    bar.value = Math.max(left, 0);
    if (left <= 0 || !bar.isConnected) clearInterval(tick);
  }, 250);
  return bar;
}

export function triviaNode(app) {
  const t = app.t;
  const game = app.trivia;
  if (!game.active) return h('p.muted', {}, t('triviaStarting'));
  const answered = game.myAnswer !== null && game.myAnswer !== undefined;
  let result = '';
  if (game.phase !== 'question') {
    if (!answered) result = t('triviaNoAnswer');
    else if (game.myAnswer === game.correct) result = t('triviaRight', { points: game.myPoints || 0 });
    else result = t('triviaWrong');
  }
  const answers = game.question.answers.map((answer, index) => h('button.wide.answer', {
    type: 'button',
    disabled: answered || game.phase !== 'question',
    'aria-pressed': String(game.myAnswer === index),
    'data-correct': game.phase !== 'question' && index === game.correct ? 'true' : null,
    onclick: async () => {
      try {
        await app.send('trivia.answer', { gameId: game.id, no: game.no, choice: index });
        // The host's next state says the same; until then the choice shows as sent.
        if (app.trivia.id === game.id && app.trivia.no === game.no) app.trivia = { ...app.trivia, myAnswer: index };
        app.update('social');
      } catch (error) { app.fail(error); }
    },
  }, app.name(answer)));
  const winner = game.leaderboard[0];
  const timer = game.phase === 'question' && game.remainingMs > 0 ? countdown(game, t('triviaPick')) : '';
  return h('div.trivia', {},
    h('h2', {}, t('triviaLive')),
    h('p.muted', {}, t('triviaQuestionNo', { no: game.no, total: game.total })),
    game.prize ? h('p', {}, t('triviaPrize', { prize: game.prize })) : '',
    game.phase === 'finished' ? [h('p', {}, t('triviaOver')), winner ? h('p', {}, h('strong', {}, t('triviaWinner', { table: winner.nickname || winner.label }))) : '']
      : [h('p.question', {}, h('strong', {}, app.name(game.question.text))), timer,
        h('p.muted.small', {}, answered && game.phase === 'question' ? t('triviaAnswered') : game.phase === 'question' ? t('triviaPick') : result),
        h('div.answers', {}, answers)],
    game.leaderboard.length ? [h('h3', {}, t('triviaScores')), h('ol.scores', {}, game.leaderboard.map((s) => h('li.spread', {},
      h('span', {}, s.tableId === app.tableId ? `${t('you')} (${s.label})` : s.nickname || `${t('table')} ${s.label}`),
      h('span', {}, t('points', { points: s.points })))))] : '');
}
