// Latency in a live browser, for a loaded 30 KB form:
// - quick input: the time from the trigger (the function the menu entry
//   calls) to the last value, against a round trip on the same path that
//   does nothing (the host starts, asks the page once and ends);
// - automatic input with the main program (`hakobune`) running: the time
//   from the page's load to the last value, against the load's report
//   reaching the program and one do-nothing request to the page coming
//   back, with the program's traced hops broken down.
// Prints the medians and their ratios.
//
//   node bench/live_latency.mjs BUILD_DIR [RUNS] [auto|all] [SESSIONS]
// (with `auto`, automatic input only; RUNS page loads per browser session,
// SESSIONS sessions of automatic input and of its round trip, default 3)
import fs from 'node:fs';
import path from 'node:path';
import * as live from '../tests/live/harness.mjs';

const build = path.resolve(process.argv[2] || 'build');
const runs = Number(process.argv[3] || 7);
const autoOnly = process.argv[4] === 'auto';
const sessions = Number(process.argv[5] || 3);
live.useBuild(build);
for (const program of [live.hayatePath, live.reportPath, live.bridgePath, live.clientPath, live.mainProgramPath]) {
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
      if (run > 0) times.push(Math.round(end - start));  // the first run warms the caches
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return times;
}

// The median time between two traced hops of each run, for the breakdown.
function hops(traces) {
  const names = ['report', 'fill starts', 'asked write', 'answer'];
  const out = {};
  if (!('fill starts' in traces[0])) return { 'load -> report': median(traces.map((t) => Math.round(t.report - t.loaded))) };
  for (let i = 1; i < names.length; ++i) {
    out[`${names[i - 1]} -> ${names[i]}`] = median(traces.map((t) => t[names[i]] - t[names[i - 1]]).map(Math.round));
  }
  out['load -> report'] = median(traces.map((t) => Math.round(t.report - t.loaded)));
  return out;
}

// Automatic input with the main program running, one page load per run:
// the real `hakobune` (mode 'fill'), measured from the page's load event to
// the last value, or its stand-in answering each report with one ping
// (mode 'ping', a do-nothing round trip on the same path, which the
// program itself has no use for), measured to the ping's answer.
async function measureAutoInput(home, mode) {
  const runtimeDir = live.tempDir('hakobune-bench-run-');
  const configDir = live.tempDir('hakobune-bench-config-');
  fs.chmodSync(runtimeDir, 0o700);
  const server = await live.startServer({ 'big.html': bigForm() });
  let program;
  let client;
  if (mode === 'fill') {
    live.storeAutoInput(home, true);
    live.storeSites(home, [new URL(server.url('')).origin]);  // a site the user chose
    program = await live.startMainProgram({ home, runtimeDir, configDir });
  } else {
    client = live.startClient({ home, runtimeDir, env: { HAKOBUNE_CLIENT_MODE: mode } });
    await client.next((e) => e.event === 'ready');
    client.send('on');
    await client.next((e) => e.event === 'on');
  }
  const browser = await live.startBrowser({
    host: live.hayatePath, relay: live.bridgePath, env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir },
  });
  const times = [];
  const traces = [];
  const reports = [];
  try {
    await live.waitFor('the relay to connect', 20000, () => live.relaysConnected(runtimeDir) === 1);
    for (let run = 0; run < runs + 1; ++run) {
      const page = await browser.context.newPage();
      const from = program ? program.stderr().length : client.events.length;
      await page.goto(server.url('big.html'), { waitUntil: 'load', timeout: 20000 });
      const tab = await live.tabIdOf(browser, page);
      let end;
      let reported;
      if (program) {
        await program.line(new RegExp(`trace \\S+ fill \\d+/${tab} ends`), 30000, from);
      } else {
        end = (await client.next((e) => e.event === 'pinged' && e.tab === tab, 30000, from)).at;
        reported = client.events.slice(from).find((e) => e.event === 'report' && e.tab === tab).at;
      }
      const seen = await page.evaluate(() => ({
        loaded: performance.timeOrigin + performance.getEntriesByType('navigation')[0].loadEventEnd,
        lastChange: window.lastChange,
      }));
      if (program) end = seen.lastChange;
      if (!end) throw new Error('the form received no value');
      if (run > 0) {
        times.push(Math.round(end - seen.loaded));
        if (!program) reports.push(Math.round(reported - seen.loaded));
        if (program) {
          const trace = { loaded: seen.loaded };
          for (const line of program.stderr().slice(from).split('\n')) {
            const hop = /trace (\S+) (?:report \d+\/\d+|fill \d+\/\d+ starts|tab \S+ (asked write|answer))/.exec(line);
            if (!hop) continue;
            const name = line.includes(' report ') ? 'report' : line.includes(' starts') ? 'fill starts' : hop[2];
            if (!(name in trace)) trace[name] = Number(hop[1]);
            else if (name === 'answer') trace[name] = Number(hop[1]);  // the write's
          }
          traces.push(trace);
        }
      }
      await page.close();
    }
  } finally {
    await program?.stop();
    await client?.stop();
    await browser.close();
    await server.close();
    fs.rmSync(runtimeDir, { recursive: true, force: true });
    fs.rmSync(configDir, { recursive: true, force: true });
  }
  return { times, traces: traces.length ? traces : reports.map((report) => ({ loaded: 0, report })) };
}

const home = live.storeProfile({ SeiKanji: '山田', MeiKanji: '花子', LoginPassword: 'bench-pass' });
try {
  const size = Buffer.byteLength(bigForm());
  console.log(`page: ${(size / 1024).toFixed(1)} KB, ${runs} runs each`);
  if (!autoOnly) {
    const fill = await measure(live.hayatePath, { HAKOBUNE_HOME: home }, true);
    const trip = await measure(live.reportPath, { HAKOBUNE_REPORT_MODE: 'ping' }, false);
    console.log(`trigger to values (hayate, one profile): median ${median(fill)} ms  [${fill.join(', ')}]`);
    console.log(`do-nothing round trip (same path):       median ${median(trip)} ms  [${trip.join(', ')}]`);
    console.log(`ratio: ${(median(fill) / median(trip)).toFixed(2)}`);
  }
  // Sessions of either kind alternate, so that a slow spell of the machine
  // or the browser's caches warming over the run weigh on both alike.
  const auto = { times: [], traces: [] };
  const ping = { times: [], traces: [] };
  const rounds = [];
  for (let round = 0; round < sessions; ++round) {
    const a = await measureAutoInput(home, 'fill');
    const p = await measureAutoInput(home, 'ping');
    for (const [into, from] of [[auto, a], [ping, p]]) {
      into.times.push(...from.times);
      into.traces.push(...from.traces);
    }
    rounds.push((median(a.times) / median(p.times)).toFixed(2));
  }
  const m = (r) => median(r.times);
  console.log(`load to values (automatic input, hakobune running): median ${m(auto)} ms  [${auto.times.join(', ')}]`);
  console.log(`load to a do-nothing round trip (same path):       median ${m(ping)} ms  [${ping.times.join(', ')}]`);
  console.log(`ratio: ${(m(auto) / m(ping)).toFixed(2)} (each pair of sessions: ${rounds.join(', ')})`);
  console.log(`where the fill's time goes (medians, ms): ${JSON.stringify(hops(auto.traces))}`);
  console.log(`and the round trip's: ${JSON.stringify(hops(ping.traces))}`);
} finally {
  fs.rmSync(home, { recursive: true, force: true });
}
