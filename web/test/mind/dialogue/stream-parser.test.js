import { describe, expect, it } from 'vitest';
import { createStreamParser } from '../../../src/mind/dialogue/stream-parser.js';

const enc = new TextEncoder();
const event = (delta) => `data: ${JSON.stringify({ choices: [{ delta }] })}`;

function parse(chunks) {
  const out = { reasoning: '', content: '', pieces: 0 };
  const parser = createStreamParser({
    onReasoning: (t) => {
      out.reasoning += t;
    },
    onContent: (t) => {
      out.content += t;
      out.pieces++;
    },
  });
  for (const c of chunks) if (parser.push(c)) break;
  parser.end();
  return out;
}

// Every awkward thing a stream may hold, with Chinese text so that characters span bytes.
const STREAM = [
  ': keep-alive',
  '',
  event({ role: 'assistant', content: '' }),
  event({ reasoning_content: '先想想' }),
  event({ reasoning_content: '再答', content: '不应出现' }),
  'data:',
  'data: ',
  'data: {broken json',
  event({ content: '额叶是' }),
  `${event({ content: '大脑的“CEO”😀' })}\r`,
  'event: ping',
  event({ content: '。' }),
  'data: [DONE]',
  event({ content: '结束之后的文字' }),
  '',
].join('\n');
const EXPECTED = { reasoning: '先想想再答', content: '额叶是大脑的“CEO”😀。' };

describe('the stream parser', () => {
  it('reads the whole stream given at once', () => {
    expect(parse([enc.encode(STREAM)])).toMatchObject(EXPECTED);
  });

  it('gives the same text for a split at every byte, inside characters and lines alike', () => {
    const bytes = enc.encode(STREAM);
    const wrong = [];
    for (let i = 1; i < bytes.length; i++) {
      const r = parse([bytes.subarray(0, i), bytes.subarray(i)]);
      if (r.content !== EXPECTED.content || r.reasoning !== EXPECTED.reasoning) wrong.push(i);
    }
    expect(wrong).toEqual([]);
  });

  it('gives the same text for every pair of split points', () => {
    const bytes = enc.encode([event({ content: '脑' }), event({ content: '波' }), 'data: [DONE]'].join('\n'));
    const wrong = [];
    for (let i = 1; i < bytes.length; i++) {
      for (let j = i + 1; j < bytes.length; j++) {
        if (parse([bytes.subarray(0, i), bytes.subarray(i, j), bytes.subarray(j)]).content !== '脑波') wrong.push([i, j]);
      }
    }
    expect(wrong).toEqual([]);
  });

  it('reads one byte at a time', () => {
    const bytes = enc.encode(STREAM);
    const chunks = Array.from(bytes, (_, i) => bytes.subarray(i, i + 1));
    expect(parse(chunks)).toMatchObject(EXPECTED);
  });

  it.each([
    ['a missing [DONE] with a final line feed', `${event({ content: '甲' })}\n${event({ content: '乙' })}\n`, '甲乙'],
    ['a missing [DONE] and a last line without line feed', `${event({ content: '甲' })}\n${event({ content: '乙' })}`, '甲乙'],
    ['a last line cut in the middle of its JSON', `${event({ content: '甲' })}\ndata: {"choices":[{"delta":{"content":"乙`, '甲'],
    ['only comments and empty data lines', ': a\n\ndata:\ndata: \n:b', ''],
    ['a body that is not a stream at all', '{"error":"桌面离线模式"}', ''],
    ['an event without choices', 'data: {"id":"x"}\ndata: {"choices":[]}\n', ''],
    ['content that is not text', 'data: {"choices":[{"delta":{"content":42}}]}\n', ''],
  ])('survives %s', (_name, text, content) => {
    expect(parse([enc.encode(text)]).content).toBe(content);
  });

  it('hands on each content event as its own piece', () => {
    const text = [event({ content: 'a' }), event({ content: 'b' }), event({ content: '' }), event({ content: 'c' })].join('\n');
    expect(parse([text])).toMatchObject({ content: 'abc', pieces: 3 });
  });

  it('says done once [DONE] arrives and ignores everything pushed after it', () => {
    const parser = createStreamParser({ onContent: () => { throw new Error('no content expected'); } });
    expect(parser.push('data: [DO')).toBe(false);
    expect(parser.push('NE]\n')).toBe(true);
    expect(parser.push(`${event({ content: 'x' })}\n`)).toBe(true);
    parser.end();
    expect(parser.done).toBe(true);
  });
});
