// Headless Firefox for the live tests, driven through WebDriver BiDi: a
// fresh home folder (whose ~/.mozilla holds the host manifests), a fresh
// profile that makes no connection of its own, and the extension installed
// as a temporary add-on. Pages are the harness's own, served on 127.0.0.1.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import WebSocket from 'ws';
import { changedControls, extensionDir, tempDir, waitFor, within } from './harness.mjs';

export const firefoxPath = '/usr/bin/firefox-esr';
const addonId = 'hakobune@hoshizora.jp';
// Fixed, so that the test page of the add-on has a known address.
const addonUuid = '6a1f3d2e-4b7c-4e59-9a0d-2c8b5f1e7d34';
const controlPage = 'hakobune_test.html';

export function haveFirefox() {
  return fs.existsSync(firefoxPath);
}

// A profile that stays off the network: no updates, telemetry, safe
// browsing, captive portal or remote settings, and every address but the
// loopback sent to a closed proxy port so that it fails at once.
const kPrefs = {
  'app.update.auto': false,
  'app.update.disabledForTesting': true,
  'browser.aboutwelcome.enabled': false,
  'browser.newtabpage.enabled': false,
  'browser.safebrowsing.blockedURIs.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.provider.mozilla.updateURL': '',
  'browser.search.update': false,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.startup.page': 0,
  'datareporting.healthreport.uploadEnabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'extensions.blocklist.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'extensions.update.enabled': false,
  'extensions.webextensions.uuids': JSON.stringify({ [addonId]: addonUuid }),
  'geo.provider.network.url': '',
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.http.speculative-parallel-limit': 0,
  'network.prefetch-next': false,
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.no_proxies_on': '127.0.0.1,localhost',
  'services.settings.server': 'data:,#remote-settings-off',
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.server': '',
  'toolkit.telemetry.unified': false,
};

// One WebDriver BiDi connection: commands answered by id, events kept for
// whoever waits on them.
class Bidi {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    socket.on('message', (data) => {
      const message = JSON.parse(String(data));
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.type === 'error') waiting.reject(new Error(`${message.error}: ${message.message}`));
      else waiting.resolve(message.result);
    });
    socket.on('close', () => {
      for (const waiting of this.pending.values()) waiting.reject(new Error('Firefox closed the connection'));
      this.pending.clear();
    });
  }

  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.once('open', resolve);
      socket.once('error', reject);
    });
    return new Bidi(socket);
  }

  send(method, params = {}, ms = 30000) {
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
    this.socket.send(JSON.stringify({ id, method, params }));
    return within(ms, answer, method);
  }

  close() {
    this.socket.close();
  }
}

// Runs `fn` (a function or its source) with `args` in the context's own
// page and gives back its JSON result.
async function run(bidi, context, fn, ...args) {
  const expression = `(async () => JSON.stringify(await (${fn})(...${JSON.stringify(args)})))()`;
  const answer = await bidi.send('script.evaluate', {
    expression, target: { context }, awaitPromise: true, resultOwnership: 'none',
  });
  if (answer.type === 'exception') throw new Error(`in the page: ${answer.exceptionDetails.text}`);
  const text = answer.result.value;
  return text === undefined ? undefined : JSON.parse(text);
}

// A tab of the browser, driven like a Playwright page.
class Tab {
  constructor(bidi, context) {
    this.bidi = bidi;
    this.context = context;
  }

  goto(url) {
    return this.bidi.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' });
  }

  evaluate(fn, ...args) {
    return run(this.bidi, this.context, fn, ...args);
  }

  async url() {
    return this.evaluate(() => location.href);
  }

  // Types `text` over what the box `selector` holds, as a user does: the
  // box takes the focus with its text selected, then each character is a
  // key press (no text: one Backspace clears it).
  async type(selector, text) {
    await this.evaluate((s) => {
      const box = document.querySelector(s);
      box.focus();
      box.select();
      return true;
    }, selector);
    const keys = text ? Array.from(text) : ['\uE003'];
    const actions = keys.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    await this.bidi.send('input.performActions', {
      context: this.context, actions: [{ type: 'key', id: 'keyboard', actions }],
    });
  }

  bringToFront() {
    return this.bidi.send('browsingContext.activate', { context: this.context });
  }

  // The tab's own document, then its frames in the browser's order.
  async frames() {
    const { contexts } = await this.bidi.send('browsingContext.getTree', { root: this.context });
    const all = [];
    const walk = (node) => {
      all.push(node);
      for (const child of node.children || []) walk(child);
    };
    walk(contexts[0]);
    return all;
  }

  close() {
    return this.bidi.send('browsingContext.close', { context: this.context }).catch(() => {});
  }
}

// Every changed control of the tab as [document, form, element, what], in
// the same order as the Chromium harness's pageWrites.
export async function pageWrites(tab) {
  const frames = await tab.frames();
  const seen = [];
  for (let d = 0; d < frames.length; ++d) {
    let changed = [];
    try {
      changed = await run(tab.bidi, frames[d].context, changedControls);
    } catch (e) {
      changed = [];  // an error page holds no forms
    }
    for (const [f, e, what] of changed) seen.push([d, f, e, what]);
  }
  return seen;
}

