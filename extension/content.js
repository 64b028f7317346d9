// The page side of the bridge: one copy runs in every frame, in the
// extension's isolated world, and answers the document operations for its
// own frame only. Profile values arrive here from the service worker and go
// straight into the controls; nothing is ever handed to the page's scripts.
'use strict';

(() => {
  // A frame can be injected twice (document_start plus a reload of the
  // extension); the first listener answers.
  if (globalThis.__hakobuneFrame) return;
  globalThis.__hakobuneFrame = true;

  // Controls of the last snapshots, so that writes reach exactly the
  // elements the engine saw even if the page reorders its forms meanwhile.
  const snapshots = new Map();
  let nextToken = 1;
  const kKeptSnapshots = 4;

  // A label's text: its text nodes in order, without what sits inside lists,
  // text areas, scripts, styles and templates, no-break spaces read as
  // spaces and white space collapsed, as the stand-alone model reads it.
  const kNoLabelText = new Set(['script', 'style', 'template', 'select', 'textarea', 'noscript',
    'iframe', 'datalist', 'option']);
  function collapsed(text) {
    return text.replace(/[\t\n\f\r ]+/g, ' ').trim();
  }
  function labelTextOf(element) {
    let raw = '';
    const pending = [element];
    while (pending.length > 0) {
      const node = pending.pop();
      if (node.nodeType === Node.TEXT_NODE) raw += node.data;
      if (node.nodeType !== Node.ELEMENT_NODE || kNoLabelText.has(node.localName)) continue;
      for (let child = node.lastChild; child; child = child.previousSibling) pending.push(child);
    }
    return collapsed(raw.replace(/\u00a0/g, ' '));
  }
  function joined(texts) {
    return texts.filter((text) => text !== '').join(' ');
  }

  // The heading of the row a control stands in: the <dt> of the <dd> around
  // it, or the <th> before the <td> around it in its row.
  function rowHeadingOf(element) {
    const cell = element.closest('dd, td');
    if (!cell) return '';
    const heading = cell.localName === 'dd' ? 'dt' : 'th';
    for (let sibling = cell.previousElementSibling; sibling; sibling = sibling.previousElementSibling) {
      if (sibling.localName === heading) return labelTextOf(sibling);
    }
    return '';
  }

  // What the page states about a control beyond its name: only what it
  // states is sent.
  function statementsOf(element, labels) {
    const stated = {};
    const text = (name) => collapsed(element.getAttribute(name) || '');
    const put = (key, value) => {
      if (value !== '') stated[key] = value;
    };
    put('label', joined((labels.get(element) || []).map(labelTextOf)));
    put('ariaLabel', text('aria-label'));
    const ids = element.getAttribute('aria-labelledby');
    if (ids !== null) {
      const named = ids.split(/[\t\n\f\r ]+/).filter((id) => id !== '')
        .map((id) => document.getElementById(id)).filter((found) => found);
      put('labelledBy', joined(named.map(labelTextOf)));
    }
    put('placeholder', text('placeholder'));
    put('title', text('title'));
    put('rowHeading', rowHeadingOf(element));
    put('autocomplete', text('autocomplete'));
    put('className', text('class'));
    put('pattern', element.getAttribute('pattern') || '');
    put('inputMode', text('inputmode'));
    if (element.hasAttribute('readonly')) stated.readOnly = true;
    return stated;
  }

  // Whether the user can see `element`: it has a box of some size, is not
  // made invisible or transparent (itself or through an ancestor), and does
  // not lie where scrolling never reaches: before the page's start, or past
  // its end where the page clips. A page can read back whatever is written
  // into a control, so profile data goes only where it shows.
  function shows(element) {
    if (typeof element.checkVisibility === 'function' && !element.checkVisibility({
      checkOpacity: true, opacityProperty: true, checkVisibilityCSS: true, visibilityProperty: true,
    })) return false;
    if (getComputedStyle(element).visibility !== 'visible') return false;
    const box = element.getBoundingClientRect();
    if (box.width <= 1 || box.height <= 1) return false;
    const root = document.documentElement;
    const left = box.left + window.scrollX;
    const top = box.top + window.scrollY;
    if (left + box.width <= 0 || top + box.height <= 0) return false;
    return left < Math.max(root.scrollWidth, window.innerWidth) &&
      top < Math.max(root.scrollHeight, window.innerHeight);
  }

  // Radio buttons and check boxes are often hidden themselves, their label
  // drawn as the button: one label that shows is enough.
  function controlShows(element, labels) {
    if (shows(element)) return true;
    if (element.localName !== 'input' || (element.type !== 'radio' && element.type !== 'checkbox')) return false;
    return (labels.get(element) || []).some(shows);
  }

  // Each labelled control's <label> elements in tree order, found in one
  // pass over the labels: reading a control's own `labels` searches the
  // whole document each time, which made a snapshot cost the square of
  // its controls.
  function labelIndex() {
    const index = new Map();
    for (const label of document.querySelectorAll('label')) {
      const control = label.control;
      if (!control) continue;
      if (!index.has(control)) index.set(control, []);
      index.get(control).push(label);
    }
    return index;
  }

  function controlOf(element, places, labels) {
    const tag = element.localName;
    const place = places.has(element) ? places.get(element) : -1;
    const control = { tag, type: '', name: '', value: '', maxLength: -1, size: 0, place };
    if (tag === 'input') {
      control.type = element.type;
      control.name = element.name;
      control.value = element.value;
      control.maxLength = element.maxLength;
      control.size = element.size;
    } else if (tag === 'select' || tag === 'textarea') {
      control.name = element.name;
      if (tag === 'textarea') control.maxLength = element.maxLength;
    } else {
      control.tag = 'other';
    }
    if (!controlShows(element, labels)) control.hidden = true;
    if (control.tag === 'other') return control;
    const stated = statementsOf(element, labels);
    if (Object.keys(stated).length > 0) control.stated = stated;
    return control;
  }

  // The body as the browser's own XML serialisation: written in native code,
  // many times faster than a script walking the page, and read back by the
  // hosts without any of HTML's repairs, so nesting built by scripts stays.
  // Templates are written with their contents.
  const serializer = new XMLSerializer();

  // Where a frame element's window stands in this window's frames: the
  // service worker turns it into the frame id the extension knows the frame
  // by. -1 when the element holds no document.
  function frameIndexOf(element) {
    const target = element.contentWindow;
    if (!target) return -1;
    for (let i = 0; i < window.frames.length; ++i) if (window.frames[i] === target) return i;
    return -1;
  }

  // This frame's own place among its parent's frames (window proxies compare
  // equal across origins).
  function ownFrameIndex() {
    if (window.parent === window) return -1;
    const siblings = window.parent.frames;
    for (let i = 0; i < siblings.length; ++i) if (siblings[i] === window) return i;
    return -1;
  }

  // Frames and inline frames are browsers; objects and embeds are not, even
  // when they show a page.
  function embeddedObjects() {
    const objects = [];
    for (const element of document.querySelectorAll('iframe, frame, object, embed')) {
      const tag = element.localName;
      if (tag === 'iframe' || tag === 'frame') {
        const frame = { browser: true, index: frameIndexOf(element) };
        // Nothing inside a frame that does not show shows either.
        if (!shows(element)) frame.hidden = true;
        objects.push(frame);
      } else {
        objects.push({ browser: false, index: -1 });
      }
    }
    return objects;
  }

  // Each control's place: its number among the body's input, select and
  // textarea elements in tree order. The host marks the control tags of the
  // body it reads back with the same numbers, and so ties every tag to its
  // control whatever its name.
  function controlPlaces() {
    const places = new Map();
    if (!document.body) return places;
    let next = 0;
    for (const element of document.body.querySelectorAll('input, select, textarea'))
      places.set(element, next++);
    return places;
  }

  const kListed = 'button, fieldset, input, object, output, select, textarea';

  // The listed controls that no form owns, in tree order; image buttons are
  // left out, as a form's elements collection leaves them out.
  function unownedControls() {
    const unowned = [];
    for (const element of document.querySelectorAll(kListed)) {
      if (element.form || (element.localName === 'input' && element.type === 'image')) continue;
      unowned.push(element);
    }
    return unowned;
  }

  // With `whenComplete` a document still loading answers with its state
  // alone, so that one request both polls and takes the snapshot.
  function snapshot(message) {
    if (message.whenComplete === true && document.readyState !== 'complete')
      return { readyState: document.readyState };
    const places = controlPlaces();
    const labels = labelIndex();
    const forms = [];
    const elements = [];
    for (const form of document.forms) {
      const controls = [];
      for (const element of form.elements) {
        controls.push(controlOf(element, places, labels));
        elements.push(element);
      }
      forms.push(controls);
    }
    // Writes name these after the forms' controls.
    const unowned = [];
    for (const element of unownedControls()) {
      unowned.push(controlOf(element, places, labels));
      elements.push(element);
    }
    const token = nextToken++;
    snapshots.set(token, elements);
    while (snapshots.size > kKeptSnapshots) snapshots.delete(snapshots.keys().next().value);
    return {
      readyState: document.readyState,
      url: document.URL,
      token,
      forms,
      unowned,
      body: document.body ? serializer.serializeToString(document.body) : null,
      frames: embeddedObjects(),
    };
  }

  // The prototypes' own setters, so that a page cannot intercept the value
  // by redefining `value` on the element, and framework-built pages see the
  // change through their input and change listeners.
  const setters = {
    input: Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set,
    textarea: Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set,
    checked: Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'checked').set,
    selectedIndex: Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'selectedIndex')
      .set,
  };

  function announce(element) {
    element.dispatchEvent(new Event('input', { bubbles: true }));
    element.dispatchEvent(new Event('change', { bubbles: true }));
  }

  function applyWrite(element, write) {
    if (!element || !element.isConnected) return false;
    const tag = element.localName;
    if (write.op === 'value' && typeof write.value === 'string') {
      if (tag === 'input') setters.input.call(element, write.value);
      else if (tag === 'textarea') setters.textarea.call(element, write.value);
      else return false;
    } else if (write.op === 'check' && tag === 'input') {
      setters.checked.call(element, true);
    } else if (write.op === 'select' && tag === 'select' && Number.isInteger(write.index)) {
      if (write.index < 0 || write.index >= element.options.length) return false;
      setters.selectedIndex.call(element, write.index);
    } else {
      return false;
    }
    announce(element);
    return true;
  }

  function write(message) {
    const elements = snapshots.get(message.token);
    if (!elements || !Array.isArray(message.writes)) return { applied: 0 };
    let applied = 0;
    for (const one of message.writes) {
      if (!one || !Number.isInteger(one.control)) continue;
      if (applyWrite(elements[one.control], one)) ++applied;
    }
    return { applied };
  }

  // After a fill the boxes it could have filled are watched until the page
  // is submitted or left: each box the user changed by then goes to the
  // service worker with what it holds, to be matched against the profile by
  // the host; nothing of it is kept here or anywhere once it is sent.
  let watched = null;
  const kWatchedTypes = new Set(['text', 'email', 'tel']);

  function watchable(element) {
    if (!element) return false;
    return element.localName === 'textarea' ||
      (element.localName === 'input' && kWatchedTypes.has(element.type));
  }

  function watch(message) {
    const elements = snapshots.get(message.token);
    if (!elements || !Array.isArray(message.controls)) return { watching: 0 };
    const boxes = [];
    for (const control of message.controls) {
      if (!control || !Number.isInteger(control.place)) continue;
      const element = elements[control.place];
      if (!watchable(element)) continue;
      boxes.push({ element, key: control.key, item: String(control.item || ''), baseline: element.value });
    }
    watched = { url: document.URL, profile: message.profile, boxes };
    touched = new WeakSet();
    return { watching: boxes.length };
  }

  // Only what the user typed, pasted or cut counts: a page's own script
  // that rewrites a box (an address found from the postal code) is no
  // correction. The browser marks the user's own input as trusted.
  let touched = new WeakSet();
  document.addEventListener('input', (event) => {
    if (watched && event.isTrusted) touched.add(event.target);
  }, true);

  function reportChanges() {
    if (!watched) return;
    const changed = [];
    watched.boxes.forEach((box, order) => {
      const now = box.element.value;
      if (now === box.baseline || !touched.has(box.element)) return;
      changed.push({ key: box.key, typed: now, order, before: order > 0 ? watched.boxes[order - 1].item : '' });
      box.baseline = now;  // told once; a later change is told again
    });
    if (changed.length === 0) return;
    const api = globalThis.browser || chrome;
    api.runtime.sendMessage({ channel: 'hakobune', type: 'corrections', url: watched.url,
      profile: watched.profile, boxes: changed }).catch(() => {});
  }
  document.addEventListener('submit', reportChanges, true);
  window.addEventListener('pagehide', reportChanges);

  const operations = {
    readyState: () => ({ readyState: document.readyState }),
    snapshot,
    write,
    watch,
    frameIndex: () => ({ index: ownFrameIndex() }),
    // Only web addresses: a host must not be able to run script in the page
    // through a javascript: address.
    navigate: (message) => {
      if (typeof message.url === 'string' && /^https?:\/\//i.test(message.url))
        location.href = message.url;
      return {};
    },
    ping: () => ({}),
  };

  // While the main program fills pages as they load, the top document sends
  // its snapshot itself the moment its loading ends, after the page's own
  // load handlers: waiting for the browser to report the load and then to
  // be asked would cost the fill two trips through a renderer still busy
  // with the page. push_snapshots.js, which the service worker registers
  // only then, says so.
  if (window.top === window) {
    window.addEventListener('pageshow', (event) => {
      if (!globalThis.__hakobunePushSnapshots || event.persisted || document.prerendering) return;
      let taken;
      try {
        taken = snapshot({});
      } catch (e) {
        return;  // the browser's own report still comes
      }
      const api = globalThis.browser || chrome;
      api.runtime.sendMessage({ channel: 'hakobune', type: 'loaded', snapshot: taken }).catch(() => {});
    });
  }

  chrome.runtime.onMessage.addListener((message, sender, sendResponse) => {
    // Only the extension's own service worker talks to this script; messages
    // from other frames' content scripts carry a tab and are ignored.
    if (sender.id !== chrome.runtime.id || sender.tab) return false;
    if (!message || message.channel !== 'hakobune') return false;
    const operation = operations[message.op];
    if (!operation) {
      sendResponse({ error: 'unknown operation' });
      return false;
    }
    try {
      sendResponse(operation(message));
    } catch (e) {
      sendResponse({ error: String(e && e.message ? e.message : e) });
    }
    return false;
  });
})();
