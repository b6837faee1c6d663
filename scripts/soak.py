#!/usr/bin/env python3
"""Kills headless autoplay at random moments and checks the saved progress after every kill.

For each driving scene a fresh data folder is played by `busline --headless --autoplay` again and
again, each run SIGKILLed after a random delay. After each kill the store must pass
`PRAGMA integrity_check`, and the coins it holds must be what its counters say was earned, less
what can have been spent:

- an open-world ride ("DayScene", "FreeMode", "NightScene") pays its fare and the first bonus of
  its scene load, 75, together with "CompletedRides" (and "FirstFiveRidesCount", which must be
  min(5, "CompletedRides")): 250 for each of the five introductory rides, then the fare of the
  ride board's card, 200 to 650 in steps of 50;
- a career level pays each task and its end, with the bonus growing by 25 per payment in the scene
  load: level 0 (one ride) pays 325 for the walk-in and 350 for the boarding, then 375 at the end;
  a later level of two rides 325, 350 and 375 for the first boarding, its drop and the second
  boarding, then 400 at the end, and one of a single ride 325 for its boarding and 350 at the end. The end comes with "CM_Levels" + 1 (a run may go on to the next
  level); tasks have no stored counter, so a run may add the task pay of each attempt it started.
  The soak plays the newest unlocked level, and starts a new career once all 50 are unlocked, as
  later ends count nothing;
- a parking level pays 325 with "CompletedParkingRides" (a run that leaves its scene for the
  menu goes on with the mode the menu offers, so any run may hold parking levels and rides);
- a walker run over takes 20 coins, without a counter, so twenties may be missing (the autopilot
  spends no coins: it refills no tank).

The garage ("Selection") is killed at its writes instead, as its purchases take a few frames
of a run: each run starts from the same save with coins for everything, presses its way through
a purchase, upgrade steps and the videos that unlock a bus, and is killed by strace at a random
one of its writes to the disk. Every bus owned must then have been paid for (or unlocked by its
videos), every step bought must have its coins taken, and the coins must be what is left.

Then one long autoplay under the ASan build, and one in the release build, with their resident
memory sampled.
Only the Python standard library is used (sqlite3 for the checks).
"""

import argparse
import itertools
import json
import multiprocessing
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

OPEN_WORLD = ("DayScene", "FreeMode", "NightScene")
CAREER = "CareerDayScene"
GARAGE = "Selection"
GARAGE_COINS = 30000
# The coach bought and upgraded, the articulated bus unlocked by its six videos, the shuttle bought.
GARAGE_PRESSES = (["Next", "Unlock/Buy"] + ["Upgrades/Speed"] * 5 + ["Upgrades/Handling"] * 2
                  + ["Next"] + ["Unlock/Videos"] * 6 + ["Upgrades/Speed", "Next", "Unlock/Buy"]
                  + ["Upgrades/Brakes"] * 3)
STEP_COUNTERS = ("SpeedCounter", "HandlingCounter", "BrakeCounter", "GripCounter")
INTRODUCTORY_FARE = 250
BOARD_FARES = range(200, 651, 50)
FIRST_BONUS = 75
CRASH_PENALTY = 20
MAX_HITS_PER_RUN = 20
PARKING_PAY = 250 + 75
LAST_UNLOCKING_LEVEL = 49
MOST_RIDES = 10000  # the most --rides takes; the runs are killed long before
FIRST_REFUSAL_CODE = 100  # the command line's own exit codes start here


def read_store(data_dir, ints_only=True):
    """The integrity verdict and the keys of the store (the integer ones only unless told
    otherwise), as the next start would find it."""
    path = os.path.join(data_dir, "prefs.db")
    if not os.path.exists(path):
        return "ok", {}
    db = sqlite3.connect(path)
    try:
        verdict = "\n".join(row[0] for row in db.execute("PRAGMA integrity_check"))
        try:
            rows = db.execute("SELECT key, value FROM prefs").fetchall()
        except sqlite3.OperationalError:
            rows = []  # killed before the table was made
    finally:
        db.close()
    return verdict, {key: value for key, value in rows if isinstance(value, int) or not ints_only}


def career_pays(level):
    """The ways an attempt at `level` can pay: its task payments in order and the pay of its end.
    A later level has two rides, or one where no pickup lies near enough to its drop."""
    if level == 0:
        return [([325, 350], 375)]
    return [([325, 350, 375], 400), ([325], 350)]


def career_sums(level, attempts, completed):
    """Every coin total a run of `attempts` scene loads from `level` on can have paid, when
    `completed` of them reached their level's end, each level the one after the last."""
    ended = {0}
    for played in range(level, level + completed):
        ended = {total + sum(tasks) + end for total in ended for tasks, end in career_pays(played)}
    partial = sorted({sum(tasks[:n])
                      for played in (level, level + completed)
                      for tasks, _ in career_pays(played)
                      for n in range(len(tasks) + 1)})
    return {total + sum(rest) for total in ended
            for rest in itertools.combinations_with_replacement(partial,
                                                                max(attempts - completed, 0))}


