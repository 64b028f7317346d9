// The extension's service worker (in Firefox its background page): the menu
// entry and the toolbar popup's button start the quick-input host for the
// current tab, and every request of that host is relayed to the content script of the
// frame it names, the answer back. The relay host to the main program is kept
// connected while the browser runs: it hears of every page that finishes
// loading and may ask for any tab.
'use strict';

// Firefox lists browser_api.js and fill_memory.js before this script in the
// manifest; the service worker loads them here.
if (typeof importScripts === 'function') importScripts('browser_api.js', 'fill_memory.js');

const kQuickInputHost = 'jp.hoshizora.hayate';
const kRelayHost = 'jp.hoshizora.hakobune';
const kTitle = '応募手帖クイック入力';
const kMenuId = 'hakobune-quick-input';
const kProtocolVersion = 1;

// One quick input per tab at a time: a second click while the profile dialog
// is open must not open a second dialog. The ports let a closed tab end its
// host at once instead of leaving it to wait for a page that is gone.
const sessions = new Map();
const ports = new Map();

function log(...args) {
  console.log('[hakobune]', ...args);
}

// What goes wrong where the user cannot see it is said in a notification
// titled like the program's message boxes.
const kNoticeTitle = '応募手帖';
const kQuickInputCannotStart = '応募手帖クイック入力のプログラムを起動できませんでした。' +
  '応募手帖の「アプリケーションの設定」で「クイック入力を有効にする。」をオンにしてから、ブラウザを再起動してください。';
const kQuickInputEnded = '応募手帖クイック入力が途中で終了しました。もう一度お試しください。';
const kRelayCannotStart = '応募手帖と接続するプログラムを起動できませんでした。' +
  '応募手帖の「アプリケーションの設定」で「クイック入力を有効にする。」をオンにしてから、ブラウザを再起動してください。';

// The browser's words for a host it could not start at all: no manifest,
// not allowed, no program. A host that started and then went says
// something else.
function couldNotStart(reason) {
  return /not found|forbidden|failed to start|no such native application/i.test(reason || '');
}

function notify(message) {
  log('notice:', message);
  try {
    Promise.resolve(api.notifications.create({
      type: 'basic', iconUrl: api.runtime.getURL('icons/icon-128.png'), title: kNoticeTitle, message,
    })).catch((e) => log('cannot show a notification:', e));
  } catch (e) {
    log('cannot show a notification:', e);
  }
}

async function answerTab(tabId) {
  try {
    const tab = await api.tabs.get(tabId);
    return { ok: true, result: { status: tab.status || 'loading', url: tab.url || '' } };
  } catch (e) {
    return { ok: false, error: 'no tab' };
  }
}

// A snapshot names its child frames by their place among the frame's
// windows; the host wants the frame ids. Each child frame says where it
// stands; children that cannot say (still loading, or pages extensions may
// not enter) take the places left over, in the order the browser lists them.
async function resolveFrameIds(tabId, parentFrameId, frames) {
  if (!Array.isArray(frames)) return frames;
  if (!frames.some((f) => f.browser)) return frames.map(() => ({ browser: false, frameId: -1 }));
  let all = [];
  try {
    all = (await api.webNavigation.getAllFrames({ tabId })) || [];
  } catch (e) {
    all = [];
  }
  const children = all.filter((f) => f.parentFrameId === parentFrameId).map((f) => f.frameId);
  const byIndex = new Map();
  const unplaced = [];
  await Promise.all(children.map(async (frameId) => {
    let index = -1;
    try {
      const answer = await api.tabs.sendMessage(
        tabId, { channel: 'hakobune', op: 'frameIndex' }, { frameId });
      if (answer && Number.isInteger(answer.index)) index = answer.index;
    } catch (e) {
      index = -1;
    }
    if (index >= 0 && !byIndex.has(index)) byIndex.set(index, frameId);
    else unplaced.push(frameId);
  }));
  unplaced.sort((a, b) => children.indexOf(a) - children.indexOf(b));
  const hidden = (f) => (f.hidden === true ? { hidden: true } : {});
  return frames.map((f) => {
    if (!f.browser) return { browser: false, frameId: -1 };
    if (!Number.isInteger(f.index) || f.index < 0) return { browser: true, frameId: -1, ...hidden(f) };
    let frameId = byIndex.get(f.index);
    if (frameId === undefined) frameId = unplaced.length > 0 ? unplaced.shift() : -1;
    return { browser: true, frameId, ...hidden(f) };
  });
}

