// Both document models must see the same page: the element table and the
// annotated page text built from a live tab equal those the stand-alone
// model builds from the same files, and every control the file's markup
// hides the live tab reports hidden too. Besides this folder's pages and the page
// tests' fixtures, the shared corpus of real entry forms is compared when it
// is there, each page served with the charset its <meta> declares, as the
// site's own server would have sent it. A page that declares none is sent
// with the charset the stand-alone model read it in: Chromium never guesses
// UTF-8 for a web page, on purpose, where the stand-alone model does, so
// only a server's header makes the two read such a page alike.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const earlierPages = path.join(here, '..', 'pages');  // the page tests' fixtures, when present
const corpusDir = process.env.HAKOBUNE_CORPUS_DIR ||
  path.join(process.env.HAKOBUNE_SOURCE_DIR || path.join(here, '..', '..'), '..', 'shared', 'corpus');
const mounts = { '': live.pagesDir, earlier: earlierPages, corpus: corpusDir };
const pages = ['misnested.html', 'frames.html', 'cross_origin.html', 'many_frames.html',
  'select_markup.html', 'sjis_utf8_bytes.html', 'euc_broken_bytes.html', 'stated.html'];
if (fs.existsSync(earlierPages)) {
  for (const name of fs.readdirSync(earlierPages).sort())
    if (name.endsWith('.html')) pages.push(`earlier/${name}`);
}
if (fs.existsSync(corpusDir)) {
  for (const name of fs.readdirSync(corpusDir).sort())
    if (/\.(html?|tpl|php)$/.test(name)) pages.push(`corpus/${name}`);
}

// The file behind a served name ('misnested.html', 'corpus/x.html').
function fileOf(name) {
  const slash = name.indexOf('/');
  if (slash < 0) return path.join(live.pagesDir, name);
  return path.join(mounts[name.slice(0, slash)], name.slice(slash + 1));
}

let server;
let browser;
const reportFile = path.join(live.tempDir('hakobune-report-'), 'report.json');

before(async () => {
  const contentTypes = new Map();
  for (const name of pages.filter((p) => p.startsWith('corpus/'))) {
    const run = spawnSync(live.reportPath, ['--charset', fileOf(name)], {
      encoding: 'utf8', timeout: 20000,
    });
    assert.equal(run.status, 0, run.stderr);
    const charset = run.stdout.trim();
    if (charset) contentTypes.set(name, `text/html; charset=${charset}`);
  }
  server = await live.startServer({}, mounts, (name) => contentTypes.get(name) || 'text/html');
  browser = await live.startBrowser({
    host: live.reportPath,
    env: { HAKOBUNE_REPORT_FILE: reportFile },
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(path.dirname(reportFile), { recursive: true, force: true });
});

function standaloneReport(name) {
  const run = spawnSync(live.reportPath, ['--file', fileOf(name)], {
    encoding: 'utf8', timeout: 20000, maxBuffer: 64 << 20,
  });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

for (const name of pages) {
  test(`the live tab and the stand-alone model agree on ${name}`, { timeout: 60000 }, async () => {
    const page = await browser.context.newPage();
    try {
      await page.goto(server.url(name), { waitUntil: 'load', timeout: 20000 });
      fs.rmSync(reportFile, { force: true });
      await live.quickInput(browser, await live.tabIdOf(browser, page));
      assert.ok(fs.existsSync(reportFile), 'the host wrote no report');
      const fromTab = JSON.parse(fs.readFileSync(reportFile, 'utf8'));
      const fromFile = standaloneReport(name);
      assert.ok(fromFile.length >= 1);
      // The engine reads the controls and the annotated text; the raw body
      // may differ in where a parser leaves white space next to a closing
      // form tag, which the annotation removes.
      // A frame whose address cannot be loaded holds the browser's error
      // page live and no document in the stand-alone model; neither has a
      // control, so the engine fills neither and only frames with controls
      // count.
      const seen = (report) => report
        .filter((document, slot) => slot === 0 || document.forms > 0 || document.controls.length > 0)
        .map(({ forms, controls, pageText }) => ({ forms, controls, pageText }));
      assert.deepEqual(seen(fromTab), seen(fromFile));
      // The browser knows more of what does not show (style sheets, layout)
      // than the markup tells; what the markup hides, it hides too.
      const hidden = (report) => report
        .filter((document, slot) => slot === 0 || document.forms > 0)
        .map((document) => document.hidden.map(([f, e]) => `${f}/${e}`));
      const tabHidden = hidden(fromTab);
      hidden(fromFile).forEach((controls, d) => {
        for (const control of controls) assert.ok(tabHidden[d].includes(control), `document ${d}, control ${control}`);
      });
    } finally {
      await page.close();
    }
  });
}

test('the statements page gives the controls their labels and attributes', () => {
  const [top] = standaloneReport('stated.html');
  const stated = Object.fromEntries(top.controls.map((c) => [c.name, c.stated || {}]));
  assert.deepEqual(stated.sei, { label: 'お名前 （姓）※必須', autocomplete: 'section-a billing family-name' });
  assert.deepEqual(stated.pref, { label: '都道府県' });
  assert.deepEqual(stated.wrapped, { label: '町名', placeholder: '例）　山田', title: '半角 数字' });
  assert.deepEqual(stated.tel, { ariaLabel: '携帯電話', labelledBy: '（携帯） 電話',
    className: 'p-tel form-control', pattern: '\\d{3} ?\\d{4}', inputMode: 'numeric' });
  assert.deepEqual(stated.zip, { label: '郵便番号 （半角）', className: 'p-postal-code', readOnly: true });
  assert.deepEqual(stated.area, { label: 'ご意見', placeholder: 'ご自由に' });
  assert.deepEqual(stated.street, { rowHeading: 'ご 住所' });
  assert.deepEqual(stated.fax, { rowHeading: 'FAX' });
});

test('a page with more frames than the limit keeps the first twenty', () => {
  const report = standaloneReport('many_frames.html');
  assert.equal(report.length, 21);
  assert.equal(report.filter((d) => d.forms > 0).length, 1 + 14);  // frame_b.html has no form
});

test('the frames page has the documents the engine walks', () => {
  const report = standaloneReport('frames.html');
  // The frameset, its two frames and the first frame's inline frame; the
  // inline frame inside that one is three levels deep and never walked.
  assert.equal(report.length, 4);
  const names = report.flatMap((d) => d.controls.map((c) => c.name));
  assert.deepEqual(names, ['a_name', 'c_zip']);
});
