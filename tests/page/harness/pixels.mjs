// What reaches the screen: a screenshot read as pixels, and whether a control is drawn whole
// there, its frame darker than the face it stands on and its label in ink.
import { requirePackage } from './packages.mjs';

const { PNG } = requirePackage('pngjs');

const luminance = (png, x, y) => {
  const at = (png.width * y + x) * 4;
  return 0.299 * png.data[at] + 0.587 * png.data[at + 1] + 0.114 * png.data[at + 2];
};

export function readPng(buffer) {
  return PNG.sync.read(buffer);
}

// `box` in the screenshot's pixels, `unit` the screenshot's pixels to one of the window's. A frame:
// on each of its four sides, a pixel at the edge darker than the brightest of the face a little
// further in. Ink: a pixel of the label as dark as text.
export function drawn(png, { x, y, width, height }, { frame = true, ink = true, unit = 1 } = {}) {
  const left = Math.round(x);
  const top = Math.round(y);
  const right = Math.round(x + width) - 1;
  const bottom = Math.round(y + height) - 1;
  if (left < 0 || top < 0 || right >= png.width || bottom >= png.height)
    return 'out of view';
  const across = Math.round((left + right) / 2);
  const down = Math.round((top + bottom) / 2);
  const lightness = (points) => points.map(([px, py]) => luminance(png, Math.min(Math.max(px, 0), png.width - 1),
    Math.min(Math.max(py, 0), png.height - 1)));
  const border = Math.ceil(unit);
  const near = Array.from({ length: border + 3 }, (_, step) => step - 2);
  const inside = Array.from({ length: 4 }, (_, step) => border + 1 + step);
  const sides = {
    left: (step) => [left + step, down],
    right: (step) => [right - step, down],
    top: (step) => [across, top + step],
    bottom: (step) => [across, bottom - step],
  };
  if (frame) {
    for (const [side, at] of Object.entries(sides)) {
      if (Math.min(...lightness(near.map(at))) > Math.max(...lightness(inside.map(at))) - 20)
        return `no frame on the ${side}`;
    }
  }
  if (ink) {
    const label = [];
    const inset = Math.max(3, Math.round(Math.min(width, height) / 8));
    for (let py = top + inset; py <= bottom - inset; ++py)
      for (let px = left + inset; px <= right - inset; ++px)
        label.push([px, py]);
    if (Math.min(...lightness(label)) > 110)
      return 'no label in ink';
  }
  return 'drawn';
}

// The pixels of a page's box (CSS pixels, `ratio` screenshot pixels to one) and a few around it,
// where a focus ring is drawn, to be compared with another picture of the same place.
export function region(png, { left, top, right, bottom }, ratio, margin = 3) {
  const rows = [];
  const from = Math.max(0, Math.floor((left - margin) * ratio));
  const to = Math.min(png.width, Math.ceil((right + margin) * ratio));
  for (let y = Math.max(0, Math.floor((top - margin) * ratio)); y < Math.min(png.height, Math.ceil((bottom + margin) * ratio)); ++y)
    rows.push(png.data.subarray((y * png.width + from) * 4, (y * png.width + to) * 4));
  return Buffer.concat(rows);
}