// A frame the content script cannot answer for is either still loading or
// a page no extension may enter (an error page, a browser page). The latter
// has finished loading as far as the engine is concerned: it is a document
// without forms, not a frame to wait a minute for.
async function closedFrameAnswer(tabId, frameId, op) {
  let frame = null;
  try {
    frame = await api.webNavigation.getFrame({ tabId, frameId });
  } catch (e) {
    frame = null;
  }
  if (!frame) return { ok: false, error: 'no frame' };
  const readable = /^(https?|file|about|data|blob):/.test(frame.url || '');
  if (readable && !frame.errorOccurred) return { ok: false, error: 'no frame' };
  if (op === 'readyState') return { ok: true, result: { readyState: 'complete' } };
  if (op === 'snapshot') {
    return { ok: true, result: { readyState: 'complete', token: 0, forms: [], body: null, frames: [] } };
  }
  return { ok: false, error: 'no frame' };
}

async function answerFrame(tabId, request) {
  const message = { channel: 'hakobune', op: request.op };
  if (request.op === 'write') {
    message.token = request.token;
    message.writes = request.writes;
  } else if (request.op === 'navigate') {
    message.url = request.url;
  } else if (request.op === 'snapshot' && request.whenComplete === true) {
    message.whenComplete = true;
  }
  try {
    const answer = await api.tabs.sendMessage(tabId, message, { frameId: request.frame });
    if (!answer) return { ok: false, error: 'no answer' };
    if (answer.error) return { ok: false, error: String(answer.error) };
    if (request.op === 'snapshot') answer.frames = await resolveFrameIds(tabId, request.frame, answer.frames);
    return { ok: true, result: answer };
  } catch (e) {
    return closedFrameAnswer(tabId, request.frame, request.op);
  }
}

// One handler per request the host may send; anything else is refused.
const kHandlers = {
  tab: (tabId) => answerTab(tabId),
  readyState: answerFrame,
  snapshot: answerFrame,
  write: answerFrame,
  navigate: answerFrame,
  ping: answerFrame,
};

async function answer(tabId, request) {
  const handler = Object.hasOwn(kHandlers, request.op) ? kHandlers[request.op] : null;
  if (!handler) return { ok: false, error: 'bad request' };
  if (handler === answerFrame && !(Number.isInteger(request.frame) && request.frame >= 0))
    return { ok: false, error: 'bad request' };
  return handler(tabId, request);
}

// Starts the quick-input host for `tabId`. The promise settles when the host
// has gone, with the reason the browser gave, if any. The host says last
// how its run ended; one the browser could not start, or one that went
// without that word, is said to the user.
function startQuickInput(tabId) {
  if (!Number.isInteger(tabId) || tabId < 0) return Promise.resolve({ started: false });
  if (sessions.has(tabId)) return sessions.get(tabId);

  const session = new Promise((resolve) => {
    let port;
    try {
      port = api.runtime.connectNative(kQuickInputHost);
    } catch (e) {
      log('cannot start', kQuickInputHost, e);
      notify(kQuickInputCannotStart);
      resolve({ started: false, error: String(e) });
      return;
    }
    let open = true;
    let ended = false;
    const finish = (error) => {
      if (!open) return;
      open = false;
      ports.delete(tabId);
      if (error) log('host ended:', error);
      resolve({ started: true, error });
    };
    ports.set(tabId, { port, finish });
    port.onDisconnect.addListener(() => {
      const reason = disconnectReason(port);
      if (open && !ended) notify(couldNotStart(reason) ? kQuickInputCannotStart : kQuickInputEnded);
      finish(ended ? '' : reason);
    });
    port.onMessage.addListener(async (request) => {
      if (request && typeof request === 'object' && request.type === 'filled' && !('id' in request)) {
        recordFill(tabId, request);
        return;
      }
      if (request && typeof request === 'object' && request.type === 'end' && !('id' in request)) {
        ended = true;
        if (typeof request.error === 'string' && request.error) notify(request.error);
        return;
      }
      if (!request || typeof request !== 'object' || !Number.isInteger(request.id)) {
        log('ignored a malformed request from the host');
        return;
      }
      const reply = await answer(tabId, request);
      reply.id = request.id;
      if (!open) return;
      try {
        port.postMessage(reply);
      } catch (e) {
        // An answer the browser will not carry (over its 64 MiB limit): the
        // host could only wait for it, so it is ended instead.
        port.disconnect();
        finish(String(e));
      }
    });
    port.postMessage({ type: 'start', version: kProtocolVersion, tab: tabId });
  }).finally(() => sessions.delete(tabId));
  sessions.set(tabId, session);
  return session;
}
globalThis.startQuickInput = startQuickInput;

