// The kitchen's new-order chime, made with the Web Audio API: no sound file to fetch.

// Browsers keep audio silent until someone touches the page, so the context is made on a
// gesture (`unlock`); `onChange` hears when it starts or stops running.
export function createChime(onChange = () => {}) {
  let context = null;

  function unlock() {
    if (!context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      context = new Context();
      context.addEventListener('statechange', onChange);
    }
    if (context.state === 'suspended') context.resume().catch(() => {});
    onChange();
  }

  // Two bright notes a fourth apart, twice: heard over a kitchen's noise without being harsh.
  function play() {
    if (!context || context.state !== 'running') return;
    const start = context.currentTime + 0.02;
    for (const [frequency, offset] of [[880, 0], [1174.7, 0.18], [880, 0.6], [1174.7, 0.78]]) {
      const tone = context.createOscillator();
      const level = context.createGain();
      tone.type = 'triangle';
      tone.frequency.value = frequency;
      const at = start + offset;
      level.gain.setValueAtTime(0.0001, at);
      level.gain.exponentialRampToValueAtTime(0.5, at + 0.02);
      level.gain.exponentialRampToValueAtTime(0.0001, at + 0.45);
      tone.connect(level).connect(context.destination);
      tone.start(at);
      tone.stop(at + 0.5);
    }
  }

  return {
    unlock,
    play,
    get running() { return !!context && context.state === 'running'; },
  };
}
