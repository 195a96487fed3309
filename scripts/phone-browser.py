#!/usr/bin/python3
"""A phone's browser for tests: headless Chromium driven through its DevTools protocol.

Reads one command a line on stdin and answers one line on stdout ("ok ..." or "error ...").
The first line it prints is "ready", or "skip: <reason>" when Chromium cannot start here.

  open URL      open the page in a phone-sized tab with touch; answers once the page shows its seat
  down / up     a finger on the middle of the screen / lifted
  fingers N     N fingers (0 to 3) on the button, added or lifted one at a time
  text          the page's status line
  shot FILE     a PNG of the tab
  close         close the tab (the finger still on it)
  quit
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

WIDTH, HEIGHT = 390, 844


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Browser:
    def __init__(self):
        import websocket  # Debian: python3-websocket

        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise RuntimeError("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="bumpball-phone-")
        self.proc = subprocess.Popen(
            [exe, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
             "--remote-debugging-port=0", "--remote-allow-origins=*", "--disable-dev-shm-usage",
             "--user-data-dir=" + self.profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = self._devtools_url(time.time() + 30)
        self.ws = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.session = None
        self.target = None
        self.down = 0

    def _devtools_url(self, deadline):
        found = {}

        def read():
            for line in self.proc.stderr:
                m = re.search(r"DevTools listening on (ws://\S+)", line)
                if m and "url" not in found:
                    found["url"] = m.group(1)
        threading.Thread(target=read, daemon=True).start()
        while time.time() < deadline and "url" not in found:
            if self.proc.poll() is not None:
                raise RuntimeError("chromium exited with code %s" % self.proc.returncode)
            time.sleep(0.05)
        if "url" not in found:
            raise RuntimeError("chromium gave no DevTools address")
        return found["url"]

    def call(self, method, params=None, session=True, timeout=20):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        deadline = time.time() + timeout
        while time.time() < deadline:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            self.events.append(reply)
        raise RuntimeError(method + " timed out")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def open(self, url):
        self.down = 0
        self.target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": self.target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 2, "mobile": True})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.call("Page.enable")
        self.call("Page.navigate", {"url": url})
        deadline = time.time() + 15
        while time.time() < deadline:
            text = self.evaluate("document.getElementById('who') ? document.getElementById('who').textContent : ''")
            if text and text.startswith("player"):
                return text
            time.sleep(0.05)
        raise RuntimeError("the page never showed a seat (last: %r)" % text)

    def fingers(self, count):
        """Puts fingers down or lifts them, one at a time, the last one first."""
        count = max(0, min(3, count))
        spots = [(WIDTH * 0.5, HEIGHT * 0.5), (WIDTH * 0.3, HEIGHT * 0.7), (WIDTH * 0.7, HEIGHT * 0.3)]
        while self.down != count:
            adding = self.down < count
            self.down += 1 if adding else -1
            points = [{"x": x, "y": y, "id": i + 1} for i, (x, y) in enumerate(spots[:self.down])]
            self.call("Input.dispatchTouchEvent", {"type": "touchStart" if adding else "touchEnd",
                                                   "touchPoints": points})

    def shot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close_tab(self):
        self.call("Target.closeTarget", {"targetId": self.target}, session=False)
        self.session = None

    def quit(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:  # already gone
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def main():
    try:
        browser = Browser()
    except Exception as problem:  # no browser here: the test skips
        say("skip: " + str(problem).splitlines()[0])
        return 0
    say("ready")
    try:
        for line in sys.stdin:
            command, _, argument = line.strip().partition(" ")
            try:
                if command == "open":
                    say("ok " + browser.open(argument))
                elif command == "down":
                    browser.fingers(1)
                    say("ok")
                elif command == "up":
                    browser.fingers(0)
                    say("ok")
                elif command == "fingers":
                    browser.fingers(int(argument))
                    say("ok")
                elif command == "text":
                    say("ok " + str(browser.evaluate("document.getElementById('who').textContent")))
                elif command == "shot":
                    browser.shot(argument)
                    say("ok")
                elif command == "close":
                    browser.close_tab()
                    say("ok")
                elif command == "quit":
                    say("ok")
                    break
                else:
                    say("error unknown command")
            except Exception as problem:
                say("error " + str(problem).splitlines()[0])
    finally:
        browser.quit()
    return 0


if __name__ == "__main__":
    os.environ.setdefault("HOME", tempfile.gettempdir())
    sys.exit(main())