api.tabs.onRemoved.addListener((tabId) => {
  const running = ports.get(tabId);
  if (!running) return;
  // Our own disconnect() fires no onDisconnect here, so the session is
  // finished by hand.
  running.port.disconnect();
  running.finish('the tab was closed');
});

api.runtime.onInstalled.addListener(() => {
  createMenuEntry({ id: kMenuId, title: kTitle, contexts: ['all'] });
});

menus.onClicked.addListener((info, tab) => {
  if (info.menuItemId === kMenuId && tab) startQuickInput(tab.id);
});

// The relay to the main program. An open native port keeps this worker
// alive, so the port is opened when the worker starts and again by every
// event that needs it. After an end it is reopened after a pause that
// doubles while the host keeps failing (not installed, or ending at once)
// and starts short again once the host has stayed up a while.
const kRelayFirstPause = 1000;
const kRelayLongestPause = 5 * 60 * 1000;
const kRelayHealthy = 60 * 1000;
let relay = null;
let relaySpoke = false;
let relayPause = kRelayFirstPause;
let relayNotBefore = 0;
let relayTimer = null;

function relayEnded(lasted, error) {
  if (error) log('relay host ended:', error);
  const pause = lasted >= kRelayHealthy ? kRelayFirstPause : relayPause;
  relayPause = Math.min(pause * 2, kRelayLongestPause);
  relayNotBefore = Date.now() + pause;
  if (!relayTimer) {
    relayTimer = setTimeout(() => {
      relayTimer = null;
      connectRelay();
    }, pause);
  }
}

// A relay host that ends before its first word never ran: said once a
// browser session, since the worker keeps trying in the background.
function relayCannotStart() {
  api.storage.session.get('relayNoticeShown').then((stored) => {
    if (stored.relayNoticeShown) return;
    api.storage.session.set({ relayNoticeShown: true }).catch(() => {});
    notify(kRelayCannotStart);
  }, () => {});
}

function connectRelay() {
  if (relay) return relay;
  if (Date.now() < relayNotBefore) return null;
  let port;
  try {
    port = api.runtime.connectNative(kRelayHost);
  } catch (e) {
    relayCannotStart();
    relayEnded(0, String(e));
    return null;
  }
  const since = Date.now();
  relay = port;
  relaySpoke = false;
  port.onMessage.addListener((request) => relayRequest(port, request));
  port.onDisconnect.addListener(() => {
    const error = disconnectReason(port);
    if (relay === port) {
      relay = null;
      if (!relaySpoke) relayCannotStart();
      setRelaySnapshots(false);
    }
    relayEnded(Date.now() - since, error);
  });
  return port;
}
globalThis.connectRelay = connectRelay;

// When this browser's last focused window took the focus, so that the main
// program can pick the browser used last when several are running.
let lastFocused = 0;
api.storage.session.get('lastFocused').then((stored) => {
  if (Number.isFinite(stored.lastFocused) && stored.lastFocused > lastFocused) lastFocused = stored.lastFocused;
}, () => {});

