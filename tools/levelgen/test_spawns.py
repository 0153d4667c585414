"""The spawn rule on small arenas whose answers can be worked out by hand.

    python3 -m unittest discover -s tools/levelgen -p "test_*.py"
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import arenas  # noqa: E402
import spawns  # noqa: E402

SQUARE = arenas.square(16, "#000000FF")
RING = arenas.ring(13, 4, "#000000FF")
BRIDGED = arenas.platforms(9, 4, "#000000FF")


class FloorRun(unittest.TestCase):
    def test_runs_to_the_first_edge_across_the_body_width(self):
        cases = [
            # arena, start, yaw, run
            (SQUARE, (0, 0), 90, 8.0),          # middle to the side
            (SQUARE, (0, 0), 0, 8.0),
            (SQUARE, (7, 0), 90, 1.0),          # a metre from the side, facing it
            (SQUARE, (-7, -7), 45, 15 * math.sqrt(2) - 0.4),  # the body's width meets the walls first
            (RING, (-8.5, 0), 90, 8.5 - 4.0),   # stops at the hole in the middle
            (RING, (-8.5, 7), 90, 8.5 + 10.25),  # past the hole to the far side of its strip
            (BRIDGED, (-10, -6.5), 90, 21.0),   # along a bridge from platform to platform
            (BRIDGED, (-10, -9), 90, 8.0),      # beside the bridge: the gap ends it
            (SQUARE, (9, 0), 270, 0.0),         # off the floor
        ]
        for arena, start, yaw, run in cases:
            with self.subTest(start=start, yaw=yaw):
                self.assertAlmostEqual(spawns.floor_run(arena, start, yaw), run, delta=0.15)


class SpawnRule(unittest.TestCase):
    def test_faces_along_the_longest_run(self):
        cases = [
            # arena, point, yaw the rule must pick (within so many of its fine steps), shortest acceptable run
            (SQUARE, (-7, -7), 45, 4, 20.0),        # corner: the diagonal
            (SQUARE, (-7, 0), None, 0, 16.5),       # side: towards a far corner, not into the near side
            (RING, (-8.5, 0), None, 0, 15.0),       # on the ring: along it, never into the hole
            # on a platform: over the bridge (a little aslant, as far as the bridge's width allows, is longer)
            (BRIDGED, (-10, -6.5), 90, 8, 20.0),
        ]
        for arena, point, yaw, steps, shortest in cases:
            with self.subTest(point=point):
                got_yaw, run = spawns.longest_run(arena, point)
                self.assertGreaterEqual(run, shortest)
                if yaw is not None:
                    self.assertLessEqual(abs((got_yaw - yaw + 180) % 360 - 180), steps * spawns.FINE_STEP)
                self.assertAlmostEqual(spawns.floor_run(arena, point, got_yaw), run, delta=1e-6)

    def test_holds_only_with_room_all_round_and_a_long_enough_run(self):
        small = arenas.square(9, "#000000FF")
        cases = [
            (SQUARE, (-7, -7), True),
            (SQUARE, (7.5, 0), False),   # half a metre from the side
            (small, (0, 0), False),      # every run is shorter than three seconds of walking
            (RING, (0, 0), False),       # in the hole
        ]
        for arena, point, holds in cases:
            with self.subTest(point=point):
                self.assertEqual(spawns.fair(arena, point) is not None, holds)

    def test_spawns_are_fair_and_apart_or_refused(self):
        for arena in (SQUARE, RING, BRIDGED):
            chosen = spawns.fair_spawns(arena, 8)
            self.assertEqual(len(chosen), 8)
            for point, yaw, run in chosen:
                self.assertEqual(spawns.fair(arena, point), (yaw, run))
            apart = min(math.dist(a[0], b[0]) for i, a in enumerate(chosen) for b in chosen[i + 1:])
            self.assertGreaterEqual(apart, spawns.APART_STEPS[-1])
        with self.assertRaises(ValueError):
            spawns.fair_spawns(arenas.square(9, "#000000FF"), 8)


if __name__ == "__main__":
    unittest.main()
