// Questions the panel can offer: a fixed list, led by the active pathology when there is one.
import { lazyExport } from '../ubs/modules.js';

export const SUGGESTIONS = [
  '额叶有什么功能？',
  '多巴胺是怎么工作的？',
  '抑郁症的大脑发生了什么？',
  '记忆是如何形成的？',
  '大脑消耗多少能量？',
  '你能看到我大脑的什么状态？',
  'SNN 数字孪生是什么？',
  '聊聊你对自己的认知',
];
export const MAX_SUGGESTIONS = 6;

async function activePathology() {
  try {
    const current = (await lazyExport('getCurrentPathology'))?.();
    const id = current && typeof current === 'object' ? current.id : current;
    return typeof id === 'string' && id && id !== 'normal' ? id : null;
  } catch {
    return null;
  }
}

/** Up to six suggested questions. */
export async function getSmartSuggestions() {
  const pathology = await activePathology();
  const list = pathology ? [`当前病理模式${pathology}是怎么发生的？`, ...SUGGESTIONS] : SUGGESTIONS;
  return list.slice(0, MAX_SUGGESTIONS);
}
