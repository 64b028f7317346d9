// Corrections remembered per page, with the main program itself in headless
// Chromium. The rules write the reading in hiragana into a box that asks for
// katakana; the user types it in katakana, leaves, and the next fill of the
// page writes katakana. A box the user cleared before submitting stays empty
// at the next fill; text that is no profile value is not remembered, and no
// typed text is stored. The toolbar popup shows the last fill, box by box.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { boxValues, kPage, startScene } from './corrections_scene.mjs';
import * as live from './harness.mjs';

let scene;
let browser;
let page;

before(async () => {
  scene = await startScene();
  browser = await live.startBrowser({ host: live.hayatePath, relay: live.bridgePath, env: scene.env });
  await scene.relayUp();
  page = await browser.context.newPage();
});

after(async () => {
  await browser?.close();
  await scene?.close();
});

const recordOf = (tab) => browser.worker.evaluate(
  (t) => chrome.storage.session.get(`fill:${t}`).then((stored) => stored[`fill:${t}`]), tab);

// Loads the form and waits until automatic input has filled it.
async function loadFilled() {
  const from = scene.program.stderr().length;
  await page.goto(scene.server.url(kPage), { waitUntil: 'load', timeout: 20000 });
  const tab = await live.tabIdOf(browser, page);
  const record = await scene.filled(tab, from, recordOf);
  return { tab, record, values: await page.evaluate(boxValues) };
}

// Types into a box as a user does: click, select what is there, type over it.
async function typeInto(name, text) {
  await page.click(`[name=${name}]`);
  await page.keyboard.press('Control+A');
  if (text) await page.keyboard.type(text);
  else await page.keyboard.press('Backspace');
}

test('a correction typed into a box holds at the next fill', { timeout: 90000 }, async () => {
  const first = await loadFilled();
  assert.equal(first.values.kana, 'やまだ　はなこ');
  assert.equal(first.values.nick, 'はなちゃん');

  await typeInto('kana', 'ヤマダ　ハナコ');
  await typeInto('opinion', 'いつも楽しみにしています');
  await page.goto(scene.server.url('thanks.html'), { waitUntil: 'load' });

  const boxes = await live.rememberedBoxes(scene.home, scene.server.url(kPage), (b) => b.kana);
  assert.deepEqual(boxes.kana, { name: 'kana', item: 'SeiKana+MeiKana', format: 'katakana-space' });
  assert.equal(boxes.opinion, undefined, 'text that is no profile value was remembered');
  const stored = fs.readFileSync(path.join(scene.home, 'HOSHIZORA', 'Kazaguruma', 'corrections.json'), 'utf8');
  assert.doesNotMatch(stored, /ヤマダ|いつも/);

  const second = await loadFilled();
  assert.equal(second.values.kana, 'ヤマダ　ハナコ');
  assert.equal(second.values.name, '山田　花子');
  assert.equal(second.values.opinion, '');
  assert.equal(second.record.documents[0].controls.find((c) => c.name === 'kana').signal, 'correction');
});

test('a box cleared before submitting stays empty at the next fill', { timeout: 90000 }, async () => {
  const earlier = await loadFilled();
  await typeInto('nick', '');
  await Promise.all([page.waitForURL(/thanks\.html/), page.click('input[type=submit]')]);

  const boxes = await live.rememberedBoxes(scene.home, scene.server.url(kPage), (b) => b.nick);
  assert.deepEqual(boxes.nick, { name: 'nick', empty: true });

  const next = await loadFilled();
  assert.deepEqual(next.values, { ...earlier.values, nick: '' });
  assert.equal(next.record.documents[0].controls.find((c) => c.name === 'nick').reason, 'remembered-empty');
});

test('the toolbar popup shows the last fill with its reasons, the password masked', { timeout: 60000 }, async () => {
  const { tab } = await loadFilled();
  const popup = await browser.context.newPage();
  try {
    await popup.goto(`chrome-extension://${live.extensionId}/popup.html?tab=${tab}`);
    const rows = await live.waitFor('the popup\'s rows', 10000, () => popup.evaluate(() => {
      const cells = Array.from(document.querySelectorAll('tr')).slice(1)
        .map((r) => Array.from(r.cells).map((c) => c.textContent));
      return cells.length > 0 ? cells : null;
    }));
    const row = (name) => rows.find(([box]) => box.startsWith(`${name} `));
    assert.deepEqual(row('kana').slice(1), ['ヤマダ　ハナコ',
      '氏名（かな）（カタカナ・全角スペース区切り） ― このページで以前に直した内容から']);
    assert.deepEqual(row('nick').slice(1), ['（空欄）', '以前このページで空欄に直しました']);
    assert.equal(row('pw')[1], '********');
    assert.doesNotMatch(await popup.content(), /Sakura-2024/);
  } finally {
    await popup.close();
  }
});
