// How the panel reads answers aloud. The voice module plugs its own speech in with
// setSpeechProvider; until then the webview's speech synthesiser reads with a Chinese voice.

function browserSpeech() {
  const synth = globalThis.speechSynthesis;
  const Utterance = globalThis.SpeechSynthesisUtterance;
  let speaking = false;
  return {
    speak(text, { onEnd } = {}) {
      if (!synth || !Utterance || !String(text ?? '').trim()) {
        onEnd?.();
        return;
      }
      synth.cancel();
      const utterance = new Utterance(String(text));
      utterance.lang = 'zh-CN';
      const voice = synth.getVoices?.().find((v) => /^zh/i.test(v.lang || ''));
      if (voice) utterance.voice = voice;
      const finish = () => {
        speaking = false;
        onEnd?.();
      };
      utterance.onend = finish;
      utterance.onerror = finish;
      speaking = true;
      synth.speak(utterance);
    },
    stop() {
      speaking = false;
      synth?.cancel();
    },
    isSpeaking: () => speaking,
  };
}

let provider = browserSpeech();

/** provider: {speak(text, {onEnd}), stop(), isSpeaking()}; null restores the browser's. */
export function setSpeechProvider(next) {
  provider = next && typeof next.speak === 'function' ? next : browserSpeech();
}

export function speech() {
  return provider;
}
