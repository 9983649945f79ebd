// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's chromium, headless, opened from disk:
//   node page_test.mjs WEB_DIR WORKED_EXAMPLES_JSON OUT_DIR
// The worked examples every front end shares are typed into the page and
// must give the windows' texts, the same blanks and the same reports; deep
// links fill and compute; no caption is clipped or overlaps at 1x and 2x
// (screenshots in OUT_DIR); axe-core finds no violation; the standard panel
// shows what quillmark-calc --standard prints, beside the effect picture.
import {test, after, before} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {readFileSync, writeFileSync, mkdirSync, mkdtempSync, readdirSync, existsSync, statSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const [webDir, examplesPath, outDir] = process.argv.slice(2);
const examples = JSON.parse(readFileSync(examplesPath, 'utf8'));
const pageUrl = pathToFileURL(path.join(path.resolve(webDir), 'index.html')).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
mkdirSync(outDir, {recursive: true});

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,  // the flag below: the browser's own headless mode
    args: ['--no-sandbox', '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});
after(async () => browser && browser.close());

// A fresh page at `hash`, ready; `language` sets navigator.language.
async function openPage(hash = '', {scale = 1, language = 'en-US', width = 1000, context = browser} = {}) {
  const page = await context.newPage();
  await page.setViewport({width, height: 900, deviceScaleFactor: scale});
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'language', {get: () => lang});
    Object.defineProperty(navigator, 'languages', {get: () => [lang]});
  }, language);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pageUrl + hash);
  await page.waitForSelector('html[data-ready="true"]');
  page.requests = requests;
  return page;
}

async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof axe !== 'undefined'))) await page.evaluate(axeSource);
  return page.evaluate(async () => (await axe.run(document)).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

const fieldValue = (page, name) => page.$eval(`[data-name="${name}"]`, (e) => e.value);
const dialogOpen = (page) => page.$eval('#fault', (d) => d.open);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function resultTexts(page) {
  return page.$$eval('input.result[data-name]', (fields) => fields.map((f) => [f.dataset.name, f.value]));
}

test('worked examples typed into the page give the windows\' texts', async () => {
  const page = await openPage();
  for (const example of examples) {
    await page.goto(pageUrl + '#');
    await page.goto(pageUrl + '#' + example.calculator);
    if (example.mode) await page.click(`input[type="radio"][data-mode="${example.mode}"]`);
    for (const [name, text] of example.inputs) {
      await page.$eval(`[data-name="${name}"]`, (e) => { e.value = ''; });
      await page.type(`[data-name="${name}"]`, text);
    }
    const shown = await resultTexts(page);
    const title = `${example.calculator} ${example.mode}: ${example.title}`;
    if (example.expect === 'computed') {
      assert.deepEqual(shown, example.results, title);
    } else if (example.expect === 'fault' && example.faultReported) {
      await sleep(1200);
      assert.ok(await dialogOpen(page), title + ': a dialog');
      assert.equal(await page.$eval('#fault-message', (e) => e.textContent), example.message, title);
      await page.click('#fault-ok');
    } else {
      // A reading failure, or a fault of a mode that blanks: every result empty, nothing reported.
      assert.ok(shown.every(([, text]) => text === ''), title + ': ' + JSON.stringify(shown));
      await sleep(1200);
      assert.equal(await dialogOpen(page), false, title + ': no dialog');
    }
  }
  assert.deepEqual(page.requests.filter((url) => !/^(file|data):/.test(url)), [], 'no network request');
  await page.close();
});

test('a reading failure blanks, and the next good text shows again', async () => {
  const page = await openPage('#two-correlations?r1=0.5&r2=0.3');
  assert.equal(await fieldValue(page, 'q'), '0.239786520600319');
  await page.type('[data-name="r2"]', 'x');
  assert.equal(await fieldValue(page, 'q'), '');
  await page.keyboard.press('Backspace');
  assert.equal(await fieldValue(page, 'q'), '0.239786520600319');
  await page.close();
});

test('a fault opens one dialog per episode, only once the inputs rest', async () => {
  const page = await openPage('#two-correlations?r2=0');
  // Typing through a faulting text faster than a second reports nothing.
  await page.type('[data-name="r1"]', '1');
  await page.keyboard.press('Backspace');
  await page.type('[data-name="r1"]', '0.5');
  await sleep(1300);
  assert.equal(await dialogOpen(page), false);

  await page.$eval('[data-name="r1"]', (e) => { e.value = ''; });
  await page.type('[data-name="r1"]', '1');
  await sleep(1300);
  assert.ok(await dialogOpen(page));
  const dialog = await page.$eval('#fault', (d) => ({
    role: d.getAttribute('role'), text: d.querySelector('#fault-message').textContent,
    focused: document.activeElement.id,
  }));
  assert.deepEqual(dialog, {role: 'alertdialog', text: 'Floating point division by zero.', focused: 'fault-ok'});
  assert.deepEqual(await axeViolations(page), [], 'the open dialog');
  await page.keyboard.press('Enter');
  assert.equal(await dialogOpen(page), false);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'r1', 'focus back in the field');
  // The same fault goes on: the episode was reported.
  await page.type('[data-name="r1"]', ' ');
  await sleep(1300);
  assert.equal(await dialogOpen(page), false);
  // A good case ends the episode; the fault again opens a new one.
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await page.type('[data-name="r1"]', '0');
  await page.keyboard.press('Backspace');
  await page.type('[data-name="r1"]', '1');
  await sleep(1300);
  assert.ok(await dialogOpen(page));
  await page.close();
});

