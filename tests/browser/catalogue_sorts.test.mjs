// The product sort tree and products as a user works with them, through the real page scripts: add a
// category, a brand whose product and job order custom items are composed in the pages' panels, a
// series; add a product filed under the series through the chained selects, with its custom values
// entered in the panel; open and change the product and the brand (their change forms are filled by
// the scripts alone); delete the category and see the brand and series go while the product stays.
// Then sort forms refused once: going back shows the fields of the type shown, with the parent and
// configuration as left, and the corrected form saves them. Saves a screenshot of the product list in
// output/. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { base, outputFolder, useBrowser, submitTo, signedInPage } from './session.mjs';

const tag = Date.now().toString(36);

const browser = useBrowser();

// Opens a sort add form and waits for its script.
async function openSortForm(page, url) {
  await page.goto(`${base}/${url}`);
  await page.waitForFunction(() => typeof ApplyType == 'function');
}

async function addSort(page, name, type, parent) {
  await openSortForm(page, 'ProductSort.asp?Action=Add');
  await page.fill('#Name', name);
  await page.selectOption('#SortType', type);
  if (parent) await page.selectOption('#SortID', { label: parent });
}

// Lists item names in one of the sort form's panels and writes them into the form.
async function composeItems(page, openButton, panel, input, addButton, items, saveButton) {
  await page.click(openButton);
  assert.equal(await page.isVisible(panel), true);
  for (const item of items) {
    await page.fill(`${panel} input[name="${input}"]`, item);
    await page.click(`${panel} input[name="${addButton}"]`);
  }
  await page.click(`${panel} ${saveButton}`);
  assert.equal(await page.isVisible(panel), false);
}

const listRow = (page, text) => page.locator('tr[bgcolor="#E1F4EE"]', { has: page.locator('a', { hasText: text }) });

