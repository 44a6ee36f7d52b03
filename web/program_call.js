// Calls into the program (WebAssembly) with texts in its own memory, each as its length in four
// bytes and its UTF-8 bytes (src/web/text_list.h), so that any character, NUL and the unit
// separator among them, is only data, and a text of any length fits. The export is called
// directly: through ccall, a call made while the screen program sleeps answers with a promise.
"use strict";

const skaldorProgram = (function () {
  const encoder = new TextEncoder();

  // Returns what the export returns (a number, or the address of its answer).
  function call(module, name, texts, ...numbers) {
    const parts = texts.map((text) => encoder.encode(text));
    const size = parts.reduce((total, part) => total + 4 + part.length, 0);
    const at = module._malloc(Math.max(size, 1));
    // Read after malloc: memory that grew is a new buffer.
    const heap = module.HEAPU8;
    const lengths = new DataView(heap.buffer);
    let offset = at;
    for (const part of parts) {
      lengths.setUint32(offset, part.length, true);
      heap.set(part, offset + 4);
      offset += 4 + part.length;
    }
    try {
      return module["_" + name](at, size, ...numbers);
    } finally {
      module._free(at);
    }
  }

  // The export's answer: JSON, NUL-terminated.
  function answer(module, name, texts) {
    return JSON.parse(module.UTF8ToString(call(module, name, texts)));
  }

  return {call, answer};
})();