test('deep links fill and compute; the address follows typing; the separator follows the language', async () => {
  const cases = [
    {hash: '#two-correlations?r1=0.5&r2=0.3', language: 'en-US', expect: {r1: '0.5', q: '0.239786520600319'}},
    {hash: '#two-correlations?r1=0.5&r2=0.3', language: 'de-DE', expect: {r1: '0,5', q: '0,239786520600319'}},
    {hash: '#two-groups?mode=different&m1=5.2&s1=1.3&m2=6.1&s2=1.5&n1=30&n2=20', language: 'en-US',
     expect: {n1: '30', d: '0.641223549842834', g: '0.640709161758423'}},
    {hash: '#beta-weight?beta=%2B.3', language: 'en-US', expect: {beta: '+.3'}},
    // Malformed or unknown parts: the launcher, the default mode, the known inputs.
    {hash: '#two-%E0%A4%A', language: 'en-US', expect: {}, launcher: true},
    {hash: '#no-such-calculator?r1=1', language: 'en-US', expect: {}, launcher: true},
    {hash: '#anova-groups-i?mode=nonsense&mmax=%ZZ&s=6.2&zz=1', language: 'en-US', expect: {mmax: '%ZZ', s: '6.2'}},
  ];
  for (const c of cases) {
    const page = await openPage(c.hash, {language: c.language});
    for (const [name, text] of Object.entries(c.expect)) assert.equal(await fieldValue(page, name), text, c.hash);
    assert.equal(await page.$eval('#launcher', (l) => !l.hidden), Boolean(c.launcher), c.hash);
    await page.close();
  }
  const page = await openPage('#two-correlations', {language: 'de-DE'});
  await page.type('[data-name="r1"]', '0,5');
  await page.type('[data-name="r2"]', '-0,25');
  assert.equal(await page.evaluate(() => location.hash), '#two-correlations?r1=0.5&r2=-0.25');
  // A field holding another value in another mode takes that mode's name.
  await page.goto(pageUrl + '#chi-square-z?mode=rxc');
  const names = await page.$$eval('input[data-name]', (f) => f.map((e) => e.dataset.name));
  assert.ok(names.includes('R') && !names.includes('z'), names.join(' '));
  await page.close();
});

// Rectangles of the visible captions and controls of the window on screen;
// a caption must show its whole text and meet no other control.
async function layoutFaults(page) {
  return page.$$eval('#window > *', (elements) => {
    const faults = [];
    const form = document.getElementById('window').getBoundingClientRect();
    const boxes = elements.map((e) => {
      const text = e.classList.contains('mode') ? e.querySelector('span') : e;
      const r = e.getBoundingClientRect();
      const t = text.getBoundingClientRect();
      return {name: e.dataset.control, caption: e.tagName !== 'INPUT', r, clipped: text.scrollWidth > Math.ceil(t.width) + 1,
              width: text.scrollWidth};
    });
    const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
                              b.top < a.bottom - 0.5;
    for (const a of boxes) {
      if (!a.caption) continue;
      if (a.clipped) faults.push(`${a.name} clipped`);
      if (a.r.right > form.right || a.r.bottom > form.bottom) faults.push(`${a.name} beyond the window`);
      for (const b of boxes) if (a !== b && overlap(a.r, b.r)) faults.push(`${a.name} overlaps ${b.name}`);
    }
    return faults;
  });
}

