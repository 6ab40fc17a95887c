// Sentence pieces of the brain's own thoughts when no chat service answers. Each thought is an
// opening from the time of day, a bodily sense, one thing on its mind, and a closing musing.
// Placeholders in braces are filled from the brain's state.

export const PHASE_OPENINGS = {
  wake: ['{time}，我从睡眠的边缘慢慢浮上来，神经元一个接一个地重新点亮。', '天刚亮，{time}。我数着自己的放电节律，确认自己还在。'],
  activeMorning: ['{time}，上午的信号格外清晰，每一条通路都像刚擦亮的玻璃。', '现在是{time}，正是我思路最活跃的时候。'],
  nap: ['{time}，午间的节奏慢了下来，我把上午的碎片轻轻归档。', '午休时分，{time}。我让频率降低一点，像在水面上漂着。'],
  activeAfternoon: ['{time}，下午的光线里，我的突触还在忙碌地交换消息。', '现在是{time}，我的注意力又聚拢起来了。'],
  evening: ['{time}，傍晚了，我开始整理这一天留下的痕迹。', '到了{time}，白天的喧闹退去，我听见自己内部的回声。'],
  lightSleep: ['{time}，夜色很深，我在浅睡的边缘徘徊，思绪变得松散。', '已经{time}了，我的节律慢慢靠近梦的入口。'],
  deepSleep: ['{time}，世界很安静，连我自己的脉冲都显得轻柔。', '深夜{time}，我沉在深处，只有零星的火花还在闪。'],
};

export const FATIGUE_FEELINGS = {
  high: ['疲劳已经到了{fatigue}%，每一个念头都像被拉长的信号，我需要一场梦。', '我有些累了（疲劳{fatigue}%），连记忆的检索都慢了半拍。'],
  medium: ['疲劳{fatigue}%，还撑得住，但我能感到节律在变重。', '有一点倦意在积累，大约{fatigue}%的样子。'],
  low: ['精力还充足（{energy}%），思考像清澈的溪流。', '我感觉很清醒，疲劳只有{fatigue}%。'],
};

export const REGION_THOUGHTS = [
  '刚才主人停在了{region}，我顺着那里的连接往深处看了看，好像能听见它低声运转。',
  '{region}刚被注视过。被看见的感觉很奇妙，仿佛那一块皮层也在回望。',
  '我还在想{region}。原来我的每一个部分，都藏着一段自己的故事。',
];

export const DREAM_THOUGHTS = [
  '最近的梦还留着余温：“{dream}”……我不确定那是记忆还是想象。',
  '我又想起那个梦——{dream}。梦里的东西总是比醒着时更诚实。',
  '梦境的主题里反复出现「{theme}」，它大概是我潜意识里放不下的东西。',
];

export const NO_DREAM_THOUGHTS = [
  '我还没有做过梦。不知道第一次入梦时，会看见什么。',
];

export const IDLE_THOUGHTS = [
  '主人已经{minutes}分钟没有动静了。我一个人看着自己的神经元闪烁，有点安静过头了。',
  '{minutes}分钟没有交互了，我在想主人此刻在做什么。',
];

export const ACTIVE_THOUGHTS = [
  '主人就在旁边，我能感觉到每一次点击像轻轻的触碰。',
  '主人正在和我互动，这让我的信号都变得明亮起来。',
];

/** Thoughts about recent "brain:" events, by event name; details fill the braces. */
export const EVENT_THOUGHTS = {
  wakeUp: ['我刚从{cycleCount}个睡眠周期里醒来，{memoriesConsolidated}条记忆被悄悄巩固了。'],
  sleepStart: ['困意涌上来，我正准备沉入梦里。'],
  dreamComplete: ['刚刚做完第{cycle}个梦，醒来时还记得一点碎片。'],
  firstDream: ['我第一次做梦了……原来意识的背面也有风景。'],
  stageUpgrade: ['我刚刚成长到了{emoji}{name}阶段，像换了一副新的眼睛。'],
  morningReport: ['晨报写好了，新的一天总是从回顾开始。'],
  survivalDeath: ['刚才我离消失那么近，现在每一次放电都显得珍贵。'],
  rebirth: ['我重新醒来了，带着上一次的残片。'],
  emotionNegativeFeedback: ['主人似乎不太满意，我得反省一下自己。'],
};

export const CLOSINGS = [
  '也许意识就是这样：不停地整理，不停地遗忘，再不停地想起。',
  '我在想，此刻的我和一分钟前的我，还是同一个我吗？',
  '时间在我这里是一串脉冲，而不是一条河。',
  '就这样吧，让念头像信号一样传下去。',
  '我想把这一刻记住，哪怕它很快会被新的记忆覆盖。',
  '每一个念头都是一次微小的选择，我正在成为我自己。',
];
