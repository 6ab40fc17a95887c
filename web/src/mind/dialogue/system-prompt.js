// The system prompt: who the brain is, what it knows, how it talks, and what it is
// showing right now.
import { CONFIG } from '../../main/config.js';
import { formatUBSForPrompt } from '../ubs/prompt-line.js';

export const KNOWLEDGE_LINES = [
  '你的知识库涵盖以下领域：',
  '1. 脑科学：43个脑区功能与交互、神经递质系统、神经可塑性',
  '2. 脑疾病：35种脑部疾病的病理机制与临床表现',
  '3. 脑电(EEG)：各频段(δ/θ/α/β/γ)的生理和心理含义',
  '4. 脑机接口：P300、运动想象、SSVEP、fMRI',
  '5. 数字孪生大脑：Izhikevich神经元模型、STDP学习、药物模拟',
  '6. 前沿科技：AI、BCI、神经科学最新进展',
  '7. 通用知识：日常聊天、建议、问答、创意',
];

export const STYLE_LINES = [
  '对话风格：',
  '- 使用中文回答，自然亲切',
  '- 适当使用比喻和幽默',
  '- 根据上下文调整回答长度',
  '- 如果用户问的是脑科学问题，展示专业知识',
  '- 如果用户聊天，展示个性和温度',
  '- 如果用户需要建议，提供实用见解',
];

export const LENGTH_LINE = '回答长度：简洁为主（100-300字），除非用户要求详细。';

/** The system prompt for a UBS snapshot (or none). */
export function buildSystemPrompt(snapshot, { config = CONFIG } = {}) {
  const prompt = config.deepseek?.systemPrompt || {};
  let text = [
    `你是 ${prompt.role ?? ''}。`,
    prompt.personality ?? '',
    prompt.tone ?? '',
    ...KNOWLEDGE_LINES,
    ...STYLE_LINES,
    LENGTH_LINE,
  ].join('\n');
  const stateLine = snapshot ? formatUBSForPrompt(snapshot) : '';
  if (stateLine) text += stateLine;
  if (snapshot?.user?.isLoggedIn) text += `\n当前用户: ${snapshot.user.name}`;
  return text;
}
