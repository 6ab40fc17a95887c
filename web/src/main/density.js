// Density buttons: the buttons of "controls" that carry a data-scale choose how many
// region neurons are shown (the tour buttons of the same bar are not density buttons).

export function wireDensityButtons(brain, doc = globalThis.document) {
  const bar = doc?.getElementById('controls');
  if (!bar) return [];
  const buttons = [...bar.querySelectorAll('button[data-scale]')].filter((b) => Number(b.dataset.scale) > 0);
  for (const button of buttons) {
    button.addEventListener('click', () => {
      for (const other of buttons) other.classList.toggle('active', other === button);
      brain.setScale(Number(button.dataset.scale));
    });
  }
  return buttons;
}
