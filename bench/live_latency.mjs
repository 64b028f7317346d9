// Latency in a live browser, for a loaded 30 KB form:
// - quick input: the time from the trigger (the function the menu entry
//   calls) to the last value, against a round trip on the same path that
//   does nothing (the host starts, asks the page once and ends);
// - automatic input with the main program running: the time from the
//   page's load to the last value, against the load's report reaching the
//   main program and one do-nothing request to the page coming back.
// Prints the medians and their ratios.
//
//   node bench/live_latency.mjs BUILD_DIR [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import * as live from '../tests/live/harness.mjs';

const build = path.resolve(process.argv[2] || 'build');
const runs = Number(process.argv[3] || 7);
live.useBuild(build);
for (const program of [live.hayatePath, live.reportPath, live.bridgePath, live.clientPath]) {
  if (!fs.existsSync(program)) {
    console.error(`live_latency: ${program} is missing; build first (bash scripts/build.sh)`);
    process.exit(1);
  }
}

// About 30 KB of an entry form: labelled rows of text boxes, selects and a
// password box, the kind of page quick input is for.
function bigForm() {
  let rows = '';
  for (let i = 0; rows.length < 29000; ++i) {
    rows += `<tr><td class="label">項目${i} お名前・ご住所など</td><td><input type="text" name="field${i}" size="30" maxlength="40"></td>`;
    rows += `<td><select name="choice${i}"><option>選択してください</option><option>はい</option><option>いいえ</option></select></td></tr>\n`;
  }
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>応募フォーム</title><script>
    window.lastChange = 0;
    document.addEventListener('change', () => { window.lastChange = performance.timeOrigin + performance.now(); }, true);
  </script></head><body><form><table>${rows}</table>
  <p>パスワード <input type="password" name="password"></p><input type="submit"></form></body></html>`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(host, env, withValues) {
  const server = await live.startServer({ 'big.html': bigForm() });
  const browser = await live.startBrowser({ host, env });
  const times = [];
  try {
    for (let run = 0; run < runs + 1; ++run) {
      const page = await browser.context.newPage();
      await page.goto(server.url('big.html'), { waitUntil: 'load', timeout: 20000 });
      const tabId = await live.tabIdOf(browser, page);
      const start = Date.now();
      await live.quickInput(browser, tabId, 60000);
      const end = withValues ? await page.evaluate(() => window.lastChange) : Date.now();
      if (withValues && !end) throw new Error('the form received no value');
      if (run > 0) times.push(end - start);  // the first run warms the caches
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return times;
}

// Automatic input: the stand-in main program keeps running across the runs;
// each run is one page load, measured from the page's load event to the
// last value (fill) or to the answer of one ping reaching the program.
async function measureAutoInput(home, mode) {
  const runtimeDir = live.tempDir('hakobune-bench-run-');
  fs.chmodSync(runtimeDir, 0o700);
  const server = await live.startServer({ 'big.html': bigForm() });
  const client = live.startClient({ home, runtimeDir, env: { HAKOBUNE_CLIENT_MODE: mode } });
  await client.next((e) => e.event === 'ready');
  const browser = await live.startBrowser({
    host: live.hayatePath, relay: live.bridgePath, env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir },
  });
  const times = [];
  try {
    await live.waitFor('the relay to connect', 20000, async () => {
      const from = client.events.length;
      client.send('browsers');
      return (await client.next((e) => e.event === 'browsers', 5000, from)).count === 1;
    });
    client.send('on');
    await client.next((e) => e.event === 'on');
    for (let run = 0; run < runs + 1; ++run) {
      const page = await browser.context.newPage();
      const from = client.events.length;
      await page.goto(server.url('big.html'), { waitUntil: 'load', timeout: 20000 });
      const tab = await live.tabIdOf(browser, page);
      const done = await client.next((e) => (e.event === 'filled' || e.event === 'pinged') && e.tab === tab, 30000, from);
      const seen = await page.evaluate(() => ({
        loaded: performance.timeOrigin + performance.getEntriesByType('navigation')[0].loadEventEnd,
        lastChange: window.lastChange,
      }));
      const end = mode === 'ping' ? done.at : seen.lastChange;
      if (!end) throw new Error('the form received no value');
      if (run > 0) times.push(Math.round(end - seen.loaded));
      await page.close();
    }
  } finally {
    await client.stop();
    await browser.close();
    await server.close();
    fs.rmSync(runtimeDir, { recursive: true, force: true });
  }
  return times;
}

const home = live.storeProfile({ SeiKanji: '山田', MeiKanji: '花子', LoginPassword: 'bench-pass' });
try {
  const size = Buffer.byteLength(bigForm());
  const fill = await measure(live.hayatePath, { HAKOBUNE_HOME: home }, true);
  const trip = await measure(live.reportPath, { HAKOBUNE_REPORT_MODE: 'ping' }, false);
  console.log(`page: ${(size / 1024).toFixed(1)} KB, ${runs} runs each`);
  console.log(`trigger to values (hayate, one profile): median ${median(fill)} ms  [${fill.join(', ')}]`);
  console.log(`do-nothing round trip (same path):       median ${median(trip)} ms  [${trip.join(', ')}]`);
  console.log(`ratio: ${(median(fill) / median(trip)).toFixed(2)}`);
  const auto = await measureAutoInput(home, 'fill');
  const ping = await measureAutoInput(home, 'ping');
  console.log(`load to values (automatic input, main program running): median ${median(auto)} ms  [${auto.join(', ')}]`);
  console.log(`load to a do-nothing round trip (same path):            median ${median(ping)} ms  [${ping.join(', ')}]`);
  console.log(`ratio: ${(median(auto) / median(ping)).toFixed(2)}`);
} finally {
  fs.rmSync(home, { recursive: true, force: true });
}
