"""The dressing of the shipped levels: what stands on each arena and how each looks.

    python3 -m unittest discover -s tools/levelgen -p "test_*.py"
"""
import math
import os
import statistics
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import arenas  # noqa: E402
import hazards  # noqa: E402
import levels  # noqa: E402
import spawns  # noqa: E402

NUMBERED = [f"Level{n}" for n in range(1, 16)]


def dressed_levels():
    return {name: levels.dressed(name) for name in levels.LEVELS}


class Dressing(unittest.TestCase):
    def test_danger_rises_from_a_bare_mat_to_a_gauntlet_of_hazards(self):
        got = dressed_levels()
        danger = [hazards.danger(got[n].placements) for n in NUMBERED]
        self.assertEqual(hazards.acting_kinds(got["Level1"].placements), set(), "Level1 is for learning to throw")
        groups = [statistics.mean(danger[i:i + 5]) for i in range(0, 15, 5)]
        self.assertEqual(groups, sorted(groups), f"each five levels more dangerous than the five before: {groups}")
        self.assertLess(groups[0], groups[1])
        self.assertLess(groups[1], groups[2])
        self.assertEqual(max(danger), danger[-1], "Level15 is the most dangerous")
        self.assertGreaterEqual(len(hazards.acting_kinds(got["Level15"].placements)), 4, "several hazards at once")

    def test_every_level_has_an_idea_and_a_floor_of_its_own(self):
        got = dressed_levels()
        ideas = [lv.idea for lv in got.values()]
        self.assertEqual(len(ideas), len(set(ideas)))
        floors = [(lv.look.floor, lv.look.tint) for lv in got.values()]
        self.assertEqual(len(floors), len(set(floors)), "no two floors share picture and colour")

    def test_hazards_stand_on_the_floor_clear_of_each_other_and_of_every_spawn(self):
        for name, level in dressed_levels().items():
            with self.subTest(level=name):
                hazards.check(level.arena, level.placements)  # raises on a fault
                for point, yaw, _run in spawns.fair_spawns(level.arena, 8):
                    for p in level.placements:
                        self.assertFalse(p.reach().contains(*point, spawns.CLEARANCE), (p.kind, point))
                        # Nor in its first seconds of walking.
                        direction, lines = spawns._lines(point, yaw)
                        for line in lines:
                            span = p.reach().span(line, direction)
                            self.assertTrue(span is None or span[1] < 0 or span[0] >= spawns.FAIR_RUN, (p.kind, point))

    def test_grab_content_lies_where_it_suits(self):
        got = dressed_levels()
        with_props = [n for n, lv in got.items() if any(p.kind == "crate" for p in lv.placements)]
        with_grips = [n for n, lv in got.items() if any(p.kind == "wall_grip" for p in lv.placements)]
        self.assertIn("Level1", with_props, "the first level has something to pick up and throw")
        self.assertGreaterEqual(len(with_props), 4)
        self.assertGreaterEqual(len(with_grips), 2)
        for name in with_grips:
            arena = got[name].arena
            for p in got[name].placements:
                if p.kind == "wall_grip":
                    # At the rim, aimed out over the edge (its grip held back towards the arena): a step
                    # past it is off the floor.
                    out = arenas.heading(p.aim)
                    beyond = (p.point[0] + out[0] * 0.8, p.point[1] + out[1] * 0.8)
                    self.assertFalse(arena.on_floor(*beyond), (name, p.point))


class Placing(unittest.TestCase):
    def test_at_rim_puts_the_reach_just_inside_the_edge(self):
        square = arenas.square(16)
        cases = [("glove", 90, 0.0), ("trap", 0, 0.0), ("push_forward", 180, 2.0), ("conveyor", 270, -3.0)]
        for kind, aim, along in cases:
            with self.subTest(kind=kind, aim=aim):
                p = hazards.at_rim(square, kind, aim, along=along)
                corners = p.reach().corners()
                self.assertTrue(all(square.on_floor(x, z, 0.02) for x, z in corners))
                # The far end of the reach lies within a few tenths of the rim along the aim.
                h = arenas.heading(aim)
                far = max(x * h[0] + z * h[1] for x, z in corners)
                self.assertAlmostEqual(far, 8.0 - 0.15, delta=0.1)

    def test_check_names_the_fault(self):
        square = arenas.square(16)
        cases = [
            ([hazards.at("spinner", (7, 0))], "reaches off the floor"),
            ([hazards.at("spinner", (0, 0)), hazards.at("crate", (2, 0))], "each other's reach"),
        ]
        for placements, words in cases:
            with self.subTest(words=words):
                with self.assertRaisesRegex(ValueError, words):
                    hazards.check(square, placements)

    def test_a_round_floor_keeps_its_hazards_off_the_pit_side_and_inside(self):
        ring = arenas.ring(17, 8)
        for aim in range(0, 360, 30):
            p = hazards.at_rim(ring, "glove", aim)
            self.assertTrue(all(math.hypot(x, z) <= 17 for x, z in p.reach().corners()))
            self.assertTrue(all(ring.on_floor(x, z) for x, z in p.reach().corners()))


if __name__ == "__main__":
    unittest.main()
