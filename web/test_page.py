#!/usr/bin/env python3
"""The page in headless Chromium: with --autoplay the bot wins level 0, a picture of the game is
taken, a second load with the same browser profile starts on level 1 (the save persisted in
IndexedDB) and a third one finds the first load's analytics events.

    python3 web/test_page.py BUILD_WEB_DIR [--out DIR] [--timeout SECONDS]

Serves the page on 127.0.0.1, starts Chromium on it with report=1, so that the page POSTs its
log lines and a picture back here, and checks what came. Exit code 0 when every check passed.
"""
import argparse
import base64
import http.server
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM_FLAGS = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
                  "--enable-unsafe-swiftshader", "--no-sandbox", "--no-first-run",
                  "--no-default-browser-check", "--disable-background-networking",
                  "--autoplay-policy=no-user-gesture-required", "--window-size=540,960"]


class Reports:
    def __init__(self):
        self.lines = []
        self.screenshot = None
        self.changed = threading.Condition()

    def add_line(self, line):
        with self.changed:
            self.lines.append(line)
            self.changed.notify_all()

    def wait_for(self, pattern, timeout):
        """The first line matching `pattern`, or None after `timeout` seconds."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for line in self.lines:
                    if regex.search(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.changed.wait(left)


def serve(folder, reports):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("utf-8", "replace")
            if self.path == "/log":
                reports.add_line(body)
            elif self.path == "/screenshot":
                reports.screenshot = body
                reports.add_line("(screenshot)")
            self.send_response(204)
            self.end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_size_and_spread(data):
    """Width, height and how many distinct colours a sample of the picture's rows has."""
    if not data.startswith(b"\x89PNG"):
        return 0, 0, 0
    width = int.from_bytes(data[16:20], "big")
    height = int.from_bytes(data[20:24], "big")
    chunks, at = [], 8
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] == b"IDAT":
            chunks.append(data[at + 8:at + 8 + length])
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = 1 + width * 4  # canvas pictures are 8-bit RGBA
    colours = set()
    for row in range(0, height, max(1, height // 32)):
        line = raw[row * stride + 1:(row + 1) * stride]
        for x in range(0, len(line) - 3, 4 * max(1, width // 32)):
            colours.add(bytes(line[x:x + 3]))
    return width, height, len(colours)


def run_chromium(url, profile, log_path):
    command = ["chromium", *CHROMIUM_FLAGS, "--user-data-dir=" + profile, url]
    log = open(log_path, "ab")
    return subprocess.Popen(command, stdout=log, stderr=log, start_new_session=True)


def stop(browser):
    if browser.poll() is None:
        os.killpg(browser.pid, signal.SIGTERM)
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(browser.pid, signal.SIGKILL)
            browser.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--out", default=None, help="where the picture and logs go")
    parser.add_argument("--timeout", type=float, default=240)
    options = parser.parse_args()
    page_folder = os.path.join(options.build, "web")
    out = options.out or os.path.join(options.build, "page-test")
    os.makedirs(out, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="deflect-chromium-")
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            failures.append(what)

    reports = Reports()
    server = serve(page_folder, reports)
    base = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        started = time.monotonic()
        browser = run_chromium(base + "?args=--autoplay&report=1&shot=240", profile,
                               os.path.join(out, "chromium.log"))
        first = reports.wait_for(r"^deflect: first frame \d+ ms", 60)
        check(first is not None, "the page drew its first frame" + (": " + first if first else ""))
        won = reports.wait_for(r"run: won level 0\b", options.timeout)
        check(won is not None, "the bot won level 0 in the page")
        shot = reports.wait_for(r"^\(screenshot\)$", 10)
        if shot and reports.screenshot:
            png = base64.b64decode(reports.screenshot.split(",", 1)[1])
            with open(os.path.join(out, "screenshot.png"), "wb") as f:
                f.write(png)
            width, height, colours = png_size_and_spread(png)
            check(height > width > 0 and colours >= 8,
                  "the picture shows the game (%dx%d, %d colours sampled)" % (width, height, colours))
        else:
            check(False, "the page sent a picture")
        # The save is written at the win; give the storage a moment to take it.
        time.sleep(2)
        stop(browser)
        first_run = list(reports.lines)
        print("first load: %.1f s" % (time.monotonic() - started))

        reports.lines.clear()
        browser = run_chromium(base + "?args=--autoplay&report=1", profile,
                               os.path.join(out, "chromium.log"))
        again = reports.wait_for(r"run: warming up level \d+", 60)
        check(again is not None and re.search(r"level 1\b", again) is not None,
              "the second load starts on level 1" + (" (" + again + ")" if again else ""))
        stop(browser)
        second_run = list(reports.lines)

        # The analytics log persisted too: the report reads the first load's events.
        reports.lines.clear()
        browser = run_chromium(base + "?args=--analytics-report&report=1", profile,
                               os.path.join(out, "chromium.log"))
        analytics = reports.wait_for(r"read analytics\.jsonl: \d+ events", 60)
        events = int(re.search(r"(\d+) events", analytics).group(1)) if analytics else 0
        check(events > 0, "the analytics log persisted" + (" (" + analytics + ")" if analytics else ""))
        stop(browser)
        with open(os.path.join(out, "console.log"), "w") as f:
            f.write("\n".join(first_run + ["--- second load ---"] + second_run +
                              ["--- third load ---"] + reports.lines) + "\n")
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("web page test: " + ("passed" if not failures else "%d failed" % len(failures)))
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
