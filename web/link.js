// The link form: fields made from the program's own table of parameters (skaldor-facts.js), drawn
// before the program loads; figures worked out by the program (WebAssembly) on every edit, with
// the margin at a distance or between two sites, and the link's map to download as the command
// line writes it; the link kept in the address under the command line's option names; and a
// sweep, worked out in a worker (sweep_worker.js), drawn as a chart and a table, downloadable as
// the command line's CSV.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const FORM = skaldorFacts.form;
  // A page opened without a link in its address starts from the program's example link (each
  // field's example) and this sweep of it.
  const EXAMPLE_SWEEP = {sweep: "height2", from: "10", to: "200", step: "10"};
  // The command line's options of a sweep's values and of the range a solve reaches.
  const SWEEP_NAMES = FORM.sweepOptions;
  const SOLVE_RANGE = FORM.solveRangeOption;
  const SHOWN_ROWS = 1000;  // of a sweep's table; the CSV has every point
  const CHART_WIDTH = 640;  // the chart's columns, for the points it draws

  let program = null;  // the page's own copy of the program, for the link's figures
  const inputs = {};   // option -> its input
  const units = {};    // option -> its choice of unit, for a field that takes several

  // The unit a value ends with, of those the field takes (letters in either case), as the unit
  // of the field's choice it is written of: {number, unit}, or null.
  function splitUnit(field, text) {
    const lower = text.toLowerCase();
    let unit = null;
    let found = null;
    for (const spelling of field.spellings) {
      if (field.units.includes(spelling)) unit = spelling;
      const end = spelling.toLowerCase();
      if (lower.trimEnd().endsWith(end) && (!found || end.length > found.spelling.length)) {
        found = {spelling: end, unit};
      }
    }
    if (!found) return null;
    const number = text.trimEnd().slice(0, -found.spelling.length);
    return /\d|\.|%|!|#/.test(number) ? {number, unit: found.unit} : null;
  }

  // A field's value as the command line's option takes it: with the chosen unit after it, unless
  // the value has a unit of its own or the unit is the calculator's.
  function fieldText(field) {
    const text = inputs[field.option].value;
    const choice = units[field.option];
    if (!choice || text.trim() === "" || choice.value === field.units[0] || splitUnit(field, text)) {
      return text;
    }
    return text + choice.value;
  }

  function fieldTexts() {
    return FORM.fields.map(fieldText);
  }

  // The distance, site 1 and site 2, after the link's fields.
  function reachTexts() {
    return FORM.reachFields.map(fieldText);
  }

  // The link in the address, under the command line's option names; empty fields left out.
  function keepInAddress() {
    const query = new URLSearchParams();
    for (const field of [...FORM.fields, ...FORM.reachFields]) {
      const value = fieldText(field);
      if (value !== "") query.set(field.option, value);
    }
    if ($("solve-parameter").value) {
      query.set("solve", $("solve-parameter").value);
      if (solveRange() !== "") query.set(SOLVE_RANGE, solveRange());
    }
    if ($("sweep-parameter").value) {
      query.set("sweep", $("sweep-parameter").value);
      for (const name of SWEEP_NAMES) {
        if ($("sweep-" + name).value !== "") query.set(name, $("sweep-" + name).value);
      }
    }
    const text = query.toString();
    try {
      history.replaceState(null, "", text ? "?" + text : location.pathname);
    } catch (error) {
      // An address longer than the browser keeps: the form still works, the address is the last
      // one it could keep.
    }
  }

  function showReason(field, reason) {
    const input = inputs[field.option];
    input.closest("tr").querySelector(".reason").textContent = reason;
    input.setAttribute("aria-invalid", reason ? "true" : "false");
  }

  function showLink() {
    const link = skaldorProgram.answer(program, "skaldor_link",
                                       [...fieldTexts(), ...reachTexts()]);
    FORM.fields.forEach((field, i) => {
      inputs[field.option].closest("tr").querySelector(".gain").textContent = link.gains[i];
      showReason(field, link.reasons[i]);
    });
    const reach = link.reach;
    FORM.reachFields.forEach((field, i) => showReason(field, reach.reasons[i]));
    $("sites").textContent = reach.sites;
    $("margin-label").textContent = reach.marginLabel ? reach.marginLabel + " =" : "";
    $("margin").textContent = reach.margin;
    $("reach-words").textContent = reach.words;
    $("reaches-label").textContent = reach.reachesLabel ? reach.reachesLabel + " =" : "";
    $("reaches").textContent = reach.reaches;
    $("reach-figures").hidden = !reach.asked;
    $("reach-figures").dataset.status = reach.asked ? reach.status : "";
    for (const button of $("map-downloads").querySelectorAll("button")) {
      button.disabled = !link.computed;
    }
    $("range").textContent = link.range;
    $("range-km").textContent = link.rangeKm;
    $("system-gain").textContent = link.systemGain;
    $("additional-gain").textContent = link.additionalGain;
    $("figures").hidden = !link.computed;
    $("additional-row").hidden = link.additionalGain === "";
    $("link-reason").textContent = link.reason;
  }

  // The sweep: one request at a time in the worker, the latest one next.
  let worker = null;
  let asked = 0;         // the id of the last request made
  let working = false;   // a request is in the worker
  let next = null;       // the request to make when it answers
  let lastSweep = null;  // what the shown sweep was asked with
  let sweepCsv = new ArrayBuffer(0);  // the CSV's bytes

  function sweepRequest() {
    const parameter = $("sweep-parameter").value;
    return {parameter,
            texts: [...fieldTexts(), parameter, ...SWEEP_NAMES.map((n) => $("sweep-" + n).value)]};
  }

  function askSweep() {
    const request = sweepRequest();
    request.key = JSON.stringify(request.texts);
    if (request.key === lastSweep) return;
    lastSweep = request.key;
    if (!request.parameter) {
      next = null;
      if (!working) {
        showSweep({reason: "", csv: new ArrayBuffer(0), titles: [], rows: [], count: 0, points: []},
                  request);
      }
      return;
    }
    if (working && sendSweep.current.key === request.key) {
      next = null;  // back to what the worker is at
      return;
    }
    next = request;
    if (!working) sendSweep();
  }

  function sendSweep() {
    const request = next;
    next = null;
    working = true;
    request.id = ++asked;
    $("sweep-state").textContent = "";
    clearTimeout(sendSweep.slow);
    sendSweep.slow = setTimeout(() => {
      if (working) $("sweep-state").textContent = "Working the sweep out…";
    }, 500);
    worker.postMessage({id: request.id, texts: request.texts, shownRows: SHOWN_ROWS,
                        chartWidth: CHART_WIDTH});
    sendSweep.current = request;
  }

  function sweepAnswered(event) {
    const answer = event.data;
    const request = sendSweep.current;
    working = false;
    if (answer.failed) {
      $("sweep-reason").textContent = answer.failed;
      return;
    }
    if (next) {
      sendSweep();  // the fields changed meanwhile: this answer is old
      return;
    }
    if (request.key !== lastSweep) {
      lastSweep = null;  // the sweep was turned off meanwhile
      askSweep();
      return;
    }
    $("sweep-state").textContent = "";
    showSweep(answer, request);
  }

  function showSweep(sweep, request) {
    const parameter = request.parameter;
    sweepCsv = sweep.csv;
    $("sweep-reason").textContent = sweep.reason;
    $("sweep-csv").disabled = sweep.csv.byteLength === 0;
    const table = $("sweep-table");
    table.tHead.replaceChildren();
    table.tBodies[0].replaceChildren();
    $("sweep-results").hidden = sweep.count === 0;
    if (sweep.count === 0) {
      skaldorChart.draw($("sweep-chart"), [], {});
      return;
    }
    const field = FORM.fields.find((f) => f.option === parameter);
    const points = sweep.points.map((p) => ({
      index: p.index, x: p.x, y: p.y,
      xText: `${parameter} ${p.xText} ${field.unit}`, yText: `range ${p.yText} ${FORM.rangeUnit}`,
    }));
    skaldorChart.draw($("sweep-chart"), points, {x: field.label, y: FORM.rangeLabel});
    // The screen's labels, each figure once: the swept value as typed, then the shown figures.
    const columns = [{label: field.label, at: 0}];
    for (const column of FORM.sweepColumns) {
      const at = sweep.titles.indexOf((column.afterOption ? parameter : "") + column.csvName);
      if (at >= 0) columns.push({label: column.label, at});
    }
    const heading = table.tHead.insertRow();
    for (const column of columns) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = column.label;
      heading.appendChild(cell);
    }
    const body = document.createDocumentFragment();
    for (const cells of sweep.rows) {
      const row = document.createElement("tr");
      for (const column of columns) row.insertCell().textContent = cells[column.at];
      body.appendChild(row);
    }
    table.tBodies[0].appendChild(body);
    $("sweep-count").textContent = sweep.count > SHOWN_ROWS
        ? `The first ${SHOWN_ROWS} of ${sweep.count} points; the CSV has them all.`
        : sweep.count === 1 ? "1 point." : `${sweep.count} points.`;
  }

  // Solve: the value of one parameter that just reaches a range, as the command line answers it.
  function solveRange() {
    const text = $("solve-range").value;
    const unit = $("solve-unit").value;
    if (text.trim() === "" || unit === FORM.rangeUnits[0]) return text;
    return /[a-z]\s*$/i.test(text) ? text : text + unit;
  }

  function showSolve() {
    const parameter = $("solve-parameter").value;
    const answer = $("solve-answer");
    const reason = $("solve-reason");
    answer.textContent = "";
    reason.textContent = "";
    delete answer.dataset.status;
    if (!parameter || solveRange().trim() === "") return;
    const solve = skaldorProgram.answer(program, "skaldor_solve",
                                        [...fieldTexts(), parameter, solveRange()]);
    if (solve.mistake || solve.status !== 0) {
      reason.textContent = solve.reason;
      if (!solve.mistake) answer.dataset.status = solve.status;
      return;
    }
    answer.dataset.status = 0;
    const [titles, values] = solve.csv.split("\r\n").map((line) => line.split(","));
    const get = (name) => values[titles.indexOf(name)];
    const field = FORM.fields.find((f) => f.option === parameter);
    const unit = field.unit ? " " + field.unit : "";
    const typed = $("solve-range").value.trim();
    const reach = /[a-z]$/i.test(typed) ? typed : `${typed} ${$("solve-unit").value}`;
    answer.textContent = `The ${get("bound")} ${parameter} that reaches ${reach} is ` +
        `${get("solved_value")}${unit}: --${parameter} ${get("solved_value")}. One step short, ` +
        `${get("short_value")}${unit} gives ${get("short_range")} ${FORM.rangeUnit}. ` +
        `${FORM.rangeLabel} = ${get("range_shown")}, ${FORM.rangeKmLabel} = ` +
        `${get("range_km_shown")}.`;
  }

  function update() {
    if (!program) return;
    showLink();
    showSolve();
    keepInAddress();
    askSweep();
  }

  // A field's label and the help under it, in the row's label cell.
  function addLabelCell(row, field, helpText) {
    const label = document.createElement("label");
    label.htmlFor = "field-" + field.option;
    label.textContent = field.label;
    const help = document.createElement("span");
    help.className = "field-help";
    help.id = "help-" + field.option;
    help.textContent = helpText;
    const labelCell = row.insertCell();
    labelCell.className = "label";
    labelCell.append(label, help);
  }

  // The choice of unit beside a field that takes several, set to the unit the value was given in.
  function addUnitChoice(entry, field, split) {
    const choice = document.createElement("select");
    choice.id = "unit-" + field.option;
    choice.name = "unit-" + field.option;
    choice.setAttribute("aria-label", "Unit of " + field.label);
    for (const unit of field.units) choice.appendChild(new Option(unit, unit));
    choice.value = split ? split.unit : field.units[0];
    units[field.option] = choice;
    entry.appendChild(choice);
  }

  // The cell of a field's reason, named by the field's aria-describedby.
  function addReasonCell(row, field) {
    const reason = row.insertCell();
    reason.className = "reason";
    reason.id = "reason-" + field.option;
  }

  // A field where the link must reach: its label and help, its value (with its choice of unit)
  // and its reason, as the parameters' rows have them.
  function addReachField(body, field, value) {
    const row = body.insertRow();
    addLabelCell(row, field, field.help);
    const input = document.createElement("input");
    input.id = "field-" + field.option;
    input.name = field.option;
    input.spellcheck = false;
    input.autocapitalize = "none";
    input.setAttribute("aria-describedby", `help-${field.option} reason-${field.option}`);
    // Coordinates take a sign and a comma, which a phone's decimal pad may lack.
    input.inputMode = field.units.length > 0 ? "decimal" : "text";
    const entry = document.createElement("span");
    entry.className = "entry";
    entry.appendChild(input);
    const split = field.units.length > 1 ? splitUnit(field, value) : null;
    input.value = split ? split.number : value;
    if (field.units.length > 1) {
      addUnitChoice(entry, field, split);
    } else {
      input.classList.add("site");
    }
    const valueCell = row.insertCell();
    valueCell.className = "value";
    valueCell.appendChild(entry);
    addReasonCell(row, field);
    inputs[field.option] = input;
  }

  // The map of the link, as the command line writes it, for the chosen format.
  function downloadMap(format) {
    const map = skaldorProgram.answer(program, "skaldor_map",
                                      [...fieldTexts(), ...reachTexts(), format.name]);
    if (map.text === "") return;
    saveFile(new Blob([map.text], {type: format.mediaType}), `skaldor-link.${format.extension}`);
  }

  function saveFile(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function addField(body, field, value) {
    const row = body.insertRow();
    const number = row.insertCell();
    number.className = "number";
    number.textContent = field.number === 0 ? "" : String(field.number);
    addLabelCell(row, field, field.help + (field.letters.length === 0 ? "" : "; " +
        field.letters.map((l) => `${l.letter}: ${l.word}, ${l.gain} dB`).join("; ")));
    const input = document.createElement("input");
    input.id = "field-" + field.option;
    input.name = field.option;
    input.size = 10;
    input.spellcheck = false;
    input.autocapitalize = "characters";
    input.setAttribute("aria-describedby", `help-${field.option} reason-${field.option}`);
    const entry = document.createElement("span");
    entry.className = "entry";
    entry.appendChild(input);
    const split = field.units.length > 1 ? splitUnit(field, value) : null;
    input.value = split ? split.number : value;
    if (field.letters.length > 0) {
      // Choices named in words; the field still takes the letters, in either case.
      const list = document.createElement("datalist");
      list.id = "letters-" + field.option;
      for (const letter of field.letters) list.appendChild(new Option(letter.word, letter.letter));
      input.setAttribute("list", list.id);
      const word = document.createElement("output");
      word.className = "letter-word";
      word.id = "word-" + field.option;
      word.setAttribute("for", input.id);
      const showWord = () => {
        const typed = input.value.trim().toUpperCase();
        const letter = field.letters.find((l) => l.letter === typed);
        word.textContent = letter ? letter.word : "";
      };
      input.addEventListener("input", showWord);
      showWord();
      entry.append(list, word);
    } else {
      input.inputMode = "decimal";
    }
    if (field.units.length > 1) addUnitChoice(entry, field, split);
    const valueCell = row.insertCell();
    valueCell.className = "value";
    valueCell.appendChild(entry);
    row.insertCell().className = "gain";
    addReasonCell(row, field);
    inputs[field.option] = input;
  }

  // The form as the address or the example gives it, at once, before anything after it is laid
  // out and before the program has loaded.
  const query = new URLSearchParams(location.search);
  const example = Object.fromEntries(FORM.fields.map((field) => [field.option, field.example]));
  const given = [...query.keys()].length > 0 ? Object.fromEntries(query)
      : {...example, ...EXAMPLE_SWEEP};
  for (const field of FORM.fields) addField($("fields"), field, given[field.option] || "");
  for (const field of FORM.reachFields) {
    addReachField($("reach-fields"), field, given[field.option] || "");
  }
  // The map downloads, drawn with the fields, so that nothing after them moves when they come.
  for (const format of FORM.mapFormats) {
    const button = document.createElement("button");
    button.type = "button";
    button.id = "map-" + format.name;
    button.textContent = "Download " + format.title;
    button.disabled = true;
    button.addEventListener("click", () => downloadMap(format));
    $("map-downloads").append(button, " ");
  }
  $("reach").hidden = false;

  // The rest of the page, once it is there.
  function build() {
    $("range-label").textContent = FORM.rangeLabel + " =";
    $("range-km-label").textContent = FORM.rangeKmLabel + " =";
    $("system-gain-label").textContent = FORM.systemGainLabel + " =";
    $("additional-label").textContent = FORM.additionalGainLabel + " =";
    const select = $("sweep-parameter");
    select.appendChild(new Option("none", ""));
    for (const field of FORM.fields.filter((f) => f.sweepable)) {
      select.appendChild(new Option(`${field.option} (${field.unit})`, field.option));
    }
    select.value = FORM.fields.some((f) => f.sweepable && f.option === given.sweep)
        ? given.sweep : "";
    // The sweep's values under the command line's option names: from, to and step.
    for (const name of SWEEP_NAMES) {
      const label = document.createElement("label");
      const input = document.createElement("input");
      input.id = "sweep-" + name;
      input.size = 8;
      input.spellcheck = false;
      input.inputMode = "decimal";
      input.value = given[name] || "";
      label.append(name + " ", input);
      $("sweep-values").append(label, " ");
    }
    const solved = $("solve-parameter");
    solved.appendChild(new Option("none", ""));
    for (const field of FORM.fields.filter((f) => f.sweepable)) {
      solved.appendChild(new Option(field.unit ? `${field.option} (${field.unit})` : field.option,
                                    field.option));
    }
    solved.value = FORM.fields.some((f) => f.sweepable && f.option === given.solve)
        ? given.solve : "";
    const rangeUnit = $("solve-unit");
    for (const unit of FORM.rangeUnits) rangeUnit.appendChild(new Option(unit, unit));
    const range = given[SOLVE_RANGE] || "";
    const rangeWithUnit = FORM.rangeUnits.find((u) => range.trimEnd().toLowerCase()
                                                          .endsWith(u.toLowerCase()));
    $("solve-range").value = rangeWithUnit ? range.trimEnd().slice(0, -rangeWithUnit.length) : range;
    rangeUnit.value = rangeWithUnit || FORM.rangeUnits[0];
    for (const form of [$("link"), $("solve-form"), $("sweep-form")]) {
      form.addEventListener("input", update);
      form.addEventListener("change", update);  // a choice of unit or parameter, in every browser
      form.addEventListener("submit", (event) => event.preventDefault());
    }
    $("sweep-csv").addEventListener("click", () => {
      saveFile(new Blob([sweepCsv], {type: "text/csv"}), `skaldor-sweep-${select.value}.csv`);
    });

  }

  window.Module = {
    onRuntimeInitialized() {
      program = window.Module;
      worker = new Worker("sweep_worker.js");
      worker.onmessage = sweepAnswered;
      showLink();
      showSolve();
      askSweep();
      keepInAddress();
      document.body.dataset.ready = "true";
    },
    onAbort(what) {
      $("link-reason").textContent = "skaldor stopped: " + what;
    },
  };

  function whenParsed() {
    build();
    // GeographicLib's JavaScript port first: the program asks it for the geodesics.
    skaldorSite.loadProgram("geographiclib-geodesic.min.js", "skaldor-link.js");
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", whenParsed);
  } else {
    whenParsed();
  }
})();
