// Automatic input through the relay host: a page that finishes loading while
// automatic input is on is filled without a click, to exactly what
// `kakikomi fill` lists for it; with automatic input off nothing is written;
// the "応募" button fills the active tab; and the relay host, the browser or
// the main program going mid-fill leaves the other two running and the
// stored files as they were. The main program's part is played by
// auto_input_client.cpp, which links the same hook library and fill code.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');
const profileFile = path.join(earlierPages, 'profile.json');
const corpusDir = path.join(here, '..', '..', '..', 'shared', 'corpus');

// Pages of our own, a few earlier page tests, and real entry forms from the
// shared corpus where it is present.
const pages = [
  ['misnested.html', path.join(live.pagesDir, 'misnested.html')],
  ['cross_origin.html', path.join(live.pagesDir, 'cross_origin.html')],
  ['earlier/login.html', path.join(earlierPages, 'login.html')],
  ['earlier/frames_member.html', path.join(earlierPages, 'frames_member.html')],
];
for (const name of ['yuzu43025__mailformpro__example.html', 'testplanisphere__hotel-example-site__signup.html',
  'EC-CUBE__Eccube-Styleguide__moc_guest_contact_index.html']) {
  if (fs.existsSync(path.join(corpusDir, name))) pages.push([`corpus/${name}`, path.join(corpusDir, name)]);
}

let server;
let home;
let runtimeDir;
let stored;

function startBrowser() {
  return live.startBrowser({
    host: live.hayatePath, relay: live.bridgePath,
    env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir },
  });
}

function startClient() {
  return live.startClient({ home, runtimeDir });
}

// Loads `name` and resolves once the extension has reported its load: the
// test's own listener runs after the extension's, whose report is then on
// its way down the relay.
async function loadReported(browser, page, url) {
  const reported = browser.worker.evaluate((wanted) => new Promise((resolve) => {
    const listener = (details) => {
      if (details.frameId !== 0 || details.url !== wanted) return;
      chrome.webNavigation.onCompleted.removeListener(listener);
      resolve(details.tabId);
    };
    chrome.webNavigation.onCompleted.addListener(listener);
  }), url);
  await page.goto(url, { waitUntil: 'load', timeout: 20000 });
  return live.within(10000, reported, 'the load report');
}

before(async () => {
  home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  stored = live.contents(home);
  runtimeDir = live.tempDir('hakobune-run-');
  fs.chmodSync(runtimeDir, 0o700);
  server = await live.startServer({ 'late_frame.html': live.kLateFrame },
    { '': live.pagesDir, earlier: earlierPages, corpus: corpusDir });
});

after(async () => {
  await server?.close();
  if (home) {
    assert.deepEqual(live.contents(home), stored, 'the stored files changed');
    fs.rmSync(home, { recursive: true, force: true });
  }
  if (runtimeDir) fs.rmSync(runtimeDir, { recursive: true, force: true });
});

