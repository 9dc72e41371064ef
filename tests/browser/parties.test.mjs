// The parties as a user works with them: sign in, add a seller and a maintenance man, add a client
// naming both, find it with the search form, go to page 2 of a search of more than twenty clients,
// open the client from the list, change it and delete it through the confirm. Saves a screenshot of
// the client list in output/. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, outputFolder, openOnItsOwn, useBrowser, submitTo, signedInPage } from './session.mjs';

const browser = useBrowser();

// Searches the client list by name; the browser sends the name in the page's code page.
async function search(page, name, encodedName) {
  await page.fill('input[name="Name"]', name);
  await Promise.all([page.waitForURL(encodedName), page.click('input[value=" 查 找 "]')]);
}

test('adds, finds, pages through, changes and deletes clients', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  await openOnItsOwn(page, '添加销售员');
  await page.fill('#Name', '王销售');
  await page.fill('#Mobile', '13900000001');
  await submitTo(page, 'Seller.asp');
  assert.equal(dialogs.at(-1), '[王销售]添加成功!');
  assert.equal(await page.locator('td a', { hasText: '王销售' }).count(), 1);

  await openOnItsOwn(page, '添加维修员');
  await page.fill('#Name', '李维修');
  await page.fill('#Remark', '夜班 <b> & <i>');
  await submitTo(page, 'MaintenanceMan.asp');
  assert.equal(dialogs.at(-1), '[李维修]添加成功!');
  assert.equal(await page.locator('td', { hasText: '夜班 <b> & <i>' }).count(), 1);  // shown as text

  await openOnItsOwn(page, '添加客户');
  await page.fill('#Name', '青岚 <甲> & 乙');
  await page.fill('#Address', '杭州路1号');
  await page.fill('#Tel', '057188880000');
  await page.selectOption('#Seller', { label: '王销售' });
  await page.selectOption('#MaintenanceMan', { label: '李维修' });
  await submitTo(page, 'Client.asp');
  assert.equal(dialogs.at(-1), '[青岚 <甲> & 乙]添加成功');

  // Twenty-one more clients that one search finds, so that it has a second page.
  for (let i = 1; i <= 21; i++) {
    await page.goto(`${base}/Client.asp?Action=Add`);
    await page.fill('#Name', `浙江客户${String(i).padStart(2, '0')}`);
    await page.fill('#Address', '宁波');
    await page.fill('#Tel', `${1000 + i}`);
    await submitTo(page, 'Client.asp');
  }

  // The search form finds the first client by part of its name.
  const rows = page.locator('tr[bgcolor="#E1F4EE"]');
  await search(page, '青岚', /Name=%C7%E0%E1%B0/);
  assert.equal(await rows.count(), 1);
  assert.equal(await rows.locator('td').nth(0).textContent(), '青岚 <甲> & 乙');

  // Page 2 of a search of 21 clients holds the oldest of them and none of the others.
  await search(page, '浙江客户', /Name=%D5%E3%BD%AD/);
  assert.equal(await rows.count(), 20);
  await Promise.all([page.waitForURL(/page=2/), page.click('a:has-text("下一页")')]);
  assert.match(page.url(), /Name=%D5%E3%BD%AD/);
  assert.equal(await rows.count(), 1);
  assert.equal(await rows.locator('td').nth(0).textContent(), '浙江客户01');

  // Open the first client from the list, with its seller and maintenance man chosen, and change it.
  await search(page, '青岚', /Name=%C7%E0%E1%B0/);
  await Promise.all([page.waitForURL(/Action=Modifi/), page.click('a:has-text("青岚 <甲> & 乙")')]);
  assert.equal(await page.inputValue('#Name'), '青岚 <甲> & 乙');
  assert.equal(await page.locator('#Seller option:checked').textContent(), '王销售');
  assert.equal(await page.locator('#MaintenanceMan option:checked').textContent(), '李维修');
  await page.fill('#Address', '杭州路2号');
  await submitTo(page, 'Client.asp');
  assert.equal(dialogs.at(-1), '[青岚 <甲> & 乙]修改成功!');
  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('client-list.png', outputFolder).pathname, fullPage: true });

  await search(page, '青岚', /Name=%C7%E0%E1%B0/);
  assert.equal(await rows.locator('td').nth(2).textContent(), '杭州路2号');

  // Delete it through the confirm of its delete link.
  await Promise.all([page.waitForURL(/Action=Del/), rows.locator('a:has-text("删除")').click()]);
  await page.waitForURL('**/Client.asp');
  assert.deepEqual(dialogs.slice(-2), ['确定要删除[青岚 <甲> & 乙]？', '客户删除成功!']);
  await search(page, '青岚', /Name=%C7%E0%E1%B0/);
  assert.equal(await rows.count(), 0);
  assert.equal(await page.locator('b', { hasText: '无客户信息' }).count(), 1);
});
