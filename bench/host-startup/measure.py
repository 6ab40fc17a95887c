#!/usr/bin/env python3
"""Start-up time and memory of the desktop host against MiniBrowser showing the same built pages.

For each run and subject: fresh XDG folders, start the program, wait for the main page's load event,
let the page settle, then sum the proportional set size (PSS) of the program and every process below
it (WebKitWebProcess, WebKitNetworkProcess, ...). Prints figures; never fails on a number.
"""
import argparse
import http.server
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BEACON = b'<script>addEventListener("load",()=>navigator.sendBeacon("/__loaded"))</script>'


def process_tree(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            pass
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def name_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def fresh_env(root):
    env = dict(os.environ)
    for var, sub in (("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"), ("XDG_CONFIG_HOME", "config")):
        env[var] = os.path.join(root, sub)
        os.makedirs(env[var], exist_ok=True)
    env["NO_AT_BRIDGE"] = "1"
    return env


class PagesServer:
    """web/dist over HTTP on 127.0.0.1; app.html gets a beacon that reports its load event."""

    def __init__(self, root):
        loaded = threading.Event()
        self.loaded = loaded
        self.loaded_at = None
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=root, **kwargs)

            def do_GET(self):
                if self.path.split("?")[0] != "/app.html":
                    return super().do_GET()
                with open(os.path.join(root, "app.html"), "rb") as f:
                    body = f.read().replace(b"</body>", BEACON + b"</body>", 1)
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_POST(self):
                if self.path == "/__loaded":
                    server.loaded_at = time.monotonic()
                    loaded.set()
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        Handler.extensions_map = {**Handler.extensions_map, ".js": "text/javascript",
                                  ".webmanifest": "application/manifest+json"}
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()


def stop(proc):
    tree = process_tree(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    for pid in tree[1:]:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def measure(cmd, wait_loaded, settle, timeout):
    with tempfile.TemporaryDirectory(prefix="veltrix-bench-") as root:
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=fresh_env(root), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            loaded_at = wait_loaded(proc, timeout)
            if loaded_at is None:
                return None
            time.sleep(settle)
            tree = process_tree(proc.pid)
            parts = [(name_of(pid), pss_kib(pid)) for pid in tree]
            return (loaded_at - start) * 1000, sum(k for _, k in parts), parts
        finally:
            stop(proc)


def host_loaded(proc, timeout):
    found = threading.Event()
    at = []
    lines = []

    def read():
        for raw in proc.stderr:
            line = raw.decode("utf-8", "replace")
            lines.append(line.rstrip())
            if "页面已加载" in line and "app.html" in line and not at:
                at.append(time.monotonic())
                found.set()

    threading.Thread(target=read, daemon=True).start()
    if found.wait(timeout):
        return at[0]
    print("  host output so far:\n    " + "\n    ".join(lines[-10:] or ["(nothing)"]))
    return None


def minibrowser_loaded(server):
    def wait(proc, timeout):
        threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()
        return server.loaded_at if server.loaded.wait(timeout) else None
    return wait


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--minibrowser", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=5.0)
    parser.add_argument("--timeout", type=float, default=120.0)
    args = parser.parse_args()

    server = PagesServer(args.pages)
    url = f"http://127.0.0.1:{server.port}/app.html"
    results = {"host": [], "MiniBrowser": []}
    last_parts = {}
    for run in range(1, args.runs + 1):
        for subject in ("host", "MiniBrowser"):
            if subject == "host":
                got = measure([args.host], host_loaded, args.settle, args.timeout)
            else:
                server.loaded.clear()
                got = measure([args.minibrowser, url], minibrowser_loaded(server), args.settle, args.timeout)
            if got is None:
                print(f"run {run} {subject:12s} no load event within {args.timeout:.0f} s")
                continue
            ms, kib, parts = got
            results[subject].append((ms, kib))
            last_parts[subject] = parts
            print(f"run {run} {subject:12s} load {ms:7.0f} ms   PSS {kib / 1024:7.1f} MiB in {len(parts)} processes")

    print()
    medians = {}
    for subject, rows in results.items():
        if not rows:
            continue
        medians[subject] = (statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows))
        breakdown = ", ".join(f"{n} {k / 1024:.1f}" for n, k in sorted(last_parts[subject], key=lambda p: -p[1]))
        print(f"{subject:12s} median load {medians[subject][0]:7.0f} ms   median PSS {medians[subject][1] / 1024:7.1f} MiB"
              f"   (last run, MiB: {breakdown})")
    if len(medians) == 2:
        (hm, hk), (mm, mk) = medians["host"], medians["MiniBrowser"]
        print(f"ratio host / MiniBrowser: load time {hm / mm:.2f}, memory {hk / mk:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
