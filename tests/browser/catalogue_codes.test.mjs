// Maintain codes and fail codes as a user works with them: sign in, add two maintain codes, add a
// fail code choosing its maintain codes in the chooser (an empty list is refused), then give it a
// longer list in place from the fail code list (saved into the page's hidden frame) and see the new
// list after reloading. Saves a screenshot of the list with the chooser open in output/. session.mjs
// starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, outputFolder, openOnItsOwn, useBrowser, submitTo, signedInPage } from './session.mjs';

const browser = useBrowser();

async function until(check, what) {
  for (let i = 0; i < 100; i++) {
    if (check()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// An empty list is refused with the server's own text and the chooser stays open.
async function refusedEmptyList(page, dialogs) {
  const before = dialogs.length;
  await page.click('#MC_List input[name="MCSubmit"]');
  await until(() => dialogs.length > before, 'the refusal of an empty list');
  assert.equal(dialogs.at(-1), '请选择维修列表');
  assert.equal(await page.isVisible('#MC_List'), true);
}

const optionLabels = (page, select) =>
  page.locator(`#MC_List select[name="${select}"] option`).evaluateAll((options) => options.map((o) => o.text));
const optionValues = (page, select) =>
  page.locator(`#MC_List select[name="${select}"] option`).evaluateAll((options) => options.map((o) => o.value));

test('adds maintain codes and a fail code and edits its maintain-code list in place', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  await openOnItsOwn(page, '添加维修代码');
  await page.fill('#Coding', 'SCR01');
  await page.fill('#Name', '更换屏幕');
  await page.fill('#Price', '80');
  await submitTo(page, 'MaintainCode.asp');
  assert.equal(dialogs.at(-1), '维修代码添加成功!');
  await page.goto(`${base}/MaintainCode.asp?Action=Add`);
  await page.fill('#Coding', 'BAT02');
  await page.fill('#Name', '更换电池');
  await page.fill('#VipPrice', '15.5');
  await page.fill('#Price', '30');
  await submitTo(page, 'MaintainCode.asp');
  const codeRows = page.locator('tr[bgcolor="#E1F4EE"]');
  assert.equal(await codeRows.count(), 2);
  assert.deepEqual(await codeRows.first().locator('td').allTextContents(), ['BAT02', '更换电池', '15.5', '30', '删除']);

  // A new fail code: the chooser opens on the typed name and writes the chosen list into the form.
  await openOnItsOwn(page, '添加故障代码');
  await page.fill('input[name="Coding"]', 'F1');
  await page.fill('#Name', '黑屏');
  assert.equal(await page.isVisible('#MC_List'), false);
  await page.click('input[name="MMC"]');
  assert.equal(await page.isVisible('#MC_List'), true);
  assert.equal(await page.textContent('#Mc_Name'), '[黑屏]');
  assert.deepEqual(await optionLabels(page, 'Maintain'), ['SCR01 更换屏幕', 'BAT02 更换电池']);
  await refusedEmptyList(page, dialogs);
  await page.selectOption('#MC_List select[name="Maintain"]', { label: 'SCR01 更换屏幕' });
  await page.click('#MC_List input[name="Add"]');
  const [screenId] = await optionValues(page, 'SelectCode');
  await page.click('#MC_List input[name="MCSubmit"]');
  assert.equal(await page.isVisible('#MC_List'), false);
  assert.equal(await page.inputValue('input[name="SelectMC"]'), screenId);
  await submitTo(page, 'FailCode.asp');
  assert.equal(dialogs.at(-1), '故障代码添加成功!');

  // The list: the row's button opens the chooser on the fail code's list; the save goes to the frame.
  // (The row is found by its button: its colour changes while the pointer is over it.)
  const row = page.locator('tr', { has: page.locator('input[name="MMC"]'), hasText: 'F1' });
  assert.deepEqual((await row.locator('td').allTextContents()).slice(0, 2), ['F1', '黑屏']);
  await row.locator('input[name="MMC"]').click();
  assert.equal(await page.textContent('#MC_Name'), '[F1]');
  assert.deepEqual(await optionLabels(page, 'SelectCode'), ['SCR01 更换屏幕']);
  assert.deepEqual(await optionLabels(page, 'Maintain'), ['BAT02 更换电池']);
  await page.selectOption('#SelectCode', { label: 'SCR01 更换屏幕' });
  await page.click('#MC_List input[name="Del"]');
  await refusedEmptyList(page, dialogs);
  await page.selectOption('#Maintain', { label: 'SCR01 更换屏幕' });
  await page.click('#MC_List input[name="Add"]');
  await page.selectOption('#Maintain', { label: 'BAT02 更换电池' });
  await page.click('#MC_List input[name="Add"]');
  const chosen = await optionValues(page, 'SelectCode');
  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('fail-code-chooser.png', outputFolder).pathname, fullPage: true });
  const before = dialogs.length;
  await page.click('#MC_List input[name="MCSubmit"]');
  await until(() => dialogs.length > before, 'the answer of the save');
  assert.equal(dialogs.at(-1), '修改成功!请重新刷新当前页面!');
  assert.equal(await page.isVisible('#MC_List'), false);
  assert.match(page.url(), /\/FailCode\.asp$/);  // the list page stays

  // After reloading, the list holds the new maintain-code list.
  await page.reload();
  const packed = chosen.join('|');
  assert.ok((await row.locator('input[name="MMC"]').getAttribute('onclick')).includes(`'${packed}'`));
  await row.locator('input[name="MMC"]').click();
  assert.deepEqual(await optionLabels(page, 'SelectCode'), ['SCR01 更换屏幕', 'BAT02 更换电池']);
  await Promise.all([page.waitForURL(/Action=Modifi/), row.locator('a', { hasText: 'F1' }).click()]);
  assert.equal(await page.inputValue('input[name="SelectMC"]'), packed);
});
