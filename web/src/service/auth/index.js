// The account client of the main page. Importing it publishes __VELTRIX_USER__ (null until
// a sign-in), __submitAuth, __closeAuth and __logout.
import { publishFacade } from '../../lib/facade.js';
import {
  getCurrentUser, isAdmin, loginUser, logoutUser, onAuthChange, onBeforeSignOut, recoveryDecision,
  registerUser, restoreSession,
} from './session.js';
import { closeAuthDialog, isAuthDialogOpen, openAuthDialog, submitAuth } from './dialog.js';
import { createUserMenuButton } from './user-menu.js';
import { authRequest } from './request.js';
import { transferAnonymousData } from './transfer.js';
import { getToken } from './token.js';

/** `__logout`: closes the dialog and signs out (the sign-out may open it again, at the gate). */
async function logoutAndClose() {
  closeAuthDialog();
  await logoutUser();
}

function installWindowFunctions() {
  if (!globalThis.window) return;
  if (!('__VELTRIX_USER__' in globalThis.window)) globalThis.window.__VELTRIX_USER__ = getCurrentUser();
  publishFacade('__submitAuth', (mode) => submitAuth(mode));
  publishFacade('__closeAuth', () => closeAuthDialog());
  publishFacade('__logout', () => logoutAndClose());
}

installWindowFunctions();

export {
  authRequest, restoreSession, registerUser, loginUser, logoutUser, getCurrentUser, isAdmin, onAuthChange,
  onBeforeSignOut, recoveryDecision, openAuthDialog, closeAuthDialog, isAuthDialogOpen, submitAuth,
  createUserMenuButton, transferAnonymousData, getToken,
};
