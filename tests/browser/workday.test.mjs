// A working day through the main page's menu only: the administrator adds a clerk's account from the
// menu and signs out; the clerk signs in and, typing no address, sets up a stock, a provider and a
// purchase (refused once and corrected), looks at the stock on hand, adds a seller and a client,
// looks at the statistics and signs out. Every page opens in the frame beside the menu, which stays.
// The clerk's menu offers nothing the clerk may not open. Saves a screenshot of the shell at 1280x800 in output/.
// session.mjs starts the server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, menuLink, openInShell, outputFolder, signIn, signedInPage, submitTo, useBrowser } from './session.mjs';

const browser = useBrowser();

const administratorsOnly = ['用户管理', '添加用户', '系统信息'];

// The menu's labels, in order.
const menuLabels = (page) => page.locator('.shell_menu a').allTextContents();

test("a clerk's day through the menu only", { timeout: 180000 }, async () => {
  const { page: admin, dialogs: adminDialogs } = await signedInPage(browser());
  for (const label of administratorsOnly) assert.equal(await menuLink(admin, label).count(), 1, label);
  const accounts = await openInShell(admin, '添加用户');
  await accounts.fill('#UserName', 'clerk01');
  await accounts.fill('#PassWord', 'Clerk2026day');
  await accounts.fill('#Password2', 'Clerk2026day');
  await accounts.fill('#RealName', '柜台职员');
  await submitTo(accounts, 'User.asp');
  assert.equal(adminDialogs.at(-1), '成功添加系统帐号[clerk01]!');
  await Promise.all([admin.waitForURL('**/Login.asp?Action=Logout'), menuLink(admin, '退出登录').click()]);

  const page = await (await browser().newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.accept();
  });
  await signIn(page, 'clerk01', 'Clerk2026day');
  const labels = await menuLabels(page);
  for (const label of administratorsOnly) assert.ok(!labels.includes(label), label);
  assert.deepEqual(await page.locator('.shell_top a').allTextContents(), ['修改密码', '退出登录']);
  // The job order list opens first.
  await page.frame({ name: 'Page' }).waitForURL(/JobOrder\.asp$/);

  let frame = await openInShell(page, '添加仓库');
  await frame.fill('input[name="Coding"]', 'DAY1');
  await frame.fill('input[name="Name"]', '日常仓库');
  await submitTo(frame, 'StockInfo.Asp');
  assert.equal(dialogs.at(-1), '[日常仓库]添加成功!');
  assert.equal(await frame.locator('td a', { hasText: 'DAY1' }).count(), 1);
  assert.equal(await menuLink(page, '添加供应商').count(), 1);  // the menu is still there

  frame = await openInShell(page, '添加供应商');
  await frame.fill('#Name', '日常供应商');
  await frame.fill('#Address', '杭州');
  await frame.fill('#Tel', '057188880000');
  await submitTo(frame, 'Provider.asp');

  frame = await openInShell(page, '添加进货单');
  await frame.fill('#ProductName_1', '日常电视');
  await frame.fill('#Price_1', '800');
  await frame.fill('#Number_1', '4');
  await frame.fill('#Orderdate', '2026-12-27');
  await frame.selectOption('#Provider', { label: '日常供应商' });
  await frame.selectOption('#Stock', { label: '日常仓库' });
  await frame.selectOption('#Mode', { label: '支票' });
  // A refusal inside the frame goes back to the form as it was.
  await frame.fill('#Number_1', '0');
  const refusals = dialogs.length;
  await frame.click('input[name="Submit"]');
  await frame.waitForURL(/Purchase\.Asp\?Action=SaveAdd$/);
  await frame.waitForURL(/Purchase\.Asp\?Action=Add$/, { waitUntil: 'load' });
  assert.equal(dialogs.length, refusals + 1);
  assert.equal(await frame.inputValue('#ProductName_1'), '日常电视');
  assert.equal(await frame.inputValue('#Price_1'), '800');
  await frame.fill('#Number_1', '4');
  await submitTo(frame, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');

  frame = await openInShell(page, '产品库存');
  assert.deepEqual((await frame.locator('tr', { has: frame.locator('td', { hasText: /^日常电视$/ }) })
    .locator('td').allTextContents()).slice(0, 3), ['日常电视', '日常仓库', '4']);

  frame = await openInShell(page, '添加销售员');
  await frame.fill('#Name', '日常销售员');
  await submitTo(frame, 'Seller.asp');
  frame = await openInShell(page, '添加客户');
  await frame.fill('#Name', '日常客户');
  await frame.fill('#Address', '杭州西湖');
  await frame.fill('#Tel', '057166661111');
  await submitTo(frame, 'Client.asp');
  assert.equal(dialogs.at(-1), '[日常客户]添加成功');
  frame = await openInShell(page, '客户管理');
  assert.equal(await frame.locator('tr[bgcolor="#E1F4EE"] td', { hasText: /^日常客户$/ }).count(), 1);

  frame = await openInShell(page, '统计结果');
  assert.equal(await frame.locator('td', { hasText: /^统计时段$/ }).count(), 1);

  mkdirSync(outputFolder, { recursive: true });
  await openInShell(page, '工单管理');
  await page.screenshot({ path: new URL('shell.png', outputFolder).pathname });

  await Promise.all([page.waitForURL('**/Login.asp?Action=Logout'), menuLink(page, '退出登录').click()]);
  await page.locator('#Name').waitFor();
  assert.equal(page.frames().length, 1);  // the sign-in form has the whole window
  assert.equal(new URL(page.url()).origin, new URL(base).origin);
});
