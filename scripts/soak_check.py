"""Checks an autoplayed run against the store it left: the driver's lines, the log, the rows.

Pure functions over text and dicts, so the soak script and its tests share them.
"""

import json
import re
from dataclasses import dataclass, field
from pathlib import Path

DEV_COINS = 16000  # what a development run sets the balance to at every level load
COINS_PER_PART = 5
BOSS_COINS = 200
BONUS_FACTOR = 3

LEVEL_KEY = "LEVELS_KEY"
NUMBER_KEY = "LEVEL_NO_KEY"
COINS_KEY = "VIRTUAL_CURRENCY"

_LEVEL = re.compile(
    r"autoplay: level=(\d+) index=(\d+) result=(won|lost) game_seconds=\d+\.\d\d kills=(\d+) "
    r"frames=(\d+) coins=(\d+) balance=(-?\d+)(?: .*)?$"
)
_BONUS = re.compile(r"autoplay: level=(\d+) bonus=(\d+) balance=(-?\d+)$")
_SUMMARY = re.compile(r"autoplay: levels=(\d+) won=(\d+) lost=(\d+)$")
_STUCK = re.compile(r"autoplay: level=\d+ index=\d+ not finished after")
_PAIR = re.compile(r"(\w+)=(\S+)")
# Keys an unknown driver line may carry for coins going out (a shop buy, a purchase page buy).
_SPENT_KEYS = ("price", "cost", "spent")
# Keys of lines that pay coins in (the game-over page's free gift).
_CREDIT_KEYS = ("free_gift",)
# Keys of lines on a level's menu, which a scene load brought (a development load grants the coins).
_MENU_KEYS = ("shop", "purchase")
_SANITIZER = re.compile(r"Sanitizer|runtime error:|==\d+==ERROR")
_OWNED = re.compile(r"(torso|hand|leg|helmet|gun|char|stick)\d+$")
_STARTERS = {"torso1", "hand1", "leg1", "helmet1", "gun1", "char0", "stick0"}
_WEAPON = re.compile(r"SelectThisWeapon: (\w+)")


@dataclass
class Game:
    """What the game's tables say about levels."""

    level_count: int
    boss_indices: frozenset

    def next_index(self, index, won):
        # After the last level play goes on from the first real one; the tutorial is never replayed.
        if not won:
            return index
        return index + 1 if index < self.level_count - 1 else 1


def load_game(content_dir):
    levels = json.loads((Path(content_dir) / "data" / "levels.json").read_text())["levels"]
    bosses = frozenset(i for i, level in enumerate(levels) if level.get("arena", {}).get("boss"))
    return Game(len(levels), bosses)


@dataclass
class Level:
    number: int
    index: int
    won: bool
    kills: int
    frames: int
    coins: int
    balance: int
    bonus: int = 0
    extra: list = field(default_factory=list)  # other driver lines while this level's pages were up


@dataclass
class Parsed:
    levels: list = field(default_factory=list)
    summary: tuple = None
    stuck: list = field(default_factory=list)
    other: list = field(default_factory=list)  # (line, {key: value}) of lines this checker does not know
    before_first: list = field(default_factory=list)  # unknown lines before the first level line


def parse_lines(lines):
    out = Parsed()
    for line in lines:
        line = line.rstrip("\n")
        if not line.startswith("autoplay: "):
            continue
        m = _LEVEL.match(line)
        if m:
            out.levels.append(
                Level(int(m[1]), int(m[2]), m[3] == "won", int(m[4]), int(m[5]), int(m[6]), int(m[7]))
            )
            continue
        m = _BONUS.match(line)
        if m and out.levels:
            out.levels[-1].bonus = int(m[2])
            out.levels[-1].extra.append(("bonus", line, {"bonus": m[2], "balance": m[3]}))
            continue
        m = _SUMMARY.match(line)
        if m:
            out.summary = (int(m[1]), int(m[2]), int(m[3]))
            continue
        if _STUCK.match(line):
            out.stuck.append(line)
            continue
        pairs = dict(_PAIR.findall(line))
        out.other.append((line, pairs))
        (out.levels[-1].extra if out.levels else out.before_first).append(("other", line, pairs))
    return out


def _int(value, default=None):
    try:
        return int(value)
    except (TypeError, ValueError):
        return default


def _store_int(rows, key):
    """An int row of a store read as {key: (kind, value)}; None when absent or another kind."""
    kind, value = rows.get(key, (None, None))
    return int(value) if kind == "int" else None


@dataclass
class Start:
    """The store before a run: where it starts and with what."""

    index: int = 0
    number: int = 1
    coins: int = 0


def start_from(rows):
    index = _store_int(rows, LEVEL_KEY)
    number = _store_int(rows, NUMBER_KEY)
    coins = _store_int(rows, COINS_KEY)
    return Start(0 if index is None else index, 1 if number is None else number, 0 if coins is None else coins)


