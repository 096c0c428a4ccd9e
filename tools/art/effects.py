"""Short-lived effects drawn around the character: shield, boost flame, dizzy birds, puffs."""
import math
import random

from sprite_kit import *


def wings():
    """Little white birds circling the head: the warning after a wall bump."""
    body = ellipse(50, 52, 42, 17, "none", WHITE, 3.5,
                   'stroke-dasharray="7 7" stroke-linecap="round" opacity="0.8"')
    # Each bird flies along the orbit: profile body, one raised wing, yellow beak.
    spots = [(14, 50, 1.0, 100, False), (50, 34, 0.85, 0, True), (84, 56, 1.05, -100, True)]
    for x, y, s, turn, flip in spots:
        b = (path("M-12 2 L-20 -3 L-18 5 Z", WHITE, INK, 2.6)
             + ellipse(-2, 2, 12, 8, WHITE, INK, 2.8)
             + path("M14 0 L21 2.5 L14 5 Z", SUN, INK, 2)
             + circle(9, 0, 7, WHITE, INK, 2.8)
             + ellipse(-2, 4, 9, 5, WHITE)
             + path("M-8 0 Q-10 -14 2 -18 Q0 -8 6 0 Z", WHITE, INK, 2.6)
             + circle(11, -1, 1.8, INK))
        flipper = " scale(-1 1)" if flip else ""
        body += group(b, f"translate({x} {y}) scale({s}){flipper}")
    for x, y in [(32, 72), (70, 36)]:
        body += path(poly(star_points(x, y, 6, 2.6, 4, -90)), SUN, INK, 2)
    return svg(100, 100, body)


def shield():
    defs = (rad("s", [(0, SKY_LIGHT, 0.05), (0.7, SKY_LIGHT, 0.18), (0.93, SKY, 0.5), (1, "#2ba5e6", 0.7)])
            + lin("r", [(0, WHITE), (1, SKY)]))
    body = circle(50, 50, 47, "url(#s)", "url(#r)", 3)
    body += shine(50, 50, 38, 200, 250, 6, 0.8)
    body += circle(24, 30, 3, WHITE, extra='opacity="0.85"')
    body += shine(50, 50, 40, 20, 50, 3.5, 0.45)
    return svg(100, 100, body, defs)


def shield_break():
    defs = lin("s", [(0, WHITE, 0.9), (1, SKY, 0.55)])
    body = ""
    rng = random.Random(7)
    for i in range(7):
        a = math.radians(i * 360 / 7 + rng.uniform(-12, 12) - 90)
        r = rng.uniform(30, 38)
        cx, cy = 50 + r * math.cos(a), 50 + r * math.sin(a)
        span = math.radians(rng.uniform(26, 36))
        ro = 12
        pts = [(cx + ro * math.cos(a - span), cy + ro * math.sin(a - span)),
               (cx + ro * 1.05 * math.cos(a + span), cy + ro * 1.05 * math.sin(a + span)),
               (cx - 9 * math.cos(a) + 3 * math.sin(a), cy - 9 * math.sin(a) - 3 * math.cos(a))]
        body += path(poly(pts), "url(#s)", WHITE, 2.5, 'stroke-opacity="0.95"')
    for x, y, s in [(50, 50, 5), (30, 66, 3), (70, 34, 3)]:
        body += path(poly(star_points(x, y, s, s * 0.35, 4)), WHITE, extra='opacity="0.85"')
    return svg(100, 100, body, defs)


def boost_flame():
    defs = (lin("o", [(0, SUN), (0.45, "#ff9b3d"), (1, CORAL, 0.2)])
            + lin("i", [(0, WHITE), (0.5, "#fff3a8"), (1, SUN, 0)]))
    outer = ("M14 4 Q50 14 86 4 C92 26 80 44 72 58 C66 70 60 84 50 98 "
             "C40 84 34 70 28 58 C20 44 8 26 14 4 Z")
    body = path(outer, "url(#o)")
    body += path("M28 6 Q50 12 72 6 C74 24 66 38 60 52 C56 62 53 72 50 80 "
                 "C47 72 44 62 40 52 C34 38 26 24 28 6 Z", "url(#i)")
    body += ellipse(50, 6, 28, 4, WHITE, extra='opacity="0.6"')
    body += path("M20 26 C18 40 22 50 26 58 C22 54 16 46 20 26 Z M80 26 C82 40 78 50 74 58 "
                 "C78 54 84 46 80 26 Z", WHITE, extra='opacity="0.4"')
    return svg(100, 100, body, defs)


def magnet_field():
    defs = rad("m", [(0, PURPLE, 0), (0.62, PURPLE, 0), (0.8, "#c59bff", 0.45), (0.9, PINK, 0.35),
                     (1, PINK, 0)])
    body = circle(50, 50, 50, "url(#m)")
    body += circle(50, 50, 40, "none", WHITE, 2.5,
                   'stroke-dasharray="10 9" stroke-linecap="round" opacity="0.55"')
    return svg(100, 100, body, defs)


def circle_with_hole():
    defs = rad("g", [(0, WHITE, 0), (0.62, WHITE, 0), (0.8, WHITE, 0.9), (0.9, WHITE, 0.5), (1, WHITE, 0)])
    body = circle(50, 50, 50, "url(#g)")
    body += circle(50, 50, 38, "none", WHITE, 6)
    return svg(100, 100, body, defs)


def smoke():
    defs = rad("p", [(0, WHITE, 0.95), (0.7, "#eceaf4", 0.85), (1, "#d4d0e2", 0)], 0.45, 0.4, 0.55)
    body = ""
    for x, y, r in [(34, 58, 24), (62, 56, 26), (48, 36, 24), (52, 70, 20), (24, 42, 14), (76, 38, 14)]:
        body += circle(x, y, r, "url(#p)")
    return svg(100, 100, body, defs)


def debris():
    defs = lin("d", [(0, WHITE), (1, "#c9c5d6")], 0, 0, 1, 1)
    body = path("M22 14 Q30 6 42 10 L86 30 Q96 36 90 46 L56 90 Q48 98 40 88 L10 34 Q6 22 22 14 Z",
                "url(#d)", INK, 5)
    body += line("M24 22 L40 18", WHITE, 5, 'opacity="0.9"')
    body += line("M54 78 L78 46", "#a7a2b8", 4, 'opacity="0.8"')
    return svg(100, 100, body, defs)


SPRITES = {
    "wings": wings, "shield": shield, "shield_break": shield_break, "boost_flame": boost_flame,
    "magnet_field": magnet_field, "circle_with_hole": circle_with_hole, "smoke": smoke,
    "debris": debris,
}
