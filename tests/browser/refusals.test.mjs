// What a refusal does to what was typed, as a user meets it: the server refuses with an alert and a
// step back, and the form comes back as it was left (script-built rows and chained selects
// included), so correcting one field and posting again stores what the form shows. Also a refused
// stock search and the refused delete of a stock that a purchase names. session.mjs starts the server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { base, idInList, postForm, sortId, useBrowser, signedInPage, submitTo } from './session.mjs';

const browser = useBrowser();

// Posts the open form (or follows a link), accepts the refusal's alert and waits until the browser
// has gone back to the page's address (a link to "#" may have added its mark) and loaded it.
async function refused(page, dialogs, submit) {
  const address = page.url().replace(/#$/, '');
  const count = dialogs.length;
  const left = page.waitForEvent('framenavigated', { predicate: (frame) => frame === page.mainFrame() });
  await page.click(submit);
  await left;  // the server answered: the form's own checks let it through
  for (let i = 0; i < 100 && dialogs.length === count; i++) await page.waitForTimeout(50);
  await page.waitForURL((url) => url.href.replace(/#$/, '') === address, { waitUntil: 'load' });
  return dialogs.at(-1);
}

const values = (page, selector) => page.locator(selector).evaluateAll((inputs) => inputs.map((i) => i.value));

test('a refused purchase comes back with both rows and is stored with them once corrected', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await postForm(page, 'StockInfo.Asp?Action=SaveAdd', { Coding: 'R1', Name: '退回仓库', Remark: '' }, 'StockInfo.Asp');
  await postForm(page, 'Provider.asp?Action=SaveAdd', { Name: '退回供应商', Address: '杭州', Tel: '0571111', Fax: '', Remark: '' },
    'Provider.asp');

  await page.goto(`${base}/Purchase.Asp?Action=Add`);
  await page.fill('#ProductName_1', '退回电视');
  await page.fill('#Price_1', '1000');
  await page.fill('#Number_1', '2');
  await page.locator('a:has(img[src="/Images/Add.gif"])').click();
  await page.fill('#ProductName_2', '退回冰箱');
  await page.fill('#Price_2', '500');
  await page.fill('#Number_2', '0');  // refused by the server
  await page.selectOption('#Provider', { label: '退回供应商' });
  await page.selectOption('#Stock', { label: '退回仓库' });
  await page.fill('#Orderdate', '2026-12-27');
  await page.selectOption('#Mode', { label: '支票' });
  await page.fill('#Remark', '补货');
  const coding = await page.inputValue('#Coding');

  assert.equal(await refused(page, dialogs, 'input[name="Submit"]'), '产品数量只能是正整数!');
  assert.deepEqual(await values(page, '#Product_Content input[id^="ProductName_"]'), ['退回电视', '退回冰箱']);
  assert.deepEqual(await values(page, '#Product_Content input[id^="Price_"]'), ['1000', '500']);
  assert.deepEqual(await values(page, '#Product_Content input[id^="Number_"]'), ['2', '0']);
  assert.equal(await page.inputValue('#Product_Num'), '2');
  assert.equal(await page.inputValue('#OrderTotal'), '2000');
  assert.equal(await page.inputValue('#Remark'), '补货');

  await page.fill('#Number_2', '3');
  assert.equal(await page.inputValue('#OrderTotal'), '3500');
  await submitTo(page, 'Purchase.Asp');
  assert.equal(dialogs.at(-1), '进货单添加成功!');
  const row = page.locator('tr', { has: page.locator('a', { hasText: coding }) });
  assert.deepEqual((await row.locator('td').allTextContents()).slice(0, 4), [coding, '退回仓库', '退回供应商', '3500']);
  await Promise.all([page.waitForURL(/Action=ShowPurchase/), row.locator('a').click()]);
  assert.deepEqual(await values(page, 'input[name="Product"]'), ['退回电视', '退回冰箱']);
  assert.deepEqual(await values(page, 'input[name="Number"]'), ['2', '3']);

  // A fresh form starts empty again.
  await page.goto(`${base}/Purchase.Asp?Action=Add`);
  assert.deepEqual(await values(page, '#Product_Content input[id^="ProductName_"]'), ['']);
});

test('a refused job order comes back with its product chosen through the sorts, and a refused step with its codes', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await postForm(page, 'Seller.asp?Action=SaveAdd', { Name: '退回销售员', Tel: '', Mobile: '', Remark: '' }, 'Seller.asp');
  await postForm(page, 'MaintenanceMan.asp?Action=SaveAdd', { Name: '退回维修员', Tel: '0574', Mobile: '138', Remark: '' },
    'MaintenanceMan.asp');
  await postForm(page, 'Client.asp?Action=SaveAdd', { Name: '退回客户', Address: '宁波', Tel: '0574000', Fax: '',
    Mobile: '', Seller: '0', MaintenanceMan: '0' }, 'Client.asp');
  for (const [coding, name, failCoding, failName] of [['RM1', '退回加氟', 'RF1', '退回不制冷'], ['RM2', '退回换管', 'RF2', '退回漏水']]) {
    await postForm(page, 'MaintainCode.asp?Action=SaveAdd', { Coding: coding, Name: name, VipPrice: '0', Price: '50' },
      'MaintainCode.asp');
    await postForm(page, 'FailCode.asp?Action=SaveAdd',
      { Coding: failCoding, Name: failName, SelectMC: await idInList(page, 'MaintainCode.asp', coding) }, 'FailCode.asp');
  }
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '退回家电', SortType: '1', SortID: '0', Remark: '' },
    'ProductSort.asp');
  const category = await sortId(page, '退回家电');
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '退回空调', SortType: '2', SortID: category,
    ProductInfo: '', OrderInfo: '机身颜色', FailCode: '', MaintainTerm: '365', Remark: '' }, 'ProductSort.asp');
  const brand = await sortId(page, '退回空调');
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '退回挂机', SortType: '3', SortID: brand, Remark: '' },
    'ProductSort.asp');
  const series = await sortId(page, '退回挂机');
  for (const name of ['退回KF25', '退回KF35']) {
    await postForm(page, 'Product.asp?Action=SaveAdd', { Name: name, BigSort: category, BrandSort: brand,
      SeriesSort: series, Provider: '青岚', CustomInfo: '', Remark: '' }, 'Product.asp');
  }

  await page.goto(`${base}/JobOrder.asp?Action=Add`);
  await page.selectOption('#BigSort', { label: '退回家电' });
  await page.selectOption('#BrandSort', { label: '退回空调' });
  await page.selectOption('#SeriesSort', { label: '退回挂机' });
  await page.selectOption('#Product', { label: '退回KF35' });
  await page.click('#ButtonCustomInfo');
  await page.fill('#Span_Product input', '白色');
  await page.click('#Submit2');
  await page.fill('#ClientName', '退回客户');
  await page.selectOption('#Seller', { label: '退回销售员' });
  await page.selectOption('#OrderType', '2');
  await page.fill('#SerialNum', 'SN-BACK');  // refused: letters and digits only
  await page.fill('#InstallDate', '2026-12-28 09:30');
  await page.fill('#SellDate', '2026-12-01');
  await page.fill('#Reflect', '不制冷');

  assert.equal(await refused(page, dialogs, 'input[name="Submit"]'), '产品序列号只能是英文字母和数字');
  const chosen = (select) => page.locator(`#${select} option:checked`).textContent();
  assert.deepEqual([await chosen('BigSort'), await chosen('BrandSort'), await chosen('SeriesSort'), await chosen('Product')],
    ['退回家电', '退回空调', '退回挂机', '退回KF35']);
  assert.deepEqual((await page.locator('#Product option').allTextContents()).slice(1).sort(), ['退回KF25', '退回KF35']);
  assert.equal(await page.inputValue('#CustomInfo'), '白色');
  assert.equal(await chosen('Seller'), '退回销售员');
  assert.equal(await page.inputValue('#SerialNum'), 'SN-BACK');
  assert.equal(await page.inputValue('#ClientName'), '退回客户');
  assert.equal(await page.inputValue('#InstallDate'), '2026-12-28 09:30');

  await page.fill('#SerialNum', 'SNBACK');
  await Promise.all([page.waitForURL('**/JobOrder.asp'), page.click('input[name="Submit"]')]);
  assert.equal(dialogs.at(-1), '工单添加成功!');
  const rows = page.locator('tr[bgcolor="#E1F4EE"]', { hasText: '退回客户' });
  assert.deepEqual((await rows.locator('td').allTextContents()).slice(0, 2), ['退回客户', '退回KF35']);
  await Promise.all([page.waitForURL(/Action=Modifi&Id=\d+$/), rows.locator('a').first().click()]);
  assert.equal(await page.locator('#Span_Product').textContent(), '机身颜色: 白色');

  // Its show page: a refused step comes back with the fail code chosen and the maintain code chosen
  // from the ones the fail code offers.
  await page.selectOption('#MaintenanceMan', { label: '退回维修员' });
  await page.selectOption('#FailCode', { label: '退回漏水' });
  await page.selectOption('#MaintainCode', { label: '退回换管' });
  await page.fill('#SerialNum', 'SN-SHOW');
  await page.fill('#Carryover', '下次换滤网');
  await page.fill('#Opinion', '满意');
  assert.equal(await refused(page, dialogs, '#Botton_Carryover'), '产品序列号只能是英文字母和数字');
  assert.equal(await page.locator('#MaintenanceMan option:checked').textContent(), '退回维修员');
  assert.equal(await page.locator('#FailCode option:checked').textContent(), '退回漏水');
  assert.equal(await page.locator('#MaintainCode option:checked').textContent(), '退回换管');
  assert.equal(await page.inputValue('#SerialNum'), 'SN-SHOW');
  assert.equal(await page.inputValue('#Carryover'), '下次换滤网');
  assert.equal(await page.inputValue('#Opinion'), '满意');
  assert.equal(await page.locator('#Span_Product').textContent(), '机身颜色: 白色');
});

