// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet under the calculators: cases added from the calculators or
// opened from a sheet file, edited in place, kept in the browser's storage on
// every change, saved and exported as downloads. The sheet itself lives in the
// WebAssembly core (quillmark_sheet_*), which reads, computes and writes it
// with the sheet library quillmark-calc uses; this file only shows it and
// passes edits on.
'use strict';

// `module` is the loaded core; `page` what the page lends the sheet:
//   page.currentCase()      -> {calculator, mode, texts: [field texts]} or null
//   page.openCase(calculator, mode, values)   opens a calculator with "." texts
//   page.toShown(text)      a "." number as the page shows it
//   page.setCaseStatus(text)  the calculator's status line
function createSheet(module, page) {
  const kStoreKey = 'quillmark.sheet';
  const kOptionsKey = 'quillmark.sheet.options';
  const core = {
    options: () => JSON.parse(module.ccall('quillmark_sheet_options', 'string', [], [])),
    load: (text) => JSON.parse(module.ccall('quillmark_sheet_load', 'string', ['string'], [text])),
    file: module.cwrap('quillmark_sheet_file', 'string', []),
    clear: module.cwrap('quillmark_sheet_clear', null, []),
    setInput: module.cwrap('quillmark_sheet_set_input', null, ['number', 'string']),
    put: (row, calculator, mode) =>
      JSON.parse(module.ccall('quillmark_sheet_put', 'string', ['number', 'string', 'string'], [row, calculator, mode])),
    set: module.cwrap('quillmark_sheet_set', null, ['number', 'string', 'string']),
    remove: module.cwrap('quillmark_sheet_remove', null, ['number']),
    move: module.cwrap('quillmark_sheet_move', null, ['number', 'number']),
    view: (metric, orMethod) =>
      JSON.parse(module.ccall('quillmark_sheet_view', 'string', ['string', 'string'], [metric, orMethod])),
    output: (metric, orMethod, exportKind) => JSON.parse(module.ccall(
      'quillmark_sheet_output', 'string', ['string', 'string', 'string'], [metric, orMethod, exportKind])),
    forest: (metric, orMethod, method, test) => JSON.parse(module.ccall(
      'quillmark_sheet_forest', 'string', ['string', 'string', 'string', 'string'], [metric, orMethod, method, test])),
  };
  const $ = (id) => document.getElementById(id);
  const choices = core.options();
  let rows = [];          // the last view's rows
  let editing = null;     // {row, calculator}: the row the calculator on screen updates
  let fileName = 'sheet.csv';
  let storageNote = '';   // why the browser does not keep the sheet, while it does not

  // --- the metric box and the options it persists -------------------------
  function fillChoice(select, list, chosen) {
    for (const item of list) {
      const option = document.createElement('option');
      option.value = item.name;
      option.textContent = item.caption ? `${item.name}: ${item.caption}` : item.name;
      select.append(option);
    }
    if (list.some((item) => item.name === chosen)) select.value = chosen;
    select.closest('label').hidden = list.length === 0;
  }

  function storedOptions() {
    try {
      return JSON.parse(localStorage.getItem(kOptionsKey)) || {};
    } catch (e) {
      return {};
    }
  }

  const metric = () => $('sheet-metric').value || '';
  const orMethod = () => $('sheet-or-method').value || '';
  const poolMethod = () => $('sheet-pool-method').value || '';
  const poolTest = () => $('sheet-pool-test').value || '';
  let forest = {svg: '', sentence: '', message: ''};

  // --- keeping the sheet in the browser -----------------------------------
  function store() {
    const text = core.file();
    let note = '';
    try {
      if (text)
        localStorage.setItem(kStoreKey, text);
      else
        localStorage.removeItem(kStoreKey);
      localStorage.setItem(kOptionsKey, JSON.stringify({metric: metric(), orMethod: orMethod(), poolMethod: poolMethod(),
                                                        poolTest: poolTest(), fileName}));
    } catch (e) {
      note = e && e.name === 'QuotaExceededError'
        ? 'This sheet is larger than the browser\'s storage holds, so a reload would bring back only an ' +
          'earlier copy. Save it as a file to keep it.'
        : 'This browser keeps nothing for this page, so a reload would lose the sheet. Save it as a file to keep it.';
    }
    if (note !== storageNote) {
      storageNote = note;
      $('sheet-storage').textContent = note;
      $('sheet-storage-box').hidden = !note;
    }
  }

  function restore() {
    let text = null;
    try {
      text = localStorage.getItem(kStoreKey);
    } catch (e) {
      text = null;
    }
    if (text) {
      const loaded = core.load(text);
      if (!loaded.ok) say('The sheet kept in this browser could not be read: ' + loaded.message);
    }
    const options = storedOptions();
    if (options.fileName) fileName = options.fileName;
    return options;
  }

  // --- what changed: store, then show ---------------------------------------
  function changed({rebuild = false, focus = null} = {}) {
    store();
    show(rebuild, focus);
  }

  function say(text) {
    $('sheet-status').textContent = text;
  }

  // --- the table --------------------------------------------------------------
  const name = (row, part) => `sheet:row:${row + 1}:${part}`;

  function textField(row, column, label, value) {
    const field = document.createElement('input');
    field.type = 'text';
    field.spellcheck = false;
    field.value = value;
    field.dataset.name = name(row, column);
    field.setAttribute('aria-label', `${label}, row ${row + 1}`);
    field.addEventListener('input', () => {
      core.set(row, column, field.value);
      store();
    });
    field.addEventListener('change', () => show(false));
    return field;
  }

  function signField(row, value) {
    const select = document.createElement('select');
    for (const [text, caption] of [['', '(none)'], ['+', '+'], ['-', '−']]) {
      const option = document.createElement('option');
      option.value = text;
      option.textContent = caption;
      select.append(option);
    }
    select.value = value;
    select.dataset.name = name(row, 'sign');
    select.setAttribute('aria-label', `Sign, row ${row + 1}`);
    select.addEventListener('change', () => {
      core.set(row, 'sign', select.value);
      changed();
    });
    return select;
  }

  function button(row, part, text, label, action) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.dataset.name = name(row, part);
    element.setAttribute('aria-label', `${label}, row ${row + 1}`);
    element.addEventListener('click', action);
    return element;
  }

  function valueElement(row, part) {
    const element = document.createElement('data');
    element.dataset.name = name(row, part);
    return element;
  }

  function buildRow(view, r) {
    const tr = document.createElement('tr');
    const number = document.createElement('th');
    number.scope = 'row';
    number.textContent = r + 1;
    const cell = (...children) => {
      const td = document.createElement('td');
      td.append(...children);
      tr.append(td);
      return td;
    };
    tr.append(number);
    cell(textField(r, 'study', 'Study', view.study));
    cell(textField(r, 'outcome', 'Outcome', view.outcome));
    const form = document.createElement('span');
    form.dataset.name = name(r, 'form');
    form.textContent = view.form;
    form.title = view.formCaption;
    cell(form);
    const inputs = document.createElement('span');
    inputs.dataset.name = name(r, 'inputs');
    inputs.className = 'sheet-inputs';
    const extra = document.createElement('span');
    extra.className = 'sheet-extra';
    for (const input of view.extra) {
      const label = document.createElement('label');
      const field = textField(r, input.name, input.name, input.text);
      field.dataset.name = name(r, 'input:' + input.name);
      field.inputMode = 'decimal';
      label.append(input.name + ' ', field);
      extra.append(label);
    }
    cell(inputs, extra);
    cell(signField(r, view.sign));
    cell(valueElement(r, 'yi'));
    const interval = cell(valueElement(r, 'ci_lb'), valueElement(r, 'ci_ub'));
    interval.className = 'sheet-interval';
    cell(valueElement(r, 'vi'));
    for (const part of ['route', 'flags', 'error']) {
      const span = document.createElement('span');
      span.dataset.name = name(r, part);
      span.className = 'sheet-' + part;
      cell(span);
    }
    cell(textField(r, 'note', 'Note', view.note));
    const actions = cell();
    actions.className = 'sheet-actions';
    if (view.opens) actions.append(button(r, 'open', 'Open', 'Open in its calculator', () => openRow(r)));
    actions.append(button(r, 'up', '↑', 'Move up', () => moveRow(r, r - 1)),
                   button(r, 'down', '↓', 'Move down', () => moveRow(r, r + 1)),
                   button(r, 'delete', 'Delete', 'Delete', () => deleteRow(r)));
    return tr;
  }

  // The cells that follow from the others: what the core computed.
  function fillRow(tr, view, r) {
    const results = view.results;
    const setValue = (part, text) => {
      const element = tr.querySelector(`[data-name="${name(r, part)}"]`);
      element.value = text || '';
      element.textContent = text ? page.toShown(results.shown[part]) : '';
      element.title = text ? page.toShown(text) : '';
    };
    setValue('yi', results.yi);
    setValue('vi', results.vi);
    setValue('ci_lb', results.ci_lb);
    setValue('ci_ub', results.ci_ub);
    tr.querySelector(`[data-name="${name(r, 'inputs')}"]`).textContent = view.inputs;
    // A route of several steps may wrap after each.
    const route = [];
    (results.route || '').split('>').forEach((step, i) => route.push(...(i ? ['>', document.createElement('wbr')] : []), step));
    tr.querySelector(`[data-name="${name(r, 'route')}"]`).replaceChildren(...route);
    tr.querySelector(`[data-name="${name(r, 'flags')}"]`).textContent = (results.flags || '').split(';').join(' ');
    tr.querySelector(`[data-name="${name(r, 'error')}"]`).textContent = results.error || '';
    tr.classList.toggle('failed', Boolean(results.error));
    tr.classList.toggle('editing', Boolean(editing && editing.row === r));
  }

  // Shows the sheet as the core now computes it. Rows are built anew only
  // when they came or went, so a cell being typed into keeps its focus.
  function show(rebuild, focus = null) {
    const view = core.view(metric(), orMethod());
    const body = document.querySelector('#sheet-table tbody');
    if (rebuild || view.rows.length !== rows.length || body.children.length !== view.rows.length) {
      body.replaceChildren(...view.rows.map((row, r) => buildRow(row, r)));
    }
    rows = view.rows;
    [...body.children].forEach((tr, r) => fillRow(tr, rows[r], r));
    $('sheet-empty').hidden = rows.length > 0;
    $('sheet-table').hidden = rows.length === 0;
    $('sheet-problem').textContent = view.ok ? '' : view.message;
    $('sheet-problem').hidden = view.ok;
    for (const id of ['sheet-save', 'sheet-results', ...choices.exports.map((e) => 'sheet-export-' + e.name)])
      if ($(id)) $(id).disabled = rows.length === 0;
    showForest();
    if (focus) {
      const element = document.querySelector(`[data-name="${focus}"]`);
      if (element) element.focus();
    }
  }

  // The rows pooled and drawn by the core, as quillmark-calc sheet --pool --forest draws them.
  function showForest() {
    forest = core.forest(metric(), orMethod(), poolMethod(), poolTest());
    const figure = $('sheet-forest');
    const svgText = forest.svg.replace(/^<\?xml[^>]*>\s*/, '');
    if (figure.svgText !== svgText) {
      figure.svgText = svgText;
      figure.replaceChildren();
      // The core's document, parsed as SVG, never as HTML.
      if (svgText) figure.append(document.importNode(
        new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement, true));
    }
    figure.hidden = !svgText;
    $('sheet-forest-note').textContent = svgText ? '' : forest.message;
    $('sheet-forest-download').disabled = !svgText;
  }

  // --- row actions ------------------------------------------------------------
  function moveRow(from, to) {
    if (to < 0 || to >= rows.length) return;
    core.move(from, to);
    if (editing && editing.row === from) editing.row = to;
    else if (editing && editing.row === to) editing.row = from;
    changed({rebuild: true, focus: name(to, to < from ? 'up' : 'down')});
    say(`Row ${from + 1} moved to ${to + 1}.`);
  }

  function deleteRow(r) {
    const study = rows[r].study;
    core.remove(r);
    if (editing && editing.row === r) stopEditing();
    else if (editing && editing.row > r) editing.row -= 1;
    const next = Math.min(r, rows.length - 2);
    changed({rebuild: true, focus: next >= 0 ? name(next, 'delete') : 'sheet:add'});
    say(`Row ${r + 1}${study ? ' (' + study + ')' : ''} deleted.`);
  }

  function openRow(r) {
    const row = rows[r];
    editing = {row: r, calculator: row.calculator};
    page.openCase(row.calculator, row.mode, row.values);
  }

  function stopEditing() {
    editing = null;
    page.setCaseStatus('');
  }

  // --- the calculator's side --------------------------------------------------
  function putCase(row, kase) {
    kase.texts.forEach((text, i) => core.setInput(i, text));
    return core.put(row, kase.calculator, kase.mode);
  }

  function addCase() {
    const kase = page.currentCase();
    if (!kase) return;
    const added = putCase(-1, kase);
    if (!added.ok) {
      page.setCaseStatus('Not added to the sheet: ' + added.message);
      return;
    }
    stopEditing();
    changed({focus: name(added.row, 'study')});
    page.setCaseStatus(`Added to the sheet as row ${added.row + 1}.`);
  }

  // Each case the calculator shows: the row open in it follows.
  function caseChanged(kase) {
    if (!editing) return;
    if (!kase || kase.calculator !== editing.calculator || editing.row >= rows.length) {
      stopEditing();
      return;
    }
    putCase(editing.row, kase);
    changed();
    const study = rows[editing.row] ? rows[editing.row].study : '';
    page.setCaseStatus(`Editing row ${editing.row + 1} of the sheet${study ? ' (' + study + ')' : ''}.`);
  }

  // --- files ------------------------------------------------------------------
  function download(text, name, type = 'text/csv;charset=utf-8') {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type}));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  const baseName = () => fileName.replace(/\.csv$/i, '');

  function save() {
    download(core.file(), fileName);
    say(`Saved as ${fileName} (your browser's downloads).`);
  }

  function exportSheet(kind) {
    const output = core.output(metric(), orMethod(), kind);
    if (!output.ok) {
      say('Nothing exported: ' + output.message);
      return;
    }
    const name = `${baseName()}-${kind || 'computed'}-${metric()}.csv`;
    download(output.text, name);
    say(`Exported as ${name}.`);
  }

  async function openFile(file) {
    if (!file) return;
    const text = await file.text();
    if (rows.length && !window.confirm(`Opening ${file.name} replaces the ${rows.length} rows of this sheet. ` +
                                       'Save them first unless you no longer need them. Open it?')) return;
    const loaded = core.load(text);
    if (!loaded.ok) {
      say(`${file.name} was not opened: ${loaded.message}`);
      return;
    }
    fileName = file.name;
    stopEditing();
    changed({rebuild: true});
    say(`Opened ${file.name}: ${rows.length} rows.`);
  }

  function newSheet() {
    if (rows.length && !window.confirm(`A new sheet drops the ${rows.length} rows of this one. ` +
                                       'Save them first unless you no longer need them. Start a new sheet?')) return;
    core.clear();
    fileName = 'sheet.csv';
    stopEditing();
    changed({rebuild: true});
    say('A new, empty sheet.');
  }

  // --- start ------------------------------------------------------------------
  const options = restore();
  fillChoice($('sheet-metric'), choices.metrics, options.metric);
  fillChoice($('sheet-or-method'), choices.orMethods, options.orMethod);
  fillChoice($('sheet-pool-method'), choices.poolMethods, options.poolMethod);
  fillChoice($('sheet-pool-test'), choices.poolTests, options.poolTest);
  for (const id of ['sheet-metric', 'sheet-or-method', 'sheet-pool-method', 'sheet-pool-test'])
    $(id).addEventListener('change', () => changed());
  $('sheet-forest-download').addEventListener('click', () => {
    const name = `${baseName()}-forest-${metric()}.svg`;
    download(forest.svg, name, 'image/svg+xml');
    say(`Forest plot saved as ${name}.`);
  });
  const exportButtons = $('sheet-exports');
  for (const kind of choices.exports) {
    const element = document.createElement('button');
    element.type = 'button';
    element.id = 'sheet-export-' + kind.name;
    element.dataset.name = 'sheet:export:' + kind.name;
    element.textContent = `Export (${kind.name})`;
    element.addEventListener('click', () => exportSheet(kind.name));
    exportButtons.append(element);
  }
  $('sheet-add').addEventListener('click', addCase);
  $('window').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      addCase();
    }
  });
  $('sheet-open').addEventListener('click', () => $('sheet-file').click());
  $('sheet-file').addEventListener('change', (event) => {
    openFile(event.target.files[0]);
    event.target.value = '';
  });
  $('sheet-save').addEventListener('click', save);
  $('sheet-new').addEventListener('click', newSheet);
  $('sheet-results').addEventListener('click', () => exportSheet(''));
  $('sheet-storage-save').addEventListener('click', save);
  // Another tab of the page changed the sheet: take its sheet, so that this
  // tab's next change does not write over it.
  window.addEventListener('storage', (event) => {
    if (event.key !== kStoreKey) return;
    if (!event.newValue || !core.load(event.newValue).ok) core.clear();
    stopEditing();
    show(true);
    say('The sheet was changed in another tab of this page.');
  });
  show(true);

  return {caseChanged, calculatorShown: (kase) => caseChanged(kase)};
}
