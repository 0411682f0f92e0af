#!/usr/bin/env python3
"""Abuse run of tidewick-scores on loopback.

Starts the given server program with a fresh database, then runs one attack
after another against it while a normal client (127.0.0.1, a new connection
per request, as the game makes them) keeps asking for the score table. The
attackers come from other loopback addresses (127.0.0.2 and up), as they would
from other machines. Every attack is bounded in connections, bytes and time;
the run stops the server at the end and removes its folder.

    score_server_abuse.py SERVER [--quick] [--seconds S] [--keep-log]

Prints, per attack: the normal client's slowest answer, its failed requests
and the server's largest resident memory; then how long the server took to
stop on SIGTERM with trickling clients connected. Full runs exit 1 when a goal
is missed (slowest normal answer under 100 ms, peak memory under 64 MB, stop
within 2 s); --quick (the test suite's short form) exits 1 only when the
normal client went unanswered or the server did not stop.
"""

import argparse
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

TABLE = "/cgi/version.pl?prg=Tidewick&show&type=0"
VERSION = "/cgi/version.pl?version&prg=Tidewick"
GOAL_SLOWEST_MS = 100.0
GOAL_PEAK_MB = 64.0
GOAL_STOP_S = 2.0


def connect(port, source="127.0.0.1", timeout=5.0):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.settimeout(timeout)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def request_bytes(target, keep_alive=False):
    connection = "keep-alive" if keep_alive else "close"
    return f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: {connection}\r\n\r\n".encode()


def read_reply(s, deadline):
    """Status of one whole reply (read to the end of its body), or 0."""
    data = b""
    while b"\r\n\r\n" not in data:
        s.settimeout(max(0.01, deadline - time.monotonic()))
        chunk = s.recv(65536)
        if not chunk:
            return 0
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    m = re.match(rb"HTTP/1\.[01] (\d{3})", head)
    if not m:
        return 0
    length = re.search(rb"(?i)\r\ncontent-length:\s*(\d+)", head)
    if length:
        need = int(length.group(1))
        while len(body) < need:
            s.settimeout(max(0.01, deadline - time.monotonic()))
            chunk = s.recv(65536)
            if not chunk:
                return 0
            body += chunk
    else:
        while True:
            s.settimeout(max(0.01, deadline - time.monotonic()))
            chunk = s.recv(65536)
            if not chunk:
                break
    return int(m.group(1))


def get(port, target, source="127.0.0.1", timeout=10.0):
    deadline = time.monotonic() + timeout
    try:
        with connect(port, source, timeout) as s:
            s.sendall(request_bytes(target))
            return read_reply(s, deadline)
    except OSError:
        return 0


