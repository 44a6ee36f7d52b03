// What both pages do first: keep the site for use without a network (service_worker.js) and make
// it installable (manifest.webmanifest), and,
// opened as a file, say why the program cannot run there instead of leaving the page blank.
"use strict";

const skaldorSite = (function () {
  // A browser loads WebAssembly and workers only from a server, never from file://.
  const fromFile = location.protocol === "file:";
  if (fromFile) {
    document.documentElement.classList.add("from-file");
  } else {
    // Installable to a home screen; a file's page may not read it.
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("service_worker.js").catch(() => {
        // Without it the site still works, only not without a network.
      });
    }
  }

  // The program's loader, added once this page's own script has set Module up.
  function loadProgram(file) {
    if (fromFile) return;
    const script = document.createElement("script");
    script.src = file;
    script.async = true;
    document.body.appendChild(script);
  }

  return {fromFile, loadProgram};
})();
