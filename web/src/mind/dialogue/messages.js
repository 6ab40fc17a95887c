// Message elements of the AI panel. Every text — the user's, the model's, the service's —
// is set as text, never as markup.
import { speech } from './speech.js';

const doc = () => globalThis.document;

export function messageList() {
  return doc()?.getElementById('ai-messages') || null;
}

export function scrollToBottom() {
  const list = messageList();
  if (list) list.scrollTop = list.scrollHeight;
}

function element(tag, className, text) {
  const el = doc().createElement(tag);
  el.className = className;
  if (text != null) el.textContent = String(text);
  return el;
}

/** A plain message of any role ("user" or another) holding the text as text. */
export function appendPlainMessage(role, text) {
  const list = messageList();
  if (!list) return null;
  const el = element('div', `ai-msg ${role}`);
  el.appendChild(element('span', 'ai-msg-text', text));
  list.appendChild(el);
  scrollToBottom();
  return el;
}

let speakingButton = null;

function clearSpeaking() {
  speakingButton?.classList.remove('speaking');
  speakingButton = null;
}

/** Reads a message aloud with its button marked until the speech ends. */
export function speakWithButton(button, text) {
  clearSpeaking();
  speakingButton = button;
  button.classList.add('speaking');
  speech().speak(text, {
    onEnd: () => {
      if (speakingButton === button) clearSpeaking();
    },
  });
}

/** The read-aloud button: stops speech while something is spoken, else reads this message. */
export function addSpeakButton(messageEl, text) {
  const button = element('button', 'speak-btn', '🔊');
  button.type = 'button';
  button.title = '朗读';
  button.addEventListener('click', () => {
    if (speech().isSpeaking() || speakingButton) {
      speech().stop();
      clearSpeaking();
      return;
    }
    speakWithButton(button, text);
  });
  messageEl.appendChild(button);
  return button;
}

/** An answer that fills as it streams, with a blinking cursor until it is finished. */
export function appendStreamingAnswer() {
  const list = messageList();
  const el = element('div', 'ai-msg ai streaming');
  const textEl = element('span', 'ai-msg-text', '');
  const cursor = element('span', 'stream-cursor', '▍');
  el.append(textEl, cursor);
  list?.appendChild(el);
  scrollToBottom();
  let shown = '';
  const settle = () => {
    cursor.remove();
    el.classList.remove('streaming');
  };
  return {
    el,
    get text() {
      return shown;
    },
    append(chunk) {
      shown += chunk;
      textEl.textContent = shown;
      scrollToBottom();
    },
    replace(text) {
      shown = String(text ?? '');
      textEl.textContent = shown;
      scrollToBottom();
    },
    settle,
  };
}
