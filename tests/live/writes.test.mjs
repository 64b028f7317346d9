// Both document models must take the same writes: a live fill by the
// quick-input host changes exactly the controls `kakikomi fill` lists for
// the stand-alone model of the same page, to the same values.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');
const profileFile = path.join(earlierPages, 'profile.json');
const pages = ['misnested.html', 'password.html', 'cross_origin.html'];
if (fs.existsSync(earlierPages)) {
  for (const name of fs.readdirSync(earlierPages).sort())
    if (name.endsWith('.html')) pages.push(`earlier/${name}`);
}

let server;
let browser;
let home;

before(async () => {
  home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  server = await live.startServer({}, { '': live.pagesDir, earlier: earlierPages });
  browser = await live.startBrowser({ host: live.hayatePath, env: { HAKOBUNE_HOME: home } });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (home) fs.rmSync(home, { recursive: true, force: true });
});

function fileOf(name) {
  return name.startsWith('earlier/')
    ? path.join(earlierPages, name.slice('earlier/'.length)) : path.join(live.pagesDir, name);
}

for (const name of pages) {
  test(`a live fill of ${name} writes what the stand-alone fill writes`, { timeout: 60000 }, async () => {
    const expected = live.standaloneWrites(fileOf(name), profileFile);
    const page = await browser.context.newPage();
    try {
      await page.goto(server.url(name), { waitUntil: 'load', timeout: 20000 });
      await live.quickInput(browser, await live.tabIdOf(browser, page));
      assert.deepEqual(await live.pageWrites(page), expected);
    } finally {
      await page.close();
    }
  });
}