test('no clipped or overlapping caption at 1x and 2x, in every mode', async () => {
  const calculators = examples.map((e) => e.calculator).filter((c, i, all) => all.indexOf(c) === i);
  for (const scale of [1, 2]) {
    const page = await openPage('', {scale});
    await page.screenshot({path: path.join(outDir, `launcher@${scale}x.png`)});
    for (const calculator of calculators) {
      await page.goto(pageUrl + '#' + calculator);
      const modes = await page.$$eval('input[type="radio"]', (r) => r.map((e) => e.dataset.mode));
      for (const mode of modes.length ? modes : ['']) {
        if (mode) await page.click(`input[type="radio"][data-mode="${mode}"]`);
        assert.deepEqual(await layoutFaults(page), [], `${calculator} ${mode} at ${scale}x`);
      }
      const window = await page.$('#window');
      await window.screenshot({path: path.join(outDir, `${calculator}@${scale}x.png`)});
    }
    await page.close();
  }
});

test('keyboard only: Tab follows the designed order, focus is visible', async () => {
  const page = await openPage('#two-correlations');
  const order = [];
  for (let i = 0; i < 3; ++i) {
    order.push(await page.evaluate(() => document.activeElement.dataset.name));
    await page.keyboard.press('Tab');
  }
  assert.deepEqual(order, ['r1', 'r2', 'q']);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
  assert.notEqual(outline, 'none');
  // A narrower screen scales the window down, keeping focus and what was typed.
  await page.type('[data-name="r2"]', '0.3');
  const wide = await page.$eval('#window', (w) => w.offsetWidth);
  await page.setViewport({width: 420, height: 900});
  await sleep(300);
  const narrow = await page.evaluate(() => ({width: document.getElementById('window').offsetWidth,
                                             focused: document.activeElement.dataset.name,
                                             r2: document.querySelector('[data-name="r2"]').value}));
  assert.ok(narrow.width < wide && narrow.width <= 420, JSON.stringify(narrow));
  assert.deepEqual([narrow.focused, narrow.r2], ['r2', '0.3']);
  await page.close();
});

test('axe-core finds no violation on the launcher and the calculators', async () => {
  const page = await openPage();
  const hashes = ['', ...examples.map((e) => e.calculator).filter((c, i, all) => all.indexOf(c) === i)];
  for (const hash of hashes) {
    await page.goto(pageUrl + '#' + hash);
    assert.deepEqual(await axeViolations(page), [], hash || 'launcher');
  }
  await page.close();
});

// The standard panel against quillmark-calc --standard (the node build of
// the very program whose output the CLI tests hold to the native one's).
const calcPath = path.join(path.resolve(webDir), '..', 'cli', 'quillmark-calc.js');
function calcStandard(calculator, mode, inputs) {
  const args = [calcPath, calculator, ...(mode ? ['--mode', mode] : []), '--standard',
                ...Object.entries(inputs).map(([name, text]) => `${name}=${text}`)];
  const run = spawnSync('node', args, {encoding: 'utf8'});
  return new Map(run.stdout.split('\n').filter(Boolean).map((line) => line.split('\t')));
}

const standardValues = (page) => page.$$eval('data[data-name^="std:"]', (elements) =>
  Object.fromEntries(elements.map((e) => [e.dataset.name.slice(4), e.value])));

async function expectPanelIsCalc(page, calculator, mode, inputs, title) {
  const shown = await standardValues(page);
  const designNames = new Set((await resultTexts(page)).map(([name]) => name));
  const expected = [...calcStandard(calculator, mode, inputs)].filter(([name]) => !designNames.has(name));
  assert.ok(expected.length > 0, title + ': quillmark-calc printed standard values');
  for (const [name, text] of expected) assert.equal(shown[name], text, `${title}: ${name}`);
}

