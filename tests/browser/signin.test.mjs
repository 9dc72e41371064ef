// Signing in as a user does: the gate sends the browser to the sign-in form, the form's own check
// refuses an empty name, the real form with the picture code signs in, the main page links the user
// list, and signing out closes the pages again. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adminPassword, base, openOnItsOwn, pictureCode, useBrowser } from './session.mjs';


const browser = useBrowser();

test('signs in through the form, opens the user list and signs out', { timeout: 60000 }, async () => {
  const page = await (await browser().newContext()).newPage();
  const alerts = [];
  page.on('dialog', async (dialog) => {
    alerts.push(dialog.message());
    await dialog.accept();
  });

  await page.goto(`${base}/`);
  assert.equal(new URL(page.url()).pathname, '/Modules/Login/Login.asp');
  // The picture code is a real image the browser draws.
  const picture = page.locator('img[src="GetCode.asp"]');
  await picture.waitFor();
  assert.ok(await picture.evaluate((img) => img.complete && img.naturalWidth > 0));

  // The form's own check: no name, no post.
  await page.click('input[name="Submit"]');
  assert.deepEqual(alerts, ['请输入帐号!']);
  assert.equal(new URL(page.url()).pathname, '/Modules/Login/Login.asp');

  await page.fill('#Name', 'admin');
  await page.fill('#PassWord', adminPassword);
  await page.fill('#GetCode', pictureCode);
  await Promise.all([page.waitForURL(`${base}/`), page.click('input[name="Submit"]')]);
  assert.equal(await page.title(), '青岚禾泰德售后管理系统');
  assert.equal(alerts.length, 1);

  await openOnItsOwn(page, '用户管理');
  assert.match(await page.title(), / -- 用户管理$/);
  const adminRow = page.locator('tr', { has: page.locator('td', { hasText: /^admin$/ }) });
  assert.equal(await adminRow.locator('td').nth(1).textContent(), '正常');
  assert.match(await adminRow.locator('td').nth(5).textContent(), /^\d{4}-\d{2}-\d{2}$/);  // signed in just now

  await page.goto(`${base}/`);
  await Promise.all([page.waitForURL('**/Login.asp?Action=Logout'), page.click('text=退出登录')]);
  await page.locator('#Name').waitFor();
  await page.goto(`${base}/Modules/SysInfo/User.asp`);
  assert.equal(new URL(page.url()).pathname, '/Modules/Login/Login.asp');
});