test('keeps a sort tree with a brand configuration and a product filed in it', { timeout: 120000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  const category = `电视${tag}`, kept = `冰箱${tag}`, brand = `青岚${tag}`, series = `S${tag}`, product = `彩电${tag}`;

  // A category has no parent and no configuration: those fields stay off and are not posted.
  await addSort(page, category, '1');
  assert.equal(await page.isDisabled('#SortID'), true);
  assert.equal(await page.isDisabled('#MaintainTerm'), true);
  await submitTo(page, 'ProductSort.asp');
  assert.equal(dialogs.at(-1), `[${category}]添加成功!`);
  await addSort(page, kept, '1');
  await submitTo(page, 'ProductSort.asp');

  // A brand: its parent among the categories, its two item lists composed in the panels.
  await addSort(page, brand, '2', category);
  assert.equal(await page.inputValue('#ProductInfo'), '');
  await composeItems(page, '#Info', '#Div_Product', 'AddProductInfo', 'Submit_AddProduct', ['型号', '颜色', '多余'],
    '#Submit2');
  assert.equal(await page.inputValue('#ProductInfo'), '型号|颜色|多余');
  // Open it again and take the last item out.
  await page.click('#Info');
  await page.locator('#Span_Product input[type="button"]').nth(2).click();
  await page.click('#Div_Product #Submit2');
  assert.equal(await page.inputValue('#ProductInfo'), '型号|颜色');
  await composeItems(page, '#Order', '#Div_Order', 'AddOrderInfo', 'Submit_AddOrder', ['故障现象'], '#Submit_Order');
  assert.equal(await page.inputValue('#OrderInfo'), '故障现象');
  await page.click('#Fail');
  assert.equal(await page.isVisible('#Div_MC'), true);
  await page.click('#Div_MC input[value=" 修 改 "]');
  await page.fill('#MaintainTerm', '365');
  await page.fill('#Remark', '国产 <品牌>');
  await submitTo(page, 'ProductSort.asp');
  assert.equal(dialogs.at(-1), `[${brand}]添加成功!`);

  // A series: its parent among the brands only.
  await addSort(page, series, '3');
  const parents = await page.locator('#SortID option').allTextContents();
  assert.ok(parents.includes(brand));
  assert.ok(!parents.includes(category));
  await page.selectOption('#SortID', { label: brand });
  await submitTo(page, 'ProductSort.asp');

  const brandRow = listRow(page, brand);
  assert.deepEqual(await brandRow.locator('td').allTextContents(), [brand, '产品品牌', category, '国产 <品牌>', '删除']);

  // The brand's change form is filled by its script from the page's script data.
  await Promise.all([page.waitForURL(/Action=Modifi/), brandRow.locator('a', { hasText: brand }).click()]);
  await page.waitForFunction(() => document.getElementById('Name').value != '');
  assert.equal(await page.inputValue('#SortType'), '2');
  assert.equal(await page.locator('#SortID option:checked').textContent(), category);
  assert.equal(await page.inputValue('#ProductInfo'), '型号|颜色');
  assert.equal(await page.inputValue('#MaintainTerm'), '365');
  assert.equal(await page.inputValue('#Remark'), '国产 <品牌>');
  await page.fill('#MaintainTerm', '730');
  await submitTo(page, 'ProductSort.asp');
  assert.equal(dialogs.at(-1), `[${brand}]修改成功!!`);

  // A product under the series, through the chained selects, with the brand's custom items.
  await page.goto(`${base}/Product.asp?Action=Add`);
  await page.fill('#Name', product);
  await page.selectOption('#BigSort', { label: category });
  await page.selectOption('#BrandSort', { label: brand });
  await page.selectOption('#SeriesSort', { label: series });
  await page.fill('#Provider', '华通');
  await page.click('#Order');
  assert.deepEqual(await page.locator('#Span_Product div').allTextContents(), ['型号: ', '颜色: ']);
  await page.fill('#Span_Product input[name="CustomValue0"]', '29寸');
  await page.fill('#Span_Product input[name="CustomValue1"]', '黑色');
  await page.click('#Div_CustomInfo #Submit2');
  assert.equal(await page.inputValue('#CustomInfo'), '29寸|黑色');
  await page.fill('#Remark', '第一行\n第二行');
  await submitTo(page, 'Product.asp');
  assert.equal(dialogs.at(-1), '产品添加成功!');
  assert.deepEqual(await listRow(page, product).locator('td').allTextContents(), [product, series, '第一行\n第二行', '删除']);

  // Its change form: the selects, the custom values and the two-line remark come back.
  await Promise.all([page.waitForURL(/Action=Modifi/), listRow(page, product).locator('a', { hasText: product }).click()]);
  await page.waitForFunction(() => document.getElementById('Name').value != '');
  assert.equal(await page.locator('#BigSort option:checked').textContent(), category);
  assert.equal(await page.locator('#BrandSort option:checked').textContent(), brand);
  assert.equal(await page.locator('#SeriesSort option:checked').textContent(), series);
  assert.equal(await page.inputValue('#CustomInfo'), '29寸|黑色');
  assert.equal(await page.inputValue('#Remark'), '第一行\n第二行');
  await page.click('#Order');
  assert.equal(await page.inputValue('#Span_Product input[name="CustomValue1"]'), '黑色');
  await page.fill('#Span_Product input[name="CustomValue1"]', '银色');
  await page.click('#Div_CustomInfo #Submit2');
  await page.fill('#Provider', '华通二厂');
  await submitTo(page, 'Product.asp');
  assert.equal(dialogs.at(-1), `[${product}]修改成功!`);

  mkdirSync(outputFolder, { recursive: true });
  await page.screenshot({ path: new URL('product-list.png', outputFolder).pathname, fullPage: true });

  // Deleting the category takes its brand and series; the product stays, its sort cell empty.
  await page.goto(`${base}/ProductSort.asp`);
  await Promise.all([page.waitForURL(/Action=Del/), listRow(page, category).locator('a', { hasText: '删除' }).click()]);
  await page.waitForURL('**/ProductSort.asp');
  assert.deepEqual(dialogs.slice(-2), [`系统将删除该分类属下所有信息\n确定要删除[${category}]？`, '分类删除成功!']);
  for (const gone of [category, brand, series]) assert.equal(await listRow(page, gone).count(), 0);
  assert.equal(await listRow(page, kept).count(), 1);
  await page.goto(`${base}/Product.asp`);
  assert.deepEqual(await listRow(page, product).locator('td').allTextContents(), [product, '', '第一行\n第二行', '删除']);
});

