// Corrections remembered per page in headless Firefox, with the main
// program itself: the same page and steps as corrections.test.mjs. A
// reading typed in katakana over the rules' hiragana holds at the next
// fill once the page was left; a box cleared before submitting stays empty.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { boxValues, kPage, startScene } from './corrections_scene.mjs';
import * as ff from './firefox.mjs';
import * as live from './harness.mjs';

let scene;
let browser;
let tab;

before(async () => {
  scene = await startScene();
  browser = await ff.startFirefox({ hosts: scene.hosts, env: scene.env });
  await scene.relayUp();
  tab = await browser.newTab();
});

after(async () => {
  await browser?.close();
  await scene?.close();
});

const recordOf = (id) => browser.control.evaluate(
  (t) => browser.storage.session.get(`fill:${t}`).then((stored) => stored[`fill:${t}`] || null), id);

async function loadFilled() {
  const from = scene.program.stderr().length;
  await tab.goto(scene.server.url(kPage));
  const record = await scene.filled(await browser.tabIdOf(tab), from, recordOf);
  return { record, values: await tab.evaluate(boxValues) };
}

test('a correction typed into a box holds at the next fill', { timeout: 90000 }, async () => {
  const first = await loadFilled();
  assert.equal(first.values.kana, 'やまだ　はなこ');

  await tab.type('[name=kana]', 'ヤマダ　ハナコ');
  await tab.type('[name=opinion]', 'いつも楽しみにしています');
  await tab.goto(scene.server.url('thanks.html'));

  const boxes = await live.rememberedBoxes(scene.home, scene.server.url(kPage), (b) => b.kana);
  assert.deepEqual(boxes.kana, { name: 'kana', item: 'SeiKana+MeiKana', format: 'katakana-space' });
  assert.equal(boxes.opinion, undefined, 'text that is no profile value was remembered');

  const second = await loadFilled();
  assert.equal(second.values.kana, 'ヤマダ　ハナコ');
  assert.equal(second.values.name, '山田　花子');
  assert.equal(second.record.documents[0].controls.find((c) => c.name === 'kana').signal, 'correction');
});

test('a box cleared before submitting stays empty at the next fill', { timeout: 90000 }, async () => {
  const earlier = await loadFilled();
  await tab.type('[name=nick]', '');
  await tab.evaluate(() => {
    document.querySelector('input[type=submit]').click();
    return true;
  });
  const boxes = await live.rememberedBoxes(scene.home, scene.server.url(kPage), (b) => b.nick);
  assert.deepEqual(boxes.nick, { name: 'nick', empty: true });

  const next = await loadFilled();
  assert.deepEqual(next.values, { ...earlier.values, nick: '' });
});
