// The sweep's chart: the range against the swept value as an SVG line, axes marked with round
// values and their units, and the point nearest the pointer read out beside it. Written by hand:
// a line, two axes and a read-out take under two hundred lines, with no library to fetch, pin or
// keep up, and the table under the chart carries the same figures for screen readers.
"use strict";

const skaldorChart = (function () {
  const SVG = "http://www.w3.org/2000/svg";
  const WIDTH = 640;
  const HEIGHT = 320;
  const MARGIN = {left: 64, right: 16, top: 14, bottom: 44};

  function element(name, attributes, parent) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (parent) parent.appendChild(node);
    return node;
  }

  // Round steps (1, 2 or 5 times a power of ten) giving about `count` marks from low to high.
  function ticks(low, high, count) {
    if (!(high > low) || !isFinite(high - low)) return [low];
    const raw = (high - low) / count;
    const power = Math.pow(10, Math.floor(Math.log10(raw)));
    const step = [1, 2, 5, 10].map((f) => f * power).find((s) => s >= raw);
    const marks = [];
    const first = Math.ceil(low / step);
    // By index, not by adding steps, which at 1e30 would add nothing.
    for (let i = 0; i <= 2 * count + 2; ++i) {
      const v = (first + i) * step;
      if (v > high + step * 1e-9) break;
      marks.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    }
    return marks.length > 0 ? marks : [low];
  }

  // An axis from low to high that has a width, however large or alike the two are.
  function span(low, high) {
    if (high > low && isFinite(high - low) && high - low > Math.abs(high) * 1e-12) {
      return [low, high];
    }
    const room = Math.max(Math.abs(low) * 0.01, 1);
    return [low - room, high + room];
  }

  function mark(value) {
    return Number(value.toPrecision(6)).toString();
  }

  // points: [{x, y, xText, yText, index}] in sweep order (index: the point's place in the whole
  // sweep, when only some are drawn); labels: {x, y} with their units.
  function draw(svg, points, labels) {
    svg.replaceChildren();
    svg.setAttribute("viewBox", `0 0 ${WIDTH} ${HEIGHT}`);
    if (points.length === 0) return;
    const xs = points.map((p) => p.x);
    const ys = points.map((p) => p.y);
    const [xLow, xHigh] = span(xs.reduce((a, b) => Math.min(a, b)), xs.reduce((a, b) => Math.max(a, b)));
    let [yLow, yHigh] = [ys.reduce((a, b) => Math.min(a, b), 0), ys.reduce((a, b) => Math.max(a, b))];
    if (yHigh === yLow) yHigh = yLow + 1;
    // The range axis runs to the round mark at or above the highest point.
    const yMarks = ticks(yLow, yHigh, 5);
    const yStep = yMarks.length > 1 ? yMarks[1] - yMarks[0] : 1;
    yHigh = Math.ceil(yHigh / yStep - 1e-9) * yStep;
    yLow = Math.floor(yLow / yStep + 1e-9) * yStep;
    const plotWidth = WIDTH - MARGIN.left - MARGIN.right;
    const plotHeight = HEIGHT - MARGIN.top - MARGIN.bottom;
    const px = (x) => MARGIN.left + (x - xLow) / (xHigh - xLow) * plotWidth;
    const py = (y) => MARGIN.top + (1 - (y - yLow) / (yHigh - yLow)) * plotHeight;

    const axes = element("g", {class: "axes"}, svg);
    for (const x of ticks(xLow, xHigh, 6)) {
      element("line", {x1: px(x), x2: px(x), y1: MARGIN.top, y2: MARGIN.top + plotHeight,
                       class: "grid"}, axes);
      element("text", {x: px(x), y: HEIGHT - MARGIN.bottom + 16, "text-anchor": "middle"}, axes)
          .textContent = mark(x);
    }
    for (const y of ticks(yLow, yHigh, 5)) {
      element("line", {x1: MARGIN.left, x2: MARGIN.left + plotWidth, y1: py(y), y2: py(y),
                       class: "grid"}, axes);
      element("text", {x: MARGIN.left - 6, y: py(y) + 4, "text-anchor": "end"}, axes)
          .textContent = mark(y);
    }
    element("rect", {x: MARGIN.left, y: MARGIN.top, width: plotWidth, height: plotHeight,
                     class: "frame"}, axes);
    element("text", {x: MARGIN.left + plotWidth / 2, y: HEIGHT - 6, "text-anchor": "middle",
                     class: "label"}, axes).textContent = labels.x;
    element("text", {x: 14, y: MARGIN.top + plotHeight / 2, "text-anchor": "middle",
                     transform: `rotate(-90 14 ${MARGIN.top + plotHeight / 2})`, class: "label"},
            axes).textContent = labels.y;

    const path = points.map((p, i) => `${i ? "L" : "M"}${px(p.x).toFixed(2)},${py(p.y).toFixed(2)}`);
    element("path", {d: path.join(""), class: "line"}, svg);

    // The read-out: the point nearest the pointer, its figures beside it.
    const cursor = element("g", {class: "cursor", visibility: "hidden"}, svg);
    const dot = element("circle", {r: 4}, cursor);
    const note = element("text", {}, cursor);
    const sorted = points.map((p, i) => i).sort((a, b) => points[a].x - points[b].x);
    function show(event) {
      const box = svg.getBoundingClientRect();
      const x = xLow + ((event.clientX - box.left) / box.width * WIDTH - MARGIN.left) / plotWidth *
                (xHigh - xLow);
      let best = sorted[0];
      for (const i of sorted) {
        if (Math.abs(points[i].x - x) < Math.abs(points[best].x - x)) best = i;
      }
      const p = points[best];
      dot.setAttribute("cx", px(p.x));
      dot.setAttribute("cy", py(p.y));
      const right = px(p.x) > MARGIN.left + plotWidth * 0.6;
      note.setAttribute("x", px(p.x) + (right ? -8 : 8));
      note.setAttribute("y", Math.max(MARGIN.top + 12, py(p.y) - 8));
      note.setAttribute("text-anchor", right ? "end" : "start");
      note.textContent = `${p.xText}: ${p.yText}`;
      cursor.setAttribute("visibility", "visible");
      svg.dataset.pointed = p.index === undefined ? best : p.index;
    }
    svg.onpointermove = show;
    svg.onpointerdown = show;
    svg.onpointerleave = () => cursor.setAttribute("visibility", "hidden");
  }

  return {draw};
})();
