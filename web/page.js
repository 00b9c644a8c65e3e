// The page around the game (put before emscripten's own script): the canvas, the command line
// from the address, the log in the console, the loading bar, the saved files in the browser's
// storage, full screen, and sound that stops while the page is hidden.
//
//   index.html?args=--autoplay+--level+3   the game's command line
//   &report=1&shot=N                       (tests) the log lines POSTed to /log, frame N's
//                                          picture to /screenshot
(function() {
  const query = new URLSearchParams(location.search);
  const report = query.get("report") === "1";
  const shotFrame = Number(query.get("shot") || 0);
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  // The folder the saves, preferences and analytics go to (the game's data folder is
  // $XDG_DATA_HOME/deflect), kept in IndexedDB.
  const storageFolder = "/data";

  // Lines reach the test's server one after the other, in order.
  let sent = Promise.resolve();
  const post = function(path, body) {
    if (!report) return;
    sent = sent.then(function() {
      return fetch(path, {method: "POST", body: body, keepalive: true}).catch(function() {});
    });
  };

  Module.canvas = canvas;
  Module.arguments = (query.get("args") || "").split(/\s+/).filter(function(a) { return a; });
  Module.print = function(text) {
    console.log(text);
    post("/log", text);
  };
  Module.printErr = function(text) {
    console.error(text);
    post("/log", text);
  };

  const fill = loading.querySelector(".fill");
  const status = loading.querySelector(".status");
  Module.setStatus = function(text) {
    // emscripten says "Downloading data... (done/total)" while the content loads.
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) fill.style.width = (100 * Number(progress[1]) / Number(progress[2])) + "%";
    if (text) status.textContent = text.replace(/\.\.\..*/, "…");
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    ENV.XDG_DATA_HOME = storageFolder;
    ENV.DEFLECT_CONTENT_DIR = "/content";
    FS.mkdir(storageFolder);
    FS.mount(IDBFS, {}, storageFolder);
    addRunDependency("storage");
    FS.syncfs(true, function(error) {
      if (error) console.error("deflect: the browser's storage cannot be read, starting afresh: " + error);
      removeRunDependency("storage");
    });
  });

  let frames = 0;
  Module.postMainLoop = function() {
    ++frames;
    if (frames === 1) {
      loading.style.display = "none";
      Module.print("deflect: first frame " + Math.round(performance.now()) + " ms after the page's start");
    }
    // Read in the frame that drew it, before the browser clears the canvas.
    if (report && frames === shotFrame) post("/screenshot", canvas.toDataURL("image/png"));
  };

  document.getElementById("fullscreen").addEventListener("click", function() {
    const page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen({navigationUI: "hide"}).catch(function() {});
  });

  // The game pauses itself (it sees the window hidden, as on a phone); the sound stops with it.
  document.addEventListener("visibilitychange", function() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });
})();
