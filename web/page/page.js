// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the launcher and each calculator laid out from the core's own
// control tables and run through the core's catalogue (quillmark_core.js, the
// WebAssembly core). Nothing here knows a formula, a field or a place: all of
// it comes from quillmark_describe().
'use strict';

(function () {
  // A fault is reported once the inputs have stayed unchanged this long, as a
  // window's once-a-second tick would first see it.
  const kFaultDelayMs = 1000;

  let core;          // the module's calls
  let calculators;   // the catalogue with each window's control table
  let separator = '.';

  // The state of the calculator on screen.
  let current = null;    // {calculator, mode, controls: Map name -> element, captions: Map}
  let faultTimer = 0;
  let pendingFault = null;   // the fault the inputs now give, not yet reported
  let reportedFault = null;  // the fault of this episode already reported
  let sheet = null;          // the study sheet under the calculators (sheet.js)

  function browserSeparator() {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((part) => part.type === 'decimal');
      return decimal ? decimal.value : '.';
    } catch (e) {
      return '.';
    }
  }

  // Values in links always use "."; fields show the page's separator.
  const toLinkText = (text) => (separator === '.' ? text : text.split(separator).join('.'));
  const fromLinkText = (text) => (separator === '.' ? text : text.split('.').join(separator));

  function showLauncher() {
    current = null;
    clearTimeout(faultTimer);
    document.getElementById('calculator').hidden = true;
    document.getElementById('launcher').hidden = false;
    document.title = 'Quillmark';
    if (sheet) sheet.caseChanged(null);
  }

  function buildLauncher() {
    const list = document.getElementById('launcher-entries');
    for (const calculator of calculators) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#' + calculator.name;
      link.textContent = calculator.title;
      link.dataset.calculator = calculator.name;
      item.append(link);
      list.append(item);
    }
  }

  function place(element, control, scale) {
    element.style.left = control.left * scale + 'px';
    element.style.top = control.top * scale + 'px';
    element.style.height = control.height * scale + 'px';
    if (control.kind === 'title' || control.wrap === 'in-width') {
      element.style.width = control.width * scale + 'px';
      element.style.height = 'auto';
    } else if (control.wrap === 'widen') {
      element.style.maxWidth = control.maxWidth * scale + 'px';
      element.style.height = 'auto';
    } else if (control.kind === 'input' || control.kind === 'result') {
      element.style.width = control.width * scale + 'px';
    } else {
      // A one-line caption takes at least its designed width and widens to fit its text.
      element.style.minWidth = control.width * scale + 'px';
    }
  }

  function windowScale(layout) {
    const room = Math.max(280, document.getElementById('main').clientWidth - 2);
    return Math.min(1.6, room / layout.clientWidth);
  }

  // The label a screen reader gives a field: its caption as the mode shows it,
  // and what it holds (the captions of a row are shared by its columns).
  function accessibleName(entry) {
    const caption = entry.caption.trim().replace(/:$/, '');
    return entry.help ? caption + ', ' + entry.help : caption;
  }

  function buildWindow(calculator) {
    const form = document.getElementById('window');
    form.replaceChildren();
    const layout = calculator.layout;
    form.setAttribute('aria-label', calculator.title);

    const controls = new Map();
    const byName = new Map(layout.controls.map((c) => [c.name, c]));
    // Focusable controls enter the document in the designed tab order (so Tab
    // follows it without tabindex), the captions before them.
    const focusable = new Set(layout.tabOrder);
    const ordered = layout.controls.filter((c) => !focusable.has(c.name))
      .concat(layout.tabOrder.map((name) => byName.get(name)).filter(Boolean));
    for (const control of ordered) {
      let element;
      if (control.kind === 'input' || control.kind === 'result') {
        element = document.createElement('input');
        element.type = 'text';
        element.spellcheck = false;
        element.className = control.kind;
        if (control.kind === 'result' && !control.takesTyping) element.readOnly = true;
        if (control.kind === 'input') element.inputMode = 'decimal';
        element.addEventListener('input', recompute);
      } else if (control.kind === 'mode') {
        element = document.createElement('label');
        element.className = 'mode';
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = 'mode';
        radio.value = control.name;
        radio.dataset.mode = modeByControl(calculator, control.name).name;
        radio.checked = control.checked;
        radio.addEventListener('change', () => chooseMode(control.name, true));
        const text = document.createElement('span');
        text.textContent = control.caption;
        element.append(radio, text);
      } else {
        element = document.createElement(control.kind === 'title' ? 'h2' : 'span');
        element.className = 'caption ' + control.kind + (control.wrap !== 'none' || control.kind === 'title' ? ' wrap' : '');
        element.textContent = control.caption;
      }
      element.id = 'control-' + control.name;
      element.dataset.control = control.name;
      setEnabled(element, control.enabled);
      form.append(element);
      controls.set(control.name, element);
    }
    placeWindow(layout, controls);
    return controls;
  }

  // Every control at its designed place and size times the scale that fits the screen.
  function placeWindow(layout, controls) {
    const form = document.getElementById('window');
    const scale = windowScale(layout);
    form.style.setProperty('--scale', scale);
    form.style.width = layout.clientWidth * scale + 'px';
    form.style.height = layout.clientHeight * scale + 'px';
    for (const control of layout.controls) {
      const element = controls.get(control.name);
      element.removeAttribute('style');
      place(element, control, scale);
    }
    // A caption that must clear the control before it (in the table's order) moves right.
    layout.controls.forEach((control, i) => {
      if (!control.clearOfPrevious || i === 0) return;
      const before = controls.get(layout.controls[i - 1].name);
      const element = controls.get(control.name);
      const right = before.offsetLeft + before.offsetWidth + 4 * scale;
      if (element.offsetLeft < right) element.style.left = right + 'px';
    });
  }

  function setEnabled(element, enabled) {
    const input = element.tagName === 'INPUT' ? element : element.querySelector('input');
    if (input) input.disabled = !enabled;
    element.classList.toggle('disabled', !enabled);
  }

  function modeByControl(calculator, control) {
    return calculator.modes.find((m) => m.control === control) || calculator.modes[0];
  }

  // The fields' command-line names and labels in the current mode.
  function nameFields() {
    for (const element of current.controls.values()) {
      const input = element.tagName === 'INPUT' ? element : null;
      if (!input) continue;
      input.removeAttribute('data-name');
      input.removeAttribute('aria-label');
    }
    for (const entry of current.mode.inputs.concat(current.mode.results)) {
      const input = current.controls.get(entry.control);
      input.dataset.name = entry.name;
      input.setAttribute('aria-label', accessibleName(entry));
    }
    for (const [name, element] of current.controls) {
      if (element.tagName !== 'INPUT' || element.hasAttribute('aria-label')) continue;
      // A field this mode does not use (disabled) is still named for a screen reader.
      for (const mode of current.calculator.modes) {
        const entry = mode.inputs.concat(mode.results).find((e) => e.control === name);
        if (entry) {
          element.setAttribute('aria-label', accessibleName(entry));
          break;
        }
      }
    }
  }

  function applyModeEffect(effect, clear) {
    for (const name of effect.disable) setEnabled(current.controls.get(name), false);
    for (const name of effect.enable) setEnabled(current.controls.get(name), true);
    for (const change of effect.captions) current.controls.get(change.control).textContent = change.caption;
    if (clear) for (const name of effect.clear) current.controls.get(name).value = '';
  }

  // What the mode button does to the window: disable, enable, captions, then
  // empty fields one by one; then the case is run again.
  function chooseMode(button, byUser) {
    const effect = current.calculator.layout.modeEffects.find((e) => e.button === button);
    current.mode = modeByControl(current.calculator, button);
    const radio = current.controls.get(button);
    if (radio) radio.querySelector('input').checked = true;
    if (effect) applyModeEffect(effect, byUser);
    nameFields();
    buildStandard(null);
    recompute();
  }

  function openCalculator(calculator, params) {
    current = {calculator, mode: calculator.modes[0], controls: buildWindow(calculator), optionalTexts: new Map(),
               optionalFields: new Map(), valueElements: new Map()};
    pendingFault = reportedFault = null;
    clearTimeout(faultTimer);
    document.getElementById('launcher').hidden = true;
    document.getElementById('calculator').hidden = false;
    document.title = calculator.title + ' – Quillmark';
    setCaseStatus('');
    const modeName = params.get('mode');
    const mode = modeName !== null ? calculator.modes.find((m) => m.name === modeName) : calculator.modes[0];
    const button = (mode || calculator.modes[0]).control;
    if (button) {
      chooseMode(button, false);
    } else {
      nameFields();
    }
    for (const entry of current.mode.inputs) {
      const value = params.get(entry.name);
      if (value !== null) current.controls.get(entry.control).value = fromLinkText(value);
    }
    buildStandard(params);
    for (const [name, field] of current.optionalFields) current.optionalTexts.set(name, field.value);
    recompute();
  }

  function route() {
    let hash = '';
    try {
      hash = decodeURIComponent(location.hash.slice(1).split('?')[0]);
    } catch (e) {
      // A malformed address opens the launcher.
    }
    const query = location.hash.includes('?') ? location.hash.slice(location.hash.indexOf('?') + 1) : '';
    const calculator = calculators.find((c) => c.name === hash);
    if (!calculator) {
      showLauncher();
      return;
    }
    openCalculator(calculator, new URLSearchParams(query));
    const first = current.controls.get(current.mode.inputs[0].control);
    if (first) first.focus();
  }

  // The address follows what is typed, so a result can be shared.
  function updateAddress() {
    const params = new URLSearchParams();
    if (current.calculator.modes.length > 1) params.set('mode', current.mode.name);
    for (const entry of current.mode.inputs) {
      const text = current.controls.get(entry.control).value;
      if (text !== '') params.set(entry.name, toLinkText(text));
    }
    for (const [name, field] of current.optionalFields) if (field.value !== '') params.set(name, toLinkText(field.value));
    const query = params.toString();
    const hash = '#' + current.calculator.name + (query ? '?' + query : '');
    if (hash !== location.hash) history.replaceState(null, '', hash);
  }

  // The standard effect sizes panel under the results: built from the mode's
  // standard set, filled from the core for the case on screen.
  function buildStandard(params) {
    const standard = current.mode.standard;
    const none = document.getElementById('standard-none');
    none.hidden = !standard.none;
    none.textContent = standard.none || '';
    document.getElementById('standard-set').hidden = Boolean(standard.none);
    const optional = document.getElementById('standard-optional');
    optional.replaceChildren();
    current.optionalFields = new Map();
    current.valueElements = new Map();
    if (standard.none) return;
    for (const input of standard.optionalInputs) {
      const label = document.createElement('label');
      const field = document.createElement('input');
      field.type = 'text';
      field.inputMode = 'numeric';
      field.spellcheck = false;
      field.id = 'std-' + input.name;
      field.dataset.name = 'std:' + input.name;
      label.htmlFor = field.id;
      label.textContent = input.name + ' (' + input.meaning + ')';
      // What was typed stays when the mode changes and the new one has the input too.
      const kept = current.optionalTexts.get(input.name);
      const linked = params ? params.get(input.name) : null;
      field.value = linked !== null ? fromLinkText(linked) : kept || '';
      field.addEventListener('input', () => {
        current.optionalTexts.set(input.name, field.value);
        recompute();
      });
      const item = document.createElement('span');
      item.className = 'optional';
      item.append(label, field);
      optional.append(item);
      current.optionalFields.set(input.name, field);
    }
    const about = new Map(standard.values.map((v) => [v.name, v]));
    const valueElement = (name, className) => {
      const element = document.createElement('data');
      element.dataset.name = 'std:' + name;
      if (className) element.className = className;
      current.valueElements.set(name, element);
      return element;
    };
    const body = document.querySelector('#standard-table tbody');
    body.replaceChildren();
    for (const row of standard.rows) {
      const tr = document.createElement('tr');
      const index = document.createElement('th');
      index.scope = 'row';
      index.textContent = row.caption;
      if (row.value) index.title = row.caption + ': ' + about.get(row.value).formula;
      const cells = [index];
      for (const name of [row.value, null, row.variance]) {
        const td = document.createElement('td');
        if (name) td.append(valueElement(name));
        cells.push(td);
      }
      const interval = cells[2];
      if (row.lower && row.upper) {
        const shown = document.createElement('span');
        shown.className = 'interval';
        interval.append(shown, valueElement(row.lower, 'bound'), valueElement(row.upper, 'bound'));
      }
      const reference = document.createElement('td');
      reference.textContent = row.value ? about.get(row.value).reference : '';
      cells.push(reference);
      tr.append(...cells);
      tr.row = row;
      body.append(tr);
    }
    // Values no row shows (the point estimate of an interval the calculator
    // prints itself) still carry their names, for scripts.
    const unplaced = document.getElementById('standard-unplaced');
    unplaced.replaceChildren();
    for (const value of standard.values) if (!current.valueElements.has(value.name)) unplaced.append(valueElement(value.name));
  }

  function showStandard() {
    const standard = current.mode.standard;
    standard.optionalInputs && standard.optionalInputs.forEach((input, i) =>
      core.setOptional(i, current.optionalFields.get(input.name).value));
    const result = JSON.parse(core.standardCase(current.calculator.name, current.mode.name));
    current.standardResult = result;
    if (!standard.none) {
      for (const [name, element] of current.valueElements) element.value = result.values[name];
      document.querySelectorAll('#standard-table tbody tr').forEach((tr, r) => {
        const row = result.rows[r];
        const set = (name, text, full) => {
          if (!name) return;
          const element = current.valueElements.get(name);
          element.textContent = text;
          element.parentElement.title = full;
        };
        set(tr.row.value, row.value, row.valueFull);
        set(tr.row.variance, row.variance, row.varianceFull);
        const interval = tr.querySelector('.interval');
        if (interval) {
          interval.textContent = row.interval;
          interval.parentElement.title = row.intervalFull;
        }
      });
      const note = document.getElementById('standard-note');
      note.textContent = result.note;
      note.hidden = !result.note;
    }
    showPicture(result.picture);
  }

  function showPicture(picture) {
    const figure = document.getElementById('standard-picture');
    const svgText = picture.svg.replace(/^<\?xml[^>]*>\s*/, '');
    if (figure.svgText !== svgText) {
      figure.svgText = svgText;
      figure.replaceChildren();
      if (svgText) {
        // The core's document, parsed as SVG, never as HTML.
        const svg = new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement;
        figure.append(document.importNode(svg, true));
      }
    }
    figure.hidden = !svgText;
    const note = document.getElementById('standard-picture-note');
    note.textContent = picture.note;
    note.hidden = !picture.note;
    const benchmark = document.getElementById('standard-benchmark');
    benchmark.textContent = picture.benchmark;
    benchmark.hidden = !picture.benchmark;
  }

  async function copyText(text) {
    const status = document.getElementById('standard-copied');
    try {
      await navigator.clipboard.writeText(text);
      status.textContent = 'Copied.';
    } catch (e) {
      // Without the clipboard API (an older browser, a denied permission): the selection's copy.
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('aria-hidden', 'true');
      document.body.append(area);
      area.select();
      status.textContent = document.execCommand('copy') ? 'Copied.' : 'Copying is not allowed here.';
      area.remove();
    }
  }

  function recompute() {
    if (!current) return;
    const mode = current.mode;
    mode.inputs.forEach((entry, i) => core.setInput(i, current.controls.get(entry.control).value));
    const evaluation = JSON.parse(core.evaluate(current.calculator.name, mode.name));
    if (evaluation.blanks) {
      for (const name of mode.clearOnFailure) current.controls.get(name).value = '';
    } else if (!evaluation.reports) {
      evaluation.results.forEach((result, r) => {
        const field = current.controls.get(mode.results[r].control);
        if (result.state === 'shown') {
          field.value = result.text;
          // For the figures script: when the page first showed a result.
          if (!performance.getEntriesByName('quillmark-first-result').length) performance.mark('quillmark-first-result');
        }
        if (result.state === 'blank') field.value = '';
      });
    }
    showStandard();
    updateAddress();
    if (sheet) sheet.caseChanged(currentCase());
    // Episodes: a reported fault is reported again only after a case that does not fault.
    pendingFault = evaluation.reports ? evaluation.message : null;
    if (!evaluation.reports) reportedFault = null;
    clearTimeout(faultTimer);
    if (pendingFault !== null) faultTimer = setTimeout(reportFault, kFaultDelayMs);
  }

  // The case on screen, as the sheet takes it: the field texts as typed.
  function currentCase() {
    if (!current) return null;
    return {calculator: current.calculator.name, mode: current.mode.name,
            texts: current.mode.inputs.map((entry) => current.controls.get(entry.control).value)};
  }

  // Opens a calculator with a sheet row's mode and "." texts, as a link would.
  function openCase(calculatorName, modeName, values) {
    const params = new URLSearchParams();
    if (modeName) params.set('mode', modeName);
    for (const [name, text] of Object.entries(values)) if (text !== '') params.set(name, text);
    const query = params.toString();
    const hash = '#' + calculatorName + (query ? '?' + query : '');
    if (hash === location.hash) route();
    else location.hash = hash;
  }

  function setCaseStatus(text) {
    document.getElementById('case-status').textContent = text;
  }

  function reportFault() {
    const dialog = document.getElementById('fault');
    if (pendingFault === null || pendingFault === reportedFault || dialog.open) return;
    reportedFault = pendingFault;
    document.getElementById('fault-message').textContent = pendingFault;
    dialog.returnFocus = document.activeElement;
    dialog.showModal();
  }

  function onDialogClose() {
    const dialog = document.getElementById('fault');
    if (dialog.returnFocus && dialog.returnFocus.focus) dialog.returnFocus.focus();
  }

  function rescale() {
    if (current) placeWindow(current.calculator.layout, current.controls);
  }

  async function start() {
    const module = await loadQuillmark();
    core = {
      setInput: module.cwrap('quillmark_set_input', null, ['number', 'string']),
      evaluate: module.cwrap('quillmark_evaluate', 'string', ['string', 'string']),
      setOptional: module.cwrap('quillmark_set_optional', null, ['number', 'string']),
      standardCase: module.cwrap('quillmark_standard_case', 'string', ['string', 'string']),
    };
    separator = browserSeparator();
    module.ccall('quillmark_set_separator', null, ['string'], [separator]);
    calculators = JSON.parse(module.ccall('quillmark_describe', 'string', [], []));
    document.documentElement.dataset.separator = separator;
    buildLauncher();
    document.getElementById('loading').remove();
    document.getElementById('fault').addEventListener('close', onDialogClose);
    document.getElementById('standard-copy').addEventListener('click', () => copyText(current.standardResult.table));
    document.getElementById('standard-copy-text').addEventListener('click', () => copyText(current.standardResult.apa));
    window.addEventListener('hashchange', route);
    let resizeTimer = 0;
    window.addEventListener('resize', () => {
      clearTimeout(resizeTimer);
      resizeTimer = setTimeout(rescale, 100);
    });
    // The calculator first: a long sheet kept from an earlier visit is computed after its first result.
    route();
    sheet = createSheet(module, {currentCase, openCase, setCaseStatus, toShown: fromLinkText});
    document.getElementById('sheet').hidden = false;
    document.documentElement.dataset.ready = 'true';
  }

  start();
})();