def spent(delta):
    """Every amount `delta` can have been before walkers run over took their coins."""
    return {delta + CRASH_PENALTY * hits for hits in range(MAX_HITS_PER_RUN + 1)}


def explained(delta, sums):
    return bool(spent(delta) & set(sums))


def ride_pays(rides, introductory):
    """Every total `rides` open-world rides, `introductory` of them at the fixed fare, can pay."""
    board = rides - introductory
    return {FIRST_BONUS * rides + INTRODUCTORY_FARE * introductory + sum(cards)
            for cards in itertools.combinations_with_replacement(BOARD_FARES, max(board, 0))}


def other_modes_pays(before, after):
    """Every total the rides and parking levels counted between `before` and `after` can pay."""
    def counted(key):
        return after.get(key, 0) - before.get(key, 0)
    parking = PARKING_PAY * counted("CompletedParkingRides")
    return {parking + pay
            for pay in ride_pays(counted("CompletedRides"), counted("FirstFiveRidesCount"))}


def check_run(scene, level, before, after, starts):
    """None when `after` follows from `before`, else what is wrong."""
    money_before = before.get("Money")
    money_after = after.get("Money")
    if money_after is None:
        counted = after.get("CompletedRides", 0) or after.get("CM_Levels", 0)
        return "rides or levels were counted but no coins stored" if counted else None
    if money_before is None:
        money_before = 250  # the wallet's first amount, created during this run
    delta = money_after - money_before
    if scene in OPEN_WORLD:
        rides = after.get("CompletedRides", 0) - before.get("CompletedRides", 0)
        if rides < 0:
            return f"CompletedRides went back by {-rides}"
        if after.get("FirstFiveRidesCount", 0) != min(5, after.get("CompletedRides", 0)):
            return "FirstFiveRidesCount and CompletedRides disagree"
        if not explained(delta, other_modes_pays(before, after)):
            return f"{rides} rides counted, coins changed by {delta}"
        return None
    levels = after.get("CM_Levels", 0) - before.get("CM_Levels", 0)
    if levels < 0:
        return f"CM_Levels went back by {-levels} at level {level}"
    career = career_sums(level, max(starts, levels, 1), levels)
    if not explained(delta, {c + o for c in career for o in other_modes_pays(before, after)}):
        return f"level {level}: CM_Levels +{levels}, {starts} scene loads, coins changed by {delta}"
    return None


def count_starts(analytics, offset):
    """Scene starts logged after `offset`, and the new end of the log."""
    if not os.path.exists(analytics):
        return 0, 0
    with open(analytics, "rb") as log:
        log.seek(offset)
        lines = log.read().split(b"\n")
    starts = 0
    for line in lines:
        try:
            starts += json.loads(line)[-1] == "Start"
        except (ValueError, IndexError):
            pass  # the last, cut line of a killed run
    return starts, os.path.getsize(analytics)


def steps_cost(steps):
    """Coins the first `steps` upgrade steps of a specification cost: 100, 200, ... 500."""
    return sum(100 * (step + 1) for step in range(steps))


def check_garage(buses, store):
    """None when every purchase in `store` is whole and paid for, else what is wrong."""
    paid = 0
    for index, bus in enumerate(buses):
        owned = store.get(bus["name"]) == "true" and not bus["owned"]
        videos = store.get(f"UnlockVideoCounter{index}", 0)
        if videos >= bus["videosToUnlock"] and not owned and not bus["owned"]:
            return f"{bus['name']}: {videos} videos watched but not unlocked"
        if owned and videos < bus["videosToUnlock"]:
            paid += bus["price"]
        for counter in STEP_COUNTERS:
            steps = store.get(f"{counter}{index}", 0)
            if steps and not (owned or bus["owned"]):
                return f"{bus['name']}: {steps} steps of {counter} on a bus not owned"
            paid += steps_cost(steps)
    money = store.get("Money", GARAGE_COINS)
    if money != GARAGE_COINS - paid:
        return f"{paid} coins of purchases, but the coins went from {GARAGE_COINS} to {money}"
    return None


