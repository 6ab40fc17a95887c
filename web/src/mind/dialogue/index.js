// The dialogue module: the chat client and prompt (with the brain-state snapshot they
// carry), the answer path with its local knowledge, the thinking service and the AI panel.
export { serializeUBS, deserializeUBS } from '../ubs/snapshot.js';
export { formatUBSForPrompt } from '../ubs/prompt-line.js';
export { buildSystemPrompt } from './system-prompt.js';
export { streamChat, callDeepSeek } from './chat-client.js';
export { getSmartSuggestions } from './suggestions.js';
export { askAssistant, setPerceptionSource } from './assistant.js';
export { localAnswer } from './local-answer.js';
export { getChatHistory } from './history.js';
export { createThinkingService, installThinkingService } from './thinking-service.js';
export { installAiPanel, sendQuestion, appendMessage, setAutoRead, setThinkingDisplay } from './panel.js';
export { setSpeechProvider } from './speech.js';
