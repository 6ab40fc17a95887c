// Screenshot of the current view: one direct render (no bloom) read back as PNG.
import { downloadUrl } from '../../lib/download.js';

function pad(n, width = 2) {
  return String(n).padStart(width, '0');
}

/** "大脑神经元_" + UTC date and time as YYYYMMDDTHHMMSS + ".png". */
export function screenshotFileName(date) {
  const stamp =
    `${date.getUTCFullYear()}${pad(date.getUTCMonth() + 1)}${pad(date.getUTCDate())}` +
    `T${pad(date.getUTCHours())}${pad(date.getUTCMinutes())}${pad(date.getUTCSeconds())}`;
  return `大脑神经元_${stamp}.png`;
}

/** Renders once straight to the canvas and downloads the picture. Returns the file name. */
export function downloadScreenshot({ renderer, scene, camera }, date) {
  renderer.render(scene, camera);
  // Read back in the same task as the render: the drawing buffer is not preserved.
  const url = renderer.domElement.toDataURL('image/png');
  const name = screenshotFileName(date);
  downloadUrl(name, url);
  return name;
}
