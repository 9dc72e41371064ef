// Everyday moves that must cost no data and lead to no dead end: a job order's custom item holding a
// date (a separator of the packing refused, in the browser and by the server), the order reached from
// the list after its client was deleted, the close button asking before typed text is left unsaved,
// the fail code form keeping its chosen maintain codes after a refusal, and a transfer to its own
// stock refused. session.mjs starts the server; every test fails on a console error or a failed load.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { base, idInList, postForm as post, signIn, signedInPage, sortId, submitTo, useBrowser } from './session.mjs';

const browser = useBrowser();

async function waitFor(condition, what) {
  for (let i = 0; i < 100 && !condition(); i++) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(condition(), `timed out waiting for ${what}`);
}

// Clicks and waits for the alert (or question) it brings; returns its message.
async function answerOf(page, dialogs, selector) {
  const count = dialogs.length;
  await page.click(selector);
  await waitFor(() => dialogs.length > count, 'an alert');
  return dialogs.at(-1);
}

test('a job order with a date in its custom item, its client deleted, and its close button', { timeout: 150000 }, async () => {
  const page = await (await browser().newContext()).newPage();
  const dialogs = [];
  let answerQuestions = true;
  page.on('dialog', async (dialog) => {
    dialogs.push(`${dialog.type()}:${dialog.message()}`);
    if (dialog.type() === 'alert' || answerQuestions) await dialog.accept();
    else await dialog.dismiss();
  });
  await signIn(page);

  await post(page, 'Seller.asp?Action=SaveAdd', { Name: '回退销售员', Tel: '', Mobile: '', Remark: '' }, 'Seller.asp');
  await post(page, 'Client.asp?Action=SaveAdd', { Name: '回退客户', Address: '杭州', Tel: '0571444', Fax: '', Mobile: '',
    Seller: '0', MaintenanceMan: '0' }, 'Client.asp');
  await post(page, 'ProductSort.asp?Action=SaveAdd', { Name: '回退家电', SortType: '1', SortID: '0', Remark: '' },
    'ProductSort.asp');
  const category = await sortId(page, '回退家电');
  await post(page, 'ProductSort.asp?Action=SaveAdd', { Name: '回退空调', SortType: '2', SortID: category,
    ProductInfo: '', OrderInfo: '安装日期', FailCode: '', MaintainTerm: '365', Remark: '' }, 'ProductSort.asp');
  const brand = await sortId(page, '回退空调');
  await post(page, 'Product.asp?Action=SaveAdd', { Name: '回退空调KF', BigSort: category, BrandSort: brand,
    SeriesSort: '0', Provider: '青岚', CustomInfo: '', Remark: '' }, 'Product.asp');

  // The custom item takes a date; a "|" in it is refused before anything is posted.
  await page.goto(`${base}/JobOrder.asp?Action=Add`);
  await page.selectOption('#BigSort', { label: '回退家电' });
  await page.selectOption('#BrandSort', { label: '回退空调' });
  await page.selectOption('#Product', { label: '回退空调KF' });
  await page.fill('#ClientName', '回退客户');
  await page.click('#ButtonCustomInfo');
  await page.fill('#Span_Product input', 'a|b');
  assert.equal(await answerOf(page, dialogs, '#Submit2'), 'alert:工单信息不能含有|#$等字符!');
  await page.fill('#Span_Product input', '2027-01-02');
  await page.click('#Submit2');
  assert.equal(await page.inputValue('#CustomInfo'), '2027-01-02');
  await page.selectOption('#Seller', { label: '回退销售员' });
  await page.selectOption('#OrderType', '2');
  await page.fill('#SerialNum', 'SN2027');
  await page.fill('#InstallDate', '2027-01-02 09:30');
  await page.fill('#SellDate', '2026-12-01');
  await page.fill('#Reflect', '不制冷');
  await Promise.all([page.waitForURL('**/JobOrder.asp'), page.click('input[name="Submit"]')]);
  assert.equal(dialogs.at(-1), 'alert:工单添加成功!');
  const order = /Id=(\d+)/.exec(await page.locator('a[href*="Action=Modifi&Id="]').first().getAttribute('href'))[1];

  // The server refuses what the packing cannot hold, with the field's message.
  await page.goto(`${base}/JobOrder.asp?Action=Modifi&Id=${order}`);
  const product = await page.inputValue('input[name="Order_ProductID"]');
  await post(page, `JobOrder.asp?Action=SaveBase&Id=${order}`, { CustomInfo: 'a#b', SerialNum: 'SN2027', OrderType: '2',
    Carryover: '', CarryOverDate: '2027-01-02 10:00', Opinion: '好', Order_ProductID: product, Remark: '' },
  `JobOrder.asp?Action=Modifi&Id=${order}`);
  assert.equal(dialogs.at(-1), 'alert:产品自定义信息格式无效!');

  // The client deleted, the order is still reached from the list.
  const client = await idInList(page, 'Client.asp', '回退客户');
  await post(page, `Client.asp?Action=Del&Id=${client}`, {}, 'Client.asp');
  await page.goto(`${base}/JobOrder.asp`);
  const link = page.locator(`a[href="JobOrder.asp?Action=Modifi&Id=${order}"]`);
  assert.equal(await link.textContent(), '(已删除)');
  await Promise.all([page.waitForURL(/Action=Modifi&Id=\d+$/, { waitUntil: 'load' }), link.click()]);
  assert.equal(await page.locator('#Span_Product').textContent(), '安装日期: 2027-01-02');

  // Closing with a typed opinion asks; staying keeps the text, leaving goes to the list.
  await page.fill('#Opinion', '师傅很细心');
  answerQuestions = false;
  const question = await answerOf(page, dialogs, 'input[value="关闭"]');
  assert.equal(question, 'confirm:客户意见或工单备注尚未保存,确定离开吗?');
  await page.waitForTimeout(200);
  assert.match(page.url(), /Action=Modifi&Id=\d+$/);
  assert.equal(await page.inputValue('#Opinion'), '师傅很细心');
  // Leaving another way (a link, the menu, closing the window) asks the browser's own question.
  const before = dialogs.length;
  await page.close({ runBeforeUnload: true });
  await waitFor(() => dialogs.length > before, 'the question before leaving');
  assert.equal(dialogs.at(-1).split(':')[0], 'beforeunload');
  assert.equal(page.isClosed(), false);
  assert.equal(await page.inputValue('#Opinion'), '师傅很细心');
  answerQuestions = true;
  await Promise.all([page.waitForURL('**/JobOrder.asp'), page.click('input[value="关闭"]')]);

  // Nothing typed: the close button leaves without a question.
  await Promise.all([page.waitForURL(/Action=Modifi&Id=\d+$/, { waitUntil: 'load' }), link.click()]);
  const asked = dialogs.length;
  await Promise.all([page.waitForURL('**/JobOrder.asp'), page.click('input[value="关闭"]')]);
  assert.equal(dialogs.length, asked);
});

