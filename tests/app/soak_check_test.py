#!/usr/bin/env python3
"""The soak's checker: it must pass sound runs and name every kind of inconsistency it is there for."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
sys.dont_write_bytecode = True  # no __pycache__ in the tree
import soak_check as check  # noqa: E402

GAME = check.Game(13, frozenset({4, 8, 12}))


def level(number, index, result, coins, balance, kills=3):
    return (f"autoplay: level={number} index={index} result={result} game_seconds=20.00 kills={kills} "
            f"frames=1300 coins={coins} balance={balance}")


def store(index, number, coins=None, **owned):
    rows = {check.LEVEL_KEY: ("int", str(index)), check.NUMBER_KEY: ("int", str(number))}
    if coins is not None:
        rows[check.COINS_KEY] = ("int", str(coins))
    rows.update({key: ("int", str(value)) for key, value in owned.items()})
    return rows


def summary(lines):
    levels = [line for line in lines if " result=" in line]
    won = sum(" result=won " in line for line in levels)
    return lines + [f"autoplay: levels={len(levels)} won={won} lost={len(levels) - won}"]


class ReleaseRun(unittest.TestCase):
    """Real coin accounting: every coin comes from a level line or a bonus line."""

    # Index 11 won, 12 (boss) won, then the wrap to index 1, lost and won again.
    SOUND = [
        level(12, 11, "won", 40, 140),
        "autoplay: level=12 bonus=120 balance=260",
        level(13, 12, "won", 230, 490),
        level(14, 1, "lost", 0, 490),
        level(14, 1, "won", 25, 515),
    ]

    def faults(self, lines, after, before=None, dev=False):
        before = before if before is not None else store(11, 12, 100, gun3=1)
        return check.check_run(check.parse_lines(summary(lines)), before, after, GAME, dev)

    def test_a_sound_run_across_a_boss_level_and_the_wrap_passes(self):
        self.assertEqual(self.faults(self.SOUND, store(2, 15, 515, gun3=1)), [])

    def test_each_inconsistency_is_named(self):
        cases = [
            # (what is wrong, lines, store after, a word the fault must hold)
            ("coins lost on the way", [level(12, 11, "won", 40, 130)], store(12, 13, 130, gun3=1), "below"),
            ("coins from nowhere", [level(12, 11, "won", 40, 150)], store(12, 13, 150, gun3=1), "above"),
            ("a loss that pays", [level(12, 11, "lost", 10, 110)], store(11, 12, 110, gun3=1), "lost but paid"),
            ("a win that stays", [level(12, 11, "won", 40, 140), level(12, 11, "won", 40, 180)],
             store(12, 13, 180, gun3=1), "expected index 12"),
            ("no wrap after the last level", [level(13, 12, "won", 200, 300), level(14, 13, "won", 5, 305)],
             store(14, 15, 305, gun3=1), "expected index 1"),
            ("the boss pays too little", [level(12, 11, "won", 40, 140), level(13, 12, "won", 30, 170)],
             store(1, 14, 170, gun3=1), "boss"),
            ("a bonus that is not three times", [level(12, 11, "won", 40, 140),
                                                 "autoplay: level=12 bonus=100 balance=240"],
             store(12, 13, 240, gun3=1), "bonus 100"),
            ("the store behind its lines", [level(12, 11, "won", 40, 140)], store(11, 12, 140, gun3=1),
             "stored index"),
            ("coins not stored", [level(12, 11, "won", 40, 140)], store(12, 13, 100, gun3=1), "stored coins"),
            ("an owned part gone", [level(12, 11, "won", 40, 140)], store(12, 13, 140), "gun3"),
        ]
        for what, lines, after, word in cases:
            with self.subTest(what):
                found = self.faults(lines, after)
                self.assertTrue(any(word in f for f in found), f"{word!r} not in {found}")

    def test_shop_purchase_and_gift_lines_move_the_coins_by_what_they_say_and_their_items_stay_owned(self):
        gift = "autoplay: level=12 free_gift=50 balance=190"
        shop = "autoplay: level=13 shop=TorsoVIP item=torso2 price=150 videos=0/0 unlocked=yes balance=40"
        purchase = "autoplay: level=13 purchase=char1 list=character_template_key price=30 balance=10"
        sound = [level(12, 11, "won", 40, 140), gift, shop, purchase]
        owned = store(12, 13, 10, gun3=1, torso2=1, char1=1)
        self.assertEqual(self.faults(sound, owned), [])
        cases = [
            ("a gift that pays less", [level(12, 11, "won", 40, 140), gift.replace("190", "180")],
             store(12, 13, 180, gun3=1), "below"),
            ("a buy that takes more", [level(12, 11, "won", 40, 140), gift, shop.replace("=40", "=30")],
             store(12, 13, 30, gun3=1, torso2=1), "below"),
            ("a buy that takes nothing", [level(12, 11, "won", 40, 140), gift, shop.replace("=40", "=190")],
             store(12, 13, 190, gun3=1, torso2=1), "above"),
            ("a bought card not owned", sound, store(12, 13, 10, gun3=1, char1=1), "torso2"),
            ("a bought character not owned", sound, store(12, 13, 10, gun3=1, torso2=1), "char1"),
        ]
        for what, lines, after, word in cases:
            with self.subTest(what):
                found = self.faults(lines, after)
                self.assertTrue(any(word in f for f in found), f"{word!r} not in {found}")


class DevelopmentRun(unittest.TestCase):
    def test_each_load_grants_again_and_a_release_run_is_held_to_real_coins(self):
        lines = summary([
            level(1, 0, "won", 15, 16015),
            "autoplay: level=1 free_gift=50 balance=16065",
            # The next level's menu came with a load: the shop spends from the grant.
            "autoplay: level=2 shop=TorsoVIP item=torso2 price=150 videos=0/0 unlocked=yes balance=15850",
            "autoplay: level=2 purchase=char1 list=character_template_key price=100 balance=15750",
            level(2, 1, "lost", 0, 16000),
        ])
        parsed = check.parse_lines(lines)
        after = store(1, 2, 16000, torso2=1, char1=1)
        self.assertEqual(check.check_run(parsed, {}, after, GAME, True, 2), [])
        self.assertTrue(check.check_run(parsed, {}, after, GAME, False, 2))
        self.assertTrue(check.mode_faults("", True))
        self.assertTrue(check.mode_faults("development build: the coin balance 5 is set to 16000", False))


class KilledRun(unittest.TestCase):
    BEFORE = store(3, 4, 50, gun1=1)
    LINES = [level(4, 3, "won", 20, 70)]

    def test_the_store_may_hold_the_last_line_or_one_level_more(self):
        parsed = check.parse_lines(self.LINES)
        for what, after in [
            ("as the line says", store(4, 5, 70, gun1=1)),
            ("the next level won, not yet paid", store(5, 6, 70, gun1=1)),
            ("the next level won and paid", store(5, 6, 100, gun1=1)),
        ]:
            with self.subTest(what):
                self.assertEqual(check.check_after_kill(parsed, self.BEFORE, after, GAME), [])

    def test_coins_below_the_last_line_are_a_buy_whose_line_did_not_come_out(self):
        parsed = check.parse_lines(self.LINES)
        self.assertEqual(check.check_after_kill(parsed, self.BEFORE, store(4, 5, 0, gun1=1, char2=1), GAME), [])
        self.assertTrue(check.check_after_kill(parsed, self.BEFORE, store(4, 5, 0, gun1=1), GAME))
        bought = check.parse_lines(self.LINES + [
            "autoplay: level=5 purchase=char2 list=character_template_key price=70 balance=0"])
        found = check.check_after_kill(bought, self.BEFORE, store(4, 5, 0, gun1=1), GAME)
        self.assertTrue(any("char2" in f for f in found), found)

    def test_a_lost_result_or_purchase_is_found(self):
        parsed = check.parse_lines(self.LINES)
        for what, after, word in [
            ("the level went back", store(3, 4, 70, gun1=1), "stored index 3"),
            ("index without its number", store(5, 5, 70, gun1=1), "stored index 5 and number 5"),
            ("coins went back", store(4, 5, 50, gun1=1), "below"),
            ("the part went away", store(4, 5, 70), "gun1"),
        ]:
            with self.subTest(what):
                found = check.check_after_kill(parsed, self.BEFORE, after, GAME)
                self.assertTrue(any(word in f for f in found), f"{word!r} not in {found}")


class Logs(unittest.TestCase):
    def test_error_lines_and_sanitizer_reports_are_faults_and_the_rest_is_not(self):
        text = "\n".join([
            "PartsView: SelectThisWeapon: Laser",
            "warning: something odd but handled",
            "error: LevelController: no arena",
            "==123==ERROR: AddressSanitizer: heap-use-after-free",
            "game/x.cpp:3:5: runtime error: signed integer overflow",
        ])
        found = check.log_faults(text, "log")
        self.assertEqual(len(found), 3, found)
        self.assertEqual(check.weapons_chosen(text), ["Laser"])


if __name__ == "__main__":
    unittest.main()