async function answerActiveTab() {
  let tabs = [];
  try {
    const focusedWindow = await api.windows.getLastFocused({ windowTypes: ['normal'] });
    tabs = await api.tabs.query({ active: true, windowId: focusedWindow.id });
  } catch (e) {
    tabs = [];
  }
  const tab = tabs.find((t) => Number.isInteger(t.id) && t.id >= 0);
  if (!tab) return { ok: false, error: 'no tab' };
  return { ok: true, result: { tab: tab.id, focused: lastFocused } };
}

// While the main program's automatic input is on, a load report carries
// the tab's state and the top document's snapshot, so that the fill can
// start at once. The program says so on every change and to every relay
// that connects; a new relay starts without it.
let relaySnapshots = false;

// Top documents push their snapshots while push_snapshots.js is registered.
// Registered only for this browser session; a worker that starts has no
// relay yet, so it takes away what the last one may have left.
const kPushScript = {
  id: 'hakobune-push-snapshots',
  js: ['push_snapshots.js'],
  matches: ['<all_urls>'],
  runAt: 'document_start',
  allFrames: false,
  persistAcrossSessions: false,
};
let pushScriptChange = Promise.resolve();

function setPushScript(on) {
  pushScriptChange = pushScriptChange.then(async () => {
    try {
      const registered = await api.scripting.getRegisteredContentScripts({ ids: [kPushScript.id] });
      if (registered.length > 0 && !on) await api.scripting.unregisterContentScripts({ ids: [kPushScript.id] });
      if (registered.length === 0 && on) await api.scripting.registerContentScripts([kPushScript]);
    } catch (e) {
      log('cannot switch the pages\' own snapshots:', e);
    }
  });
}
setPushScript(false);

function setRelaySnapshots(on) {
  if (relaySnapshots === on) return;
  relaySnapshots = on;
  setPushScript(on);
  watchReportedDocuments(on);
}

function relayNotice(message) {
  if (message.type === 'autoInput') setRelaySnapshots(message.on === true);
  else if (message.type === 'filled') recordFill(message.tab, message);
  else if (message.type !== 'relay') log('ignored a notice of unknown type from the main program');
}

// The tab's own status turns "complete" a moment after its top document
// has loaded; a report saying "loading" would cost the fill a pause and a
// request. Listening starts before the first look, so the change is not
// missed; after `ms` the state goes as it is.
const kTabCompleteWait = 200;

function tabCompletes(tabId, ms) {
  let finish;
  const done = new Promise((resolve) => {
    const listener = (id, change) => {
      if (id === tabId && change.status === 'complete') finish(true);
    };
    const timer = setTimeout(() => finish(false), ms);
    finish = (value) => {
      chrome.tabs.onUpdated.removeListener(listener);
      clearTimeout(timer);
      resolve(value);
    };
    chrome.tabs.onUpdated.addListener(listener);
  });
  return { done, cancel: () => finish(false) };
}

// `pushed`: the snapshot the top document sent as it finished loading. A
// loaded top document without frames is the whole tab, complete, whatever
// the tab's status says a moment before the browser updates it.
async function loadReport(tabId, url, pushed) {
  const report = { type: 'loaded', tab: tabId, url };
  if (!relaySnapshots) return report;
  let frames = null;
  if (pushed) {
    frames = await resolveFrameIds(tabId, 0, pushed.snapshot.frames);
    if (!frames.some((f) => f.browser)) {
      return Object.assign(report, { state: { status: 'complete', url: pushed.url },
        snapshot: { ...pushed.snapshot, frames } });
    }
  }
  const completes = tabCompletes(tabId, kTabCompleteWait);
  let [state, snapshot] = await Promise.all([answerTab(tabId), pushed
    ? { ok: true, result: { ...pushed.snapshot, frames } }
    : answer(tabId, { op: 'snapshot', frame: 0, whenComplete: true })]);
  if (state.ok && state.result.status !== 'complete' && await completes.done) state = await answerTab(tabId);
  completes.cancel();
  if (state.ok && snapshot.ok) Object.assign(report, { state: state.result, snapshot: snapshot.result });
  return report;
}

