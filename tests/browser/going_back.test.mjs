// Going back as a user does, with the browser's Back: a saved purchase form comes back fresh (a new
// document number, nothing of what was saved) and is stored again only when filled again; the
// statistics of a period shown again after another menu entry; a picture code renewed whenever the
// password change or the sign-in form comes back, so that the code it shows is the one the server
// takes. session.mjs starts the server; every test fails on a console error or a failed load (a
// browser error page such as the resubmission page is one).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { adminPassword, base, openInShell, pictureCode, postForm, signedInPage, submitTo, useBrowser } from './session.mjs';

const browser = useBrowser();

const values = (page, selector) => page.locator(selector).evaluateAll((inputs) => inputs.map((i) => i.value));

// Fills the open purchase form's first row and its fields.
async function fillPurchase(page, number, remark) {
  await page.fill('#ProductName_1', '回退电视');
  await page.fill('#Price_1', '1000');
  await page.fill('#Number_1', number);
  await page.selectOption('#Provider', { label: '回退供应商' });
  await page.selectOption('#Stock', { label: '回退仓库' });
  await page.fill('#Orderdate', '2027-01-02');
  await page.selectOption('#Mode', { label: '支票' });
  await page.fill('#Remark', remark);
}

test('a saved purchase comes back fresh and is stored again only when filled again', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await postForm(page, 'StockInfo.Asp?Action=SaveAdd', { Coding: 'BK1', Name: '回退仓库', Remark: '' }, 'StockInfo.Asp');
  await postForm(page, 'Provider.asp?Action=SaveAdd', { Name: '回退供应商', Address: '杭州', Tel: '0571333', Fax: '', Remark: '' },
    'Provider.asp');

  await page.goto(`${base}/Purchase.Asp?Action=Add`);
  await fillPurchase(page, '10', '第一批');
  const first = await page.inputValue('#Coding');
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');

  await page.goBack({ waitUntil: 'load' });
  assert.match(page.url(), /Action=Add$/);
  const second = await page.inputValue('#Coding');
  assert.match(second, /^QLT\d+$/);
  assert.notEqual(second, first);
  assert.deepEqual(await values(page, '#Product_Content input[id^="ProductName_"]'), ['']);
  assert.deepEqual(await values(page, '#Product_Content input[id^="Number_"]'), ['']);
  assert.equal(await page.inputValue('#Remark'), '');
  assert.equal(await page.inputValue('#Provider'), '0');
  assert.equal(await page.inputValue('#Stock'), '0');

  await fillPurchase(page, '5', '第二批');
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');
  const listed = (coding) => page.locator('tr', { has: page.locator('a', { hasText: coding }) });
  assert.equal(await listed(first).count(), 1);
  assert.deepEqual((await listed(second).locator('td').allTextContents()).slice(0, 2), [second, '回退仓库']);
  await page.goto(`${base}/ProductStock.asp`);
  const stock = page.locator('tr', { has: page.locator('td', { hasText: /^回退电视$/ }) });
  assert.deepEqual((await stock.locator('td').allTextContents()).slice(0, 3), ['回退电视', '回退仓库', '15']);
});

test("the statistics of a period come back after another menu entry, never as a resubmission", { timeout: 60000 }, async () => {
  const { page } = await signedInPage(browser());
  const statistics = await openInShell(page, '统计结果');
  for (const input of ['#StartDate', '#EndDate']) {
    await statistics.click(input);
    await statistics.click('.PopupCalendar input[value="今天"]');
  }
  const period = await statistics.inputValue('#StartDate');
  await Promise.all([statistics.waitForURL(/StartDate=/, { waitUntil: 'load' }), statistics.click('input[value="查询"]')]);
  const asked = statistics.url();
  const shown = await statistics.locator('tr.tdbg', { hasText: '统计时段' }).textContent();
  assert.ok(shown.includes(period), shown);

  await openInShell(page, '工单管理');
  await Promise.all([statistics.waitForURL(asked, { waitUntil: 'load' }), page.evaluate(() => history.back())]);
  assert.equal(await statistics.locator('tr.tdbg', { hasText: '统计时段' }).textContent(), shown);
});

// Waits until the page's picture code has been asked for anew (a unique address: never the browser's
// kept copy) and has loaded.
async function renewedPicture(frame) {
  await frame.waitForFunction(() => {
    const renewed = [...document.images].find((image) => /GetCode\.asp\?\d+$/.test(image.src));
    return renewed && renewed.complete && renewed.naturalWidth > 0;
  });
}

test('a wrong picture code on the password change, then the code shown is taken; the sign-in form renews its picture too', { timeout: 90000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  // The sign-in form reached by Back (signed in already) asks for a new picture, and its code signs in.
  await page.goBack({ waitUntil: 'load' });
  assert.match(page.url(), /Login\.asp/);
  await renewedPicture(page);
  await page.fill('#Name', 'admin');
  await page.fill('#PassWord', adminPassword);
  await page.fill('#GetCode', pictureCode);
  await Promise.all([page.waitForURL(`${base}/`), page.click('input[name="Submit"]')]);

  const form = await openInShell(page, '修改密码');
  await form.fill('#OldPassWord', adminPassword);
  await form.fill('#NewPassWord', 'Back2027new');
  await form.fill('#NewPassWord2', 'Back2027new');
  await form.fill('#GetCode', '1357');
  const count = dialogs.length;
  await form.click('input[name="Submit"]');
  for (let i = 0; i < 100 && dialogs.length === count; i++) await page.waitForTimeout(50);
  assert.equal(dialogs.at(-1), '验证码错误,请重新输入!');
  await form.waitForURL(/ChangeUserPassword\.asp$/, { waitUntil: 'load' });
  await renewedPicture(form);

  // The code the picture shows now is the one the server holds.
  await form.fill('#OldPassWord', adminPassword);
  await form.fill('#NewPassWord', 'Back2027new');
  await form.fill('#NewPassWord2', 'Back2027new');
  await form.fill('#GetCode', pictureCode);
  const before = dialogs.length;
  await form.click('input[name="Submit"]');
  for (let i = 0; i < 100 && dialogs.length === before; i++) await page.waitForTimeout(50);
  assert.equal(dialogs.at(-1), '密码修改成功！');
});
