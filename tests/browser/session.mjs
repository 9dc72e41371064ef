// Shared pieces of the browser tests: the browser (Debian's chromium through playwright-core, started
// once per test file), signing in through the real form, and submitting a form whose alert leads to a
// hosting page. run.sh starts the server and sets the environment.
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const base = process.env.QV_BASE_URL;
export const outputFolder = new URL('./output/', import.meta.url);

// Starts a browser before the file's tests and closes it after them; returns what gives it.
export function useBrowser() {
  let browser;
  before(async () => {
    browser = await chromium.launch({
      executablePath: process.env.QV_CHROMIUM,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
  });
  after(async () => {
    await browser?.close();
  });
  return () => browser;
}

// Signs in as the administrator through the form, typing the picture code into its field.
export async function signIn(page) {
  await page.goto(`${base}/`);
  await page.locator('img[src="GetCode.asp"]').waitFor();
  await page.waitForFunction(() => document.querySelector('img[src="GetCode.asp"]').complete);
  await page.fill('#Name', 'admin');
  await page.fill('#PassWord', process.env.QV_ADMIN_PASSWORD);
  await page.fill('#GetCode', process.env.QV_PICTURE_CODE);
  await Promise.all([page.waitForURL(`${base}/`), page.click('input[name="Submit"]')]);
}

// Submits the open form; its alert leads to the hosting page's list.
export async function submitTo(page, hostingPage) {
  await Promise.all([page.waitForURL(`**/${hostingPage}`), page.click('input[name="Submit"]')]);
}
