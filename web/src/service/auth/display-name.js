// How a user is named on the page: the user name, else the e-mail's local part.

export function displayName(user) {
  if (!user) return '';
  const name = typeof user.username === 'string' ? user.username.trim() : '';
  if (name) return name;
  const email = typeof user.email === 'string' ? user.email : '';
  return email.split('@')[0] || '';
}

/** The badge letter: the first character of the display name, upper case ("U" when none). */
export function initialOf(user) {
  const first = Array.from(displayName(user))[0];
  return first ? first.toUpperCase() : 'U';
}