def soak_garage(job):
    scene, busline, kills, _, seed, work = job
    rng = random.Random(f"{seed}-{scene}")
    report = {"scene": scene, "kills": 0, "runs": 0, "exits": {}, "failures": [], "positions": 0}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets",
                           "buses.json")) as catalogue:
        buses = json.load(catalogue)["buses"]
    saved = os.path.join(work, "garage-seed")
    subprocess.run([busline, "prefs", "set", "Money", str(GARAGE_COINS), "--data-dir", saved],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    command = [busline, "--headless", "--scene", GARAGE, "--seconds", "1"]
    for press in GARAGE_PRESSES:
        command += ["--press", f"{GARAGE}/{press}"]
    trace = ["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=pwrite64"]

    def run(data, *inject):
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(saved, data)
        with open(os.path.join(work, "garage-last-run.txt"), "w") as output:
            return subprocess.run(trace + list(inject) + command + ["--data-dir", data],
                                  stdout=output, stderr=subprocess.STDOUT).returncode

    data = os.path.join(work, GARAGE)
    counted = os.path.join(work, "garage-writes.txt")
    run(data, "-o", counted)
    with open(counted) as writes:
        report["positions"] = sum(1 for line in writes if "pwrite64(" in line)
    _, store = read_store(data, ints_only=False)
    problem = check_garage(buses, store)
    if problem or store.get("Shuttle") != "true":
        report["failures"].append(f"the run without a kill: {problem or 'it bought nothing'}")
        report["final"] = store
        return report
    for run_index in range(kills):
        code = run(data, "-e", f"inject=pwrite64:signal=SIGKILL:when="
                               f"{rng.randint(1, report['positions'])}")
        if code == -signal.SIGKILL:
            report["kills"] += 1
        else:
            report["exits"][code] = report["exits"].get(code, 0) + 1
        verdict, store = read_store(data, ints_only=False)
        problem = "integrity: " + verdict if verdict != "ok" else check_garage(buses, store)
        if problem:
            report["failures"].append(f"run {run_index}: {problem}")
        report["runs"] = run_index + 1
    report["final"] = store
    return report


def soak_scene(job):
    scene, busline, kills, max_delay, seed, work = job
    rng = random.Random(f"{seed}-{scene}")
    report = {"scene": scene, "kills": 0, "runs": 0, "exits": {}, "failures": [], "careers": 1}
    data = os.path.join(work, scene)
    os.makedirs(data, exist_ok=True)
    analytics = os.path.join(data, "analytics.jsonl")
    _, before = read_store(data)
    offset = 0
    with open(os.path.join(work, scene + ".log"), "w") as log:
        # A run that ends by itself (a career level ends on the menu this build lacks) is checked
        # too, but only kills count.
        for run in itertools.count():
            if report["kills"] >= kills or run >= 4 * kills:
                break
            level = before.get("CM_Levels", 0)
            if level > LAST_UNLOCKING_LEVEL:
                # Level ends no longer count from here: a new player starts the career again.
                report["careers"] += 1
                data = os.path.join(work, f"{scene}-{report['careers']}")
                os.makedirs(data)
                analytics = os.path.join(data, "analytics.jsonl")
                before, offset, level = {}, 0, 0
            command = [busline, "--headless", "--scene", scene, "--autoplay", "--rides",
                       str(MOST_RIDES),
                       "--data-dir", data, "--seed", str(rng.randrange(1 << 31))]
            if scene == CAREER:
                command += ["--level", str(level)]
            with open(os.path.join(data, "last-run.txt"), "w") as output:
                game = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT)
                try:
                    game.wait(timeout=rng.uniform(0.0, max_delay))
                    report["exits"][game.returncode] = report["exits"].get(game.returncode, 0) + 1
                    if game.returncode >= FIRST_REFUSAL_CODE:
                        report["failures"].append(f"run {run}: the game refused {command}")
                        break
                except subprocess.TimeoutExpired:
                    game.send_signal(signal.SIGKILL)
                    game.wait()
                    report["kills"] += 1
            verdict, after = read_store(data)
            starts, offset = count_starts(analytics, offset)
            problem = "integrity: " + verdict if verdict != "ok" else None
            problem = problem or check_run(scene, level, before, after, starts)
            if problem:
                report["failures"].append(f"run {run}: {problem}")
                log.write(f"run {run}: {problem}\n  before {before}\n  after  {after}\n")
                log.flush()
            before = after
            report["runs"] = run + 1
    report["final"] = before
    return report


