// Where Chromium and Firefox differ for the background script, in one place.
// Chromium runs it in the service worker, Firefox in its background page;
// the content script needs nothing of it.
'use strict';

// Firefox's own namespace answers with promises in every version; Chromium
// has only chrome.*, which does the same in Manifest V3.
const api = globalThis.browser || globalThis.chrome;

// Firefox calls the context menu API menus and keeps contextMenus as an
// alias; Chromium knows only contextMenus.
const menus = api.menus || api.contextMenus;

// Why a native port closed: Firefox puts it on the port, Chromium in
// runtime.lastError while onDisconnect runs.
function disconnectReason(port) {
  if (port.error) return port.error.message || String(port.error);
  return api.runtime.lastError ? api.runtime.lastError.message : '';
}

// Creates a menu entry that may be there already (an update or a reload
// installs again) without leaving an unchecked error behind.
function createMenuEntry(properties) {
  menus.create(properties, () => {
    void api.runtime.lastError;
  });
}

// Where a page's report comes from: Chromium says whether the document is
// still prerendering; Firefox shows only active documents and says nothing.
function isShownDocument(details) {
  return !details.documentLifecycle || details.documentLifecycle === 'active';
}
