// The link form: fields made from the program's own table of parameters, figures worked out by
// the program (WebAssembly) on every edit, the link kept in the address under the command line's
// option names, and a sweep drawn as a chart and a table, downloadable as the command line's CSV.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  // A page opened without a link in its address starts from the program's example link (each
  // field's example) and this sweep of it.
  const EXAMPLE_SWEEP = {sweep: "height2", from: "10", to: "200", step: "10"};
  const SWEEP_NAMES = ["from", "to", "step"];
  const SHOWN_ROWS = 1000;  // of a sweep's table; the CSV has every point

  let program = null;
  let names = null;    // the fields and the results' labels, from the program
  const inputs = {};   // option -> its input

  function call(name, text) {
    const args = text === undefined ? [] : [text];
    return JSON.parse(program.ccall(name, "string", args.map(() => "string"), args));
  }

  function fieldTexts() {
    return names.fields.map((field) => inputs[field.option].value).join("\n");
  }

  // The link in the address, under the command line's option names; empty fields left out.
  function keepInAddress() {
    const query = new URLSearchParams();
    for (const field of names.fields) {
      const value = inputs[field.option].value;
      if (value !== "") query.set(field.option, value);
    }
    if ($("sweep-parameter").value) {
      query.set("sweep", $("sweep-parameter").value);
      for (const name of SWEEP_NAMES) {
        if ($("sweep-" + name).value !== "") query.set(name, $("sweep-" + name).value);
      }
    }
    const text = query.toString();
    history.replaceState(null, "", text ? "?" + text : location.pathname);
  }

  function showLink() {
    const link = call("skaldor_link", fieldTexts());
    names.fields.forEach((field, i) => {
      const input = inputs[field.option];
      const row = input.closest("tr");
      row.querySelector(".gain").textContent = link.gains[i];
      row.querySelector(".reason").textContent = link.reasons[i];
      input.setAttribute("aria-invalid", link.reasons[i] ? "true" : "false");
    });
    $("range").textContent = link.range;
    $("system-gain").textContent = link.systemGain;
    $("additional-gain").textContent = link.additionalGain;
    $("figures").hidden = !link.computed;
    $("additional-row").hidden = link.additionalGain === "";
    $("link-reason").textContent = link.reason;
  }

  function csvRows(csv) {
    // The command line's CSV: CRLF line ends, and no field of a sweep needs quotes.
    return csv.split("\r\n").filter((line) => line !== "").map((line) => line.split(","));
  }

  let lastSweep = null;
  let sweepCsv = "";
  function showSweep() {
    const parameter = $("sweep-parameter").value;
    const request = [fieldTexts(), parameter, ...SWEEP_NAMES.map((n) => $("sweep-" + n).value)]
        .join("\u001f");
    if (request === lastSweep) return;
    lastSweep = request;
    const sweep = parameter ? call("skaldor_sweep", request) : {reason: "", csv: ""};
    sweepCsv = sweep.csv;
    $("sweep-reason").textContent = sweep.reason;
    $("sweep-csv").disabled = sweep.csv === "";
    const [titles = [], ...rows] = csvRows(sweep.csv);
    const table = $("sweep-table");
    table.tHead.replaceChildren();
    table.tBodies[0].replaceChildren();
    $("sweep-results").hidden = rows.length === 0;
    if (rows.length === 0) {
      skaldorChart.draw($("sweep-chart"), [], {});
      return;
    }
    const field = names.fields.find((f) => f.option === parameter);
    const rangeShown = titles.indexOf("range_shown");
    const range = titles.indexOf("range");
    const points = rows.map((cells) => ({
      x: Number(cells[0]), y: Number(cells[range]),
      xText: `${parameter} ${cells[0]} ${field.unit}`, yText: `range ${cells[rangeShown]} mi`,
    }));
    skaldorChart.draw($("sweep-chart"), points, {x: field.label, y: names.rangeLabel});
    const heading = table.tHead.insertRow();
    for (const title of titles) {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = title;
      heading.appendChild(cell);
    }
    const body = document.createDocumentFragment();
    for (const cells of rows.slice(0, SHOWN_ROWS)) {
      const row = document.createElement("tr");
      for (const text of cells) row.insertCell().textContent = text;
      body.appendChild(row);
    }
    table.tBodies[0].appendChild(body);
    $("sweep-count").textContent = rows.length > SHOWN_ROWS
        ? `The first ${SHOWN_ROWS} of ${rows.length} points; the CSV has them all.`
        : `${rows.length} points.`;
  }

  // The link's figures at once; the sweep, which may have many points, after the next frame,
  // and once typing pauses when the last one took long.
  let sweepTimer = 0;
  let sweepMilliseconds = 0;
  function update() {
    showLink();
    keepInAddress();
    clearTimeout(sweepTimer);
    const pause = sweepMilliseconds > 50 ? 300 : 0;
    requestAnimationFrame(() => {
      clearTimeout(sweepTimer);
      sweepTimer = setTimeout(() => {
        const start = performance.now();
        showSweep();
        sweepMilliseconds = performance.now() - start;
      }, pause);
    });
  }

  function addField(body, field, value) {
    const row = body.insertRow();
    row.insertCell().textContent = field.number === 0 ? "" : String(field.number);
    const label = document.createElement("label");
    label.htmlFor = "field-" + field.option;
    label.textContent = field.label;
    row.insertCell().appendChild(label);
    const input = document.createElement("input");
    input.id = "field-" + field.option;
    input.name = field.option;
    input.size = 10;
    input.spellcheck = false;
    input.autocapitalize = "characters";
    input.setAttribute("aria-describedby", "reason-" + field.option);
    input.value = value;
    row.insertCell().appendChild(input);
    row.insertCell().className = "gain";
    const reason = row.insertCell();
    reason.className = "reason";
    reason.id = "reason-" + field.option;
    inputs[field.option] = input;
  }

  function build() {
    names = call("skaldor_link_fields");
    const query = new URLSearchParams(location.search);
    const example = Object.fromEntries(names.fields.map((field) => [field.option, field.example]));
    const given = [...query.keys()].length > 0 ? Object.fromEntries(query)
        : {...example, ...EXAMPLE_SWEEP};
    const body = $("fields");
    for (const field of names.fields) addField(body, field, given[field.option] || "");
    $("range-label").textContent = names.rangeLabel + " =";
    $("system-gain-label").textContent = names.systemGainLabel + " =";
    $("additional-label").textContent = names.additionalGainLabel + " =";
    const select = $("sweep-parameter");
    select.appendChild(new Option("none", ""));
    for (const field of names.fields.filter((f) => f.sweepable)) {
      select.appendChild(new Option(`${field.option} (${field.unit})`, field.option));
    }
    select.value = names.fields.some((f) => f.sweepable && f.option === given.sweep)
        ? given.sweep : "";
    for (const name of SWEEP_NAMES) $("sweep-" + name).value = given[name] || "";
    for (const form of [$("link"), $("sweep-form")]) {
      form.addEventListener("input", update);
      form.addEventListener("submit", (event) => event.preventDefault());
    }
    $("sweep-csv").addEventListener("click", () => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([sweepCsv], {type: "text/csv"}));
      link.download = `skaldor-sweep-${select.value}.csv`;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
    showLink();
    showSweep();
    keepInAddress();
    document.body.dataset.ready = "true";
  }

  window.Module = {
    onRuntimeInitialized() {
      program = window.Module;
      build();
    },
    onAbort(what) {
      $("link-reason").textContent = "skaldor stopped: " + what;
    },
  };
})();
