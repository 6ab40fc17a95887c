import { describe, expect, it } from 'vitest';
import { escapeHtml, html, setText, trusted } from '../../src/lib/escape.js';

describe('escaping outside text', () => {
  it.each([
    ['markup', '<img src=x onerror="alert(1)">', '&lt;img src=x onerror=&quot;alert(1)&quot;&gt;'],
    ['ampersands first, so entities are not doubled wrongly', '&lt;', '&amp;lt;'],
    ['single quotes', "it's", 'it&#39;s'],
    ['null', null, ''],
    ['undefined', undefined, ''],
    ['numbers', 0, '0'],
  ])('escapes %s', (_, input, expected) => {
    expect(escapeHtml(input)).toBe(expected);
  });

  it('escapes interpolated values in the html template and keeps the literal markup and trusted parts', () => {
    const name = '<b>x</b>';
    const icon = trusted('<i class="ok"></i>');
    expect(html`<span title="${name}">${icon}${name}</span>`).toBe(
      '<span title="&lt;b&gt;x&lt;/b&gt;"><i class="ok"></i>&lt;b&gt;x&lt;/b&gt;</span>',
    );
  });

  it('leaves an element with outside text as text, never as elements', () => {
    const el = document.createElement('div');
    document.body.appendChild(el);
    el.innerHTML = html`<p>${'<script>bad()</script>'}</p>`;
    expect(el.querySelector('script')).toBeNull();
    expect(el.textContent).toBe('<script>bad()</script>');
    el.remove();
  });

  it('sets text by element or id and ignores a missing element', () => {
    const el = document.createElement('span');
    el.id = 'escape-target';
    document.body.appendChild(el);
    expect(setText('escape-target', '<b>1</b>')).toBe(el);
    expect(el.innerHTML).toBe('&lt;b&gt;1&lt;/b&gt;');
    setText(el, null);
    expect(el.textContent).toBe('');
    expect(setText('no-such-id', 'x')).toBeNull();
    el.remove();
  });
});
