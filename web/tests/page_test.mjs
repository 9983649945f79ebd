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
import {readFileSync, mkdirSync} from 'node:fs';
import {createRequire} from 'node:module';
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
async function openPage(hash = '', {scale = 1, language = 'en-US', width = 1000} = {}) {
  const page = await browser.newPage();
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
  // The labels name the optional inputs; keyboard: the panel's fields and buttons follow the window.
  assert.equal(await page.$eval('label[for="std-n1"]', (l) => l.textContent), 'n1 (sample size of the first correlation)');
  await page.focus('[data-name="q"]');
  const order = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.dataset.name));
  }
  assert.deepEqual(order, ['std:n1', 'std:n2', 'std:copy', 'std:copy-text']);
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