describe('with the main program running', () => {
  let browser;
  let client;
  before(async () => {
    client = startClient();
    await client.next((e) => e.event === 'ready');
    browser = await startBrowser();
    await live.connected(client, 1);
  });
  after(async () => {
    await client?.stop();
    await browser?.close();
  });

  for (const [name, file] of pages) {
    test(`automatic input fills ${name} as it loads, as the stand-alone fill does`, { timeout: 60000 }, async () => {
      const expected = live.standaloneWrites(file, profileFile);
      client.send('on');
      await client.next((e) => e.event === 'on');
      const from = client.events.length;
      const page = await browser.context.newPage();
      try {
        const url = server.url(name);
        await page.goto(url, { waitUntil: 'load', timeout: 20000 });
        const tab = await live.tabIdOf(browser, page);
        await client.next((e) => e.event === 'filled' && e.tab === tab, 30000, from);
        assert.deepEqual(await live.pageWrites(page), expected);
        // The report names the page, whose site decides whether it is filled.
        const report = await client.next((e) => e.event === 'report' && e.tab === tab, 1000, from);
        assert.equal(report.url, url);
      } finally {
        await page.close();
      }
    });
  }

  test('with automatic input stopped a loading page gets nothing', { timeout: 60000 }, async () => {
    client.send('off');
    await client.next((e) => e.event === 'off');
    const from = client.events.length;
    const page = await browser.context.newPage();
    try {
      await loadReported(browser, page, server.url('password.html'));
      // The answer comes down the same relay after the report, so the
      // report has been dealt with when it arrives.
      client.send('probe');
      await client.next((e) => e.event === 'probe', 10000, from);
      assert.deepEqual(client.events.slice(from).filter((e) => e.event === 'report'), []);
      assert.deepEqual(await live.pageWrites(page), []);
    } finally {
      await page.close();
    }
  });

  test('the "応募" button fills the active tab', { timeout: 60000 }, async () => {
    client.send('off');
    await client.next((e) => e.event === 'off');
    const other = await browser.context.newPage();
    const page = await browser.context.newPage();
    try {
      await other.goto(server.url('misnested.html'), { waitUntil: 'load', timeout: 20000 });
      await page.goto(server.url('earlier/login.html'), { waitUntil: 'load', timeout: 20000 });
      await page.bringToFront();
      const from = client.events.length;
      client.send('probe');
      const probe = await client.next((e) => e.event === 'probe', 10000, from);
      assert.equal(probe.tab, await live.tabIdOf(browser, page));
      client.send('active');
      const filled = await client.next((e) => e.event === 'filled' && e.active, 30000, from);
      // The page filled by hand is named, for its site to join the list.
      assert.deepEqual([filled.outcome, filled.url], ['filled', server.url('earlier/login.html')]);
      assert.deepEqual(await live.pageWrites(page),
        live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
      assert.deepEqual(await live.pageWrites(other), []);
    } finally {
      await page.close();
      await other.close();
    }
  });
});

describe('one part going mid-fill', () => {
  let browser;
  let client;
  before(async () => {
    client = startClient();
    await client.next((e) => e.event === 'ready');
    browser = await startBrowser();
    await live.connected(client, 1);
  });
  after(async () => {
    await client?.stop();
    await browser?.close();
  });

  // Starts a fill that waits for a frame that never loads, and returns once
  // it is under way.
  async function fillUnderWay(page) {
    client.send('on');
    await client.next((e) => e.event === 'on');
    const from = client.events.length;
    await page.goto(server.url('late_frame.html'), { waitUntil: 'load', timeout: 20000 });
    const tab = await live.tabIdOf(browser, page);
    await client.next((e) => e.event === 'report' && e.tab === tab, 10000, from);
    return { tab, from };
  }

  async function stillFills() {
    const page = await browser.context.newPage();
    try {
      const from = client.events.length;
      await page.goto(server.url('password.html'), { waitUntil: 'load', timeout: 20000 });
      const tab = await live.tabIdOf(browser, page);
      await client.next((e) => e.event === 'filled' && e.tab === tab, 30000, from);
      const password = JSON.parse(fs.readFileSync(profileFile, 'utf8')).LoginPassword;
      assert.equal(await page.evaluate(() => document.querySelector('[name=password]').value), password);
    } finally {
      await page.close();
    }
  }

  test('killing the relay host: the fill ends at once, and the next relay fills again', { timeout: 90000 }, async () => {
    const page = await browser.context.newPage();
    const { tab, from } = await fillUnderWay(page);
    const [bridge] = live.pidsOf(live.bridgePath);
    assert.ok(bridge, 'no relay host is running');
    process.kill(bridge, 'SIGKILL');
    const started = Date.now();
    await client.next((e) => e.event === 'filled' && e.tab === tab, 10000, from);
    assert.ok(Date.now() - started < 5000, 'the fill did not notice the relay going');
    assert.equal(await page.evaluate(() => document.querySelector('[name=pw]').value), '');
    await page.close();
    // The extension starts a new relay host, which connects by itself.
    await live.waitFor('a new relay host', 20000, () => live.pidsOf(live.bridgePath).some((p) => p !== bridge));
    await live.connected(client, 1);
    await stillFills();
    assert.deepEqual(live.contents(home), stored);
  });

  test('quitting the main program: the relay host stays and serves the next one', { timeout: 90000 }, async () => {
    const page = await browser.context.newPage();
    await fillUnderWay(page);
    const [bridge] = live.pidsOf(live.bridgePath);
    await client.stop();  // the way the main program ends: its link closes
    const ended = await client.exited;
    assert.equal(ended.code, 0);
    assert.deepEqual(live.pidsOf(live.bridgePath), [bridge]);
    assert.equal(fs.existsSync(path.join(runtimeDir, 'hakobune-bridge.sock')), false);
    await page.close();

    client = startClient();
    await client.next((e) => e.event === 'ready');
    await live.connected(client, 1);
    assert.deepEqual(live.pidsOf(live.bridgePath), [bridge]);
    client.send('on');
    await client.next((e) => e.event === 'on');
    await stillFills();
    assert.deepEqual(live.contents(home), stored);
  });

  test('closing the browser: the main program goes on without it', { timeout: 90000 }, async () => {
    const page = await browser.context.newPage();
    const { tab, from } = await fillUnderWay(page);
    await browser.close();
    browser = null;
    await client.next((e) => e.event === 'filled' && e.tab === tab, 10000, from);
    await live.waitFor('the relay host to end', 10000, () => live.pidsOf(live.bridgePath).length === 0);
    await live.connected(client, 0);
    // "応募" now has no browser to fill, and says so.
    const from2 = client.events.length;
    client.send('active');
    const alone = await client.next((e) => e.event === 'filled' && e.active, 10000, from2);
    assert.equal(alone.outcome, 'no browser');
    // A browser started again is served by the same main program.
    browser = await startBrowser();
    await live.connected(client, 1);
    await stillFills();
    assert.deepEqual(live.contents(home), stored);
  });
});