def check_coins(levels, start_coins, dev, before_first=()):
    """Faults in the coin accounting of consecutive levels of one run, and the balance it ends at."""
    faults = []
    balance = start_coins
    on_menu = False  # a menu line (shop, purchase page) came since the last game-over page

    def other(line, pairs):
        nonlocal balance, on_menu
        menu = any(key in pairs for key in _MENU_KEYS)
        if dev and menu and not on_menu:
            balance = DEV_COINS  # the menu came with a load, and a development load grants
        on_menu = on_menu or menu
        balance = _apply_other(balance, line, pairs, faults)

    for _, line, pairs in before_first:
        other(line, pairs)
    for level in levels:
        where = f"level {level.number} (index {level.index})"
        if dev:
            balance = DEV_COINS  # the grant at the level's load
        on_menu = False
        if not level.won and level.coins != 0:
            faults.append(f"{where}: lost but paid {level.coins}")
        if level.coins % COINS_PER_PART:
            faults.append(f"{where}: paid {level.coins}, not a number of parts")
        allowed = balance + level.coins
        if level.balance < allowed:
            faults.append(f"{where}: balance {level.balance} below {allowed} ({balance} + {level.coins} paid)")
        elif level.balance > allowed:
            faults.append(f"{where}: balance {level.balance} above {allowed} ({balance} + {level.coins} paid)")
        balance = level.balance
        for kind, line, pairs in level.extra:
            if kind == "bonus":
                bonus, shown = int(pairs["bonus"]), int(pairs["balance"])
                if bonus != BONUS_FACTOR * level.coins:
                    faults.append(f"{where}: bonus {bonus} is not {BONUS_FACTOR} x {level.coins}")
                if shown != balance + bonus:
                    faults.append(f"{where}: balance {shown} after the bonus is not {balance} + {bonus}")
                balance = shown
            else:
                other(line, pairs)
    return faults, balance


def _apply_other(balance, line, pairs, faults):
    # A shop, purchase or gift line: the balance it shows is the one before it less what it spent plus
    # what it paid in. A line with a balance and neither is taken as it stands.
    shown = _int(pairs.get("balance"))
    if shown is None:
        return balance
    spent = next((_int(pairs[k], 0) for k in _SPENT_KEYS if k in pairs), None)
    paid = next((_int(pairs[k], 0) for k in _CREDIT_KEYS if k in pairs), None)
    if spent is None and paid is None:
        return shown
    expected = balance - (spent or 0) + (paid or 0)
    if shown != expected:
        faults.append(f"balance {shown} {'below' if shown < expected else 'above'} {expected} "
                      f"({balance} - {spent or 0} spent + {paid or 0} paid in): {line}")
    return shown


def bought(parsed):
    """Items the lines say became owned: shop cards unlocked, purchase page buys."""
    items = []
    for _, pairs in parsed.other:
        if "shop" in pairs and pairs.get("unlocked") == "yes" and "item" in pairs:
            items.append(pairs["item"])
        if "purchase" in pairs:
            items.append(pairs["purchase"])
    return items


def unowned(items, rows):
    return [f"{item} was bought but is not owned" for item in items if (_store_int(rows, item) or 0) < 1]


def check_progress(levels, start, game):
    """Faults in the level index and number of consecutive levels of one run, starting at `start`."""
    faults = []
    index, number = start.index, start.number
    for level in levels:
        where = f"level line {level.number} (index {level.index})"
        if level.index != index:
            faults.append(f"{where}: expected index {index}")
        if level.number != number:
            faults.append(f"{where}: expected number {number}")
        index = game.next_index(level.index, level.won)
        number = level.number + 1 if level.won else level.number
        if level.won and level.index in game.boss_indices and level.coins < BOSS_COINS:
            faults.append(f"{where}: a won boss level paid {level.coins}, less than {BOSS_COINS}")
    return faults, Start(index, number)


def check_run(parsed, before_rows, after_rows, game, dev, expected_levels=None):
    """Every fault of one whole run (it ended by itself) against the stores before and after it."""
    faults = []
    start = start_from(before_rows)
    if parsed.stuck:
        faults += [f"stuck: {line}" for line in parsed.stuck]
    if expected_levels is not None and len(parsed.levels) != expected_levels:
        faults.append(f"{len(parsed.levels)} level lines, {expected_levels} asked for")
    won = sum(1 for level in parsed.levels if level.won)
    if parsed.summary is None:
        faults.append("no summary line")
    elif parsed.summary != (len(parsed.levels), won, len(parsed.levels) - won):
        faults.append(f"summary {parsed.summary} disagrees with the level lines")
    progress_faults, end = check_progress(parsed.levels, start, game)
    faults += progress_faults
    coin_faults, balance = check_coins(parsed.levels, start.coins, dev, parsed.before_first)
    faults += coin_faults
    faults += check_store_after(after_rows, end, balance if parsed.levels or parsed.other else None, before_rows)
    faults += unowned(bought(parsed), after_rows)
    return faults