test('the standard panel shows quillmark-calc --standard\'s values, APA texts and the picture', async () => {
  const cases = [
    {calculator: 'two-groups', mode: 'different', inputs: {m1: '10', s1: '2', m2: '12', s2: '2', n1: '20', n2: '20'},
     apa: {d_pooled: '1.00', cles_exact: '.76'}, picture: true},
    {calculator: 't-test', mode: 'dependent', inputs: {t: '2.5', n1: '24', r: '0.6'}, picture: true},
    {calculator: 'chi-square-z', mode: 'rxc', inputs: {chi2: '15.3', R: '3', C: '4', N: '120'}, picture: false},
    {calculator: 'two-correlations', mode: '', inputs: {r1: '0.5', r2: '0.3', n1: '50', n2: '60'}, picture: false},
  ];
  for (const c of cases) {
    const query = new URLSearchParams({...(c.mode ? {mode: c.mode} : {}), ...c.inputs});
    const page = await openPage(`#${c.calculator}?${query}`);
    const title = `${c.calculator} ${c.mode}`;
    await expectPanelIsCalc(page, c.calculator, c.mode, c.inputs, title);
    for (const [name, text] of Object.entries(c.apa || {})) {
      const cell = await page.$eval(`data[data-name="std:${name}"]`, (e) => [e.textContent, e.parentElement.title]);
      assert.deepEqual(cell, [text, (await standardValues(page))[name]], `${title}: ${name} APA text`);
    }
    const picture = await page.evaluate(() => {
      const figure = document.querySelector('[data-name="std:picture"]');
      const svg = figure.querySelector('svg');
      return {shown: !figure.hidden && Boolean(svg), named: svg ? svg.getAttribute('aria-labelledby') : '',
              desc: svg ? svg.querySelector('desc').textContent : '',
              why: document.querySelector('[data-name="std:picture-note"]').textContent};
    });
    assert.equal(picture.shown, c.picture, title + ': picture');
    if (c.picture) {
      assert.equal(picture.named, 'picture-title picture-desc', title);
      assert.match(picture.desc, /lies (above|below) the mean/, title);
    } else {
      assert.ok(picture.why.length > 20, title + ': the reason: ' + picture.why);
    }
    await page.close();
  }
});

test('the optional inputs: a note while absent, values once typed, kept in the address', async () => {
  const page = await openPage('#two-correlations?r1=0.5&r2=0.3');
  const note = () => page.$eval('[data-name="std:note"]', (e) => (e.hidden ? '' : e.textContent));
  assert.match(await note(), /needs the sample sizes n1 and n2/);
  assert.equal((await standardValues(page)).q_lo95, '');
  await page.type('[data-name="std:n1"]', '50');
  assert.match(await note(), /n1 and n2/, 'one of the two is not enough');
  // A size that is given but out of its range is named with the reason.
  await page.type('[data-name="std:n2"]', '1');
  assert.match(await note(), /^n2: 1 is out of range; it must be at least 4/);
  await page.$eval('[data-name="std:n2"]', (e) => { e.value = ''; });
  await page.type('[data-name="std:n2"]', '60');
  assert.equal(await note(), '');
  await expectPanelIsCalc(page, 'two-correlations', '', {r1: '0.5', r2: '0.3', n1: '50', n2: '60'}, 'typed n1 n2');
  assert.equal(await page.evaluate(() => location.hash), '#two-correlations?r1=0.5&r2=0.3&n1=50&n2=60');
  // A calculator input typed later recomputes the panel too.
  await page.$eval('[data-name="r2"]', (e) => { e.value = ''; });
  await page.type('[data-name="r2"]', '0.1');
  await expectPanelIsCalc(page, 'two-correlations', '', {r1: '0.5', r2: '0.1', n1: '50', n2: '60'}, 'typed r2');
  // The labels name the optional inputs; keyboard: the window's Add to sheet, then the panel's fields and buttons.
  assert.equal(await page.$eval('label[for="std-n1"]', (l) => l.textContent), 'n1 (sample size of the first correlation)');
  await page.focus('[data-name="q"]');
  const order = [];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.dataset.name));
  }
  assert.deepEqual(order, ['sheet:add', 'std:n1', 'std:n2', 'std:copy', 'std:copy-text']);
  await page.close();
});

