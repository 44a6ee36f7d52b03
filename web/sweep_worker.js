// Works sweeps out away from the page, so that a long one never holds up typing: the link form's
// program (WebAssembly) run in a worker. It is asked one sweep at a time, and answers with the
// command line's CSV (as UTF-8 bytes), its rows for the table and the points for the chart.
"use strict";

importScripts("skaldor-facts.js", "program_call.js");

let waiting = null;  // a request that came before the program was ready
let ready = false;

self.Module = {
  onRuntimeInitialized() {
    ready = true;
    if (waiting) work(waiting);
  },
  onAbort(what) {
    postMessage({id: waiting ? waiting.id : 0, failed: "skaldor stopped: " + what});
  },
};
importScripts("skaldor-link.js");

self.onmessage = (event) => {
  if (ready) {
    work(event.data);
  } else {
    waiting = event.data;
  }
};

function csvRows(csv) {
  // The command line's CSV: CRLF line ends, and no field of a sweep needs quotes.
  return csv.split("\r\n").filter((line) => line !== "").map((line) => line.split(","));
}

// The points a chart of `width` columns shows: all of them when they are few, else in each of
// `width` runs of points the lowest and the highest, in sweep order, which draw the same line.
function chartPoints(rows, titles, width) {
  const range = titles.indexOf("range");
  const shown = titles.indexOf("range_shown");
  const point = (index) => ({index, x: Number(rows[index][0]), y: Number(rows[index][range]),
                             xText: rows[index][0], yText: rows[index][shown]});
  if (rows.length <= 4 * width) return rows.map((cells, index) => point(index));
  const points = [];
  const run = rows.length / width;
  for (let column = 0; column < width; ++column) {
    const first = Math.floor(column * run);
    const end = Math.min(rows.length, Math.floor((column + 1) * run));
    let low = first;
    let high = first;
    for (let i = first; i < end; ++i) {
      const y = Number(rows[i][range]);
      if (y < Number(rows[low][range])) low = i;
      if (y > Number(rows[high][range])) high = i;
    }
    for (const index of low === high ? [low] : [Math.min(low, high), Math.max(low, high)]) {
      points.push(point(index));
    }
  }
  return points;
}

// request: {id, texts (the fields, then the parameter, from, to and step), shownRows,
// chartWidth}.
function work(request) {
  const sweep = skaldorProgram.answer(Module, "skaldor_sweep", request.texts);
  const [titles = [], ...rows] = csvRows(sweep.csv);
  // The CSV as bytes handed over, not copied: a long sweep's would hold up the page.
  const csv = new TextEncoder().encode(sweep.csv).buffer;
  postMessage({id: request.id, reason: sweep.reason, csv, titles,
               rows: rows.slice(0, request.shownRows), count: rows.length,
               points: chartPoints(rows, titles, request.chartWidth)}, [csv]);
}