def check_store_after(rows, end, balance, before_rows):
    """The store a finished run left: where the lines say it ends, nothing owned lost."""
    faults = []
    stored = start_from(rows)  # a key never written reads as the game's default
    if stored.index != end.index:
        faults.append(f"stored index {rows.get(LEVEL_KEY)}, the lines end at {end.index}")
    if stored.number != end.number:
        faults.append(f"stored number {rows.get(NUMBER_KEY)}, the lines end at {end.number}")
    if balance is not None and stored.coins != balance:
        faults.append(f"stored coins {rows.get(COINS_KEY)}, the last line says {balance}")
    faults += lost_rows(before_rows, rows)
    return faults


def lost_rows(before, after):
    """Owned items (parts, weapons, characters, sticks: the catalogue's ids) that went away or down."""
    faults = []
    for key, (kind, value) in before.items():
        if kind != "int" or not _OWNED.match(key):
            continue
        old = _int(value, 0)
        if old < 1:
            continue
        new = _store_int(after, key)
        if new is None or new < old:
            faults.append(f"{key} went from {old} to {after.get(key)}")
    return faults


def check_after_kill(parsed, before_rows, after_rows, game):
    """A run killed at some moment: the store holds at least what its last line says, at most one more
    level beyond it, and nothing owned went away."""
    faults = []
    start = start_from(before_rows)
    progress_faults, end = check_progress(parsed.levels, start, game)
    faults += progress_faults
    coin_faults, balance = check_coins(parsed.levels, start.coins, False, parsed.before_first)
    faults += coin_faults
    # A key not written yet reads as the game's default, as the next launch will read it.
    stored = start_from(after_rows)
    index, number, coins = stored.index, stored.number, stored.coins
    # The level after the last line may have ended (won or lost) before its line came out.
    allowed = {(end.index, end.number), (game.next_index(end.index, True), end.number + 1)}
    if (index, number) not in allowed:
        faults.append(
            f"stored index {index} and number {number}; after the last line only {sorted(allowed)} can be"
        )
    # Coins below the last line's are a buy whose line did not come out: its item must be owned.
    printed = set(bought(parsed))
    unprinted = [item for item in gained(before_rows, after_rows) if item not in printed]
    if coins < balance and not unprinted:
        faults.append(f"stored coins {coins}, below the last line's {balance}")
    faults += unowned(printed, after_rows)
    faults += lost_rows(before_rows, after_rows)
    return faults


def mode_faults(log_text, dev):
    """A debug build is a development run (the coin grant at every level load); a release one is not."""
    granted = "development build: the coin balance" in log_text
    if dev and not granted:
        return ["a development run without the coin grant"]
    if not dev and granted:
        return ["a release run granted development coins"]
    return []


def log_faults(text, name):
    """Sanitizer reports and error lines of a log or an error stream."""
    faults = []
    for line in text.splitlines():
        if line.startswith("error: ") or _SANITIZER.search(line):
            faults.append(f"{name}: {line.strip()}")
    return faults


def weapons_chosen(log_text):
    return _WEAPON.findall(log_text)


def gained(before, after):
    """Items owned after a run and not before it (gift box parts, buys), not the first launch's."""
    def owned(rows):
        return {key for key, (kind, value) in rows.items() if kind == "int" and _OWNED.match(key)
                and _int(value, 0) >= 1 and key not in _STARTERS}
    return sorted(owned(after) - owned(before))


def features(parsed, game, log_text, before=None, after=None):
    """What came up in a run, as counts: weapon kinds, boss duels, bonus videos, items gained, other driver
    lines."""
    counts = {}

    def add(key, n=1):
        counts[key] = counts.get(key, 0) + n

    for weapon in weapons_chosen(log_text):
        add("weapon " + weapon)
    for level in parsed.levels:
        add("levels")
        add("won" if level.won else "lost")
        if level.index in game.boss_indices:
            add("boss levels")
            if level.won:
                add("boss duels won")
        if level.bonus:
            add("bonus videos")
        if level.index == game.level_count - 1 and level.won:
            add("wraps to the first level")
    for _, pairs in parsed.other:
        keys = [k for k in pairs if k not in ("level", "index", "balance")]
        if keys:
            add(keys[0])
    for item in gained(before or {}, after or {}):
        add("items gained")
        add("items gained: " + item.rstrip("0123456789"))
    add("boost button taps", log_text.count("autoplay: boost button tapped"))
    return {key: n for key, n in counts.items() if n}
