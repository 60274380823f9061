// When a tap on the kitchen board counts, and when the board may change under a finger.
//
// A step button acts only when it has stood at the same place, showing the same, for kStillMs
// before the press and until the release: another cook's step can slide a different line under a
// resting finger within one frame, and the tap must not land on it. Lines and cards that leave
// stay where they are while a finger or pointer is on the board, until kHoldMs after its last touch.

export const kStillMs = 600;
export const kHoldMs = 2000;
const kMovedFlashMs = 700;

// What a step button shows: its own line and the table of its card.
function showing(button) {
  const line = button.closest('.k-line');
  const table = button.closest('.k-order')?.querySelector('.k-table');
  return `${table ? table.textContent : ''}\n${line ? line.textContent : ''}`;
}

function onScreen(rect) {
  return rect.bottom > 0 && rect.top < innerHeight && rect.right > 0 && rect.left < innerWidth;
}

export class PressRule {
  // `board` holds the cards; `onRelease` runs when the board is no longer held.
  constructor(board, onRelease) {
    this.board = board;
    this.onRelease = onRelease;
    // Per step button: where it stood and what it showed at the last look, and since when.
    this.seen = new WeakMap();
    this.frame = 0;
    this.press = null;
    this.pointers = new Set();
    this.lastTouch = -Infinity;
    this.releaseTimer = 0;

    // Whatever changes the page may move the board: it is looked at again in the next frame.
    const look = () => this.lookSoon();
    new MutationObserver(look).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    new ResizeObserver(look).observe(board);
    addEventListener('resize', look);
    addEventListener('scroll', look, { capture: true, passive: true });

    board.addEventListener('pointerover', (event) => this.touched(event, true));
    board.addEventListener('pointermove', (event) => this.touched(event, true));
    board.addEventListener('pointerdown', (event) => {
      this.touched(event, true);
      this.pressed(event);
    }, { capture: true });
    board.addEventListener('pointerup', (event) => this.touched(event, event.pointerType === 'mouse'));
    board.addEventListener('pointercancel', (event) => this.touched(event, false));
    board.addEventListener('pointerleave', (event) => this.touched(event, false));
  }

  lookSoon() {
    if (!this.frame) this.frame = requestAnimationFrame((time) => { this.frame = 0; this.look(time); });
  }

  // Notes each button on screen that stands elsewhere or shows otherwise than at the last look.
  look(time) {
    for (const card of this.board.querySelectorAll('.k-order')) {
      if (!onScreen(card.getBoundingClientRect())) continue;
      for (const button of card.querySelectorAll('button.k-step')) {
        const { left, top, width, height } = button.getBoundingClientRect();
        const shows = showing(button);
        const last = this.seen.get(button);
        if (last && last.left === left && last.top === top && last.width === width && last.height === height && last.shows === shows) continue;
        this.seen.set(button, { left, top, width, height, shows, since: time });
      }
    }
  }

  // A press comes between two frames: what changed since the last frame is noted first.
  lookNow() {
    if (!this.frame) return;
    cancelAnimationFrame(this.frame);
    this.frame = 0;
    this.look(performance.now());
  }

  stillSince(button) {
    this.lookNow();
    const seen = this.seen.get(button);
    return seen ? seen.since : Infinity;
  }

  pressed(event) {
    const button = event.target.closest?.('button.k-step');
    this.press = button ? { button, at: event.timeStamp, since: this.stillSince(button) } : null;
  }

  // Whether a click on `button` is a press the cook aimed: the button stood still from kStillMs
  // before the press to the release. A refused press shows the line that moved.
  mayAct(button, event) {
    if (event.detail === 0) return true;
    const press = this.press;
    this.press = null;
    const still = press && press.button === button && press.at - press.since >= kStillMs && this.stillSince(button) === press.since;
    if (!still) this.showMoved(button.closest('.k-line'));
    return !!still;
  }

  showMoved(line) {
    if (!line) return;
    line.classList.remove('k-moved');
    void line.offsetWidth;
    line.classList.add('k-moved');
    setTimeout(() => line.classList.remove('k-moved'), kMovedFlashMs);
  }

  // A pointer that enters, moves, presses or (for a mouse) lets go holds the board anew; one that
  // leaves or a finger that lifts holds it no longer.
  touched(event, on) {
    if (on) this.pointers.add(event.pointerId);
    else this.pointers.delete(event.pointerId);
    this.lastTouch = performance.now();
    clearTimeout(this.releaseTimer);
    if (this.held()) this.releaseTimer = setTimeout(() => this.onRelease(), kHoldMs);
    else this.onRelease();
  }

  held() {
    return this.pointers.size > 0 && performance.now() - this.lastTouch < kHoldMs;
  }
}
