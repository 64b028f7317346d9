// What every live test needs: a page server on the loopback interface, a
// headless Chromium with the extension and a quick-input host manifest in a
// fresh profile folder, and the trigger the menu entry uses.
import { chromium } from 'playwright-core';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagesDir = path.join(here, 'pages');
export const extensionDir = process.env.HAKOBUNE_EXTENSION || path.join(here, '../../extension');
// The built programs, named by the test runner's environment or, for a
// script run by hand, by useBuild.
export let hayatePath = process.env.HAKOBUNE_HAYATE;
export let reportPath = process.env.HAKOBUNE_PAGE_REPORT;
export let bridgePath = process.env.HAKOBUNE_BRIDGE;
export let clientPath = process.env.HAKOBUNE_CLIENT;
export let mainProgramPath = process.env.HAKOBUNE_PROGRAM;
const hostName = 'jp.hoshizora.hayate';
const relayName = 'jp.hoshizora.hakobune';
export const extensionId = 'pjdnkabdmfgjfncgjgkjmeacmhfnlamn';

// Pages come only from the test's own server: any other host fails at once
// instead of waiting for a network the tests must not use.
export const kFlags = [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost',
];

// Takes the programs from the build folder `build` (its bin/).
export function useBuild(build) {
  hayatePath = path.join(build, 'bin', 'hayate');
  reportPath = path.join(build, 'bin', 'hakobune-page-report');
  bridgePath = path.join(build, 'bin', 'hakobune-bridge');
  clientPath = path.join(build, 'bin', 'hakobune-auto-input-client');
  mainProgramPath = path.join(build, 'bin', 'hakobune');
}

