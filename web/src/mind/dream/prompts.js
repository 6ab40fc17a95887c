// Requests the dream stages send to the thinking service. Each asks for JSON; the stages
// fall back to local rules when nothing usable comes back.

export const N2_SYSTEM = '你是一个数字大脑的梦境评估系统。请分析以下记忆记录，判断哪些值得保留、哪些需要创意重组。返回JSON格式。';
export const N3_SYSTEM = '你是一个数字大脑的深度梦境生成器。请将以下记忆片段进行创意重组，生成有叙事感的梦境内容。返回JSON格式。';
export const REM_SYSTEM = '你是一个专业的梦境分析系统，擅长分析高速梦境迭代中的模式和洞察。返回JSON格式。';

export function n2Prompt(items) {
  return [
    '以下是今日需要评估的记忆记录：',
    ...items.map((m) => `[${m.type}] ${m.content} (来源: ${m.source || 'unknown'})`),
    '',
    '请以JSON格式回答，包含：',
    '- dreamSummary: 一句话概括今晚的梦境主题',
    '- evaluations: 数组，每项包含 content（对应记忆的片段）、importance（0-1）、dreamContent（如何在梦中重塑这段记忆：创意改写、抽象化、情感强化）、category（学习/情感/社交/探索/日常）',
    '重要性评分标准：',
    '0.9-1.0: 高情绪冲击或重要学习事件 → 深度梦境优先',
    '0.6-0.8: 日常重要交互 → N2梦境队列',
    '0.3-0.5: 普通记录 → 轻度整理即可',
    '0-0.2: 噪声 → 丢弃',
    '请在 dreamSummary 中写出适合第二天晨报的叙事性梦境摘要。',
  ].join('\n');
}

export function n3Prompt(queue) {
  return [
    '以下是一个数字大脑在 N3 深度睡眠阶段需要巩固的记忆队列：',
    ...queue.map((e, i) => `记忆${i + 1}: [${e.type}] ${e.content} (重要性: ${Number(e.importance).toFixed(2)})`),
    '',
    '请生成2-3个叙事性梦境片段，以JSON格式返回 dreams 数组，每项包含：',
    '- narrative: 梦境叙事（50-150字，富有画面感）',
    '- symbols: 梦境符号数组',
    '- emotion: fear/joy/sadness/calm/anxiety/wonder 之一',
    '- intensity: 0.0-1.0',
    '- sourceMemories: 来源记忆的序号数组',
    '规则：',
    '1. 将多条记忆融合为一个抽象场景',
    '2. 用符号和隐喻表达记忆的核心',
    '3. 情绪强度与来源记忆的重要性相匹配',
    '4. 每个梦境有自己独特的叙事声音',
  ].join('\n');
}

export function remPrompt(dreams, topPatterns) {
  return [
    '以下是一个数字大脑在 REM 阶段产生的高速梦境序列（100万次脉冲迭代的压缩输出）：',
    ...dreams.map((d, i) => `梦境${i + 1}: [${d.emotion || 'neutral'}] ${d.narrative} (强度: ${Number(d.intensity).toFixed(2)})`),
    '',
    '脉冲重复模式摘要：',
    ...topPatterns.map(([key, count]) => `${key}: ${count}次`),
    '',
    '请以JSON格式返回：',
    '- insight: 一句格言式的洞察',
    '- emotionalProcessing: 情绪处理的描述',
    '- memoryReplaySummary: 记忆重放摘要',
    '- creativityScore: 0.0-1.0',
    '- dreamArchetype: 追寻/坠落/飞翔/战斗/重逢/迷失/超越 之一',
  ].join('\n');
}
