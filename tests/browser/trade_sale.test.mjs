// A sale and a transfer as a user enters them: sign in, add two stocks, a seller and a client, buy
// projectors into the first stock through the purchase form, then enter a sale through the sales
// order form's row script (the client and the product picked from their suggestions, the amounts
// filled in as they are typed), mark it paid through the list's confirm, and move projectors to the
// second stock through the transfer form, its date picked from the pop-up calendar. Saves a
// screenshot of the filled sales order form in output/. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, outputFolder, openOnItsOwn, useBrowser, submitTo, signedInPage } from './session.mjs';

const browser = useBrowser();

async function addStock(page, coding, name) {
  await openOnItsOwn(page, '添加仓库');
  await page.fill('input[name="Coding"]', coding);
  await page.fill('input[name="Name"]', name);
  await submitTo(page, 'StockInfo.Asp');
}

// Types part of a text into an input and picks the whole text from its suggestions.
async function pickSuggestion(page, selector, typed, name) {
  await page.locator(selector).pressSequentially(typed);
  await page.locator('#__AutocompleteDivlist div', { hasText: name }).click();
  assert.equal(await page.inputValue(selector), name);
}

// The texts of the list row that links the document number.
async function listRow(page, coding) {
  return page.locator('tr', { has: page.locator('a', { hasText: coding }) }).locator('td').allTextContents();
}

test('sells from a purchase in stock, marks the sale paid and transfers between stocks', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  await addStock(page, 'NORTH1', '北区仓库');
  await addStock(page, 'SOUTH1', '南区仓库');
  await openOnItsOwn(page, '添加销售员');
  await page.fill('#Name', '赵销售');
  await submitTo(page, 'Seller.asp');
  await openOnItsOwn(page, '添加客户');
  await page.fill('#Name', '东方电器行');
  await page.fill('#Address', '杭州路8号');
  await page.fill('#Tel', '057188881111');
  await submitTo(page, 'Client.asp');
  await openOnItsOwn(page, '添加供应商');
  await page.fill('#Name', '宏达电器');
  await page.fill('#Address', '杭州');
  await page.fill('#Tel', '057188882222');
  await submitTo(page, 'Provider.asp');

  // Five projectors bought into the north stock.
  await openOnItsOwn(page, '添加进货单');
  await page.fill('#ProductName_1', '投影仪');
  await page.fill('#Price_1', '1000');
  await page.fill('#Number_1', '5');
  await page.fill('#Orderdate', '2026-12-20');
  await page.selectOption('#Provider', { label: '宏达电器' });
  await page.selectOption('#Stock', { label: '北区仓库' });
  await page.selectOption('#Mode', { label: '现金' });
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');

  // The sale: two projectors out of the north stock.
  await openOnItsOwn(page, '添加销售单');
  const saleCoding = await page.inputValue('#Coding');
  assert.match(saleCoding, /^QLT\d{9,16}$/);
  assert.ok((await page.evaluate(() => Product_AutoStr)).split('|').includes('投影仪'));
  await pickSuggestion(page, '#ClientName', '东方', '东方电器行');
  await pickSuggestion(page, '#ProductName_1', '投影', '投影仪');  // the row the page's Load() gives
  await page.fill('#Price_1', '1500.5');
  await page.fill('#Number_1', '2');
  assert.equal(await page.inputValue('#Total_1'), '3001');
  await page.locator('a:has(img[src="/Images/Add.gif"])').click();
  await page.fill('#ProductName_2', '投影仪');
  await page.fill('#Number_2', '9');
  await page.locator('#ProductRow_2 a').click();  // removed again
  assert.equal(await page.inputValue('#OrderTotal'), '3001');
  await page.fill('#Orderdate', '2026-12-27');
  await page.selectOption('#Stock', { label: '北区仓库' });
  await page.selectOption('#SellerId', { label: '赵销售' });
  await page.selectOption('#State', { label: '未付款' });
  await page.selectOption('#Mode', { label: '支票' });
  await page.fill('#Remark', '送货上门');
  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('sale-add.png', outputFolder).pathname, fullPage: true });
  await submitTo(page, 'Vendition.Asp');
  assert.equal(dialogs.at(-1), '添加成功!');
  assert.deepEqual(await listRow(page, saleCoding),
    [saleCoding, '东方电器行', '赵销售', '北区仓库', '3001', '支票', '未付款', '2026-12-27', '送货上门']);

  // Marked paid through the confirm of its state cell.
  await Promise.all([page.waitForURL(/Action=ChangeState/), page.locator('a', { hasText: '未付款' }).click()]);
  await page.waitForURL('**/Vendition.Asp');
  assert.deepEqual(dialogs.slice(-2), ['是否已付款？', '支付状态已改变!']);
  assert.equal((await listRow(page, saleCoding))[6], '已付款');
  assert.equal(await page.locator('a', { hasText: '已付款' }).count(), 0);

  await Promise.all([page.waitForURL(/Action=ShowVendition/), page.locator('a', { hasText: saleCoding }).click()]);
  assert.equal(await page.inputValue('#OrderState'), '已付款');
  assert.equal(await page.locator('td.Td_TopSmall', { hasText: '投影仪' }).count(), 1);

  // The transfer: two of the three left move to the south stock, dated through the calendar.
  await openOnItsOwn(page, '同价调拨');
  const transferCoding = await page.inputValue('#Coding');
  await page.click('#Orderdate');
  await page.locator('.PopupCalendar input[value="今天"]').click();
  const today = await page.evaluate(() => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  });
  assert.equal(await page.inputValue('#Orderdate'), today);
  await page.selectOption('#OutStock', { label: '北区仓库' });
  await page.selectOption('#InStock', { label: '南区仓库' });
  await pickSuggestion(page, '#ProductName_1', '投', '投影仪');
  await page.fill('#Number_1', '2');
  await page.fill('#Remark_1', '补货');
  await submitTo(page, 'Prepare.Asp');
  assert.equal(dialogs.at(-1), '调配成功!');
  assert.deepEqual(await listRow(page, transferCoding), [transferCoding, '北区仓库', '南区仓库', today, '']);

  await Promise.all([page.waitForURL(/Action=ShowPrepare/), page.locator('a', { hasText: transferCoding }).click()]);
  assert.equal(await page.inputValue('input[name="Product"]'), '投影仪');
  assert.equal(await page.inputValue('input[name="Number"]'), '2');

  // The stock on hand: one left in the north stock, two in the south one at the purchase's price.
  await openOnItsOwn(page, '产品库存');
  const stockRow = (stock) => page.locator('tr', { has: page.locator('td', { hasText: new RegExp(`^${stock}$`) }) });
  assert.deepEqual((await stockRow('北区仓库').locator('td').allTextContents()).slice(0, 4), ['投影仪', '北区仓库', '1', '1000']);
  assert.deepEqual((await stockRow('南区仓库').locator('td').allTextContents()).slice(0, 4), ['投影仪', '南区仓库', '2', '1000']);
});