test('Copy puts the table, Copy as text the APA sentence on the clipboard', async () => {
  const page = await openPage('#two-groups?mode=different&m1=10&s1=2&m2=12&s2=2&n1=20&n2=20');
  await page.evaluate(() => {
    window.copied = [];
    navigator.clipboard.writeText = async (text) => { window.copied.push(text); };
  });
  await page.click('[data-name="std:copy"]');
  await page.focus('[data-name="std:copy-text"]');
  await page.keyboard.press('Enter');
  const [table, sentence] = await page.evaluate(() => window.copied);
  const values = await standardValues(page);
  assert.equal(table.split('\n')[0], 'Index\tValue\tLower 95%\tUpper 95%\tVariance\tReference');
  assert.ok(table.includes(`\t${values.d_pooled}\t${values.d_pooled_lo95}\t${values.d_pooled_hi95}\t`), table);
  assert.match(sentence, /^d = 1\.00, 95% CI \[0\.34, 1\.65\]; /);
  assert.deepEqual(await axeViolations(page), [], 'the panel');
  await page.screenshot({path: path.join(outDir, 'standard-panel@1x.png'), fullPage: true});
  await page.close();
  const wide = await openPage('#chi-square-z?mode=rxc&chi2=15.3&R=3&C=4&N=120', {scale: 2});
  await wide.screenshot({path: path.join(outDir, 'standard-panel-rxc@2x.png'), fullPage: true});
  await wide.close();
});

// The study sheet. Each test runs in a browser context of its own, so the
// sheet the browser keeps starts empty and stays the test's.
async function sheetPage(hash = '', options = {}) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openPage(hash, {...options, context});
  page.downloads = mkdtempSync(path.join(tmpdir(), 'sheet-downloads-'));
  const session = await page.target().createCDPSession();
  await session.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: page.downloads});
  page.on('dialog', (dialog) => dialog.accept());
  page.close = async () => context.close();
  return page;
}

// The bytes of the file a click on `selector` downloads.
async function downloaded(page, selector) {
  const before = new Set(readdirSync(page.downloads));
  await page.click(selector);
  // Chromium reserves the final name with an empty file while it writes the
  // .crdownload beside it: the file is whole once that is gone and its size
  // holds still.
  let size = -1;
  for (let i = 0; i < 200; ++i) {
    const names = readdirSync(page.downloads);
    const added = names.filter((f) => !before.has(f) && !f.endsWith('.crdownload'));
    if (added.length && !names.some((f) => f.endsWith('.crdownload'))) {
      const file = path.join(page.downloads, added[0]);
      const now = statSync(file).size;
      if (now === size) return readFileSync(file);
      size = now;
    }
    await sleep(50);
  }
  throw new Error('nothing downloaded by ' + selector);
}

async function openSheetFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('[data-name="sheet:open"]')]);
  await chooser.accept([file]);
  await page.waitForFunction(() => /^Opened|was not opened/.test(document.getElementById('sheet-status').textContent),
                             {polling: 100});
}

const sheetColumn = (page, part) =>
  page.$$eval(`[data-name^="sheet:row:"][data-name$=":${part}"]`, (elements) => elements.map((e) =>
    (e.tagName === 'DATA' || e.tagName === 'INPUT' || e.tagName === 'SELECT' ? e.value : e.textContent)));

async function setCell(page, name, text) {
  await page.$eval(`[data-name="${name}"]`, (e) => { e.value = ''; });
  await page.type(`[data-name="${name}"]`, text);
  await page.keyboard.press('Enter');  // commits the cell, as leaving it does
}

// A small sheet of mixed forms: a quoted study, a passed-through column, a
// sheet form with inputs no calculator has, a row whose missing sign is its error.
const sheetFile = [
  'study,outcome,calculator,mode,sign,m1,s1,m2,s2,n1,n2,t,F,r,n,year,note',
  '"Ames, 2019",anxiety,two-groups,different,,5.2,1.3,6.1,1.5,30,20,,,,,2019,',
  'Berg 2021,,t-test,independent,-,,,,,24,26,2.1,,,,2021,"reported ""t(48) = 2.1"""',
  'Chen 2020,,correlation,,,,,,,,,,,0.3,80,2020,',
  'Diaz 2018,,anova-two-groups,,,,,,,20,20,,4.5,,,2018,',
  ''].join('\n');
function writeSheetFile() {
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'sheet-')), 'studies.csv');
  writeFileSync(file, sheetFile);
  return file;
}

function calcSheet(file, args) {
  const run = spawnSync('node', [calcPath, 'sheet', ...args, '--csv', file]);
  return run.stdout;
}

// The fields of one CSV record (RFC 4180), for reading quillmark-calc's output.
function csvRecords(text) {
  const records = [];
  let record = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += text[++i];
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      record.push(field);
      field = '';
    } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') ++i;
      record.push(field);
      records.push(record);
      record = [];
      field = '';
    } else {
      field += c;
    }
  }
  return records;
}

