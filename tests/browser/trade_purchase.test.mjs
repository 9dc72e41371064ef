// A purchase as a user enters it: sign in, add a stock and a provider, open the purchase form, add
// product rows through the page's row script (amounts and the total filled in as prices and
// quantities are typed, one row removed again), post it, find it in the purchase list, open it, and
// see the stock on hand; and a purchase whose row amounts round, its total the sum of the rounded
// amounts as shown and stored. Saves a screenshot of the filled form in output/. session.mjs starts
// its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, outputFolder, openOnItsOwn, useBrowser, submitTo, signedInPage } from './session.mjs';

const browser = useBrowser();

test('enters a purchase of two products and sees it listed and in stock', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  await openOnItsOwn(page, '添加仓库');
  await page.fill('input[name="Coding"]', 'EAST1');
  await page.fill('input[name="Name"]', '东区仓库');
  await page.fill('textarea[name="Remark"]', '一楼');
  await submitTo(page, 'StockInfo.Asp');
  assert.equal(dialogs.at(-1), '[东区仓库]添加成功!');
  assert.equal(await page.locator('td a', { hasText: 'EAST1' }).count(), 1);

  await openOnItsOwn(page, '添加供应商');
  await page.fill('#Name', '青山贸易');
  await page.fill('#Address', '杭州');
  await page.fill('#Tel', '057166660000');
  await submitTo(page, 'Provider.asp');

  await openOnItsOwn(page, '添加进货单');
  assert.match(await page.inputValue('#Coding'), /^QLT\d{9,16}$/);
  // The page's Load() gives the first row; the add button gives the next ones.
  await page.fill('#ProductName_1', '壁挂电视');
  await page.fill('#Price_1', '1200.5');
  await page.fill('#Number_1', '2');
  assert.equal(await page.inputValue('#Total_1'), '2401');
  const addRow = page.locator('a:has(img[src="/Images/Add.gif"])');
  assert.ok(await page.locator('img[src="/Images/Add.gif"]').evaluate((img) => img.complete && img.naturalWidth > 0));
  await addRow.click();
  await page.fill('#ProductName_2', '双门冰箱');
  await page.fill('#Price_2', '2000');
  await page.fill('#Number_2', '1');
  await addRow.click();
  await page.fill('#ProductName_3', '滚筒洗衣机');
  await page.fill('#Price_3', '900');
  await page.fill('#Number_3', '3');
  assert.equal(await page.inputValue('#OrderTotal'), '7101');
  await page.locator('#ProductRow_3 a').click();  // removed again
  assert.equal(await page.locator('#ProductName_3').count(), 0);
  assert.equal(await page.inputValue('#OrderTotal'), '4401');
  assert.equal(await page.inputValue('#Product_Num'), '3');

  await page.fill('#Orderdate', '2026-12-27');
  await page.selectOption('#Provider', { label: '青山贸易' });
  await page.selectOption('#Stock', { label: '东区仓库' });
  await page.fill('#Remark', '年底备货');
  await page.selectOption('#Mode', { label: '支票' });
  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('purchase-add.png', outputFolder).pathname, fullPage: true });
  const coding = await page.inputValue('#Coding');
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');

  const row = page.locator('tr', { has: page.locator('a', { hasText: coding }) });
  assert.deepEqual(await row.locator('td').allTextContents(),
    [coding, '东区仓库', '青山贸易', '4401', '支票', '2026-12-27', '年底备货']);

  await Promise.all([page.waitForURL(/Action=ShowPurchase/), row.locator('a').click()]);
  assert.deepEqual(await page.locator('input[name="Product"]').evaluateAll((inputs) => inputs.map((i) => i.value)),
    ['壁挂电视', '双门冰箱']);
  assert.deepEqual(await page.locator('input[name="Number"]').evaluateAll((inputs) => inputs.map((i) => i.value)),
    ['2', '1']);

  await openOnItsOwn(page, '产品库存');
  const stockRow = (name) => page.locator('tr', { has: page.locator('td', { hasText: new RegExp(`^${name}$`) }) });
  assert.deepEqual((await stockRow('壁挂电视').locator('td').allTextContents()).slice(0, 4),
    ['壁挂电视', '东区仓库', '2', '1200.5']);
  assert.deepEqual((await stockRow('双门冰箱').locator('td').allTextContents()).slice(0, 4),
    ['双门冰箱', '东区仓库', '1', '2000']);
  assert.equal(await stockRow('滚筒洗衣机').count(), 0);

  // The search form finds a product by part of its name.
  await page.fill('#ProductName', '壁挂');
  await Promise.all([page.waitForURL(/Action=QueryStock/), page.click('input[value="查询"]')]);
  assert.equal(await stockRow('壁挂电视').count(), 1);
  assert.equal(await stockRow('双门冰箱').count(), 0);
});

test('the total is the sum of the rounded row amounts, and is stored so', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await openOnItsOwn(page, '添加仓库');
  await page.fill('input[name="Coding"]', 'WEST1');
  await page.fill('input[name="Name"]', '西区仓库');
  await submitTo(page, 'StockInfo.Asp');
  await openOnItsOwn(page, '添加供应商');
  await page.fill('#Name', '远山贸易');
  await page.fill('#Address', '宁波');
  await page.fill('#Tel', '057466660000');
  await submitTo(page, 'Provider.asp');

  await openOnItsOwn(page, '添加进货单');
  const addRow = page.locator('a:has(img[src="/Images/Add.gif"])');
  // Each amount is rounded to cents exactly: 0.125 is 0.13 (half a cent up) and 1.005 is 1.01, which a
  // binary product would round down to 1.00.
  const rows = [['垫圈', '0.125', '1', '0.13'], ['螺母', '0.125', '1', '0.13'], ['螺栓', '1.005', '1', '1.01']];
  for (const [i, [name, price, number, amount]] of rows.entries()) {
    if (i > 0) await addRow.click();
    await page.fill(`#ProductName_${i + 1}`, name);
    await page.fill(`#Price_${i + 1}`, price);
    await page.fill(`#Number_${i + 1}`, number);
    assert.equal(await page.inputValue(`#Total_${i + 1}`), amount);
  }
  assert.equal(await page.inputValue('#OrderTotal'), '1.27');  // 0.13 + 0.13 + 1.01, not 1.255 rounded
  await page.locator('#ProductRow_3 a').click();
  assert.equal(await page.inputValue('#OrderTotal'), '0.26');

  await page.fill('#Orderdate', '2026-12-28');
  await page.selectOption('#Provider', { label: '远山贸易' });
  await page.selectOption('#Stock', { label: '西区仓库' });
  await page.selectOption('#Mode', { label: '支票' });
  const coding = await page.inputValue('#Coding');
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');
  const row = page.locator('tr', { has: page.locator('a', { hasText: coding }) });
  assert.equal((await row.locator('td').allTextContents())[3], '0.26');
  await Promise.all([page.waitForURL(/Action=ShowPurchase/), row.locator('a').click()]);
  assert.equal(await page.inputValue('#OrderTotal'), '0.26');
});
