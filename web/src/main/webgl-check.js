// Whether the webview can draw the 3D view at all, and the notice shown when it cannot.

export function checkWebGL(doc = globalThis.document) {
  try {
    const canvas = doc.createElement('canvas');
    return !!(canvas.getContext('webgl') || canvas.getContext('experimental-webgl'));
  } catch {
    return false;
  }
}

/** Replaces the container's content with the notice and its two lines of advice. */
export function showWebGLNotice(container, doc = globalThis.document) {
  if (!container) return;
  const box = doc.createElement('div');
  box.className = 'webgl-notice';
  box.setAttribute('role', 'alert');
  const title = doc.createElement('h2');
  title.textContent = '浏览器不支持 WebGL';
  const line1 = doc.createElement('p');
  line1.textContent = '您的浏览器或设备不支持 WebGL 硬件加速，无法渲染 3D 大脑模型。';
  const line2 = doc.createElement('p');
  line2.textContent = '请尝试使用最新版 Chrome、Edge 或 Firefox 浏览器。';
  box.append(title, line1, line2);
  container.replaceChildren(box);
  doc.body?.classList.add('no-webgl');
}
