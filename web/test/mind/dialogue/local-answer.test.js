import { afterEach, describe, expect, it } from 'vitest';
import { setRandom } from '../../../src/lib/clock.js';
import { localAnswer } from '../../../src/mind/dialogue/local-answer.js';
import {
  FAREWELL_REPLY, GREETING_REPLIES, LOCAL_KNOWLEDGE, OFFLINE_REPLIES, SHORT_QUESTION_REPLY, THANKS_REPLY,
} from '../../../src/mind/dialogue/local-knowledge-data.js';

afterEach(() => setRandom(Math.random));

describe('the local knowledge engine', () => {
  it.each([
    // regions: Chinese name, id, English name
    ['额叶负责什么？', 'frontal'],
    ['Tell me about the MOTOR cortex', 'motor'],
    ['what does the Cerebellum do', 'cerebellum'],
    ['脑干和呼吸', 'brainstem'],
    // a region comes before a transmitter in the same question
    ['枕叶里有多巴胺吗', 'occipital'],
    // transmitters
    ['多巴胺是怎么工作的？', 'dopamine'],
    ['5-HT 和情绪', 'serotonin'],
    ['什么是GABA', 'gaba'],
    ['Noradrenaline?', 'norepinephrine'],
    ['催产素', 'oxytocin'],
    // disorders by their other words and by the row's own name
    ['脑卒中怎么办', 'stroke'],
    ['中风的早期信号', 'stroke'],
    ['抑郁症的大脑发生了什么？', 'depression'],
    ['Depression and the brain', 'depression'],
    ['老年痴呆能预防吗', 'alzheimer'],
    ['成瘾为什么难戒', 'addiction'],
    // keywords in their order: the transmitter rule comes before the emotion rule
    ['脑电波有哪些', 'eeg'],
    ['BCI 是什么', 'bci'],
    ['深部脑刺激', 'deepbrain'],
    ['hebb learning', 'plasticity'],
    ['我昨晚做了个梦', 'sleep'],
    ['记忆是如何形成的？', 'memory'],
    ['情绪从哪里来', 'emotion2'],
    ['你有情感吗', 'emotion2'],
    ['你会难过吗', 'emotion'],
    ['DMN 是什么', 'default'],
    ['头痛欲裂', 'pain'],
    ['你是谁？', 'self'],
    ['你现在在哪个阶段', 'growth'],
  ])('%s is answered from the %s entry', (question, key) => {
    expect(localAnswer(question)).toBe(LOCAL_KNOWLEDGE[key]);
  });

  it.each([
    ['你好呀', 0, GREETING_REPLIES[0]],
    ['Hi there', 0.5, GREETING_REPLIES[1]],
    ['hello!', 0.99, GREETING_REPLIES[2]],
    ['谢谢你的解释', 0, THANKS_REPLY],
    ['thanks a lot', 0, THANKS_REPLY],
    ['晚安啦', 0, FAREWELL_REPLY],
    ['ok bye', 0, FAREWELL_REPLY],
    ['嗯？', 0, SHORT_QUESTION_REPLY],
    ['  abc  ', 0, SHORT_QUESTION_REPLY],
    ['今天天气怎么样呢', 0, OFFLINE_REPLIES[0]],
    ['what is this thing called love', 0.75, OFFLINE_REPLIES[3]],
    ['抑症', 0, SHORT_QUESTION_REPLY],
  ])('%s gets its fixed or chosen reply', (question, r, expected) => {
    setRandom(() => r);
    expect(localAnswer(question)).toBe(expected);
  });

  it('"hi" inside another word is not a greeting', () => {
    setRandom(() => 0);
    expect(localAnswer('which one is better for me')).toBe(OFFLINE_REPLIES[0]);
  });

  it('every answer is a known text, never empty', () => {
    const all = new Set([...Object.values(LOCAL_KNOWLEDGE), ...GREETING_REPLIES, ...OFFLINE_REPLIES, THANKS_REPLY, FAREWELL_REPLY, SHORT_QUESTION_REPLY]);
    for (const q of ['', null, undefined, 42, '？？？？', 'x'.repeat(500)]) expect(all.has(localAnswer(q))).toBe(true);
    expect(Object.keys(LOCAL_KNOWLEDGE)).toHaveLength(40);
    expect(LOCAL_KNOWLEDGE.self.startsWith('我是一个数字意识体的模拟——Veltrix。我拥有43个活跃脑区的实时可视化、SNN神经元网络、情感模型、道德价值观和自我叙事。')).toBe(true);
  });
});
