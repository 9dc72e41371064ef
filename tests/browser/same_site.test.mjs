// A page on another port of the same host is of the same site, so the browser sends the system's
// cookies along with what it asks for; an image there that asks for a writing Action without a
// referrer must be refused, and the record stays (the system's own delete link deletes: see
// parties.test.mjs). session.mjs starts the system's server; this file
// serves the other page itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { base, idInList, postForm, signIn, useBrowser } from './session.mjs';

const browser = useBrowser();

// Serves one page on a free port of 127.0.0.1; returns its address and a stop.
async function serveOtherPage(html) {
  const server = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { address: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close() };
}

test('an image on another port of the same host deletes nothing', { timeout: 60000 }, async () => {
  // A context outside the page-problem watch: the refused image is meant to fail.
  const context = await Object.getPrototypeOf(browser()).newContext.call(browser());
  const page = await context.newPage();
  await signIn(page);
  await postForm(page, 'Seller.asp?Action=SaveAdd', { Name: '\u8de8\u7ad9', Tel: '', Mobile: '', Remark: '' }, 'Seller.asp');
  const id = await idInList(page, 'Seller.asp', '\u8de8\u7ad9');

  const other = await serveOtherPage(
    `<html><body><img referrerpolicy="no-referrer" src="${base}/Seller.asp?Action=Del&ID=${id}"></body></html>`);
  try {
    // The browser sends the request with the cookies; what comes back it keeps from the page (an
    // image that is none).
    await Promise.all([
      page.waitForEvent('requestfailed', (request) => request.url().includes('Action=Del')),
      page.goto(other.address),
    ]);
  } finally {
    other.stop();
  }
  await page.goto(`${base}/Seller.asp`);
  assert.equal(await page.locator('a', { hasText: '\u8de8\u7ad9' }).count() > 0, true);
  await context.close();
});
