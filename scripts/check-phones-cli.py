#!/usr/bin/python3
"""bumpball --headless --phones as scripts use it: the log's "join: URL" line, the page and the
socket behind it on the loopback, and the "phone: seat N" line when a phone sits down.

  check-phones-cli.py BUMPBALL SCRATCH_DIR    exit 0 when all holds, 77 when it cannot be checked here
"""
import queue
import re
import shutil
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request


def main():
    try:
        import websocket  # Debian: python3-websocket
    except ImportError:
        print("skip: python3-websocket is not installed")
        return 77
    binary, scratch = sys.argv[1], sys.argv[2]
    shutil.rmtree(scratch, ignore_errors=True)
    game = subprocess.Popen([binary, "--headless", "--phones", "--seconds", "5", "--data-dir", scratch],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(line.rstrip("\n")) for line in game.stderr], daemon=True).start()

    def wait_for(pattern, seconds=10):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                line = lines.get(timeout=0.1)
            except queue.Empty:
                continue
            m = re.search(pattern, line)
            if m:
                return m
        return None

    try:
        join = wait_for(r"join: (http://[0-9.]+:([0-9]+)/\?t=([0-9a-f]{32}))$")
        if not join:
            print("no 'join: URL' line")
            return 1
        port, token = join.group(2), join.group(3)
        base = "http://127.0.0.1:" + port
        page = urllib.request.urlopen(base + "/?t=" + token, timeout=5).read().decode()
        if "<!doctype html>" not in page:
            print("the link does not give the page")
            return 1
        for wrong in ["/", "/?t=" + "0" * 32, "/etc/passwd?t=" + token]:
            try:
                urllib.request.urlopen(base + wrong, timeout=5)
                print("served " + wrong)
                return 1
            except urllib.error.HTTPError:
                pass
        phone = websocket.create_connection("ws://127.0.0.1:%s/ws?t=%s" % (port, token), timeout=5,
                                            suppress_origin=True)
        phone.send("hcli")
        seat = phone.recv()
        if seat != "s 0 #db2433":
            print("the phone was told %r" % seat)
            return 1
        if not wait_for(r"phone: seat 0$"):
            print("no 'phone: seat 0' line")
            return 1
        phone.send("d")
        phone.send("u")
        phone.close()
        if not wait_for(r"phone: left seat 0$"):
            print("no line for the phone leaving")
            return 1
        if game.wait(timeout=30) != 0:
            print("the game exited with %d" % game.returncode)
            return 1
        print("phones on the command line: ok")
        return 0
    finally:
        if game.poll() is None:
            game.kill()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
