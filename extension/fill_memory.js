// What the extension keeps of the fills, beside the service worker's relay:
// the last fill of each tab with the reason for every box, which the toolbar
// popup shows, and the corrections the user makes to a filled page, which
// go to the quick-input host to be remembered as profile items and forms.
// The record lives in the browser's session storage (memory only) and goes
// with its tab; typed text is never stored, only passed on.
'use strict';

const kLearnHost = 'jp.hoshizora.hayate';
const kLearnVersion = 1;
// Bounds on what one tab's record keeps, so that a page of thousands of
// controls cannot fill the session storage.
const kRecordedControls = 600;
const kRecordedText = 200;

function fillKey(tabId) {
  return `fill:${tabId}`;
}

function clip(text) {
  const s = typeof text === 'string' ? text : '';
  return s.length > kRecordedText ? `${s.slice(0, kRecordedText)}…` : s;
}

// What the popup shows of one control.
function shownControl(control) {
  return {
    tag: clip(control.tag), type: clip(control.type), name: clip(control.name),
    filled: control.filled === true, value: clip(control.value),
    option: Number.isInteger(control.option) ? control.option : -1, checked: control.checked === true,
    item: clip(control.item), format: clip(control.format), signal: clip(control.signal),
    evidence: clip(control.evidence), word: clip(control.word), reason: clip(control.reason),
  };
}

// One tab's notices are taken one after another: a fill of a page with
// frames sends one per document, close together.
const recordQueues = new Map();

function recordFill(tabId, notice) {
  if (!Number.isInteger(tabId) || tabId < 0 || !notice || !Array.isArray(notice.controls) ||
      !Number.isFinite(notice.fill) || !Number.isInteger(notice.frame)) {
    log('ignored a malformed fill report');
    return Promise.resolve();
  }
  const queued = (recordQueues.get(tabId) || Promise.resolve()).then(async () => {
    const key = fillKey(tabId);
    let record = (await api.storage.session.get(key))[key];
    if (!record || record.fill !== notice.fill) record = { fill: notice.fill, when: Date.now(), documents: [] };
    const room = kRecordedControls - record.documents.reduce((n, d) => n + d.controls.length, 0);
    record.documents.push({
      document: notice.document, url: clip(notice.url),
      controls: notice.controls.slice(0, Math.max(room, 0)).map(shownControl),
    });
    record.documents.sort((a, b) => a.document - b.document);
    await api.storage.session.set({ [key]: record });
  }).catch((e) => log('cannot keep the fill report:', e));
  recordQueues.set(tabId, queued);
  queued.then(() => {
    if (recordQueues.get(tabId) === queued) recordQueues.delete(tabId);
  });
  // The frame watches its boxes for the user's corrections from now on.
  api.tabs.sendMessage(tabId, {
    channel: 'hakobune', op: 'watch', token: notice.token, profile: notice.profile,
    controls: notice.controls.map((c) => ({ place: c.place, key: c.key, item: c.item })),
  }, { frameId: notice.frame }).catch(() => {});
  return queued;
}
globalThis.recordFill = recordFill;

api.tabs.onRemoved.addListener((tabId) => {
  api.storage.session.remove(fillKey(tabId)).catch(() => {});
});

// A frame reports the boxes the user changed after a fill; the host matches
// them against the profile of the fill and remembers what it finds.
async function learnCorrections(message) {
  const boxes = message.boxes.filter((b) => b && typeof b.typed === 'string' && b.key &&
    typeof b.key === 'object' && Number.isInteger(b.order) && typeof b.before === 'string');
  if (boxes.length === 0) return;
  try {
    const answer = await api.runtime.sendNativeMessage(kLearnHost, {
      type: 'learn', version: kLearnVersion, url: message.url, profile: message.profile, boxes,
    });
    if (!answer || answer.ok !== true) log('corrections not remembered:', answer && answer.error);
  } catch (e) {
    log('cannot start', kLearnHost, 'to remember corrections:', e);
  }
}

// The popup is an extension page (its address is ours); content scripts
// speak from the web page they run in.
function fromPopup(sender) {
  return typeof sender.url === 'string' && sender.url.startsWith(api.runtime.getURL('popup.html'));
}

api.runtime.onMessage.addListener((message, sender, sendResponse) => {
  if (!message || message.channel !== 'hakobune' || sender.id !== api.runtime.id) return false;
  if (message.type === 'lastFill' && fromPopup(sender) && Number.isInteger(message.tab)) {
    // The popup asks for its tab's record.
    const key = fillKey(message.tab);
    api.storage.session.get(key).then((stored) => sendResponse(stored[key] || null),
      () => sendResponse(null));
    return true;
  }
  if (message.type === 'corrections' && sender.tab && !fromPopup(sender) && typeof message.url === 'string' &&
      Number.isInteger(message.profile) && message.profile >= 0 && Array.isArray(message.boxes)) {
    learnCorrections(message);
  } else if (message.type === 'quickInput' && fromPopup(sender) && Number.isInteger(message.tab)) {
    // From the popup, which the toolbar button opens.
    startQuickInput(message.tab);
  }
  return false;
});