test('a refused product, added or changed, comes back with its sorts and custom information', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '品退家电', SortType: '1', SortID: '0', Remark: '' },
    'ProductSort.asp');
  const category = await sortId(page, '品退家电');
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '品退彩电', SortType: '2', SortID: category,
    ProductInfo: '颜色', OrderInfo: '', FailCode: '', MaintainTerm: '365', Remark: '' }, 'ProductSort.asp');
  const brand = await sortId(page, '品退彩电');
  await postForm(page, 'ProductSort.asp?Action=SaveAdd', { Name: '品退平板', SortType: '3', SortID: brand, Remark: '' },
    'ProductSort.asp');
  const badName = '产品名称含有[\'"-!=;:()@%*+/-]等非法字符!';
  const chosen = async () => [await page.locator('#BigSort option:checked').textContent(),
    await page.locator('#BrandSort option:checked').textContent(),
    await page.locator('#SeriesSort option:checked').textContent(), await page.inputValue('#CustomInfo')];

  await page.goto(`${base}/Product.asp?Action=Add`);
  await page.fill('#Name', '品退(电视)');  // refused: no brackets in names
  await page.selectOption('#BigSort', { label: '品退家电' });
  await page.selectOption('#BrandSort', { label: '品退彩电' });
  await page.selectOption('#SeriesSort', { label: '品退平板' });
  await page.fill('#Provider', '华通');
  await page.click('#Order');
  await page.fill('#Span_Product input[name="CustomValue0"]', '黑色');
  await page.click('#Div_CustomInfo #Submit2');
  assert.equal(await refused(page, dialogs, 'input[name="Submit"]'), badName);
  assert.deepEqual(await chosen(), ['品退家电', '品退彩电', '品退平板', '黑色']);
  assert.equal(await page.inputValue('#Name'), '品退(电视)');
  await page.fill('#Name', '品退电视');
  await submitTo(page, 'Product.asp');
  assert.equal(dialogs.at(-1), '产品添加成功!');

  // The change form: the typed name wins over the stored one when the user comes back.
  await Promise.all([page.waitForURL(/Action=Modifi/), page.locator('a', { hasText: /^品退电视$/ }).click()]);
  await page.waitForFunction(() => document.getElementById('Name').value != '');
  await page.fill('#Name', '品退(电视二)');
  await page.fill('#Provider', '华通二厂');
  assert.equal(await refused(page, dialogs, 'input[name="Submit"]'), badName);
  assert.deepEqual(await chosen(), ['品退家电', '品退彩电', '品退平板', '黑色']);
  assert.equal(await page.inputValue('#Name'), '品退(电视二)');
  assert.equal(await page.inputValue('#Provider'), '华通二厂');
});

