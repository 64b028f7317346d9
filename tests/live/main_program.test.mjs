// Automatic input with the main program itself: `hakobune` runs offscreen
// with a stored profile, Chromium with the extension and both hosts. A page
// that loads while automatic input is on (the stored switch) is filled
// without a click, to exactly what `kakikomi fill` lists for it; with it off
// nothing is written. Killing the relay host, closing the browser or ending
// the main program mid-fill leaves the others running and the stored files
// byte for byte as they were. The program's traced hops tell the test when a
// report arrived and when a fill ended.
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

const pages = [
  ['cross_origin.html', path.join(live.pagesDir, 'cross_origin.html')],
  ['earlier/login.html', path.join(earlierPages, 'login.html')],
];
const corpusPage = 'testplanisphere__hotel-example-site__signup.html';
if (fs.existsSync(path.join(corpusDir, corpusPage))) pages.push([`corpus/${corpusPage}`, path.join(corpusDir, corpusPage)]);

const rig = live.mainProgramRig({ 'late_frame.html': live.kLateFrame },
  { '': live.pagesDir, earlier: earlierPages, corpus: corpusDir });

// A home with the test profile, the switch as given and the pages' site
// listed, as the program leaves it at an exit: one start and stop first, so
// that what it writes at every exit is already there. Returns the home and
// its files.
async function settledHome(autoInput) {
  const home = rig.homeWith(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  live.storeAutoInput(home, autoInput);
  // The pages come from a site the user chose (sites.test.mjs tests others).
  live.storeSites(home, [new URL(rig.server.url('')).origin]);
  const program = await rig.startProgram(home);
  assert.deepEqual(await program.stop(), { code: 0, signal: null });
  return { home, stored: live.contents(home) };
}

const startBrowser = rig.startBrowser;
const relayUp = rig.relayUp;

// Loads `name` in a new page and returns the page and its tab id.
async function load(browser, name) {
  const page = await browser.context.newPage();
  await page.goto(rig.server.url(name), { waitUntil: 'load', timeout: 20000 });
  return { page, tab: await live.tabIdOf(browser, page) };
}

const fillEnded = (program, tab, from) => program.line(new RegExp(`trace \\S+ fill \\d+/${tab} ends`), 30000, from);

describe('automatic input on at start', () => {
  let home;
  let stored;
  let program;
  let browser;
  before(async () => {
    ({ home, stored } = await settledHome(true));
    program = await rig.startProgram(home);
    browser = await startBrowser(home);
    await relayUp();
  });
  after(async () => {
    await program?.stop();
    await browser?.close();
  });

  test('pages that load are filled as the stand-alone fill does', { timeout: 60000 }, async () => {
    const start = program.stderr().length;
    const tabs = [];
    for (const [name, file] of pages) {
      const from = program.stderr().length;
      const { page, tab } = await load(browser, name);
      tabs.push(tab);
      try {
        await fillEnded(program, tab, from);
        assert.deepEqual(await live.pageWrites(page), live.standaloneWrites(file, profileFile), name);
      } finally {
        await page.close();
      }
    }
    // The page's own snapshot and the browser's word that it has loaded
    // race each other: one report, with its first look, comes of the two.
    const said = program.stderr().slice(start);
    for (const tab of tabs) {
      const reports = said.match(new RegExp(`trace \\S+ report \\d+/${tab} .*`, 'g')) || [];
      assert.equal(reports.length, 1, `reports of tab ${tab}: ${reports.join(' | ')}`);
      assert.match(reports[0], /with its first look/);
    }
  });

  // Starts a fill that waits for a frame that never loads; returns once the
  // program has started it.
  async function fillUnderWay() {
    const from = program.stderr().length;
    const loaded = await load(browser, 'late_frame.html');
    await program.line(new RegExp(`trace \\S+ fill \\d+/${loaded.tab} starts`), 20000, from);
    return { ...loaded, from };
  }

  async function stillFills() {
    const from = program.stderr().length;
    const { page, tab } = await load(browser, 'earlier/login.html');
    try {
      await fillEnded(program, tab, from);
      assert.deepEqual(await live.pageWrites(page),
        live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
    } finally {
      await page.close();
    }
  }

  test('killing the relay host mid-fill: the fill ends, a new relay serves the next page', { timeout: 60000 }, async () => {
    const { page, tab, from } = await fillUnderWay();
    const [bridge] = live.pidsOf(live.bridgePath);
    assert.ok(bridge, 'no relay host is running');
    process.kill(bridge, 'SIGKILL');
    await fillEnded(program, tab, from);
    assert.deepEqual(await live.pageWrites(page), []);
    await page.close();
    await live.waitFor('a new relay host', 20000, () => live.pidsOf(live.bridgePath).some((p) => p !== bridge));
    await relayUp();
    assert.equal(program.child.exitCode, null);
    await stillFills();
  });

  test('closing the browser mid-fill: the program goes on and serves the next browser', { timeout: 60000 }, async () => {
    const { tab, from } = await fillUnderWay();
    await browser.close();
    browser = null;
    await fillEnded(program, tab, from);
    await live.waitFor('the relay host to end', 10000, () => live.pidsOf(live.bridgePath).length === 0);
    assert.equal(program.child.exitCode, null);
    browser = await startBrowser(home);
    await relayUp();
    await stillFills();
  });

  test('ending the program mid-fill: it saves and ends, the relay and the page stay', { timeout: 60000 }, async () => {
    const { page } = await fillUnderWay();
    const [bridge] = live.pidsOf(live.bridgePath);
    assert.deepEqual(await program.stop(), { code: 0, signal: null });
    program = null;
    assert.deepEqual(live.contents(home), stored, 'the stored files changed');
    assert.deepEqual(live.pidsOf(live.bridgePath), [bridge]);
    assert.equal(fs.existsSync(path.join(rig.runtimeDir, 'hakobune-bridge.sock')), false);
    assert.deepEqual(await live.pageWrites(page), []);
    await page.close();
  });
});

describe('automatic input off at start', () => {
  test('a page that loads gets nothing, and the stored files stay as they were', { timeout: 60000 }, async () => {
    const { home, stored } = await settledHome(false);
    const program = await rig.startProgram(home);
    const browser = await startBrowser(home);
    try {
      await relayUp();
      const { page, tab } = await load(browser, 'earlier/login.html');
      // Once the report is in, any fill it started was posted before the
      // stop signal, and the program ends only after its fills.
      await program.line(new RegExp(`trace \\S+ report \\d+/${tab} \\(automatic input off`), 20000);
      assert.deepEqual(await program.stop(), { code: 0, signal: null });
      assert.doesNotMatch(program.stderr(), /fill \d+\/\d+ starts/);
      assert.deepEqual(await live.pageWrites(page), []);
      assert.deepEqual(live.contents(home), stored, 'the stored files changed');
    } finally {
      await program.stop();
      await browser.close();
    }
  });
});