// Rejects when `promise` takes longer than `ms`: no wait in these tests is
// without a bound.
export function within(ms, promise, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no result after ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Loaded, with an inline frame that its parent reopens after the load: the
// frame's document stays "loading" for good, so a fill of the page stays
// under way, waiting for it, until something ends it.
export const kLateFrame = '<!DOCTYPE html><meta charset="utf-8"><body><form>パスワード <input type="password" name="pw"></form>' +
  '<iframe src="about:blank"></iframe><script>addEventListener("load", () => {' +
  ' const d = document.querySelector("iframe").contentDocument; d.open(); d.write("<p>読み込み中"); });</script>';

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Serves pages/ (and any extra pages given) on 127.0.0.1. Pages named xo_*
// asked for on 127.0.0.1 are redirected to localhost, a second origin, so a
// page can hold a cross-origin frame through a plain relative src that the
// stand-alone model resolves to the same file. /hang/ answers with the start
// of a page and never finishes it.
// `mounts` maps a first path segment to a folder of pages ('' for the top);
// `contentType(name)` may give a page its own Content-Type header.
// Pages of the mount named 'corpus' may load nothing from elsewhere: real
// pages name scripts and images on the web, which would hold up their load.
export async function startServer(extraPages = {}, mounts = { '': pagesDir },
  contentType = () => 'text/html') {
  const hanging = new Set();
  const sockets = new Set();
  let requests = 0;
  const server = http.createServer((request, response) => {
    if (++requests > 2000) {
      response.writeHead(503).end();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname.slice(1));
    const host = (request.headers.host || '').split(':')[0];
    if (url.pathname.startsWith('/hang/')) {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.write('<!DOCTYPE html><html><body><p>読み込み中');
      hanging.add(response);
      return;
    }
    if (name.startsWith('xo_') && host === '127.0.0.1') {
      response.writeHead(302, { Location: `http://localhost:${server.address().port}${url.pathname}` });
      response.end();
      return;
    }
    let body = extraPages[name];
    if (body === undefined) {
      const parts = name.split('/');
      const folder = parts.length === 1 ? mounts[''] : parts.length === 2 ? mounts[parts[0]] : null;
      const file = folder && path.join(folder, path.basename(name));
      if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      body = fs.readFileSync(file);
    }
    const headers = { 'Content-Type': contentType(name), 'Cache-Control': 'no-store' };
    if (name.startsWith('corpus/')) headers['Content-Security-Policy'] = "default-src 'self' 'unsafe-inline'";
    response.writeHead(200, headers);
    response.end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  return {
    url: (name) => `http://127.0.0.1:${port}/${name}`,
    close: () => {
      for (const response of hanging) response.destroy();
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

// A headless Chromium whose quick-input host is `host` (an executable),
// whose relay host is `relay` (none when not given), and whose hosts see
// `env` besides the browser's own environment. With `profile` the browser
// uses that folder as it is, manifests included.
export async function startBrowser({ host, relay, env = {}, profile: given }) {
  const profile = given || tempDir('hakobune-live-');
  if (!given) {
    const manifests = path.join(profile, 'NativeMessagingHosts');
    fs.mkdirSync(manifests, { recursive: true });
    const hosts = [[hostName, host]];
    if (relay) hosts.push([relayName, relay]);
    for (const [name, program] of hosts) {
      if (!program) continue;
      fs.writeFileSync(path.join(manifests, `${name}.json`), JSON.stringify({
        name,
        description: 'live test host',
        path: program,
        type: 'stdio',
        allowed_origins: [`chrome-extension://${extensionId}/`],
      }));
    }
  }
  const context = await within(30000, chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...kFlags, `--disable-extensions-except=${extensionDir}`,
      `--load-extension=${extensionDir}`],
    env: { ...process.env, ...env },
  }), 'starting Chromium');
  let worker = context.serviceWorkers().find((w) => w.url().includes(extensionId));
  if (!worker) {
    worker = await within(15000, context.waitForEvent('serviceworker', {
      predicate: (w) => w.url().includes(extensionId),
    }), 'the extension\'s service worker');
  }
  return {
    context,
    worker,
    profile,
    async close() {
      await within(15000, context.close(), 'closing Chromium').catch(() => {});
      if (!given) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The tab id the extension knows `page` by. A tab still loading may show
// its address only as pending for a moment.
export async function tabIdOf(browser, page) {
  const url = page.url();
  const end = Date.now() + 5000;
  for (;;) {
    const id = await browser.worker.evaluate(async (wanted) => {
      const tabs = await chrome.tabs.query({});
      const tab = tabs.find((t) => t.url === wanted || t.pendingUrl === wanted);
      return tab ? tab.id : -1;
    }, url);
    if (id >= 0) return id;
    if (Date.now() > end) throw new Error(`no tab shows ${url}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Starts quick input for the tab exactly as the menu entry and the toolbar
// button do, and waits (bounded) until the host has gone.
export async function quickInput(browser, tabId, ms = 30000) {
  return within(ms, browser.worker.evaluate((id) => startQuickInput(id), tabId), 'quick input');
}

// Stores `profile` (profile JSON) as the only stored profile under a fresh
// home folder for hayate to read.
export function storeProfile(profile) {
  const home = tempDir('hakobune-home-');
  const file = path.join(home, 'profile.json');
  fs.writeFileSync(file, JSON.stringify(profile));
  const stored = spawnSync(reportPath, ['--store', home, file], { encoding: 'utf8', timeout: 20000 });
  if (stored.status !== 0) throw new Error(`storing the profile failed: ${stored.stderr}`);
  fs.rmSync(file);
  return home;
}

// Every file below `dir` with its size and modification time, to show that
// nothing was written.
export function listing(dir) {
  const out = {};
  const walk = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const full = path.join(d, entry.name);
      if (entry.isDirectory()) walk(full);
      else {
        const st = fs.statSync(full);
        out[path.relative(dir, full)] = `${st.size}:${st.mtimeMs}`;
      }
    }
  };
  walk(dir);
  return out;
}

// Every file below `dir` with a digest of its bytes, to show that nothing
// was written, not even the same bytes again.
export function contents(dir) {
  const out = {};
  const walk = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const full = path.join(d, entry.name);
      if (entry.isDirectory()) walk(full);
      else out[path.relative(dir, full)] = fs.readFileSync(full).toString('base64');
    }
  };
  walk(dir);
  return out;
}

// Pids of running processes whose program is `program` (only the one this
// build made, not another checkout's).
export function pidsOf(program) {
  const pids = [];
  const wanted = fs.realpathSync(program);
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (fs.readlinkSync(`/proc/${entry}/exe`) === wanted) pids.push(Number(entry));
    } catch (e) {
      // gone or not ours
    }
  }
  return pids;
}

// Polls `check` every 50 ms until it gives something truthy.
export async function waitFor(what, ms, check) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The stand-in for the main program (auto_input_client.cpp), with its own
// runtime folder shared with the browser: commands in, events out.
export function startClient({ home, runtimeDir, env = {} }) {
  const child = spawn(clientPath, [], {
    env: { ...process.env, HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir, ...env },
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const events = [];
  const waiters = new Set();
  let stderr = '';
  let buffered = '';
  child.stderr.on('data', (d) => { stderr += d; });
  child.stdout.on('data', (d) => {
    buffered += d;
    for (let end; (end = buffered.indexOf('\n')) >= 0;) {
      const line = buffered.slice(0, end);
      buffered = buffered.slice(end + 1);
      if (!line) continue;
      events.push(JSON.parse(line));
      for (const waiter of [...waiters]) waiter();
    }
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return {
    child,
    events,
    exited,
    stderr: () => stderr,
    send(line) {
      child.stdin.write(`${line}\n`);
    },
    // The first event from index `from` on that `match` accepts.
    next(match, ms = 20000, from = 0) {
      return within(ms, new Promise((resolve) => {
        const look = () => {
          const found = events.slice(from).find(match);
          if (found) {
            waiters.delete(look);
            resolve(found);
          }
        };
        waiters.add(look);
        look();
      }), `client event (${stderr.slice(-300)})`);
    },
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        child.stdin.end();
        await within(10000, exited, 'the client to end').catch(() => child.kill('SIGKILL'));
      }
    },
  };
}

// Until the stand-in main program sees `count` browsers connected.
export async function connected(client, count, ms = 20000) {
  await waitFor(`${count} browser(s) connected`, ms, async () => {
    const from = client.events.length;
    client.send('browsers');
    const said = await client.next((e) => e.event === 'browsers', 5000, from);
    return said.count === count;
  });
}

export function today() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

// What `kakikomi fill` writes into the page file for the profile file, as
// [document, form, element, what]; radios ticked and then unticked by a
// later tick of their group leave no trace in a page and are left out.
export function standaloneWrites(file, profileFile) {
  const run = spawnSync(process.env.HAKOBUNE_KAKIKOMI,
    ['fill', file, '--profile', profileFile, '--today', today()], { encoding: 'utf8', timeout: 20000 });
  if (run.status !== 0) throw new Error(`kakikomi fill failed: ${run.stderr}`);
  return JSON.parse(run.stdout).map((w) => {
    // A ticked box's report also carries its value and caption; the page
    // only shows that it is ticked.
    const what = 'checked' in w ? { checked: w.checked }
      : 'value' in w ? { value: w.value } : { option_index: w.option_index };
    return [w.document, w.form, w.element, what];
  }).filter(([, , , what]) => what.checked !== false);
}

// What the page's own controls now hold where they differ from how the page
// was served: [form, element, what] for every changed control of a frame.
// The listed controls no form owns count as form -1, numbered in tree order.
// Runs inside the page, so it holds everything it needs.
export function changedControls() {
  const changed = [];
  const look = (element, f, e) => {
    const tag = element.localName;
    if (tag === 'select') {
      const initial = Array.from(element.options).findIndex((o) => o.defaultSelected);
      if (element.selectedIndex !== Math.max(initial, 0)) changed.push([f, e, { option_index: element.selectedIndex }]);
    } else if (tag === 'input' && (element.type === 'radio' || element.type === 'checkbox')) {
      if (element.checked !== element.defaultChecked) changed.push([f, e, { checked: element.checked }]);
    } else if ((tag === 'input' || tag === 'textarea') && element.value !== element.defaultValue) {
      changed.push([f, e, { value: element.value }]);
    }
  };
  Array.from(document.forms).forEach((form, f) => {
    Array.from(form.elements).forEach((element, e) => look(element, f, e));
  });
  Array.from(document.querySelectorAll('button, fieldset, input, object, output, select, textarea'))
    .filter((element) => !element.form && !(element.localName === 'input' && element.type === 'image'))
    .forEach((element, e) => look(element, -1, e));
  return changed;
}

// Every changed control of the page as [document, form, element, what], the
// documents in the engine's order: the tab, then its frames as the browser
// lists them (enough for pages that nest no deeper than one level).
export async function pageWrites(page) {
  const frames = page.frames();
  const seen = [];
  for (let d = 0; d < frames.length; ++d) {
    let changed = [];
    try {
      changed = await frames[d].evaluate(changedControls);
    } catch (e) {
      changed = [];  // an error page holds no forms
    }
    for (const [f, e, what] of changed) seen.push([d, f, e, what]);
  }
  return seen;
}

export function haveTools() {
  return fs.existsSync('/usr/bin/chromium') && hayatePath && reportPath;
}

// Sets the stored automatic-input switch in `home`'s settings file: the
// stored byte is 0 when automatic input ran at the last exit, and the main
// program starts it again then.
export function storeAutoInput(home, on) {
  const file = path.join(home, 'HOSHIZORA', 'Hakobune2.0', 'registry.json');
  const settings = JSON.parse(fs.readFileSync(file, 'utf8'));
  settings['Software\\HOSHIZORA\\Hakobune2.0\\Setting'].AutoInput = { type: 'bytes', data: on ? '00' : '01' };
  fs.writeFileSync(file, JSON.stringify(settings, null, 2));
}

// Sets a one-byte setting (0 or 1) in `home`'s settings file, such as
// "AutoInputAllSites".
export function storeSetting(home, name, on) {
  const file = path.join(home, 'HOSHIZORA', 'Hakobune2.0', 'registry.json');
  const settings = JSON.parse(fs.readFileSync(file, 'utf8'));
  settings['Software\\HOSHIZORA\\Hakobune2.0\\Setting'][name] = { type: 'bytes', data: on ? '01' : '00' };
  fs.writeFileSync(file, JSON.stringify(settings, null, 2));
}

// The sites automatic input may fill in `home`, one origin a line.
export const sitesFile = (home) => path.join(home, 'HOSHIZORA', 'Hakobune2.0', 'auto_input_sites.txt');

export function storeSites(home, sites) {
  fs.writeFileSync(sitesFile(home), sites.map((site) => `${site}\n`).join(''), { mode: 0o600 });
}

export function storedSites(home) {
  return fs.existsSync(sitesFile(home)) ? fs.readFileSync(sitesFile(home), 'utf8').split('\n').filter(Boolean) : [];
}

// The notifications the extension shows from now on, kept in its worker:
// read them back with shownNotices.
export async function recordNotices(browser) {
  await browser.worker.evaluate(() => {
    globalThis.testNotices = [];
    if (globalThis.testNoticesHooked) return;
    globalThis.testNoticesHooked = true;
    const create = chrome.notifications.create.bind(chrome.notifications);
    chrome.notifications.create = (...args) => {
      const options = args.find((a) => a && typeof a === 'object');
      globalThis.testNotices.push(options ? options.message : '');
      return create(...args);
    };
  });
}

export function shownNotices(browser) {
  return browser.worker.evaluate(() => globalThis.testNotices);
}

// How many relay hosts the main program listening in `runtimeDir` has
// taken: its accepted sockets carry the address it was bound to.
export function relaysConnected(runtimeDir) {
  const socket = path.join(runtimeDir, 'hakobune-bridge.sock');
  let count = 0;
  for (const line of fs.readFileSync('/proc/net/unix', 'utf8').split('\n').slice(1)) {
    const fields = line.trim().split(/\s+/);
    if (fields.length >= 8 && fields[5] === '03' && fields[7].startsWith(socket)) ++count;
  }
  return count;
}

// The main program, offscreen, with its stores in `home`, its socket and
// instance lock in `runtimeDir`, browser registrations kept in `configDir`,
// and its fill hops traced on stderr.
export async function startMainProgram({ home, runtimeDir, configDir }) {
  const child = spawn(mainProgramPath, ['--home', home], {
    env: {
      ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: runtimeDir,
      XDG_CONFIG_HOME: configDir, HAKOBUNE_TRACE: '1',
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  const waiters = new Set();
  child.stderr.on('data', (d) => {
    stderr += d;
    for (const waiter of [...waiters]) waiter();
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const program = {
    child,
    exited,
    stderr: () => stderr,
    // The first stderr line from offset `from` on that `pattern` matches.
    line(pattern, ms = 20000, from = 0) {
      return within(ms, new Promise((resolve) => {
        const look = () => {
          const found = stderr.slice(from).split('\n').find((l) => pattern.test(l));
          if (found) {
            waiters.delete(look);
            resolve(found);
          }
        };
        waiters.add(look);
        look();
      }), `main program line ${pattern} (${stderr.slice(-300)})`);
    },
    // Ends it the way a desktop's log-off does; it saves and ends.
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return exited;
      child.kill('SIGTERM');
      return within(15000, exited, 'the main program to end').catch((e) => {
        child.kill('SIGKILL');
        throw e;
      });
    },
  };
  await waitFor('the main program\'s socket', 20000,
    () => fs.existsSync(path.join(runtimeDir, 'hakobune-bridge.sock')) || child.exitCode !== null);
  if (child.exitCode !== null) throw new Error(`the main program ended at once: ${stderr}`);
  return program;
}

// What a test of the main program beside a browser shares across its tests:
// a page server (startServer's arguments), a private runtime folder for the
// program's socket, a folder for browser registrations and the homes the
// tests make, all removed at the end. Call at a test file's top level.
export function mainProgramRig(extraPages, mounts) {
  const rig = { server: null, runtimeDir: null, configDir: null, homes: [] };
  before(async () => {
    rig.runtimeDir = tempDir('hakobune-run-');
    fs.chmodSync(rig.runtimeDir, 0o700);
    rig.configDir = tempDir('hakobune-config-');
    rig.server = await startServer(extraPages, mounts);
  });
  after(async () => {
    await rig.server?.close();
    for (const dir of [rig.runtimeDir, rig.configDir, ...rig.homes])
      if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  // A home with `profile` stored, removed at the end.
  rig.homeWith = (profile) => {
    const home = storeProfile(profile);
    rig.homes.push(home);
    return home;
  };
  rig.startProgram = (home) => startMainProgram({ home, runtimeDir: rig.runtimeDir, configDir: rig.configDir });
  // Chromium with both hosts, reading `home` and reaching the program.
  rig.startBrowser = (home) => startBrowser({
    host: hayatePath, relay: bridgePath,
    env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: rig.runtimeDir },
  });
  rig.relayUp = () => waitFor('the relay host to connect', 20000, () => relaysConnected(rig.runtimeDir) === 1);
  return rig;
}

// The corrections remembered in `home`, as the store keeps them: per page,
// its boxes by key with item and format or "empty". Null before any.
export function storedCorrections(home) {
  const file = path.join(home, 'HOSHIZORA', 'Kazaguruma', 'corrections.json');
  if (!fs.existsSync(file)) return null;
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The remembered boxes of the page at `url` by name, once `done` accepts
// them.
export async function rememberedBoxes(home, url, done, ms = 20000) {
  const site = url.split(/[?#]/)[0];
  return waitFor(`corrections remembered for ${site}`, ms, () => {
    const found = (storedCorrections(home)?.sites || []).find((s) => s.site === site);
    const boxes = Object.fromEntries((found?.controls || []).map((c) => [c.name ?? `#${c.place}`, c]));
    return done(boxes) ? boxes : null;
  });
}