test('the sheet: adding from two calculators, refusals, editing in place, a reload keeps it', async () => {
  const page = await sheetPage('#two-groups?mode=different&m1=5.2&s1=1.3&m2=6.1&s2=1.5&n1=30&n2=20');
  await page.click('[data-name="sheet:add"]');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'sheet:row:1:study');
  await page.keyboard.type('Ames 2019');
  await page.goto(pageUrl + '#t-test?mode=independent&t=2.1&n1=24&n2=26');
  await page.focus('[data-name="t"]');
  await page.keyboard.down('Control');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Control');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'sheet:row:2:study');
  await page.keyboard.type('Berg 2021');
  await page.keyboard.press('Tab');
  assert.deepEqual(await sheetColumn(page, 'study'), ['Ames 2019', 'Berg 2021']);
  assert.deepEqual(await sheetColumn(page, 'inputs'), ['m1=5.2 s1=1.3 m2=6.1 s2=1.5 n1=30 n2=20', 't=2.1 n1=24 n2=26']);
  const [ames, berg] = await sheetColumn(page, 'yi');
  assert.ok(Number(ames) > 0 && Number(berg) > 0, `${ames} ${berg}`);
  assert.deepEqual(await sheetColumn(page, 'error'), ['', '']);

  // Refused, with the reason, and nothing added.
  const refusals = [
    {hash: '#two-correlations?r1=0.5&r2=0.3', reason: /^Not added to the sheet: .*common metric/},
    {hash: '#two-groups?mode=different&m1=5.2&s1=x&m2=6.1&s2=1.5&n1=30&n2=20', reason: /^Not added to the sheet: .*'x'/},
  ];
  for (const refusal of refusals) {
    await page.goto(pageUrl + refusal.hash);
    await page.click('[data-name="sheet:add"]');
    assert.match(await page.$eval('#case-status', (e) => e.textContent), refusal.reason, refusal.hash);
  }
  assert.equal((await sheetColumn(page, 'study')).length, 2);

  // The sign flips the effect in place.
  await page.select('[data-name="sheet:row:2:sign"]', '-');
  assert.equal((await sheetColumn(page, 'yi'))[1], '-' + berg);

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(await sheetColumn(page, 'study'), ['Ames 2019', 'Berg 2021'], 'kept across a reload');
  assert.deepEqual(await sheetColumn(page, 'sign'), ['', '-']);
  assert.deepEqual(await sheetColumn(page, 'yi'), [ames, '-' + berg]);
  // A second tab shares the sheet: what one adds, the other shows and keeps.
  const tab = await page.browserContext().newPage();
  await tab.goto(pageUrl + '#beta-weight?beta=0.3');
  await tab.waitForSelector('html[data-ready="true"]');
  await tab.click('[data-name="sheet:add"]');
  await page.waitForFunction(() => document.querySelectorAll('#sheet-table tbody tr').length === 3, {polling: 100});
  await setCell(page, 'sheet:row:3:study', 'Chen 2020');
  await tab.waitForFunction(() => document.querySelector('[data-name="sheet:row:3:study"]').value === 'Chen 2020',
                            {polling: 100});
  assert.deepEqual(page.requests.filter((url) => !/^(file|data|blob):/.test(url)), [], 'no network request');
  await page.close();
});

