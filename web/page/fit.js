// Fits the window to the screen: a finger gets the largest window that fits, a mouse the window's
// own size, or smaller where that does not fit; the hand's form fills the screen instead.
import { inHandForm } from './window.js';

// The layout viewport is measured, so a pinch zoom of the player's stays.
const touch = matchMedia('(pointer: coarse)');
const root = document.documentElement;
const shown = document.getElementById('window');
// The window's size in its own pixels, measured once while it is drawn at them, before any fit:
// at another scale the frames, drawn no thinner than a pixel of the screen, put it off, and at a
// scale of 0 it is nothing.
let ownSize;
export function fit() {
  // The hand's form (chosen in the style) fills the screen instead, less what the phone's
  // keyboard covers: what the visual viewport lacks of the layout viewport's shape. A zoom, the
  // player's or the browser's, keeps the shape.
  if (inHandForm()) {
    const keyboard = `${Math.max(0, Math.ceil(innerHeight - visualViewport.height * innerWidth / visualViewport.width))}px`;
    if (root.style.getPropertyValue('--keyboard') !== keyboard)
      root.style.setProperty('--keyboard', keyboard);
    return;
  }
  // A closed window is fitted as it opens again.
  if (shown.hidden)
    return;
  const window_ = shown.getBoundingClientRect();
  ownSize ??= { width: window_.width, height: window_.height };
  const room = document.querySelector('main').getBoundingClientRect();
  // A pixel to spare: frames are drawn no thinner than one of the screen's own.
  const fits = Math.min((root.clientWidth - 1) / ownSize.width,
    (innerHeight - (room.height - window_.height) - 1) / ownSize.height);
  // The player's text size: the window is drawn larger as a whole, where the room allows, so
  // that its smallest text (--window-text of its pixels) is at that size rather than larger
  // than its control. The browser's least font size shows in the window's own text, its default
  // in the page's.
  const style = getComputedStyle(root);
  const windowText = Number(style.getPropertyValue('--window-text'));
  const text = Math.max(parseFloat(style.fontSize) / 16, parseFloat(getComputedStyle(shown).fontSize) / windowText, 1);
  const zoom = Math.max(0, Math.floor((touch.matches ? fits : Math.min(fits, text)) * 1000) / 1000);
  // The same scale set again would still have the whole window styled anew.
  if (zoom !== Number(style.getPropertyValue('--scale')))
    root.style.setProperty('--scale', String(zoom));
}

// Fitted now, and again whenever the screen, the zoom or the pointer changes.
export function fitToScreen() {
  fit();
  addEventListener('resize', fit);
  visualViewport.addEventListener('resize', fit);
  touch.addEventListener('change', fit);
}