// Posts the open sort form and waits until its refusal has gone back to the form (which, loaded
// again, may alert that no fail code exists yet).
async function submitRefused(page, dialogs, message) {
  const before = dialogs.length;
  const form = page.url();
  await Promise.all([page.waitForURL(/Action=(SaveAdd|ModifiSave)/), page.click('input[name="Submit"]')]);
  await page.waitForURL(form, { waitUntil: 'load' });
  assert.equal(dialogs[before], message);
}

test('a sort add form refused once and corrected keeps its type, parent and configuration', { timeout: 120000 },
  async () => {
    const { page, dialogs } = await signedInPage(browser());
    const category = `空调${tag}`, brand = `禾泰${tag}`, series = `K${tag}`;
    // The alert reads the message's "\-" as "-".
    const badName = '分类名称含有[\'"-!=;:()@%*+/-]等非法字符!';
    await addSort(page, category, '1');
    await submitTo(page, 'ProductSort.asp');

    // A brand refused for its name: back on the form its parent and configuration are as left.
    await addSort(page, `${brand}(旧)`, '2', category);
    await composeItems(page, '#Info', '#Div_Product', 'AddProductInfo', 'Submit_AddProduct', ['匹数'], '#Submit2');
    await page.fill('#MaintainTerm', '180');
    await submitRefused(page, dialogs, badName);
    assert.equal(await page.inputValue('#SortType'), '2');
    assert.equal(await page.locator('#SortID option:checked').textContent(), category);
    assert.equal(await page.isDisabled('#ProductInfo'), false);
    assert.equal(await page.inputValue('#ProductInfo'), '匹数');
    assert.equal(await page.inputValue('#MaintainTerm'), '180');
    await page.fill('#Name', brand);
    await submitTo(page, 'ProductSort.asp');
    assert.equal(dialogs.at(-1), `[${brand}]添加成功!`);

    // A series refused for its name, then saved: it is filed under its brand.
    await addSort(page, `${series}=`, '3', brand);
    await submitRefused(page, dialogs, badName);
    assert.equal(await page.inputValue('#SortType'), '3');
    assert.equal(await page.isDisabled('#SortID'), false);
    assert.equal(await page.locator('#SortID option:checked').textContent(), brand);
    assert.equal(await page.isDisabled('#MaintainTerm'), true);
    await page.fill('#Name', series);
    await submitTo(page, 'ProductSort.asp');
    assert.equal(dialogs.at(-1), `[${series}]添加成功!`);
    assert.deepEqual(await listRow(page, series).locator('td').allTextContents(), [series, '产品系列', brand, '', '删除']);

    // The brand kept the configuration it was posted with.
    await Promise.all([page.waitForURL(/Action=Modifi/), listRow(page, brand).locator('a', { hasText: brand }).click()]);
    await page.waitForFunction(() => document.getElementById('Name').value != '');
    assert.equal(await page.inputValue('#ProductInfo'), '匹数');
    assert.equal(await page.inputValue('#MaintainTerm'), '180');

    // The series' change form turned into a brand's and refused once comes back as a brand's form,
    // with the parent and the term as the user left them, and saves a brand.
    await page.goto(`${base}/ProductSort.asp`);
    await Promise.all([page.waitForURL(/Action=Modifi/), listRow(page, series).locator('a', { hasText: series }).click()]);
    await page.waitForFunction(() => document.getElementById('Name').value != '');
    await page.selectOption('#SortType', '2');
    await page.selectOption('#SortID', { label: category });
    await page.fill('#MaintainTerm', '90');
    await page.fill('#Name', `${series}=`);
    await submitRefused(page, dialogs, badName);
    await page.waitForFunction(() => document.getElementById('Name').value != '');
    assert.equal(await page.inputValue('#SortType'), '2');
    assert.equal(await page.locator('#SortID option:checked').textContent(), category);
    assert.equal(await page.isDisabled('#MaintainTerm'), false);
    assert.equal(await page.inputValue('#MaintainTerm'), '90');
    await page.fill('#Name', series);
    await submitTo(page, 'ProductSort.asp');
    assert.equal(dialogs.at(-1), `[${series}]修改成功!!`);
    assert.deepEqual(await listRow(page, series).locator('td').allTextContents(), [series, '产品品牌', category, '', '删除']);
  });