test('a sheet file opens into the table; its cells, rows and calculators edit it', async () => {
  const page = await sheetPage();
  await openSheetFile(page, writeSheetFile());
  assert.deepEqual(await sheetColumn(page, 'study'), ['Ames, 2019', 'Berg 2021', 'Chen 2020', 'Diaz 2018']);
  assert.deepEqual(await sheetColumn(page, 'inputs'),
                   ['m1=5.2 s1=1.3 m2=6.1 s2=1.5 n1=30 n2=20', 't=2.1 n1=24 n2=26', '', 'F=4.5 n1=20 n2=20']);
  assert.deepEqual([await fieldValue(page, 'sheet:row:3:input:r'), await fieldValue(page, 'sheet:row:3:input:n')],
                   ['0.3', '80'], 'the inputs of a form no calculator takes, in fields');
  const errors = await sheetColumn(page, 'error');
  assert.match(errors[3], /sign/, 'an F without a sign');
  assert.deepEqual(errors.slice(0, 3), ['', '', '']);

  // Cells edited in place: a sign, an input no calculator holds, a study.
  await page.select('[data-name="sheet:row:4:sign"]', '+');
  assert.equal((await sheetColumn(page, 'error'))[3], '');
  assert.notEqual((await sheetColumn(page, 'yi'))[3], '');
  const vi = (await sheetColumn(page, 'vi'))[2];
  await setCell(page, 'sheet:row:3:input:n', '120');
  assert.notEqual((await sheetColumn(page, 'vi'))[2], vi);
  assert.equal(await page.$('[data-name="sheet:row:3:open"]'), null, 'a sheet form has no calculator');

  // Rows moved and deleted, the focus staying on the moving control.
  await page.click('[data-name="sheet:row:2:up"]');
  assert.deepEqual(await sheetColumn(page, 'study'), ['Berg 2021', 'Ames, 2019', 'Chen 2020', 'Diaz 2018']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'sheet:row:1:up');
  await page.click('[data-name="sheet:row:4:delete"]');
  assert.deepEqual(await sheetColumn(page, 'study'), ['Berg 2021', 'Ames, 2019', 'Chen 2020']);

  // A row opened in its calculator follows what is typed there, until another calculator is chosen.
  const yi = (await sheetColumn(page, 'yi'))[1];
  await page.click('[data-name="sheet:row:2:open"]');
  // The address changes at once, the calculator only when its hashchange event has run.
  await page.waitForFunction(() => document.getElementById('case-status').textContent.startsWith('Editing row 2'),
                             {polling: 100});
  assert.match(await page.evaluate(() => location.hash), /^#two-groups\?/);
  assert.equal(await fieldValue(page, 'm1'), '5.2');
  assert.equal(await fieldValue(page, 'd'), '0.641223549842834');
  assert.match(await page.$eval('#case-status', (e) => e.textContent), /^Editing row 2 of the sheet \(Ames, 2019\)/);
  await page.$eval('[data-name="m1"]', (e) => { e.value = ''; });
  await page.type('[data-name="m1"]', '4.2');
  assert.equal((await sheetColumn(page, 'inputs'))[1], 'm1=4.2 s1=1.3 m2=6.1 s2=1.5 n1=30 n2=20');
  assert.notEqual((await sheetColumn(page, 'yi'))[1], yi);
  await page.goto(pageUrl + '#t-test');
  await page.type('[data-name="t"]', '3');
  assert.equal((await sheetColumn(page, 'inputs'))[0], 't=2.1 n1=24 n2=26', 'no longer edited');
  assert.equal(await page.$eval('#case-status', (e) => e.textContent), '');

  // New, once confirmed, empties the sheet and the browser's copy.
  await page.click('[data-name="sheet:new"]');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.deepEqual(await sheetColumn(page, 'study'), []);
  await page.close();
});

test('Save and the exports are quillmark-calc sheet\'s bytes; a German page writes "."', async () => {
  const page = await sheetPage();
  await openSheetFile(page, writeSheetFile());
  const saved = await downloaded(page, '[data-name="sheet:save"]');
  assert.equal(saved.toString('utf8'), sheetFile.replace(/\n/g, '\r\n'), 'the file as it came, in canonical CSV');
  const savedPath = path.join(page.downloads, 'saved-copy.csv');
  writeFileSync(savedPath, saved);
  const metrics = await page.$$eval('[data-name="sheet:metric"] option', (o) => o.map((e) => e.value));
  const exports = await page.$$eval('[data-name^="sheet:export:"]', (b) => b.map((e) => e.dataset.name.slice(13)));
  assert.ok(metrics.includes('smd') && metrics.includes('log-or') && exports.includes('metafor'),
            metrics.join(' ') + ' / ' + exports.join(' '));
  const cases = [{metric: 'smd', orMethod: 'logit'}, {metric: 'log-or', orMethod: 'cox'}, {metric: 'r', orMethod: 'logit'}];
  for (const c of cases) {
    await page.select('[data-name="sheet:metric"]', c.metric);
    await page.select('[data-name="sheet:or-method"]', c.orMethod);
    const args = ['--metric', c.metric, '--or-method', c.orMethod];
    for (const kind of exports) {
      const bytes = await downloaded(page, `[data-name="sheet:export:${kind}"]`);
      const expected = calcSheet(savedPath, kind === 'computed' ? args : [...args, '--export', kind]);
      assert.ok(expected.length > 0, 'quillmark-calc wrote the sheet');
      assert.equal(bytes.toString('utf8'), expected.toString('utf8'), `${c.metric} ${c.orMethod} ${kind}`);
    }
    // The forest plot is quillmark-calc sheet --pool --forest's file.
    const pool = await page.$$eval('[data-name^="sheet:pool-"]', (s) => s.map((e) => e.value));
    const forestPath = path.join(mkdtempSync(path.join(tmpdir(), 'forest-')), 'forest.svg');
    spawnSync('node', [calcPath, 'sheet', ...args, '--pool', '--method', pool[0], '--test', pool[1], '--forest', forestPath,
                       '--csv', savedPath]);
    const forest = await downloaded(page, '[data-name="sheet:forest:download"]');
    assert.equal(forest.toString('utf8'), readFileSync(forestPath, 'utf8'), `${c.metric} forest plot`);
    // The table shows what quillmark-calc computes.
    const [header, ...records] = csvRecords(calcSheet(savedPath, args).toString('utf8'));
    for (const part of ['yi', 'vi', 'ci_lb', 'ci_ub', 'route', 'error'])
      assert.deepEqual(await sheetColumn(page, part), records.map((r) => r[header.indexOf(part)]), `${c.metric} ${part}`);
  }
  assert.equal(await page.$eval('[data-name="sheet:forest"] svg', (svg) => svg.getAttribute('aria-labelledby')),
               'forest-title forest-desc');
  assert.deepEqual(await axeViolations(page), [], 'the sheet with its forest plot');
  await page.close();

  const german = await sheetPage('#two-groups?mode=different&m1=5.2&s1=1.3&m2=6.1&s2=1.5&n1=30&n2=20',
                                 {language: 'de-DE'});
  await german.click('[data-name="sheet:add"]');
  const row = (await downloaded(german, '[data-name="sheet:save"]')).toString('utf8').split('\r\n')[1];
  assert.match(row, /,5\.2,1\.3,6\.1,1\.5,30,20/);
  const yi = await german.$eval('[data-name="sheet:row:1:yi"]', (e) => [e.textContent, e.title, e.value]);
  assert.match(yi[0], /^0,\d\d\d$/);
  assert.equal(yi[1], yi[2].replace('.', ','), 'the full value in the tooltip');
  await german.close();
});

test('a sheet over the storage quota says so and offers the file; the sheet is accessible', async () => {
  const page = await sheetPage('#two-groups?mode=different&m1=5.2&s1=1.3&m2=6.1&s2=1.5&n1=30&n2=20');
  // Fill the browser's storage for the page to within a kilobyte.
  await page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20);
    for (let i = 0; chunk.length >= 512; ++i) {
      try {
        localStorage.setItem('filler' + i, chunk);
      } catch (e) {
        chunk = chunk.slice(0, chunk.length / 2);
      }
    }
  });
  await page.click('[data-name="sheet:add"]');
  await page.keyboard.type('Ames 2019');
  assert.equal(await page.$eval('#sheet-storage-box', (e) => e.hidden), true, 'a small sheet still fits');
  await page.$eval('[data-name="sheet:row:1:note"]', (e) => {
    e.value = 'n'.repeat(4000);
    e.dispatchEvent(new Event('input'));
  });
  assert.equal(await page.$eval('#sheet-storage-box', (e) => e.hidden), false);
  assert.match(await page.$eval('[data-name="sheet:storage"]', (e) => e.textContent), /larger than the browser's storage/);
  const offered = await downloaded(page, '[data-name="sheet:storage-save"]');
  assert.ok(offered.toString('utf8').includes('n'.repeat(4000)), 'the download holds the whole sheet');
  assert.deepEqual(await axeViolations(page), [], 'the sheet with its storage note');
  // Once the sheet fits again, the note goes.
  await page.$eval('[data-name="sheet:row:1:note"]', (e) => {
    e.value = 'short';
    e.dispatchEvent(new Event('input'));
  });
  assert.equal(await page.$eval('#sheet-storage-box', (e) => e.hidden), true);
  await page.goto(pageUrl + '#');
  assert.deepEqual(await axeViolations(page), [], 'the launcher with a sheet');
  await page.screenshot({path: path.join(outDir, 'sheet@1x.png'), fullPage: true});
  await page.close();
});
