// Automatic input fills only the sites the user chose, with the real
// `hakobune` running offscreen and Chromium with the extension and both
// hosts: a page on a listed site is filled as it loads, frames of other
// origins inside it included; a page of a site not listed is left as it
// was; a site filled by hand with quick input joins the list and is filled
// from then on; "すべてのサイトで自動入力する" fills any site. In every mode a
// control the user cannot see stays empty. The pages are served on
// 127.0.0.1 and on localhost, two sites.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');
const profileFile = path.join(earlierPages, 'profile.json');
const profile = JSON.parse(fs.readFileSync(profileFile, 'utf8'));

const rig = live.mainProgramRig({}, { '': live.pagesDir, earlier: earlierPages });

const listedSite = () => new URL(rig.server.url('')).origin;  // http://127.0.0.1:PORT
const otherUrl = (name) => rig.server.url(name).replace('127.0.0.1', 'localhost');

// A home with the test profile and automatic input on at start.
function homeWith(settings) {
  const home = rig.homeWith(profile);
  live.storeAutoInput(home, true);
  for (const [name, on] of Object.entries(settings)) live.storeSetting(home, name, on);
  return home;
}

async function start(home) {
  const program = await rig.startProgram(home);
  const browser = await rig.startBrowser(home);
  await rig.relayUp();
  return { program, browser };
}

async function load(browser, url) {
  const page = await browser.context.newPage();
  await page.goto(url, { waitUntil: 'load', timeout: 20000 });
  return { page, tab: await live.tabIdOf(browser, page) };
}

const fillEnded = (program, tab, from) =>
  program.line(new RegExp(`trace \\S+ fill \\d+/${tab} ends`), 30000, from);
const notChosen = (program, tab, from) =>
  program.line(new RegExp(`trace \\S+ report \\d+/${tab} is not filled: its site is not chosen`), 20000, from);

// What the page of hidden.html holds after a fill: the controls the user
// sees are filled, the others are empty.
async function hiddenPageState(page) {
  return page.evaluate(() => {
    const value = (name, root = document) => root.querySelector(`[name=${name}]`).value;
    const frames = Array.from(document.querySelectorAll('iframe')).map((f) => value('frame_pw', f.contentDocument));
    return {
      name: value('name') !== '',
      pw: value('pw'),
      hidden: ['pw_gone', 'pw_ghost', 'pw_flat', 'pw_away', 'pw_clear'].map((n) => value(n)),
      sex: Array.from(document.querySelectorAll('[name=sex]')).map((r) => r.checked),
      frames,
    };
  });
}

const filledHiddenPage = {
  name: true,
  pw: profile.LoginPassword,
  hidden: ['', '', '', '', ''],
  sex: [true, false],  // drawn by its label, which shows
  frames: [profile.LoginPassword, ''],
};

describe('automatic input on the sites the user chose', () => {
  let home;
  let program;
  let browser;
  before(async () => {
    home = homeWith({});
    live.storeSites(home, [listedSite()]);
    ({ program, browser } = await start(home));
  });
  after(async () => {
    await program?.stop();
    await browser?.close();
  });

  test('a page on a listed site is filled as it loads, its other-origin frame too', { timeout: 60000 }, async () => {
    const from = program.stderr().length;
    const { page, tab } = await load(browser, rig.server.url('cross_origin.html'));
    try {
      await fillEnded(program, tab, from);
      assert.deepEqual(await live.pageWrites(page),
        live.standaloneWrites(path.join(live.pagesDir, 'cross_origin.html'), profileFile));
      assert.equal(page.frames().length, 2);
    } finally {
      await page.close();
    }
  });

  test('a page on a site not listed stays untouched', { timeout: 60000 }, async () => {
    const from = program.stderr().length;
    const { page, tab } = await load(browser, otherUrl('earlier/login.html'));
    try {
      await notChosen(program, tab, from);
      assert.deepEqual(await live.pageWrites(page), []);
      assert.doesNotMatch(program.stderr().slice(from), new RegExp(`fill \\d+/${tab} starts`));
    } finally {
      await page.close();
    }
  });

  test('controls the user cannot see stay empty', { timeout: 60000 }, async () => {
    const from = program.stderr().length;
    const { page, tab } = await load(browser, rig.server.url('hidden.html'));
    try {
      await fillEnded(program, tab, from);
      assert.deepEqual(await hiddenPageState(page), filledHiddenPage);
    } finally {
      await page.close();
    }
  });

  test('quick input fills a site by hand, leaves hidden controls empty, and the site joins the list', { timeout: 90000 }, async () => {
    const before = live.contents(home);
    let from = program.stderr().length;
    const first = await load(browser, otherUrl('hidden.html'));
    await notChosen(program, first.tab, from);
    assert.deepEqual(await live.quickInput(browser, first.tab), { started: true, error: '' });
    assert.deepEqual(await hiddenPageState(first.page), filledHiddenPage);
    await first.page.close();
    // Only the list changed: the profiles and the settings are as they were.
    const site = new URL(otherUrl('')).origin;
    assert.deepEqual(live.storedSites(home), [listedSite(), site]);
    const after = live.contents(home);
    delete after[path.relative(home, live.sitesFile(home))];
    delete before[path.relative(home, live.sitesFile(home))];
    assert.deepEqual(after, before);

    // From now on automatic input fills that site.
    from = program.stderr().length;
    const again = await load(browser, otherUrl('earlier/login.html'));
    try {
      await fillEnded(program, again.tab, from);
      assert.deepEqual(await live.pageWrites(again.page),
        live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
    } finally {
      await again.page.close();
    }
  });
});

describe('automatic input on every site', () => {
  test('any site is filled, and controls the user cannot see stay empty', { timeout: 90000 }, async () => {
    const home = homeWith({ AutoInputAllSites: true });
    const { program, browser } = await start(home);
    try {
      const from = program.stderr().length;
      const { page, tab } = await load(browser, otherUrl('hidden.html'));
      await fillEnded(program, tab, from);
      assert.deepEqual(await hiddenPageState(page), filledHiddenPage);
      // Nothing is listed for it: the switch alone decides.
      assert.deepEqual(live.storedSites(home), []);
      await page.close();
    } finally {
      await program.stop();
      await browser.close();
    }
  });
});
