#!/usr/bin/env python3
"""A new player's first days in the hub through the desktop host and the real
game server, headless: the registration road, then (the tutorial marked done
on the server) the news page drawn and scrolled, a community sign-up, the
bind and the level board, then a later run on the same device that finds the
community login kept. Checks what the host logged, what the server stored and
the community store.

    run_hub.py --java JAVA --jar HOST_JAR --library LIB --assets ASSETS
               --server SERVER --work FOLDER --road ROAD_SCRIPT --hub HUB_SCRIPT
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_road import fail, start_server  # noqa: E402

NEWS = [{"title": "<b>開服公告</b>", "content": "歡迎各位勇者來到魔塔！"},
        {"title": "<b>維護預告</b>", "content": "伺服器將於每週一凌晨維護。"}]


def run_host(args, properties, log, frames, script, name):
    script_path = os.path.join(args.work, name + ".txt")
    if os.path.exists(script):
        shutil.copy(script, script_path)
    else:
        with open(script_path, "w", encoding="utf-8") as out:
            out.write(script)
    run = subprocess.run(
        [args.java, "-cp", args.jar, "com.tarnwick.gildmarchapp.HostLauncher", "--library", args.library,
         "--assets", args.assets, "--settings", properties, "--log", log, "--headless", "--frames", str(frames),
         "--frame-size", "320x568", "--script", script_path],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
    text = open(log, encoding="utf-8").read() if os.path.exists(log) else run.stdout
    if run.returncode != 0:
        fail("the host ended with %d in the %s run" % (run.returncode, name), text)
    return text


def expect_in_order(log, lines, what):
    at = 0
    for line in lines:
        found = log.find(line, at)
        if found < 0:
            fail("%s stopped before: %s" % (what, line), log)
        at = found + len(line)


def main():
    parser = argparse.ArgumentParser()
    for name in ("java", "jar", "library", "assets", "server", "work", "road", "hub"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    server, port, ca = start_server(args.server, args.work, args.assets, {"news": NEWS})
    store = os.path.join(args.work, "community-store.json")
    properties = os.path.join(args.work, "host.properties")
    with open(properties, "w", encoding="utf-8") as out:
        out.write("writableFolder=%s/files/\nserver.address=https://127.0.0.1:%d\ntls.caFile=%s\n"
                  "community.store=%s\ncommunity.nickname=勇者\n" % (args.work, port, ca, store))
    try:
        run_host(args, properties, os.path.join(args.work, "road.log"), 700, args.road, "road")
        db = sqlite3.connect(os.path.join(args.work, "server-data", "gildmarch.sqlite"))
        players = db.execute("select player_id from players where name = ?", ("勇者",)).fetchall()
        if len(players) != 1:
            sys.exit("the road registered %d players named 勇者" % len(players))
        player_id = players[0][0]
        db.execute("update players set tutorial_state = -1 where player_id = ?", (player_id,))
        db.commit()

        log = run_host(args, properties, os.path.join(args.work, "hub.log"), 560, args.hub, "hub")
        page = os.path.join(args.work, "files", "notices.html")
        expect_in_order(log, [
            '"event":"updateURL","url":"%s","flag":true,"loaded":true' % page,
            '"event":"webPageDrawn","url":"%s","width":250,"height":380,"notAvailable":false' % page,
            '"event":"removeWebView"',
            "CommunityPopup::showKTPlayLoginView()", "login success",
            "KTPlayControlPopup::bindKTPlay()", "ktplay bind success.",
            "KTPlayControlPopup::showLevelLeaderboard()", "error code: 100002"], "the hub")
        if '"event":"openURL"' in log:
            fail("dragging the page opened an address", log)
        accounts = json.load(open(store, encoding="utf-8"))["accounts"]
        if [a["nickname"] for a in accounts] != ["勇者"]:
            sys.exit("the community store holds %r" % accounts)
        links = db.execute("select community_uid from community_links where player_id = ?", (player_id,)).fetchall()
        if links != [(accounts[0]["userId"],)]:
            sys.exit("the server bound %r, the community signed up %s" % (links, accounts[0]["userId"]))

        # The next day on the same device: the community login is kept, the
        # social button opens the community menu at once.
        later = run_host(args, properties, os.path.join(args.work, "later.log"), 260,
                         "30 touch-begin 1 160 300\n31 touch-end 1 160 300\n"
                         "200 touch-begin 1 188 52\n201 touch-end 1 188 52\n"
                         "240 touch-begin 1 100 339\n241 touch-end 1 100 339\n", "later")
        expect_in_order(later, ["KTPlayControlPopup::showLevelLeaderboard()"], "the later run")
        if "CommunityPopup::showKTPlayLoginView()" in later:
            fail("the later run asked for the community login again", later)
    finally:
        server.terminate()
        server.wait(timeout=20)
    print("the hub showed the news page and player %d joined the community as %s"
          % (player_id, accounts[0]["userId"]))


if __name__ == "__main__":
    main()
