// Small element builder: every text goes in as text, never as markup.

/**
 * el('button', {id: 'x', class: 'y', type: 'button', onclick: fn}, 'text', child, …)
 * Attributes starting with "on" become listeners; `style` and `dataset` take records.
 */
export function el(tag, attributes = {}, ...children) {
  const node = globalThis.document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value == null || value === false) continue;
    if (name.startsWith('on') && typeof value === 'function') node.addEventListener(name.slice(2), value);
    else if (name === 'style' && typeof value === 'object') Object.assign(node.style, value);
    else if (name === 'dataset' && typeof value === 'object') Object.assign(node.dataset, value);
    else if (name === 'class') node.className = String(value);
    else node.setAttribute(name, value === true ? '' : String(value));
  }
  for (const child of children.flat()) {
    if (child == null || child === false) continue;
    node.append(child instanceof globalThis.Node ? child : String(child));
  }
  return node;
}