def sample_memory(name, busline, rides, work, interval=0.5):
    """One autoplay of `rides` rides with its resident memory sampled every `interval` seconds;
    the samples go to <name>-memory.csv as seconds, rides done, megabytes."""
    data = os.path.join(work, name)
    # With a ride on the record the menu has unlocked every mode, so the next button reloads.
    subprocess.run([busline, "prefs", "set", "CompletedRides", "1", "--data-dir", data],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1")
    start = time.monotonic()
    samples = []
    log_path = os.path.join(work, name + "-run.txt")
    with open(log_path, "w") as output:
        game = subprocess.Popen([busline, "--headless", "--scene", "DayScene", "--autoplay",
                                 "--rides", str(rides), "--data-dir", data, "--seed", "1"],
                                stdout=output, stderr=subprocess.STDOUT, env=env)
        while game.poll() is None:
            with open(log_path) as progress:
                done = progress.read().count(" done: ")
            try:
                with open(f"/proc/{game.pid}/status") as status:
                    rss = [int(line.split()[1]) / 1024 for line in status if line.startswith("VmRSS:")]
            except (FileNotFoundError, ProcessLookupError):
                break
            if rss and done > 0:  # from the first ride on: start-up is not the steady state
                samples.append((time.monotonic() - start, done, rss[0]))
            time.sleep(interval)
    with open(os.path.join(work, name + "-memory.csv"), "w") as csv:
        csv.writelines(f"{t:.1f},{n},{m:.1f}\n" for t, n, m in samples)
    with open(log_path) as output:
        text = output.read()
    sanitizer = "ERROR: AddressSanitizer" in text or "runtime error:" in text
    return game.returncode, text.count(" done: "), samples, sanitizer


def memory_summary(samples, rides):
    """Resident megabytes after the first, the middle and the last ride."""
    def after(ride):
        return next((m for _, n, m in samples if n >= ride), samples[-1][2] if samples else 0.0)
    return (f"resident {after(1):.0f} MB after ride 1, {after(rides // 2):.0f} after ride "
            f"{rides // 2}, {after(rides):.0f} after ride {rides}, peak "
            f"{max((m for _, _, m in samples), default=0.0):.0f}")


def run_job(job):
    return soak_garage(job) if job[0] == GARAGE else soak_scene(job)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--busline", default="build/busline")
    parser.add_argument("--asan-busline", default="build-asan/busline")
    parser.add_argument("--kills", type=int, default=1000, help="kills per scene")
    parser.add_argument("--max-delay", type=float, default=3.0,
                        help="most seconds an open-world run lives before its kill")
    # A career run ends by itself after one level, within a second or so of real time; killing
    # within twice that spreads the kills over the whole level, and the runs that end first are
    # checked too.
    parser.add_argument("--career-max-delay", type=float, default=2.0,
                        help="most seconds a career run lives before its kill")
    parser.add_argument("--scenes", default=",".join((CAREER,) + OPEN_WORLD + (GARAGE,)))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--asan-rides", type=int, default=100, help="0 skips the ASan run")
    parser.add_argument("--work", help="folder for the data folders (default: a new temporary one)")
    args = parser.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="busline-soak-")
    os.makedirs(work, exist_ok=True)
    print(f"soak: {args.kills} kills per scene, in {work}", flush=True)
    jobs = [(scene, os.path.abspath(args.busline), args.kills,
             args.career_max_delay if scene == CAREER else args.max_delay, args.seed, work)
            for scene in args.scenes.split(",") if scene]
    failed = False
    if any(job[0] == GARAGE for job in jobs) and shutil.which("strace") is None:
        print("soak: the garage is killed at its writes by strace, which is not installed")
        return 1
    with multiprocessing.Pool(max(len(jobs), 1)) as pool:
        for report in pool.imap_unordered(run_job, jobs):
            final = report["final"]
            if report["scene"] == GARAGE:
                print(f"soak {GARAGE}: {report['kills']} kills at its {report['positions']} "
                      f"writes in {report['runs']} runs, exits {report['exits']}, Money "
                      f"{final.get('Money')}; {len(report['failures'])} failed checks", flush=True)
                for failure in report["failures"][:10]:
                    print("  " + failure)
                failed = failed or bool(report["failures"])
                continue
            print(f"soak {report['scene']}: {report['kills']} kills in {report['runs']} runs, "
                  f"exits {report['exits']}, "
                  f"Money {final.get('Money')}, CompletedRides {final.get('CompletedRides', 0)}, "
                  f"CM_Levels {final.get('CM_Levels', 0)}"
                  + (f" (career {report['careers']})" if report["scene"] == CAREER else "")
                  + f"; {len(report['failures'])} failed checks",
                  flush=True)
            for failure in report["failures"][:10]:
                print("  " + failure)
            failed = failed or bool(report["failures"])

    if args.asan_rides > 0:
        # The release build for comparison: ASan holds freed memory in quarantine (256 MB by
        # default), which grows the resident size of a long run by itself.
        for name, busline in (("release", args.busline), ("asan", args.asan_busline)):
            code, rides, samples, sanitizer = sample_memory(
                name, os.path.abspath(busline), args.asan_rides, work)
            print(f"{name}: {rides} rides, exit {code}, {memory_summary(samples, args.asan_rides)}"
                  f"{', sanitizer report' if sanitizer else ''}", flush=True)
            failed = failed or code != 0 or sanitizer or rides < args.asan_rides
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
