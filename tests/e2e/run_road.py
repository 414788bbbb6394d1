#!/usr/bin/env python3
"""Plays the road of a new player through the desktop host and the real game
server, paced at 30 frames per second, then checks what the host logged and
what the server stored.

    run_road.py --java JAVA --jar HOST_JAR --library LIB --assets ASSETS
                --server SERVER --work FOLDER --script INPUT [--frames N]
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time


def start_server(server, work, assets, extra=None):
    settings = os.path.join(work, "server.json")
    with open(settings, "w", encoding="utf-8") as out:
        json.dump(dict({"port": 0, "dataDir": os.path.join(work, "server-data"),
                        "generalDataDir": os.path.join(assets, "Common", "GeneralData")}, **(extra or {})), out)
    stdout = open(os.path.join(work, "server.out"), "w", encoding="utf-8")
    process = subprocess.Popen([server, settings], stdout=stdout, stderr=subprocess.STDOUT)
    deadline = time.time() + 20
    port = ca = None
    while time.time() < deadline and port is None:
        if process.poll() is not None:
            break
        time.sleep(0.1)
        with open(os.path.join(work, "server.out"), encoding="utf-8") as text:
            for line in text:
                if line.startswith("CA file: "):
                    ca = line[len("CA file: "):].strip()
                if line.startswith("port: "):
                    port = int(line[len("port: "):])
    if port is None:
        process.kill()
        sys.exit("the server did not start; see " + os.path.join(work, "server.out"))
    return process, port, ca


def fail(message, log):
    sys.exit(message + "\n--- host log (last 80 lines) ---\n" + "\n".join(log.splitlines()[-80:]))


def main():
    parser = argparse.ArgumentParser()
    for name in ("java", "jar", "library", "assets", "server", "work", "script"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--frames", type=int, default=960)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    server, port, ca = start_server(args.server, args.work, args.assets)
    try:
        properties = os.path.join(args.work, "host.properties")
        with open(properties, "w", encoding="utf-8") as out:
            out.write("writableFolder=%s/files/\nserver.address=https://127.0.0.1:%d\ntls.caFile=%s\n"
                      % (args.work, port, ca))
        host_log = os.path.join(args.work, "host.log")
        run = subprocess.run(
            [args.java, "-cp", args.jar, "com.tarnwick.gildmarchapp.HostLauncher", "--library", args.library,
             "--assets", args.assets, "--settings", properties, "--log", host_log, "--frames", str(args.frames),
             "--frame-size", "320x568", "--script", args.script],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
    finally:
        server.terminate()
        server.wait(timeout=20)
    log = open(host_log, encoding="utf-8").read() if os.path.exists(host_log) else run.stdout
    if run.returncode != 0:
        fail("the host ended with %d" % run.returncode, log)

    # The host's own record of the start-up: the banner and the call-back reminder.
    for event in ('"event":"showBannerAds"', '"event":"clearLocalNotification"',
                  '"event":"showLocalNotification","text":"起床啊!你已經睡了三天三夜,被魔軍包圍了!","delay":259200,"id":1'):
        if event not in log:
            fail("the host was not asked for " + event, log)
    # The road, in order.
    road = ["ServerManager::system_checkUpdate()", "id <= 0, go register", "RegisterLayer::startUp()",
            "RegisterLayer::switchNextState(3)", "RegisterLayer::switchNextState(4)",
            "ServerManager::registration_register()", "RegisterLayer::switchNextState(6)",
            "ServerManager::gameLogin_login()", "TutorialManager::resumeTutorial() checkpoint 1",
            "StoryLayer complete Story1", "ServerManager::inGame_startSingleBattle()",
            "ServerManager::inGame_createSinglePlayBattleCompleted()"]
    at = 0
    for line in road:
        found = log.find(line, at)
        if found < 0:
            fail("the road stopped before: " + line, log)
        at = found + len(line)

    db = sqlite3.connect(os.path.join(args.work, "server-data", "gildmarch.sqlite"))
    players = db.execute("select player_id, selected_hero, tutorial_state from players where name = ?",
                         ("勇者",)).fetchall()
    if len(players) != 1:
        sys.exit("the server holds %d players named 勇者" % len(players))
    player_id, hero, checkpoint = players[0]
    if hero != 3 or checkpoint != 3:
        sys.exit("the new player has hero %d and checkpoint %d (expected 3 and 3)" % (hero, checkpoint))
    battles = db.execute("select level_key from battles where player_id = ?", (player_id,)).fetchall()
    if battles != [("level1",)]:
        sys.exit("the new player's battles: %r (expected one of level1)" % battles)
    print("the road reached the first battle: player %d, checkpoint 3, battle of level1" % player_id)


if __name__ == "__main__":
    main()