test('a second refused stock search goes back to the first search, never to a browser error page', { timeout: 60000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await page.goto(`${base}/ProductStock.asp`);
  await page.fill('#ProductName', '电视');
  await Promise.all([page.waitForURL(/Action=QueryStock/), page.click('input[value="查询"]')]);
  const firstSearch = page.url();
  await page.fill('#ProductName', "电视'");
  assert.equal(await refused(page, dialogs, 'input[value="查询"]'), '产品名称中含有[\'"-!=;:()@%*+/-]等非法字符!');
  assert.equal(page.url(), firstSearch);
  assert.equal(await page.locator('td', { hasText: /^产品库存查询$/ }).count(), 1);
});

test('deleting a stock that a purchase names is refused with its cause', { timeout: 60000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  await postForm(page, 'StockInfo.Asp?Action=SaveAdd', { Coding: 'D1', Name: '已用仓库', Remark: '' }, 'StockInfo.Asp');
  await postForm(page, 'Provider.asp?Action=SaveAdd', { Name: '删除供应商', Address: '杭州', Tel: '0571222', Fax: '', Remark: '' },
    'Provider.asp');
  await page.goto(`${base}/Purchase.Asp?Action=Add`);
  await page.fill('#ProductName_1', '删除电视');
  await page.fill('#Price_1', '10');
  await page.fill('#Number_1', '1');
  await page.selectOption('#Provider', { label: '删除供应商' });
  await page.selectOption('#Stock', { label: '已用仓库' });
  await page.fill('#Orderdate', '2026-12-27');
  await page.selectOption('#Mode', { label: '支票' });
  await submitTo(page, 'Purchase.Asp');

  await page.goto(`${base}/StockInfo.Asp`);
  const row = page.locator('tr', { has: page.locator('a', { hasText: 'D1' }) });
  assert.equal(await refused(page, dialogs, 'tr:has(a:text-is("D1")) a:text-is("删除")'), '该仓库已有单据,不能删除!');
  assert.equal(dialogs.at(-2), '确定要删除[已用仓库]？');
  assert.equal(await row.count(), 1);
});
