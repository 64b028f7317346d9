// The installed package as a new user meets it: Chromium started for the
// first time with a new profile has the packed extension installed and
// enabled with no developer mode, and quick input fills the example page
// through the package's system-wide host manifests alone; Firefox, with the
// extension loaded by hand, reaches hayate the same way. Run by
// system_install_test.sh once the package is installed.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from '../live/node_modules/playwright-core/index.mjs';
import * as ff from '../live/firefox.mjs';
import * as live from '../live/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const examples = path.join(here, '..', '..', 'examples');
const pageFile = path.join(examples, 'page.html');
const profileFile = path.join(examples, 'profile.json');
const packedId = process.env.HAKOBUNE_PACKED_EXTENSION_ID;

let server;
let home;
let expected;

before(async () => {
  home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  server = await live.startServer({}, { '': examples });
  // What the installed engine writes into the page as a file.
  process.env.HAKOBUNE_KAKIKOMI = '/usr/bin/kakikomi';
  expected = live.standaloneWrites(pageFile, profileFile);
  assert.notDeepEqual(expected, [], 'the example page should get values');
});

after(async () => {
  await server?.close();
  if (home) fs.rmSync(home, { recursive: true, force: true });
});

// Pids of the processes whose command line names something in `folder`.
function naming(folder) {
  return fs.readdirSync('/proc').filter((entry) => /^\d+$/.test(entry)).filter((entry) => {
    try {
      return fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(`${folder}/`);
    } catch (e) {
      return false;  // gone meanwhile
    }
  }).map(Number);
}

// Chromium as the desktop starts it: the system's own launcher, no test
// flags that keep extensions out, a home and a profile never used before.
async function startChromium(userHome) {
  const profile = path.join(userHome, 'profile');
  const child = spawn('/usr/bin/chromium', [...live.kFlags, '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, 'about:blank'], {
    env: { ...process.env, HOME: userHome, HAKOBUNE_HOME: home, XDG_CONFIG_HOME: path.join(userHome, '.config') },
    stdio: 'ignore',
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const port = await live.waitFor('Chromium\'s debugging port', 30000, () => {
    try {
      return fs.readFileSync(path.join(profile, 'DevToolsActivePort'), 'utf8').split('\n')[0];
    } catch (e) {
      return '';
    }
  });
  const browser = await live.within(15000, chromium.connectOverCDP(`http://127.0.0.1:${port}`), 'connecting to Chromium');
  return {
    context: browser.contexts()[0],
    profile,
    // Its crash reporter outlives it and the browser's last writes may trail
    // its end: every process that names the home is waited for, so that the
    // home can be removed.
    async close() {
      await browser.close().catch(() => {});
      child.kill();
      await live.within(15000, exited, 'closing Chromium').catch(() => child.kill('SIGKILL'));
      await live.waitFor('Chromium\'s helpers to end', 5000, () => naming(userHome).length === 0)
        .catch(() => naming(userHome).forEach((pid) => process.kill(pid, 'SIGKILL')));
      await live.waitFor('the killed helpers to end', 5000, () => naming(userHome).length === 0);
    },
  };
}

test('a new Chromium profile has the packed extension, and quick input fills through the package alone', { timeout: 120000 }, async () => {
  const userHome = live.tempDir('hakobune-newuser-');
  const browser = await startChromium(userHome);
  try {
    const ours = (w) => w.url().startsWith(`chrome-extension://${packedId}/`);
    const worker = browser.context.serviceWorkers().find(ours) ||
      await live.within(30000, browser.context.waitForEvent('serviceworker', { predicate: ours }),
        'the packed extension\'s service worker');
    const self = await worker.evaluate(() => chrome.management.getSelf());
    assert.equal(self.id, packedId);
    assert.equal(self.enabled, true);
    assert.equal(self.installType, 'sideload', 'installed by other software, not loaded unpacked');

    const page = await browser.context.newPage();
    await page.goto(server.url('page.html'), { waitUntil: 'load', timeout: 20000 });
    const tabId = await worker.evaluate(async (wanted) => {
      const tabs = await chrome.tabs.query({});
      return tabs.find((t) => t.url === wanted).id;
    }, page.url());
    // Chromium reports every host's end as "Native host has exited.".
    const ended = await live.within(30000, worker.evaluate((id) => startQuickInput(id), tabId), 'quick input');
    assert.equal(ended.started, true);
    assert.deepEqual(await live.pageWrites(page), expected);
    // Nothing was registered for this user: the package's manifests did it.
    for (const folder of [path.join(browser.profile, 'NativeMessagingHosts'),
      path.join(userHome, '.config', 'chromium', 'NativeMessagingHosts')])
      assert.deepEqual(fs.existsSync(folder) ? fs.readdirSync(folder) : [], [], folder);
  } finally {
    await browser.close();
    fs.rmSync(userHome, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
});

test('Firefox reaches hayate through the package\'s manifest alone', { timeout: 120000, skip: !ff.haveFirefox() && 'no Firefox' }, async () => {
  const browser = await ff.startFirefox({ hosts: {}, env: { HAKOBUNE_HOME: home } });
  try {
    const tab = await browser.newTab();
    await tab.goto(server.url('page.html'));
    const ended = await browser.quickInput(await browser.tabIdOf(tab));
    assert.deepEqual(ended, { started: true, error: '' });
    assert.deepEqual(await ff.pageWrites(tab), expected);
    const ownHosts = path.join(browser.home, '.mozilla', 'native-messaging-hosts');
    assert.deepEqual(fs.existsSync(ownHosts) ? fs.readdirSync(ownHosts) : [], []);
  } finally {
    await browser.close();
  }
});
