// Main module of app.html: loads the update notice (window.__hotUpdate), writes the
// version label, and starts the boot once the document has been parsed.
import { loadVersionLabel } from './update-notice.js';
import { startBoot } from './boot.js';

loadVersionLabel();

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', () => startBoot(), { once: true });
else startBoot();
