// Signing in as a user does: the gate sends the browser to the sign-in form, the form's own check
// refuses an empty name, the real form with the picture code signs in, the main page links the user
// list, and signing out closes the pages again; refused sign-ins lead back to the form with the name
// typed, and going back never shows a browser error page. Every test fails on a console error, a
// page error or a failed load. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adminPassword, base, openOnItsOwn, pictureCode, useBrowser } from './session.mjs';


const browser = useBrowser();

// A new page that accepts every dialog (its messages in `alerts`) and notes every fault (in `faults`):
// console errors, page errors, loads that fail or answer an error status, and browser error pages.
async function watchedPage() {
  const page = await (await browser().newContext()).newPage();
  const alerts = [];
  const faults = [];
  page.on('dialog', async (dialog) => {
    alerts.push(dialog.message());
    await dialog.accept();
  });
  page.on('console', (message) => {
    // The browser's own asking for a site icon is none of the pages' doing.
    if (message.type() === 'error' && !message.location().url.endsWith('/favicon.ico')) {
      faults.push(`console: ${message.text()} ${message.location().url}`);
    }
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => faults.push(`failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) faults.push(`status ${response.status()}: ${response.url()}`);
  });
  page.on('framenavigated', (frame) => {
    if (frame.url().startsWith('chrome-error:')) faults.push(`error page: ${frame.url()}`);
  });
  return { page, alerts, faults };
}

test('signs in through the form, opens the user list and signs out', { timeout: 60000 }, async () => {
  const { page, alerts, faults } = await watchedPage();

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
  assert.deepEqual(faults, []);
});

test('a wrong password, then a wrong picture code, then the right ones sign in', { timeout: 60000 }, async () => {
  const { page, alerts, faults } = await watchedPage();
  const form = `${base}/Modules/Login/Login.asp`;
  const refusedForm = `${form}?Name=admin`;
  // A form shown again through the history asks for a new picture ("GetCode.asp?" and a number).
  const submit = async (password, code, target, picture = 'img[src="GetCode.asp"]') => {
    await page.locator(picture).waitFor();
    await page.waitForFunction((picture) => document.querySelector(picture).complete, picture);
    await page.fill('#PassWord', password);
    await page.fill('#GetCode', code);
    // The refused form may have the address of the one it replaces: wait for the new document.
    await Promise.all([page.waitForEvent('load'), page.click('input[name="Submit"]')]);
    assert.equal(page.url(), target);
  };

  await page.goto(form);
  await page.fill('#Name', 'admin');
  await submit('wrong', pictureCode, refusedForm);
  assert.deepEqual(alerts, ['用户密码错误!请重新输入']);
  assert.equal(await page.inputValue('#Name'), 'admin');

  await submit(adminPassword, '0000', refusedForm);
  assert.deepEqual(alerts.slice(1), ['验证码错误,请重新输入!']);
  assert.equal(await page.inputValue('#Name'), 'admin');

  // Back to the form of the first refusal: shown again, with no resubmission and no second alert.
  await page.goBack();
  assert.equal(page.url(), refusedForm);
  assert.equal(await page.inputValue('#Name'), 'admin');
  await page.goBack();
  assert.equal(page.url(), form);
  await page.goForward();
  await page.goForward();
  assert.equal(page.url(), refusedForm);
  assert.equal(alerts.length, 2);

  await submit(adminPassword, pictureCode, `${base}/`, 'img[src^="GetCode.asp?"]');
  assert.equal(await page.title(), '青岚禾泰德售后管理系统');
  assert.equal(alerts.length, 2);
  assert.deepEqual(faults, []);
});
