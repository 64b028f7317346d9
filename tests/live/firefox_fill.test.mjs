// Quick input in headless Firefox: the same extension fills a served page to
// exactly what `kakikomi fill` lists for it, frames from another origin
// included, and the registration `kakikomi browser register` writes for a
// user who has only Firefox is the one Firefox starts hayate by.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as ff from './firefox.mjs';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');
const profileFile = path.join(earlierPages, 'profile.json');

const pages = [
  ['cross_origin.html', path.join(live.pagesDir, 'cross_origin.html')],
  ['misnested.html', path.join(live.pagesDir, 'misnested.html')],
  ['earlier/login.html', path.join(earlierPages, 'login.html')],
  ['earlier/frames_member.html', path.join(earlierPages, 'frames_member.html')],
];

let server;
let home;
let stored;

before(async () => {
  home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  stored = live.contents(home);
  server = await live.startServer({}, { '': live.pagesDir, earlier: earlierPages });
});

after(async () => {
  await server?.close();
  if (home) {
    // Only the filled pages' site has joined the sites automatic input fills.
    const now = live.contents(home);
    delete now[path.relative(home, live.sitesFile(home))];
    assert.deepEqual(now, stored, 'quick input changed the stored data');
    assert.deepEqual(live.storedSites(home), [new URL(server.url('')).origin]);
    fs.rmSync(home, { recursive: true, force: true });
  }
});

describe('quick input', () => {
  let browser;
  before(async () => {
    browser = await ff.startFirefox({ hosts: { 'jp.hoshizora.hayate': live.hayatePath }, env: { HAKOBUNE_HOME: home } });
  });
  after(async () => {
    await browser?.close();
  });

  for (const [name, file] of pages) {
    test(`fills ${name} as the stand-alone fill does`, { timeout: 60000 }, async () => {
      const expected = live.standaloneWrites(file, profileFile);
      assert.notDeepEqual(expected, [], 'the page should get values');
      const tab = await browser.newTab();
      try {
        await tab.goto(server.url(name));
        const ended = await browser.quickInput(await browser.tabIdOf(tab));
        assert.deepEqual(ended, { started: true, error: '' });
        assert.deepEqual(await ff.pageWrites(tab), expected);
        // Filled, never sent.
        assert.equal(new URL(await tab.url()).pathname, `/${name}`);
      } finally {
        await tab.close();
      }
    });
  }
});

test('a user with only Firefox registers, and Firefox starts the registered hayate', { timeout: 60000 }, async () => {
  const userHome = live.tempDir('hakobune-ffuser-');
  fs.mkdirSync(path.join(userHome, '.mozilla'));
  const env = { ...process.env, HOME: userHome };
  delete env.XDG_CONFIG_HOME;
  const registered = spawnSync(process.env.HAKOBUNE_KAKIKOMI,
    ['browser', 'register', '--host', live.hayatePath, '--relay', live.bridgePath], { env, encoding: 'utf8', timeout: 20000 });
  assert.equal(registered.status, 0, registered.stderr);
  assert.match(registered.stdout, /^Firefox: registered .*\/\.mozilla\/native-messaging-hosts\/jp\.hoshizora\.hayate\.json$/m);

  const own = await ff.startFirefox({ home: userHome, env: { HAKOBUNE_HOME: home } });
  try {
    const tab = await own.newTab();
    await tab.goto(server.url('earlier/login.html'));
    await own.quickInput(await own.tabIdOf(tab));
    assert.deepEqual(await ff.pageWrites(tab), live.standaloneWrites(path.join(earlierPages, 'login.html'), profileFile));
  } finally {
    await own.close();
    fs.rmSync(userHome, { recursive: true, force: true });
  }
});
