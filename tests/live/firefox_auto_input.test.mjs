// Automatic input through the relay host in headless Firefox, whose
// background script is a page rather than a service worker: a loaded page
// is filled to what `kakikomi fill` lists, nothing is written with automatic
// input off, the "応募" button fills the active tab, and a relay host that
// dies is started again and serves the next page. The main program's part is
// played by auto_input_client.cpp.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as ff from './firefox.mjs';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');
const profileFile = path.join(earlierPages, 'profile.json');

const pages = [
  ['cross_origin.html', path.join(live.pagesDir, 'cross_origin.html')],
  ['earlier/frames_member.html', path.join(earlierPages, 'frames_member.html')],
];

let server;
let home;
let runtimeDir;
let stored;
let client;
let browser;

before(async () => {
  home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  stored = live.contents(home);
  runtimeDir = live.tempDir('hakobune-run-');
  fs.chmodSync(runtimeDir, 0o700);
  server = await live.startServer({}, { '': live.pagesDir, earlier: earlierPages });
  client = live.startClient({ home, runtimeDir });
  await client.next((e) => e.event === 'ready');
  browser = await ff.startFirefox({
    hosts: { 'jp.hoshizora.hayate': live.hayatePath, 'jp.hoshizora.hakobune': live.bridgePath },
    env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir },
  });
  await live.connected(client, 1);
});

after(async () => {
  await client?.stop();
  await browser?.close();
  await server?.close();
  if (home) {
    assert.deepEqual(live.contents(home), stored, 'the stored files changed');
    fs.rmSync(home, { recursive: true, force: true });
  }
  if (runtimeDir) fs.rmSync(runtimeDir, { recursive: true, force: true });
});

async function switchTo(state) {
  client.send(state);
  await client.next((e) => e.event === state);
}

// Loads `name` in a new tab and waits for the fill of that tab to end.
async function loadAndFill(name) {
  const from = client.events.length;
  const tab = await browser.newTab();
  await tab.goto(server.url(name));
  const id = await browser.tabIdOf(tab);
  await client.next((e) => e.event === 'filled' && e.tab === id, 30000, from);
  // The page's own snapshot and the browser's word that it has loaded race
  // each other; only one of them makes a report.
  assert.equal(client.events.slice(from).filter((e) => e.event === 'report' && e.tab === id).length, 1);
  return tab;
}

for (const [name, file] of pages) {
  test(`automatic input fills ${name} as it loads, as the stand-alone fill does`, { timeout: 60000 }, async () => {
    const expected = live.standaloneWrites(file, profileFile);
    await switchTo('on');
    const tab = await loadAndFill(name);
    try {
      assert.deepEqual(await ff.pageWrites(tab), expected);
    } finally {
      await tab.close();
    }
  });
}

// The same address loaded again in its tab is a new page, and is filled
// again.
test('a page loaded again in its tab is filled again', { timeout: 60000 }, async () => {
  await switchTo('on');
  const tab = await loadAndFill('earlier/login.html');
  try {
    const id = await browser.tabIdOf(tab);
    const from = client.events.length;
    await tab.goto(server.url('earlier/login.html'));
    await client.next((e) => e.event === 'filled' && e.tab === id, 30000, from);
    assert.equal(client.events.slice(from).filter((e) => e.event === 'report' && e.tab === id).length, 1);
    assert.deepEqual(await ff.pageWrites(tab),
      live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
  } finally {
    await tab.close();
  }
});

test('with automatic input stopped a loading page gets nothing', { timeout: 60000 }, async () => {
  await switchTo('off');
  const from = client.events.length;
  const tab = await browser.newTab();
  try {
    const url = server.url('password.html');
    const reported = await browser.loadReport(url);
    await tab.goto(url);
    await reported();
    // The probe's answer comes down the relay after the report.
    client.send('probe');
    await client.next((e) => e.event === 'probe', 10000, from);
    assert.deepEqual(client.events.slice(from).filter((e) => e.event === 'report'), []);
    assert.deepEqual(await ff.pageWrites(tab), []);
  } finally {
    await tab.close();
  }
});

test('the "応募" button fills the active tab', { timeout: 60000 }, async () => {
  await switchTo('off');
  const other = await browser.newTab();
  const tab = await browser.newTab();
  try {
    await other.goto(server.url('misnested.html'));
    await tab.goto(server.url('earlier/login.html'));
    await tab.bringToFront();
    const from = client.events.length;
    client.send('probe');
    const probe = await client.next((e) => e.event === 'probe', 10000, from);
    assert.equal(probe.tab, await browser.tabIdOf(tab));
    client.send('active');
    await client.next((e) => e.event === 'filled' && e.active, 30000, from);
    assert.deepEqual(await ff.pageWrites(tab),
      live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
    assert.deepEqual(await ff.pageWrites(other), []);
  } finally {
    await tab.close();
    await other.close();
  }
});

test('a relay host that dies is started again and fills the next page', { timeout: 60000 }, async () => {
  const [bridge] = live.pidsOf(live.bridgePath);
  assert.ok(bridge, 'no relay host is running');
  process.kill(bridge, 'SIGKILL');
  await live.waitFor('a new relay host', 20000, () => live.pidsOf(live.bridgePath).some((p) => p !== bridge));
  await live.connected(client, 1);
  await switchTo('on');
  const tab = await loadAndFill('password.html');
  try {
    const password = JSON.parse(fs.readFileSync(profileFile, 'utf8')).LoginPassword;
    assert.equal(await tab.evaluate(() => document.querySelector('[name=password]').value), password);
  } finally {
    await tab.close();
  }
});
