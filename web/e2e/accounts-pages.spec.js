// The sign-in page and the profile page against the real local service, in Chromium.
import { test, expect } from './service-fixture.js';

async function registerAccount(request, email, username = '') {
  const answer = await (await request.post('/api/auth/register', { data: { email, password: 'secret-123', username } })).json();
  expect(answer.token).toBeTruthy();
  return answer;
}

async function withToken(page, token) {
  await page.addInitScript((t) => localStorage.setItem('veltrix_token', t), token);
}

test('the sign-in page refuses what it must, shows the service\'s answers, and signs in with e-mail', async ({ page, request }) => {
  await registerAccount(request, 'lin@example.com');
  await page.goto('/login.html');
  const message = page.locator('#login-message');

  await page.click('#login-btn');
  await expect(message).toHaveText('> INCOMPLETE CREDENTIALS');
  await page.fill('#login-email', 'lin@example.com');
  await page.fill('#login-password', 'wrong-pass');
  await page.click('#login-btn');
  await expect(message).toHaveText('> ACCESS DENIED: 邮箱或密码错误');
  await expect(page.locator('#login-btn')).toBeEnabled();

  await page.click('.tab[data-form="phone-form"]');
  for (const [number, expected] of [['12800138000', '> INVALID PHONE NUMBER']]) {
    await page.fill('#phone-number', number);
    await page.click('#send-code-btn');
    await expect(message).toHaveText(expected);
  }
  await page.fill('#phone-number', '13800138000');
  await page.click('#send-code-btn');
  await expect(message).toHaveText(/^> \S/);
  await expect(message).not.toHaveText('> INVALID PHONE NUMBER');
  await expect(page.locator('#send-code-btn')).toHaveText('重新发送');
  await page.fill('#phone-code', '12');
  await page.click('#phone-login-btn');
  await expect(message).toHaveText('> INCOMPLETE');
  await page.mouse.move(900, 200);
  await page.screenshot({ path: '/tmp/accounts-login-page.png' });

  await page.click('.tab[data-form="login-form"]');
  await page.fill('#login-password', 'secret-123');
  await page.click('#login-btn');
  await expect(message).toHaveText('> ACCESS GRANTED. WELCOME BACK.');
  expect(await page.evaluate(() => [!!localStorage.getItem('veltrix_token'), JSON.parse(localStorage.getItem('veltrix_user')).email]))
    .toEqual([true, 'lin@example.com']);
  await page.waitForURL(/\/app\.html$/, { timeout: 30_000 });
});

test('the profile page asks for a sign-in, or an expired one, before showing anything', async ({ page }) => {
  await page.goto('/profile.html');
  await expect(page.locator('#profile-state')).toHaveText('请先登录');
  await expect(page.locator('#profile-state a')).toHaveAttribute('href', 'index.html');
  await withToken(page, 'not-a-real-token');
  await page.goto('/profile.html');
  await expect(page.locator('#profile-state')).toHaveText('登录已过期，请重新登录');
});

test('the profile page shows the account as text and its calls reach the service', async ({ page, request }) => {
  const { token } = await registerAccount(request, 'kim@example.com', '<b>kim</b>');
  await withToken(page, token);
  await page.goto('/profile.html');
  const toasts = page.locator('#toast-stack');

  await expect(page.locator('#profile-name')).toHaveText('<b>kim</b>');
  expect(await page.locator('#account-card b').count()).toBe(0);
  await expect(page.locator('#profile-avatar')).toHaveText('<');
  await expect(page.locator('#profile-email')).toHaveText('kim@example.com');
  await expect(page.locator('#brain-status')).toHaveText('大脑尚未初始化');
  await expect(page.locator('#journal-body')).toContainText('暂无内心独白记录');

  await page.click('#backup-btn');
  await expect(toasts).toContainText('没有可备份的大脑数据');
  await page.click('#brain-init-btn');
  await expect(toasts).toContainText('大脑已初始化');
  await expect(page.locator('#brain-status')).toHaveText(/^大小 \d+(\.\d)? (B|KB) · 更新于 刚刚$/);
  await expect(page.locator('#brain-card')).toContainText('1. 初始觉醒');
  await page.click('#backup-btn');
  await expect(toasts).toContainText('大脑已备份到云端');

  await page.fill('#profile-form [name="username"]', 'Kim Park');
  await page.click('#profile-form button[type="submit"]');
  await expect(toasts).toContainText('资料已保存');
  await expect(page.locator('#profile-name')).toHaveText('Kim Park');

  await page.fill('#password-form [name="old"]', 'secret-123');
  await page.fill('#password-form [name="next"]', 'newpass-456');
  await page.fill('#password-form [name="confirm"]', 'newpass-457');
  await page.click('#password-form button[type="submit"]');
  await expect(toasts).toContainText('两次新密码不一致');
  await page.fill('#password-form [name="confirm"]', 'newpass-456');
  await page.click('#password-form button[type="submit"]');
  await expect(toasts).toContainText('密码修改成功');
  await expect(page.locator('#password-form [name="old"]')).toHaveValue('');

  await page.fill('#delete-form [name="confirm"]', 'delete');
  await page.click('#delete-form button[type="submit"]');
  await expect(toasts).toContainText('请输入 DELETE 确认');
  await page.screenshot({ path: '/tmp/accounts-profile.png', fullPage: true });

  const relogin = await (await request.post('/api/auth/login', { data: { email: 'kim@example.com', password: 'newpass-456' } })).json();
  expect(relogin.user?.username).toBe('Kim Park');
});
