// SPDX-License-Identifier: GPL-3.0-or-later
// The browser version's figures, beside their native baselines, and the
// README's three screenshots (not a test: speeds vary with the machine):
//   node figures.mjs BUILD_WEB_DIR NATIVE_QUILLMARK_CALC [SCREENSHOT_DIR [BASELINE_BUILD_WEB_DIR]]
// Prints the page's size (uncompressed and gzip), the time from navigation to
// the first result in headless chromium (median of 10; with a baseline build,
// such as the last release's, its size and time too, the two pages loaded in
// turn so that both see the same load on the machine), and one case's compute
// time in the page beside the native and the node quillmark-calc (per row of
// a batch of 20000, so process start-up is left out).
import {readFileSync, readdirSync, writeFileSync, mkdtempSync} from 'node:fs';
import {execFileSync} from 'node:child_process';
import {gzipSync} from 'node:zlib';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [buildDir, nativeCalc, screenshotDir, baselineDir] = process.argv.slice(2);
const webDir = path.join(path.resolve(buildDir), 'web');
const pageUrl = pathToFileURL(path.join(webDir, 'index.html')).href;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function pageSize(dir, title) {
  let raw = 0;
  let gzip = 0;
  for (const name of readdirSync(dir)) {
    const bytes = readFileSync(path.join(dir, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, {level: 9}).length;
  }
  console.log(`${title}: ${(raw / 1024).toFixed(1)} KiB, gzip ${(gzip / 1024).toFixed(1)} KiB`);
}
pageSize(webDir, 'page size');
const baselineWebDir = baselineDir ? path.join(path.resolve(baselineDir), 'web') : null;
if (baselineWebDir) pageSize(baselineWebDir, 'baseline page size');

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: false,
  args: ['--no-sandbox', '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const link = '#two-groups?mode=different&m1=5.2&s1=1.3&m2=6.1&s2=1.5&n1=30&n2=20';
async function firstResult(url) {
  const page = await browser.newPage();
  await page.goto(url + link);
  await page.waitForFunction(() => performance.getEntriesByName('quillmark-first-result').length);
  const time = await page.evaluate(() => performance.getEntriesByName('quillmark-first-result')[0].startTime);
  await page.close();
  return time;
}
const baselineUrl = baselineWebDir ? pathToFileURL(path.join(baselineWebDir, 'index.html')).href : null;
const times = [];
const baselineTimes = [];
for (let i = 0; i < 10; ++i) {
  times.push(await firstResult(pageUrl));
  if (baselineUrl) baselineTimes.push(await firstResult(baselineUrl));
}
const timesText = (xs) => `median ${median(xs).toFixed(1)} ms of 10 (${xs.map((t) => t.toFixed(0)).join(' ')})`;
console.log(`navigation to first result: ${timesText(times)}`);
if (baselineUrl) console.log(`baseline navigation to first result: ${timesText(baselineTimes)}`);

// The same case through the same module the page loads, many times.
const page = await browser.newPage();
await page.goto(pageUrl);
await page.waitForSelector('html[data-ready="true"]');
const rows = 20000;
const pageMicros = await page.evaluate(async (count) => {
  const module = await loadQuillmark();
  const setInput = module.cwrap('quillmark_set_input', null, ['number', 'string']);
  const evaluate = module.cwrap('quillmark_evaluate', 'string', ['string', 'string']);
  const texts = ['5.2', '1.3', '6.1', '1.5', '30', '20'];
  const run = () => {
    texts.forEach((text, i) => setInput(i, text));
    return evaluate('two-groups', 'different');
  };
  for (let i = 0; i < 1000; ++i) run();
  const start = performance.now();
  for (let i = 0; i < count; ++i) run();
  return ((performance.now() - start) * 1000) / count;
}, rows);
console.log(`one case in the page (inputs set, Evaluate, JSON back): ${pageMicros.toFixed(2)} µs`);

// The study sheet: a few studies in the forms papers report them.
const studies = [
  'study,outcome,calculator,mode,sign,m1,s1,m2,s2,n1,n2,t,F,r,n,a,b,c,d,note',
  '"Ames, 2019",anxiety,two-groups,different,,5.2,1.3,6.1,1.5,30,20,,,,,,,,,',
  'Berg 2021,anxiety,t-test,independent,-,,,,,24,26,2.1,,,,,,,,t(48) = 2.1',
  'Chen 2020,anxiety,correlation,,,,,,,,,,,0.3,80,,,,,',
  'Diaz 2018,anxiety,anova-two-groups,,+,,,,,20,20,,4.5,,,,,,,F(1; 38)',
  'Endo 2022,relapse,risk-ratios,,,,,,,,,,,,,12,38,20,30,',
  'Fay 2017,anxiety,anova-two-groups,,,,,,,18,22,,3.1,,,,,,,',
].join('\n') + '\n';
const sheetDir = mkdtempSync(path.join(tmpdir(), 'quillmark-sheet-'));
const sheetFile = path.join(sheetDir, 'studies.csv');
writeFileSync(sheetFile, studies);
// A sheet of 200 rows recomputed, as after each edit.
const sheetMillis = await page.evaluate(async (text) => {
  const module = await loadQuillmark();
  const rowsText = text.split('\n').slice(1, 5).join('\n') + '\n';  // 4 rows, 50 times
  module.ccall('quillmark_sheet_load', 'string', ['string'], [text.split('\n')[0] + '\n' + rowsText.repeat(50)]);
  const view = () => module.ccall('quillmark_sheet_view', 'string', ['string', 'string'], ['smd', 'logit']);
  view();
  const times = [];
  for (let i = 0; i < 11; ++i) {
    const start = performance.now();
    view();
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[5];
}, studies);
console.log(`a 200-row sheet computed for the page (median of 11): ${sheetMillis.toFixed(1)} ms`);

if (screenshotDir) {
  const shot = await browser.newPage();
  await shot.setViewport({width: 760, height: 760, deviceScaleFactor: 1});
  await shot.goto(pageUrl);
  await shot.waitForSelector('html[data-ready="true"]');
  await shot.screenshot({path: path.join(screenshotDir, 'web_launcher.png')});
  await shot.goto(pageUrl + link);
  await shot.waitForFunction(() => document.querySelector('[data-name="d"]').value !== '');
  await (await shot.$('#window')).screenshot({path: path.join(screenshotDir, 'web_two_groups.png')});
  // The standard effect sizes panel under the window, with the effect picture.
  await shot.setViewport({width: 760, height: 760, deviceScaleFactor: 2});
  await shot.goto(pageUrl + '#two-groups?mode=different&m1=10&s1=2&m2=12&s2=2&n1=20&n2=20');
  await shot.waitForSelector('[data-name="std:picture"] svg');
  await (await shot.$('#standard')).screenshot({path: path.join(screenshotDir, 'web_standard_panel.png')});
  // The study sheet under a calculator, opened from a sheet file.
  await shot.setViewport({width: 1500, height: 760, deviceScaleFactor: 1});
  await shot.goto(pageUrl + '#');
  await shot.goto(pageUrl + link);
  const [chooser] = await Promise.all([shot.waitForFileChooser(), shot.click('[data-name="sheet:open"]')]);
  shot.on('dialog', (dialog) => dialog.accept());
  await chooser.accept([sheetFile]);
  await shot.waitForSelector('[data-name="sheet:row:5:yi"]');
  await shot.evaluate(() => document.activeElement.blur());
  await (await shot.$('#sheet')).screenshot({path: path.join(screenshotDir, 'web_sheet.png')});
}
await browser.close();

// The native and the node program on a batch of the same row: per row.
const dir = mkdtempSync(path.join(tmpdir(), 'quillmark-figures-'));
const csv = path.join(dir, 'rows.csv');
writeFileSync(csv, 'm1,s1,m2,s2,n1,n2\n' + '5.2,1.3,6.1,1.5,30,20\n'.repeat(rows));
const one = path.join(dir, 'one.csv');
writeFileSync(one, 'm1,s1,m2,s2,n1,n2\n5.2,1.3,6.1,1.5,30,20\n');
function perRow(command, args) {
  const timed = (file) => {
    const start = process.hrtime.bigint();
    execFileSync(command, [...args, 'two-groups', '--mode', 'different', '--csv', file], {stdio: ['ignore', 'ignore', 'inherit']});
    return Number(process.hrtime.bigint() - start) / 1000;
  };
  const batch = median([0, 1, 2].map(() => timed(csv)));
  const start = median([0, 1, 2].map(() => timed(one)));
  return (batch - start) / (rows - 1);
}
console.log(`one case, native quillmark-calc: ${perRow(nativeCalc, []).toFixed(2)} µs a row`);
console.log(`one case, quillmark-calc.js on node: ${perRow('node', [path.join(path.resolve(buildDir), 'cli', 'quillmark-calc.js')]).toFixed(2)} µs a row`);

