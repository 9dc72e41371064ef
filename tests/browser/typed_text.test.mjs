// Text typed into a GB2312 page's form arrives as typed: a seller named with characters that GBK
// lacks ("ǹ", a CJK radical, an Ext-A ideograph) is confirmed, listed and loaded by its change form
// exactly as it was typed, and the letter after them is kept. session.mjs starts its server.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { base, useBrowser, submitTo, signedInPage } from './session.mjs';

const browser = useBrowser();

test('a name with characters beyond GBK comes back as typed', { timeout: 60000 }, async () => {
  const { page, dialogs } = await signedInPage(browser());
  const name = 'abǹr⺁㑇x';

  await page.goto(`${base}/Seller.asp?Action=Add`);
  await page.locator('#Name').pressSequentially(name);
  await page.fill('#Mobile', '13900000001');
  await submitTo(page, 'Seller.asp');
  assert.equal(dialogs.at(-1), `[${name}]添加成功!`);

  const link = page.locator('td a', { hasText: name });
  assert.equal(await link.count(), 1);
  await Promise.all([page.waitForURL(/Action=Modifi/), link.click()]);
  assert.equal(await page.inputValue('#Name'), name);
});