test('the fail code form keeps its chosen maintain codes after a refusal', { timeout: 90000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await post(page, 'MaintainCode.asp?Action=SaveAdd', { Coding: 'BKM1', Name: '回退换屏', VipPrice: '0', Price: '80' },
    'MaintainCode.asp');
  const screen = await idInList(page, 'MaintainCode.asp', 'BKM1');
  await post(page, 'FailCode.asp?Action=SaveAdd', { Coding: 'BKF1', Name: '回退黑屏', SelectMC: screen }, 'FailCode.asp');

  await page.goto(`${base}/FailCode.asp?Action=Add`);
  await page.fill('input[name="Coding"]', 'BKF1');  // in use
  await page.fill('#Name', '回退花屏');
  await page.click('input[name="MMC"]');
  await page.selectOption('#MC_List select[name="Maintain"]', { label: 'BKM1 回退换屏' });
  await page.click('#MC_List input[name="Add"]');
  await page.click('#MC_List input[name="MCSubmit"]');
  assert.equal(await page.inputValue('#SelectMC'), screen);
  const address = page.url();
  const count = dialogs.length;
  await page.click('input[name="Submit"]');
  await waitFor(() => dialogs.length > count, 'the refusal');
  assert.equal(dialogs.at(-1), '[BKF1]故障编号已经存在!');
  await page.waitForURL(address, { waitUntil: 'load' });
  assert.equal(await page.inputValue('#SelectMC'), screen);
  assert.equal(await page.inputValue('#Name'), '回退花屏');

  await page.fill('input[name="Coding"]', 'BKF2');
  await submitTo(page, 'FailCode.asp');
  assert.equal(dialogs.at(-1), '故障代码添加成功!');
  assert.equal(await page.locator('tr', { has: page.locator('td', { hasText: /^BKF2$/ }) }).count(), 1);
});

test('a transfer to its own stock is refused and comes back as it was typed', { timeout: 90000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await post(page, 'StockInfo.Asp?Action=SaveAdd', { Coding: 'BKS1', Name: '回退总库', Remark: '' }, 'StockInfo.Asp');
  await post(page, 'Provider.asp?Action=SaveAdd', { Name: '回退商', Address: '杭州', Tel: '0571555', Fax: '', Remark: '' },
    'Provider.asp');
  await page.goto(`${base}/Purchase.Asp?Action=Add`);
  await page.fill('#ProductName_1', '回退冰箱');
  await page.fill('#Price_1', '2000');
  await page.fill('#Number_1', '3');
  await page.selectOption('#Provider', { label: '回退商' });
  await page.selectOption('#Stock', { label: '回退总库' });
  await page.fill('#Orderdate', '2027-01-02');
  await page.selectOption('#Mode', { label: '支票' });
  await submitTo(page, 'Purchase.Asp');

  await page.goto(`${base}/Prepare.Asp?Action=Add`);
  await page.fill('#ProductName_1', '回退冰箱');
  await page.fill('#Number_1', '1');
  await page.selectOption('#OutStock', { label: '回退总库' });
  await page.selectOption('#InStock', { label: '回退总库' });
  await page.click('#Orderdate');
  await page.click('.PopupCalendar input[value="今天"]');
  const address = page.url();
  const count = dialogs.length;
  await page.click('input[name="Submit"]');
  await waitFor(() => dialogs.length > count, 'the refusal');
  assert.equal(dialogs.at(-1), '调出仓库和调入仓库不能相同!');
  await page.waitForURL(address, { waitUntil: 'load' });
  assert.equal(await page.inputValue('#ProductName_1'), '回退冰箱');
  await page.goto(`${base}/Prepare.Asp`);
  assert.equal(await page.locator('a[href*="Action=ShowPrepare"]').count(), 0);
});