// Writes the host manifests Firefox reads below `home`, as registering
// would.
function writeManifests(home, hosts) {
  const folder = path.join(home, '.mozilla', 'native-messaging-hosts');
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, program] of Object.entries(hosts)) {
    if (!program) continue;
    fs.writeFileSync(path.join(folder, `${name}.json`), JSON.stringify({
      name, description: 'live test host', path: program, type: 'stdio', allowed_extensions: [addonId],
    }));
  }
}

// Starts headless Firefox. `hosts` maps host names to programs whose
// manifests the test writes; with `home` the browser runs with that home
// folder as it is (manifests included). `env` is added for the hosts,
// `prefs` to the profile's settings.
export async function startFirefox({ hosts = {}, home: given, env = {}, prefs = {} }) {
  const home = given || tempDir('hakobune-ffhome-');
  if (!given) writeManifests(home, hosts);
  const profile = tempDir('hakobune-ffprofile-');
  fs.writeFileSync(path.join(profile, 'user.js'),
    Object.entries({ ...kPrefs, ...prefs }).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''));
  // The add-on as shipped plus one empty page, through which the test
  // reaches the background script as the Chromium tests reach the worker.
  // A driver may not open add-on pages itself, so a web page opens it.
  const addon = tempDir('hakobune-ffaddon-');
  fs.cpSync(extensionDir, addon, { recursive: true });
  fs.writeFileSync(path.join(addon, controlPage), '<!DOCTYPE html><meta charset="utf-8"><title>test</title>');
  const manifest = JSON.parse(fs.readFileSync(path.join(addon, 'manifest.json'), 'utf8'));
  manifest.web_accessible_resources = [{ resources: [controlPage], matches: ['<all_urls>'] }];
  fs.writeFileSync(path.join(addon, 'manifest.json'), JSON.stringify(manifest));

  const child = spawn(firefoxPath, ['--headless', '--no-remote', '--profile', profile,
    '--remote-debugging-port=0', 'about:blank'], {
    env: { ...process.env, ...env, HOME: home, MOZ_HEADLESS: '1', XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_CACHE_HOME: path.join(home, '.cache') },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const cleanUp = () => {
    for (const dir of [profile, addon, ...(given ? [] : [home])]) fs.rmSync(dir, { recursive: true, force: true });
  };
  let bidi;
  try {
    const url = await within(30000, new Promise((resolve, reject) => {
      child.stderr.on('data', (d) => {
        stderr += d;
        const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(stderr);
        if (found) resolve(found[1]);
      });
      child.on('exit', (code) => reject(new Error(`Firefox ended (${code}): ${stderr.slice(-500)}`)));
    }), 'starting Firefox');
    bidi = await Bidi.connect(`${url}/session`);
    await bidi.send('session.new', { capabilities: {} });
    await bidi.send('webExtension.install', { extensionData: { type: 'path', path: addon } });
  } catch (e) {
    child.kill('SIGKILL');
    await exited;
    cleanUp();
    throw e;
  }

  const newTab = async () => {
    const { context } = await bidi.send('browsingContext.create', { type: 'tab' });
    return new Tab(bidi, context);
  };
  const control = await newTab();
  await control.goto('data:text/html,');
  const controlUrl = `moz-extension://${addonUuid}/${controlPage}`;
  await control.evaluate((url) => { location.href = url; }, controlUrl);
  await waitFor('the add-on page', 10000, async () => {
    const [top] = await control.frames();
    return top.url === controlUrl && await control.evaluate(() => document.readyState === 'complete' && typeof browser === 'object').catch(() => false);
  });
  // Calls the background script's global `name` with `args`.
  const background = (name, ...args) => control.evaluate(async (fn, rest) => {
    const page = await browser.runtime.getBackgroundPage();
    return page[fn](...rest);
  }, name, args);

  return {
    bidi,
    home,
    stderr: () => stderr,
    newTab,
    background,
    control,
    // The extension's id of the tab showing `tab`'s address.
    async tabIdOf(tab) {
      const url = await tab.url();
      const id = await control.evaluate(async (wanted) => {
        const tabs = await browser.tabs.query({});
        const found = tabs.find((t) => t.url === wanted);
        return found ? found.id : -1;
      }, url);
      if (id < 0) throw new Error(`no tab shows ${url}`);
      return id;
    },
    // Resolves with the tab id once the background script has heard that
    // `url` finished loading; the listener is added after the extension's
    // own, so the extension's report is on its way when this resolves.
    async loadReport(url) {
      await control.evaluate(async (wanted) => {
        const page = await browser.runtime.getBackgroundPage();
        const events = page.browser.webNavigation.onCompleted;
        window.hakobuneLoaded = new Promise((resolve) => {
          const listener = (details) => {
            if (details.frameId !== 0 || details.url !== wanted) return;
            events.removeListener(listener);
            resolve(details.tabId);
          };
          events.addListener(listener);
        });
        return true;
      }, url);
      return () => within(10000, control.evaluate(() => window.hakobuneLoaded), 'the load report');
    },
    // Starts quick input as the menu entry does; resolves when the host has gone.
    quickInput(tabId, ms = 30000) {
      return within(ms, background('startQuickInput', tabId), 'quick input');
    },
    async close() {
      await bidi.send('browser.close', {}, 10000).catch(() => {});
      bidi.close();
      await within(15000, exited, 'closing Firefox').catch(() => {
        child.kill('SIGKILL');
        return exited;
      });
      cleanUp();
    },
  };
}
