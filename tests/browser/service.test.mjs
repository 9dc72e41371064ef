// A job order as a user works with it: with a seller, a maintenance man, a client, a brand with a
// series and a product, and fail and maintain codes set up by posts from the signed-in browser, enter
// a repair order through the real add page (chained product selects, the client name suggestion, the
// custom information editor), find it in the list, contact the client, dispatch and close it on its
// show page, save its opinion and carry-over, and see it counted on the statistics page, whose dates
// are picked from the calendar. Saves a screenshot of the show page in output/. run.sh starts the
// server and sets the environment.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, idInList, outputFolder, openOnItsOwn, postForm as post, sortId, useBrowser, signedInPage } from './session.mjs';

const browser = useBrowser();

// Presses a step's button on the show page; the step's alert leads back to the show page.
async function step(page, dialogs, button, message) {
  const count = dialogs.length;
  await page.click(button);
  await waitFor(() => dialogs.length > count);
  assert.equal(dialogs.at(-1), message);
  await page.waitForURL(/Action=Modifi&Id=\d+$/, { waitUntil: 'load' });
}

async function waitFor(condition) {
  for (let i = 0; i < 100 && !condition(); i++) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(condition(), 'timed out');
}

test('enters a repair order, takes it through its steps and counts it', { timeout: 180000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());

  // The parties and the catalogue the order names.
  await post(page, 'Seller.asp?Action=SaveAdd', { Name: '服务销售员', Tel: '', Mobile: '', Remark: '' }, 'Seller.asp');
  await post(page, 'MaintenanceMan.asp?Action=SaveAdd', { Name: '服务维修员', Tel: '0571', Mobile: '139', Remark: '' },
    'MaintenanceMan.asp');
  await post(page, 'Client.asp?Action=SaveAdd', { Name: '服务客户甲', Address: '杭州', Tel: '0571000', Fax: '', Mobile: '',
    Seller: '0', MaintenanceMan: '0' }, 'Client.asp');
  await post(page, 'MaintainCode.asp?Action=SaveAdd', { Coding: 'SVCM1', Name: '服务加氟', VipPrice: '0', Price: '80' },
    'MaintainCode.asp');
  const maintainCode = await idInList(page, 'MaintainCode.asp', 'SVCM1');
  await post(page, 'FailCode.asp?Action=SaveAdd', { Coding: 'SVCF1', Name: '服务不制冷', SelectMC: maintainCode },
    'FailCode.asp');
  const failCode = await idInList(page, 'FailCode.asp', 'SVCF1');
  await post(page, 'ProductSort.asp?Action=SaveAdd', { Name: '服务家电', SortType: '1', SortID: '0', Remark: '' },
    'ProductSort.asp');
  const category = await sortId(page, '服务家电');
  await post(page, 'ProductSort.asp?Action=SaveAdd', { Name: '服务空调', SortType: '2', SortID: category,
    ProductInfo: '', OrderInfo: '机身颜色', FailCode: failCode, MaintainTerm: '365', Remark: '' }, 'ProductSort.asp');
  const brand = await sortId(page, '服务空调');
  await post(page, 'ProductSort.asp?Action=SaveAdd', { Name: '服务挂机', SortType: '3', SortID: brand, Remark: '' },
    'ProductSort.asp');
  const series = await sortId(page, '服务挂机');
  await post(page, 'Product.asp?Action=SaveAdd', { Name: '服务空调KF25', BigSort: category, BrandSort: brand,
    SeriesSort: series, Provider: '青岚', CustomInfo: '', Remark: '' }, 'Product.asp');

  // The add page: the product through its sorts, the client from the suggestions, the brand's item.
  await openOnItsOwn(page, '添加工单');
  await page.selectOption('#BigSort', { label: '服务家电' });
  await page.selectOption('#BrandSort', { label: '服务空调' });
  assert.deepEqual(await page.locator('#Product option').allTextContents(), ['请选择产品', '服务空调KF25']);
  await page.selectOption('#SeriesSort', { label: '服务挂机' });
  await page.selectOption('#Product', { label: '服务空调KF25' });
  await page.locator('#ClientName').pressSequentially('服务客户');
  const suggestion = page.locator('#__AutocompleteDivlist div', { hasText: '服务客户甲' });
  await suggestion.click();
  assert.equal(await page.inputValue('#ClientName'), '服务客户甲');
  await page.click('#ButtonCustomInfo');
  assert.equal(await page.locator('#Span_Product').textContent(), '机身颜色: ');
  await page.fill('#Span_Product input', '白色');
  await page.click('#Submit2');
  assert.equal(await page.inputValue('#CustomInfo'), '白色');
  await page.selectOption('#Seller', { label: '服务销售员' });
  await page.selectOption('#OrderType', '2');
  await page.fill('#SerialNum', 'SN2024');
  await page.fill('#InstallDate', '2024-05-03 09:30');
  await page.fill('#SellDate', '2024-04-01');
  await page.fill('#Reflect', '不制冷');
  await page.fill('#Remark', '请上午来');
  await Promise.all([page.waitForURL('**/JobOrder.asp'), page.click('input[name="Submit"]')]);
  assert.equal(dialogs.at(-1), '工单添加成功!');

  // The list finds it by the client's name.
  await page.fill('input[name="Name"]', '服务客户甲');
  await Promise.all([page.waitForURL(/Name=/), page.click('input[value=" 查 找 "]')]);
  const rows = page.locator('tr[bgcolor="#E1F4EE"]');
  assert.equal(await rows.count(), 1);
  assert.deepEqual((await rows.locator('td').allTextContents()).slice(0, 4), ['服务客户甲', '服务空调KF25', '新工单', '维修']);

  // The show page: the lookups filled, only the contact offered to a new order.
  await Promise.all([page.waitForURL(/Action=Modifi&Id=\d+$/), rows.locator('a').click()]);
  assert.equal(await page.locator('#Span_Product').textContent(), '机身颜色: 白色');
  assert.deepEqual(await page.locator('#FailCode option').allTextContents(), ['请选择故障现象', '服务不制冷']);
  assert.equal(await page.isDisabled('#Button_Expedite'), true);
  assert.equal(await page.isDisabled('#Botton_Serve'), true);

  await page.fill('#AppealDate', '2024-05-03 10:00');
  await step(page, dialogs, '#Button_Contact', '已联系用户!');
  assert.equal(await page.locator('b', { hasText: '已联系用户' }).count(), 1);
  assert.notEqual(await page.inputValue('#ContactDate'), '');

  await page.selectOption('#MaintenanceMan', { label: '服务维修员' });
  await step(page, dialogs, '#Button_Expedite', '已人力调配!');
  assert.equal(await page.locator('#MaintenanceMan option:checked').textContent(), '服务维修员');

  await page.selectOption('#FailCode', { label: '服务不制冷' });
  await page.selectOption('#MaintainCode', { label: '服务加氟' });
  await page.fill('#ServeStateDate', '2024-05-03 10:30');
  await page.fill('#ServeEndDate', '2024-05-03 11:00');
  await step(page, dialogs, '#Botton_Serve', '已结单!');
  assert.equal(await page.locator('b', { hasText: '已结单' }).count(), 1);
  assert.equal(await page.locator('#MaintainCode option:checked').textContent(), '服务加氟');
  assert.equal(await page.isDisabled('#Button_Contact'), true);

  await page.fill('#Carryover', '下次换滤网');
  await page.fill('#Opinion', '满意');
  await page.fill('#Remark', '上午已修好\n谢谢');
  await step(page, dialogs, '#Botton_Carryover', '工单信息保存成功!');
  assert.equal(await page.inputValue('#Carryover'), '下次换滤网');
  assert.notEqual(await page.inputValue('#CarryOverDate'), '');
  assert.equal(await page.inputValue('#Remark'), '上午已修好\n谢谢');
  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('job-order.png', outputFolder).pathname, fullPage: true });

  // The custom information changed on the show page: a value beyond the brand's items keeps its own
  // line, every value is needed and none may hold a refused character.
  await page.evaluate(() => { document.forms['ModifiOrder'].elements['CustomInfo'].value = '白色|加长'; });
  await page.click('#ButtonCustomInfo');
  assert.deepEqual(await page.locator('#Span_Product div').allTextContents(), ['机身颜色: ', ': ']);
  const value = (i) => `#Span_Product input[name="CustomValue${i}"]`;
  assert.deepEqual([await page.inputValue(value(0)), await page.inputValue(value(1))], ['白色', '加长']);
  for (const [first, second, refusal] of [['', '加长', '请填写工单信息:机身颜色'], ['银色', ' ', '请填写工单信息:'],
    ['银|色', '加长', '工单信息不能含有|#$等字符!']]) {
    await page.fill(value(0), first);
    await page.fill(value(1), second);
    const count = dialogs.length;
    await page.click('#Submit2');
    await waitFor(() => dialogs.length > count);
    assert.equal(dialogs.at(-1), refusal);
    assert.equal(await page.inputValue(value(0)), first);  // nothing posted: the fields stay open
  }
  await page.fill(value(0), '银色');
  await page.fill(value(1), '加长');
  await step(page, dialogs, '#Submit2', '工单信息保存成功!');
  assert.equal(await page.locator('#Span_Product').textContent(), '机身颜色: 银色: 加长');

  // The statistics of today, both bounds picked from the calendar: the order was dispatched today.
  await page.goto(`${base}/Statistics.asp`);
  for (const input of ['#StartDate', '#EndDate']) {
    await page.click(input);
    await page.click('.PopupCalendar input[value="今天"]');
  }
  await page.click('input[value="查询"]');
  const man = page.locator('tr.tdbg', { hasText: '服务维修员' });
  await man.waitFor();
  assert.deepEqual(await man.locator('td').allTextContents(), ['服务维修员', '1', '', '1', '']);
  const seller = page.locator('tr.tdbg', { hasText: '服务销售员' });
  assert.deepEqual(await seller.locator('td').allTextContents(), ['服务销售员', '0', '1']);
});
