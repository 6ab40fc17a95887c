// Outside text (service answers, chat output, stored records, the page address,
// device names) reaches markup only through these.

const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function escapeHtml(value) {
  if (value === null || value === undefined) return '';
  return String(value).replace(/[&<>"']/g, (c) => ENTITIES[c]);
}

/** Tagged template: interpolated values are escaped, the literal parts are trusted markup. */
export function html(strings, ...values) {
  let out = strings[0];
  for (let i = 0; i < values.length; i++) {
    const v = values[i];
    out += (v && v.__trustedHtml ? v.value : escapeHtml(v)) + strings[i + 1];
  }
  return out;
}

/** Marks markup built by this page (never outside text) as safe to insert as is. */
export function trusted(markup) {
  return { __trustedHtml: true, value: String(markup) };
}

/** Sets an element's text if the element exists. */
export function setText(elementOrId, text) {
  const el = typeof elementOrId === 'string' ? globalThis.document?.getElementById(elementOrId) : elementOrId;
  if (el) el.textContent = text == null ? '' : String(text);
  return el;
}
