// What the corrections tests in Chromium and Firefox share: the main
// program itself with the example profile stored and automatic input on,
// a page server with the form and a page to go on to, and the record of a
// fill the extension keeps for the popup.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as live from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const profileFile = path.join(here, '..', '..', 'examples', 'profile.json');
export const kPage = 'corrections.html';
const kThanks = '<!DOCTYPE html><meta charset="utf-8"><p>ありがとうございました';

export async function startScene() {
  const runtimeDir = live.tempDir('hakobune-run-');
  fs.chmodSync(runtimeDir, 0o700);
  const configDir = live.tempDir('hakobune-config-');
  const server = await live.startServer({ 'thanks.html': kThanks });
  const home = live.storeProfile(JSON.parse(fs.readFileSync(profileFile, 'utf8')));
  live.storeAutoInput(home, true);
  // The form's site is one the user chose for automatic input.
  live.storeSites(home, [new URL(server.url('')).origin]);
  const program = await live.startMainProgram({ home, runtimeDir, configDir });
  let lastFill = null;
  return {
    server,
    home,
    program,
    hosts: { 'jp.hoshizora.hayate': live.hayatePath, 'jp.hoshizora.hakobune': live.bridgePath },
    env: { HAKOBUNE_HOME: home, XDG_RUNTIME_DIR: runtimeDir },
    relayUp: () => live.waitFor('the relay host to connect', 20000, () => live.relaysConnected(runtimeDir) === 1),
    // Waits until automatic input has filled the form in `tab` (loaded
    // after stderr offset `from`) and the extension holds a new record of
    // that fill, which `recordOf(tab)` reads; returns the record.
    async filled(tab, from, recordOf) {
      await program.line(new RegExp(`trace \\S+ fill \\d+/${tab} ends`), 30000, from);
      const record = await live.waitFor('the fill\'s record in the extension', 10000, async () => {
        const kept = await recordOf(tab);
        // A fill of the form, not the last one nor one of the page left.
        return kept && kept.fill !== lastFill && kept.documents[0]?.url === server.url(kPage) ? kept : null;
      });
      lastFill = record.fill;
      return record;
    },
    async close() {
      await program.stop();
      await server.close();
      for (const dir of [runtimeDir, configDir, home]) fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// In the page: the form's named boxes and what they hold.
export function boxValues() {
  return Object.fromEntries(Array.from(document.forms[0].elements).filter((e) => e.name).map((e) => [e.name, e.value]));
}
