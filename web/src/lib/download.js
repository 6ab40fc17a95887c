// Saving a file from the page: a hidden link to the data, clicked once.

/** Offers `url` (a data or object URL) as a download named `fileName`; false without a document. */
export function downloadUrl(fileName, url) {
  const doc = globalThis.document;
  if (!doc?.body) return false;
  const link = doc.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  doc.body.appendChild(link);
  link.click();
  link.remove();
  return true;
}

/** Offers `text` as a UTF-8 plain-text download; false where the page cannot make files. */
export function downloadText(fileName, text) {
  if (typeof Blob === 'undefined' || !globalThis.URL?.createObjectURL) return false;
  const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
  const done = downloadUrl(fileName, url);
  // The click has handed the data over; the URL may go once the download has started.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
  return done;
}