async function reportLoaded(port, tabId, url, pushed) {
  const report = await loadReport(tabId, url, pushed);
  if (relay !== port) return;
  try {
    port.postMessage(report);
  } catch (e) {
    // A snapshot the browser will not carry: the plain report still goes.
    port.postMessage({ type: 'loaded', tab: tabId, url });
  }
}

// Requests of the main program name their tab; the active tab is the only
// one that needs none.
async function relayRequest(port, request) {
  if (relay === port) relaySpoke = true;
  if (request && typeof request === 'object' && typeof request.type === 'string' &&
      !('id' in request)) {
    if (relay === port) relayNotice(request);
    return;
  }
  if (!request || typeof request !== 'object' || !Number.isInteger(request.id)) {
    log('ignored a malformed request from the main program');
    return;
  }
  let reply;
  if (request.op === 'activeTab') reply = await answerActiveTab();
  else if (!Number.isInteger(request.tab) || request.tab < 0) reply = { ok: false, error: 'bad request' };
  else reply = await answer(request.tab, request);
  reply.id = request.id;
  if (relay !== port) return;
  try {
    port.postMessage(reply);
  } catch (e) {
    // An answer the browser will not carry (over 64 MiB) fails this request
    // only; the relay stays.
    port.postMessage({ id: request.id, ok: false, error: 'answer too large' });
  }
}

// While pages send their own snapshots, each document is reported once, by
// whichever comes first: its snapshot or the browser's word that it has
// loaded. Documents are told apart by the id the browser gives them, or by
// their address where it gives none (older Firefox), which a new document
// in the tab frees again. Nothing of this runs while automatic input is off.
const reportedDocuments = new Map();

function claimReport(tabId, documentKey) {
  if (!relaySnapshots) return true;
  if (reportedDocuments.get(tabId) === documentKey) return false;
  reportedDocuments.set(tabId, documentKey);
  return true;
}

function forgetReportedDocument(details) {
  if (details.frameId === 0) reportedDocuments.delete(details.tabId);
}

function watchReportedDocuments(on) {
  reportedDocuments.clear();
  if (on) api.webNavigation.onCommitted.addListener(forgetReportedDocument);
  else api.webNavigation.onCommitted.removeListener(forgetReportedDocument);
}

api.tabs.onRemoved.addListener((tabId) => reportedDocuments.delete(tabId));

// Pages of the web or of files, not the browser's own.
function isWebPage(url) {
  return /^(https?|file):/.test(url || '');
}

// Every top-level page that finishes loading is reported; the main program
// decides whether automatic input fills it. Prerendered pages are not shown
// yet, and browser pages hold nothing to fill.
api.webNavigation.onCompleted.addListener((details) => {
  if (details.frameId !== 0 || details.tabId < 0) return;
  if (!isShownDocument(details)) return;
  if (!isWebPage(details.url)) return;
  const port = connectRelay();
  if (port && claimReport(details.tabId, details.documentId || details.url)) reportLoaded(port, details.tabId, details.url);
});

api.runtime.onMessage.addListener((message, sender) => {
  if (!message || message.channel !== 'hakobune' || message.type !== 'loaded') return false;
  if (sender.id !== api.runtime.id || !sender.tab || sender.frameId !== 0) return false;
  if (!isWebPage(sender.url) || !message.snapshot) return false;
  const port = connectRelay();
  if (!port || !relaySnapshots || !claimReport(sender.tab.id, sender.documentId || sender.url)) return false;
  reportLoaded(port, sender.tab.id, sender.url, { snapshot: message.snapshot, url: sender.url });
  return false;
});

api.windows.onFocusChanged.addListener((windowId) => {
  if (windowId === api.windows.WINDOW_ID_NONE) return;
  lastFocused = Date.now();
  api.storage.session.set({ lastFocused }).catch(() => {});
  connectRelay();
});

api.runtime.onStartup.addListener(() => connectRelay());
connectRelay();