class Server:
    def __init__(self, program, folder):
        self.folder = folder
        self.out = open(os.path.join(folder, "server.out"), "wb")
        self.err = open(os.path.join(folder, "server.err"), "wb")
        self.proc = subprocess.Popen(
            [program, "--port", "0", "--db", os.path.join(folder, "scores.db"), "--key", "T"],
            stdout=self.out, stderr=self.err, stdin=subprocess.DEVNULL)
        self.port = self._read_port()

    def _read_port(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.proc.poll() is None:
            with open(os.path.join(self.folder, "server.out"), "rb") as f:
                m = re.search(rb" port (\d+)", f.readline())
            if m:
                return int(m.group(1))
            time.sleep(0.02)
        return -1

    def rss_mb(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                m = re.search(r"VmRSS:\s+(\d+) kB", f.read())
            return int(m.group(1)) / 1024 if m else 0.0
        except OSError:
            return 0.0

    def peak_mb(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                m = re.search(r"VmHWM:\s+(\d+) kB", f.read())
            return int(m.group(1)) / 1024 if m else 0.0
        except OSError:
            return 0.0

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.out.close()
        self.err.close()


class Watch:
    """The normal client and the memory sampler, while one attack runs."""

    def __init__(self, server):
        self.server = server
        self.stop = threading.Event()
        self.latencies = []
        self.failures = 0
        self.peak_rss = 0.0
        self.threads = [threading.Thread(target=self._normal_client), threading.Thread(target=self._sample)]

    def __enter__(self):
        for t in self.threads:
            t.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        for t in self.threads:
            t.join()

    def _normal_client(self):
        while not self.stop.is_set():
            start = time.monotonic()
            status = get(self.server.port, TABLE)
            elapsed = (time.monotonic() - start) * 1000
            self.latencies.append(elapsed)
            if status != 200:
                self.failures += 1
            self.stop.wait(0.05)

    def _sample(self):
        while not self.stop.is_set():
            self.peak_rss = max(self.peak_rss, self.server.rss_mb())
            self.stop.wait(0.05)


def run_for(seconds, stop, work):
    deadline = time.monotonic() + seconds
    try:
        work(deadline)
    except OSError:
        pass
    while time.monotonic() < deadline and not stop.is_set():
        time.sleep(0.05)


# Each attack takes (port, deadline, scale) and returns a short note.

def attack_chunked_body(port, deadline, scale):
    """A POST with a chunked body of 64 MB, sent as fast as the server takes it."""
    total = int(64 * 1024 * 1024 * scale)
    sent = 0
    try:
        with connect(port, "127.0.0.2") as s:
            s.sendall(b"POST " + VERSION.encode() + b" HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n")
            piece = b"10000\r\n" + b"A" * 0x10000 + b"\r\n"
            while sent < total and time.monotonic() < deadline:
                s.settimeout(max(0.01, deadline - time.monotonic()))
                s.sendall(piece)
                sent += 0x10000
    except OSError:
        pass
    return f"{sent / 1048576:.0f} MB of body taken before the server stopped reading"


def attack_many_headers(port, deadline, scale):
    """6,000 headers of 8 KB each on one request."""
    count = int(6000 * scale)
    sent = 0
    try:
        with connect(port, "127.0.0.2") as s:
            s.sendall(b"GET " + VERSION.encode() + b" HTTP/1.1\r\nHost: x\r\n")
            lines = (b"X-Pad: " + b"a" * 8192 + b"\r\n") * 16
            while sent < count and time.monotonic() < deadline:
                s.settimeout(max(0.01, deadline - time.monotonic()))
                s.sendall(lines)
                sent += 16
    except OSError:
        pass
    return f"{sent} headers taken before the server stopped reading"


def hold_connections(port, source, count, deadline, first_bytes, trickle, interval):
    held = []
    for _ in range(count):
        try:
            s = connect(port, source, 2.0)
            if first_bytes:
                s.sendall(first_bytes)
            held.append(s)
        except OSError:
            break
    while time.monotonic() < deadline:
        time.sleep(min(interval, max(0.0, deadline - time.monotonic())))
        if trickle:
            for s in list(held):
                try:
                    s.sendall(trickle)
                except OSError:
                    held.remove(s)
    alive = len(held)
    for s in held:
        s.close()
    return alive


def attack_slow_headers(port, deadline, scale):
    """16 clients sending one header line every 2 seconds."""
    alive = hold_connections(port, "127.0.0.3", 16, deadline, b"GET " + TABLE.encode() + b" HTTP/1.1\r\n",
                             b"X-Slow: 1\r\n", 2.0 * scale if scale < 1 else 2.0)
    return f"{alive} of 16 slow clients still connected at the end"


def attack_idle_keepalive(port, deadline, scale):
    """16 keep-alive connections that make one request each, then idle."""
    held = []
    for _ in range(16):
        try:
            s = connect(port, "127.0.0.4", 2.0)
            s.sendall(request_bytes(VERSION, keep_alive=True))
            read_reply(s, time.monotonic() + 2)
            held.append(s)
        except OSError:
            break
    while time.monotonic() < deadline:
        time.sleep(0.1)
    for s in held:
        s.close()
    return f"{len(held)} idle connections opened"


def attack_connect_flood(port, deadline, scale):
    """Connections opened and left silent, as many as 2,000."""
    alive = hold_connections(port, "127.0.0.5", int(2000 * scale), deadline, b"", b"", 0.2)
    return f"{alive} silent connections opened (the client side counts them)"


def attack_version_flood(port, deadline, scale):
    """Version checks as fast as 4 clients of one address can send them (each makes a token)."""
    counts = {"sent": 0, "ok": 0}
    lock = threading.Lock()

    def flood():
        while time.monotonic() < deadline:
            status = get(port, VERSION, "127.0.0.6", 2.0)
            with lock:
                counts["sent"] += 1
                counts["ok"] += status == 200
    threads = [threading.Thread(target=flood) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return f"{counts['sent']} version checks, {counts['ok']} answered with a token"


ATTACKS = [
    ("POST, chunked body of 64 MB", attack_chunked_body),
    ("6,000 headers of 8 KB", attack_many_headers),
    ("16 slow header senders", attack_slow_headers),
    ("16 idle keep-alive connections", attack_idle_keepalive),
    ("2,000 silent connections", attack_connect_flood),
    ("version check flood", attack_version_flood),
]


def stop_with_tricklers(server, scale):
    """SIGTERM while 16 clients trickle a request; a second one after 2 s if still running."""
    stop = threading.Event()
    held = []
    for _ in range(16):
        try:
            s = connect(server.port, "127.0.0.3", 2.0)
            s.sendall(b"GET " + TABLE.encode() + b" HTTP/1.1\r\n")
            held.append(s)
        except OSError:
            break

    def trickle():
        while not stop.is_set():
            for s in held:
                try:
                    s.sendall(b"X")
                except OSError:
                    pass
            stop.wait(0.2)
    t = threading.Thread(target=trickle)
    t.start()
    time.sleep(0.5)
    start = time.monotonic()
    server.proc.send_signal(signal.SIGTERM)
    second = None
    exited = None
    while time.monotonic() - start < 30:
        if server.proc.poll() is not None:
            exited = time.monotonic() - start
            break
        if second is None and time.monotonic() - start >= GOAL_STOP_S:
            server.proc.send_signal(signal.SIGTERM)
            second = time.monotonic() - start
        time.sleep(0.01)
    stop.set()
    t.join()
    for s in held:
        s.close()
    return exited, second


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("server")
    parser.add_argument("--quick", action="store_true", help="short, light attacks (the test suite's form)")
    parser.add_argument("--seconds", type=float, default=None, help="length of each attack")
    args = parser.parse_args()
    scale = 0.1 if args.quick else 1.0
    seconds = args.seconds if args.seconds else (1.0 if args.quick else 8.0)

    folder = tempfile.mkdtemp(prefix="tidewick-abuse-")
    server = Server(os.path.abspath(args.server), folder)
    ok = True
    try:
        if server.port <= 0:
            print("the server did not start:", open(os.path.join(folder, "server.err")).read(), file=sys.stderr)
            return 1
        print(f"{'attack':34} {'slowest normal':>15} {'failed':>7} {'peak RSS':>9}  note")
        slowest_all, failed_all = 0.0, 0
        for name, attack in ATTACKS:
            note = ""
            with Watch(server) as watch:
                def work(deadline, attack=attack):
                    nonlocal note
                    note = attack(server.port, deadline, scale)
                run_for(seconds, watch.stop, work)
            slowest = max(watch.latencies) if watch.latencies else float("inf")
            slowest_all = max(slowest_all, slowest)
            failed_all += watch.failures
            print(f"{name:34} {slowest:12.1f} ms {watch.failures:4d}/{len(watch.latencies):<3d}"
                  f"{watch.peak_rss:6.1f} MB  {note}", flush=True)
            if server.proc.poll() is not None:
                print("the server died", file=sys.stderr)
                return 1
        peak = server.peak_mb()
        exited, second = stop_with_tricklers(server, scale)
        print(f"slowest normal answer {slowest_all:.1f} ms, failed normal requests {failed_all}, "
              f"peak memory {peak:.1f} MB")
        if exited is None:
            print("stop with 16 trickling clients: still running 30 s after SIGTERM")
        else:
            how = f" (a second SIGTERM at {second:.1f} s)" if second is not None else ""
            print(f"stop with 16 trickling clients: exited {exited:.2f} s after SIGTERM{how}")
        ok = failed_all == 0 and exited is not None and (args.quick or second is None)
        server.err.flush()
        with open(os.path.join(folder, "server.err"), errors="replace") as f:
            errors = f.read()
        if "Sanitizer" in errors or "runtime error:" in errors:
            print("the server's sanitizer reported:\n" + errors[-4000:])
            ok = False
        if not args.quick:
            ok = ok and slowest_all < GOAL_SLOWEST_MS and peak < GOAL_PEAK_MB and exited < GOAL_STOP_S
        print("goals met" if ok else "goals missed")
        return 0 if ok else 1
    finally:
        server.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
