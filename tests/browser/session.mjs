// Shared pieces of the browser tests. Each test file (node's test runner gives each its own process)
// gets a server of its own: build/quelvintorad on a free loopback port with an empty data folder and
// a fixed picture code, so that files running side by side never see each other's records. Also the
// browser (Debian's chromium through playwright-core), signing in through the real form, and
// submitting a form whose alert leads to a hosting page, and the main page's menu. Every test fails
// when a page it opened wrote a console error, threw a script error or failed to load something.
// run.sh sets QV_BINARY and QV_CHROMIUM.
import { after, afterEach, before } from 'node:test';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const pictureCode = '2468';
export const outputFolder = new URL('./output/', import.meta.url);

// Starts the server and waits for the two lines it prints on a first start: where it listens, then
// the administrator's password.
async function startServer() {
  const data = mkdtempSync(join(tmpdir(), 'qv-browser-'));
  const child = spawn(process.env.QV_BINARY,
    ['serve', '--listen', '127.0.0.1:0', '--data', join(data, 'data'), '--fixed-picture-code', pictureCode],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = () => {
    child.kill();
    rmSync(data, { recursive: true, force: true });
  };
  process.on('exit', stop);
  let printed = '';
  const lines = await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      printed += chunk;
      const listening = /^listening on (\S+)$/m.exec(printed);
      const password = /^admin password: (\S+)$/m.exec(printed);
      if (listening && password) resolve({ base: listening[1], adminPassword: password[1] });
    });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code} before it was ready`)));
  });
  return { ...lines, stop };
}

const server = await startServer();
export const base = server.base;
export const adminPassword = server.adminPassword;

// What went wrong in the pages of the running test: console errors, script errors, failed loads.
const pageProblems = [];

// Every context the tests make reports its pages' problems into pageProblems. A request that a new
// navigation cancels (net::ERR_ABORTED) is no failure.
function watchContexts(browser) {
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (...options) => {
    const context = await newContext(...options);
    context.on('console', (message) => {
      if (message.type() === 'error') pageProblems.push(`console error: ${message.text()} (${message.location().url})`);
    });
    context.on('weberror', (error) => pageProblems.push(`script error: ${error.error().message}`));
    context.on('requestfailed', (request) => {
      const failure = request.failure()?.errorText ?? '';
      if (failure !== 'net::ERR_ABORTED') pageProblems.push(`failed load: ${request.url()} ${failure}`);
    });
    context.on('response', (response) => {
      if (response.status() >= 400) pageProblems.push(`failed load: ${response.url()} ${response.status()}`);
    });
    return context;
  };
}

// Starts a browser before the file's tests and closes it and the server after them; returns what
// gives the browser. After each test, the problems its pages had fail it.
export function useBrowser() {
  let browser;
  before(async () => {
    browser = await chromium.launch({
      executablePath: process.env.QV_CHROMIUM,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    watchContexts(browser);
  });
  afterEach(() => {
    const problems = pageProblems.splice(0);
    if (problems.length > 0) throw new Error(`the pages had problems:\n${problems.join('\n')}`);
  });
  after(async () => {
    await browser?.close();
    server.stop();
  });
  return () => browser;
}

// Signs in through the form (as the administrator unless an account is named), typing the picture
// code into its field.
export async function signIn(page, name = 'admin', password = adminPassword) {
  await page.goto(`${base}/`);
  await page.locator('img[src="GetCode.asp"]').waitFor();
  await page.waitForFunction(() => document.querySelector('img[src="GetCode.asp"]').complete);
  await page.fill('#Name', name);
  await page.fill('#PassWord', password);
  await page.fill('#GetCode', pictureCode);
  await Promise.all([page.waitForURL(`${base}/`), page.click('input[name="Submit"]')]);
}

// Submits the open form; its alert leads to the hosting page's list.
export async function submitTo(page, hostingPage) {
  await Promise.all([page.waitForURL(`**/${hostingPage}`), page.click('input[name="Submit"]')]);
}

// Posts the fields from the current page (a page of the system, so the browser sends them in its code
// page) and waits until the answer's alert has led to the list page (which may be the current page:
// the wait starts once the answer has come).
export async function postForm(page, action, fields, listPage) {
  const answered = page.waitForEvent('framenavigated', { predicate: (frame) => frame === page.mainFrame() });
  await Promise.all([
    answered.then(() => page.waitForURL(`**/${listPage}`)),
    page.evaluate(({ action, fields }) => {
      const form = document.createElement('form');
      form.method = 'post';
      form.action = action;
      for (const [name, value] of Object.entries(fields)) {
        const input = document.createElement('input');
        input.type = 'hidden';
        input.name = name;
        input.value = value;
        form.appendChild(input);
      }
      document.body.appendChild(form);
      setTimeout(() => form.submit(), 0);
    }, { action, fields }),
  ]);
}

// The id in the change link of the list row whose link text is `text`.
export async function idInList(page, listPage, text) {
  await page.goto(`${base}/${listPage}`);
  const href = await page.locator('a[href*="Action=Modifi&Id="]', { hasText: text }).first().getAttribute('href');
  return /Id=(\d+)/.exec(href)[1];
}

// The id of a sort by its name, from the lookup text the add page hands its script.
export async function sortId(page, name) {
  await page.goto(`${base}/JobOrder.asp?Action=Add`);
  return page.evaluate((name) => {
    for (const record of Str_Sort.split('@@')) {
      const fields = record.split('$');
      if (fields[1] === name) return fields[0];
    }
    return null;
  }, name);
}

// A page of its own signed in as the administrator; every alert and confirm it shows is accepted
// and its message kept in `dialogs`.
export async function signedInPage(browser) {
  const page = await (await browser.newContext()).newPage();
  const dialogs = [];
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.accept();
  });
  await signIn(page);
  return { page, dialogs };
}

// The main page's entry (in its menu or head bar) with exactly this label.
export function menuLink(page, label) {
  return page.locator('.shell_top a, .shell_menu a').filter({ hasText: new RegExp(`^${label}$`) });
}

// Opens the page of a menu entry in the main page's frame, as a user does, and returns the frame once
// that page has loaded (the frame may show the same address already).
export async function openInShell(page, label) {
  const link = menuLink(page, label);
  const address = new URL(await link.getAttribute('href'), page.url()).href;
  const frame = page.frame({ name: 'Page' });
  const navigated = page.waitForEvent('framenavigated', { predicate: (navigating) => navigating === frame });
  await link.click();
  await navigated;
  await frame.waitForURL(address, { waitUntil: 'load' });
  return frame;
}

// Opens the page of a menu entry on its own address (the whole window), from the main page.
export async function openOnItsOwn(page, label) {
  await page.goto(`${base}/`);
  await page.goto(new URL(await menuLink(page, label).getAttribute('href'), `${base}/`).href);
}
