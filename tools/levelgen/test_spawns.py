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

SQUARE = arenas.square(16)
RING = arenas.ring(13, 4)
BRIDGED = arenas.platforms(9, 4)


def with_hazard(arena, rect):
    """A copy of the arena's plan with one hazard's reach on it."""
    copy = arenas.square(16) if arena is SQUARE else arenas.ring(13, 4)
    copy.keepouts = [rect]
    return copy


# A pad 2 m square in the middle of the square arena, and a push zone across the ring's west side.
PAD = with_hazard(SQUARE, arenas.Rect(0, 0, 1, 1))
PUSHER = with_hazard(RING, arenas.Rect(-8.5, 0, 1.5, 1.5, 45))


class FloorRun(unittest.TestCase):
    def test_runs_to_the_first_edge_across_the_body_width(self):
        cases = [
            # arena, start, yaw, run
            (SQUARE, (0, 0), 90, 8.0),          # middle to the side
            (SQUARE, (0, 0), 0, 8.0),
            (SQUARE, (7, 0), 90, 1.0),          # a metre from the side, facing it
            (SQUARE, (-7, -7), 45, 15 * math.sqrt(2) - 0.4),  # the body's width meets the walls first
            (RING, (-8.5, 0), 90, 8.5 - 4.0),   # stops at the hole in the middle
            (RING, (-8.5, 7), 90, 8.5 + math.sqrt(13 ** 2 - 7.4 ** 2)),  # past the hole: the body's far side meets the rim
            (BRIDGED, (-10, -6.5), 90, 21.0),   # along a bridge from platform to platform
            (BRIDGED, (-10, -9), 90, 8.0),      # beside the bridge: the gap ends it
            (SQUARE, (9, 0), 270, 0.0),         # off the floor
            (PAD, (-6, 0), 90, 5.0),            # a hazard's reach ends the run like an edge
            (PAD, (-6, 1.2), 90, 5.0),          # the body's side meets it
            (PAD, (-6, 1.5), 90, 14.0),         # clear of it: on to the side
            (PAD, (-6, 0), 270, 2.0),           # walking away from it
            (PUSHER, (-8.5, 7), 180, 7 - 1.5 * math.sqrt(2)),  # a turned one: its corner meets the middle first
        ]
        for arena, start, yaw, run in cases:
            with self.subTest(start=start, yaw=yaw):
                self.assertAlmostEqual(spawns.floor_run(arena, start, yaw), run, delta=0.15)


class SpawnRule(unittest.TestCase):
    def test_faces_along_the_longest_run(self):
        cases = [
            # arena, point, yaw the rule must pick (within its fine step), shortest acceptable run
            (SQUARE, (-7, -7), 45, 20.0),        # corner: the diagonal
            (SQUARE, (-7, 0), None, 16.5),       # side: towards a far corner, not into the near side
            (RING, (-8.5, 0), None, 15.0),       # on the ring: along it, never into the hole
            (BRIDGED, (-10, -6.5), 90, 20.0),    # on a platform: over the bridge (a little aslant is longer)
        ]
        for arena, point, yaw, shortest in cases:
            with self.subTest(point=point):
                got_yaw, run = spawns.longest_run(arena, point)
                self.assertGreaterEqual(run, shortest)
                if yaw is not None:
                    self.assertLessEqual(abs((got_yaw - yaw + 180) % 360 - 180), 4 * spawns.FINE_STEP)
                self.assertAlmostEqual(spawns.floor_run(arena, point, got_yaw), run, delta=1e-6)

    def test_holds_only_with_room_all_round_and_a_long_enough_run(self):
        small = arenas.square(9)
        cases = [
            (SQUARE, (-7, -7), True),
            (SQUARE, (7.5, 0), False),   # half a metre from the side
            (small, (0, 0), False),      # every run is shorter than three seconds of walking
            (RING, (0, 0), False),       # in the hole
            (PAD, (0, 0), False),        # on a hazard
            (PAD, (-1.8, 0), False),     # within a metre of one
            (PAD, (-7, -7), True),       # far from it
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
            spawns.fair_spawns(arenas.square(9), 8)

    def test_spawns_keep_hazards_out_of_their_room_and_first_seconds(self):
        for arena in (PAD, PUSHER):
            for point, yaw, run in spawns.fair_spawns(arena, 8):
                hazard = arena.keepouts[0]
                self.assertFalse(hazard.contains(*point, spawns.CLEARANCE))
                direction, lines = spawns._lines(point, yaw)
                for line in lines:
                    span = hazard.span(line, direction)
                    self.assertTrue(span is None or span[1] < 0 or span[0] >= spawns.FAIR_RUN, (point, yaw))


class RoundPlan(unittest.TestCase):
    def test_the_turned_floor_boxes_are_the_plan(self):
        """Every point of a round or ring plan lies on a floor box, and no floor box reaches past it."""
        for arena in (RING, arenas.round_(10), arenas.ring(17, 8)):
            r, hole = arena.radius, arena.inner
            boxes = [arenas.Rect(cx, cz, sx / 2, sz / 2, yaw) for cx, cz, sx, sz, yaw in arena.boxes]
            for k in range(720):
                yaw = k * 0.5
                for rho in (hole + 0.02, (hole + r) / 2, r * math.cos(math.pi / arena.sides) - 0.02,
                            r + 0.02, max(0.0, hole - 0.02)):
                    x, z = [v * rho for v in arenas.heading(yaw)]
                    with self.subTest(radius=r, yaw=yaw, rho=rho):
                        self.assertEqual(any(b.contains(x, z) for b in boxes), arena.on_floor(x, z))


if __name__ == "__main__":
    unittest.main()
