"""Course pieces: hazards, walls, backgrounds and the best-score marker."""
import math
import random

from sprite_kit import *

SAW_TEETH = 14


def _saw_rim(a0, a1, r_in=37, r_out=48):
    """Tooth outline points between two angles (degrees), hooked teeth leaning clockwise."""
    step = 360 / SAW_TEETH
    pts = []
    for i in range(-SAW_TEETH, SAW_TEETH * 2 + 1):
        base = i * step
        for frac, r in ((0, r_in), (0.68, r_out), (0.82, r_out - 3.5)):
            a = base + frac * step
            if a0 <= a <= a1:
                pts.append((50 + r * math.cos(math.radians(a)), 50 + r * math.sin(math.radians(a))))
    return pts


def _saw_defs():
    return (lin("m", [(0, STEEL_LIGHT), (0.5, STEEL), (1, STEEL_DARK)], 0, 0, 1, 1)
            + lin("d", [(0, "#dfe4ee"), (1, "#9aa3b8")], 0, 0, 1, 1)
            + rad("c", [(0, "#ff8a80"), (1, "#d83a3a")], 0.4, 0.35, 0.7))


def saw():
    body = path(poly(_saw_rim(0, 360)), "url(#m)", INK, 3.5)
    body += circle(50, 50, 31, "url(#d)", INK, 2.5)
    for i in range(4):
        a = math.radians(45 + i * 90)
        body += circle(50 + 20 * math.cos(a), 50 + 20 * math.sin(a), 4.2, "#6f7890", INK, 2)
    body += shine(50, 50, 25, 200, 245, 3.5, 0.8)
    body += circle(50, 50, 12, "url(#c)", INK, 3)
    body += circle(50, 50, 3.5, "#ffd6d1", INK, 1.5)
    return svg(100, 100, body, _saw_defs())


def _jag(d):
    """Crack offset along the break line, zero at both rims."""
    zig = [(-50, 0), (-36, 3), (-24, -3), (-12, 3.5), (0, -2.5), (12, 3), (24, -3.5), (36, 2.5), (50, 0)]
    for (x0, y0), (x1, y1) in zip(zig, zig[1:]):
        if x0 <= d <= x1:
            return y0 + (y1 - y0) * (d - x0) / (x1 - x0)
    return 0


def _half(theta, upper, r, rim=None):
    """One half of a disc of radius r cut along a jagged crack at angle theta."""
    u = (math.cos(math.radians(theta)), math.sin(math.radians(theta)))
    n = (-u[1], u[0])

    def crack(d):
        j = _jag(d)
        return (50 + u[0] * d + n[0] * j, 50 + u[1] * d + n[1] * j)

    ds = [d for d in range(-48, 49, 12) if abs(d) < r - 1] + [0]
    ds = sorted(set(ds))
    a0 = theta if upper else theta + 180
    a1 = a0 + 180
    if rim:
        edge = rim(a0, a1)
    else:
        edge = [(50 + r * math.cos(math.radians(a)), 50 + r * math.sin(math.radians(a)))
                for a in range(int(a0), int(a1) + 1, 15)]
    back = ds if upper else list(reversed(ds))
    return edge + [crack(d) for d in back]


def saw_broken():
    body = ""
    theta = -30
    for upper, shift, turn in ((True, 8, -12), (False, -8, -12)):
        rim = lambda a0, a1: _saw_rim(a0, a1)  # noqa: E731
        part = path(poly(_half(theta, upper, 48, rim)), "url(#m)", INK, 3.5)
        part += path(poly(_half(theta, upper, 31)), "url(#d)", INK, 2.5)
        part += path(poly(_half(theta, upper, 12)), "url(#c)", INK, 3)
        nx, ny = -math.sin(math.radians(theta)), math.cos(math.radians(theta))
        dx, dy = nx * shift, ny * shift
        body += group(part, f"translate({fmt(50 + dx)} {fmt(50 + dy)}) rotate({turn}) "
                            f"scale(0.86) translate(-50 -50)")
    return svg(100, 100, body, _saw_defs())


def fire():
    defs = (lin("o", [(0, "#ff8a5c"), (1, "#f0453a")])
            + lin("m", [(0, "#ffb347"), (1, "#ff7a3d")])
            + lin("i", [(0, "#fff1a0"), (1, SUN)]))
    body = path("M50 4 C58 22 74 32 80 52 C84 42 83 34 81 26 C93 40 97 64 93 88 "
                "C89 120 72 145 50 146 C28 145 10 122 7 94 C5 72 13 54 23 41 C23 50 25 56 30 61 "
                "C30 40 38 22 50 4 Z", "url(#o)", INK, 4.5)
    body += path("M52 40 C58 54 70 62 72 80 C74 75 74 70 73 66 C82 78 84 96 81 110 "
                 "C77 128 65 139 50 139 C34 139 22 127 20 109 C18 93 24 81 32 73 "
                 "C32 81 34 85 36 89 C38 70 44 55 52 40 Z", "url(#m)")
    body += path("M50 74 C56 87 66 96 66 112 C66 126 58 134 50 134 C40 134 32 126 32 114 "
                 "C32 104 38 98 42 92 C42 98 44 102 46 104 C46 94 47 85 50 74 Z", "url(#i)")
    body += ellipse(50, 122, 9, 8, "#fffbe6", extra='opacity="0.9"')
    body += line("M22 86 C20 98 23 110 28 118", WHITE, 3.5, 'opacity="0.45"')
    return svg(100, 150, body, defs)


def laser_emitter():
    """Mounted on the left, firing to the right."""
    defs = (lin("b", [(0, STEEL_LIGHT), (1, STEEL_DARK)])
            + lin("p", [(0, "#7a66c9"), (1, "#4a3b8c")])
            + rad("l", [(0, WHITE), (0.45, "#ff8fa6"), (1, "#ff2d55")], 0.6, 0.5, 0.6))
    body = rect(4, 8, 28, 84, "url(#p)", 9, INK, 4)
    body += circle(18, 20, 3.5, STEEL, INK, 2) + circle(18, 80, 3.5, STEEL, INK, 2)
    body += rect(22, 24, 52, 52, "url(#b)", 12, INK, 4)
    body += rect(68, 33, 18, 34, "#8d96ab", 5, INK, 4)
    body += ellipse(88, 50, 9, 15, "url(#l)", INK, 4)
    body += line("M34 38 L58 38 M34 50 L58 50 M34 62 L58 62", "#6f7890", 3.5)
    body += circle(64, 32, 3.2, "#ff2d55", INK, 1.6)
    body += line("M28 32 L28 46", WHITE, 3, 'opacity="0.7"')
    return svg(100, 100, body, defs)


def laser_beam():
    defs = (lin("g", [(0, "#ff2d55", 0), (0.3, "#ff2d55", 0.28), (0.5, "#ff4d6d", 0.45),
                      (0.7, "#ff2d55", 0.28), (1, "#ff2d55", 0)])
            + lin("c", [(0, "#ff2d55"), (0.5, "#ffe3e9"), (1, "#ff2d55")]))
    body = rect(0, 0, 800, 100, "url(#g)")
    body += rect(0, 34, 800, 32, "url(#c)")
    body += rect(0, 45, 800, 10, WHITE, extra='opacity="0.9"')
    return svg(800, 100, body, defs)


def moving_saw_rail():
    defs = (lin("r", [(0, "#d9deea"), (0.5, STEEL), (1, "#6f7890")])
            + lin("p", [(0, "#8e79e0"), (1, "#5a48a8")]))
    body = rect(6, 30, 788, 40, "url(#r)", 20, INK, 6)
    body += rect(34, 44, 732, 12, INK, 6)
    body += line("M40 37 L760 37", WHITE, 3, 'opacity="0.6"')
    for x in (200, 400, 600):
        body += circle(x, 64, 2.6, "#4a4063")
    for x in (30, 770):
        body += circle(x, 50, 17, "url(#p)", INK, 5) + circle(x, 50, 5.5, STEEL, INK, 2.5)
    return svg(800, 100, body, defs)


def _wall(edge_on_right):
    """Brick strip 1:8 with a bright edge facing the lanes; rows tile seamlessly top to bottom."""
    defs = (lin("b", [(0, "#6a57c4"), (1, "#8c78ee")], 0, 0, 1, 0)
            + lin("e", [(0, MINT_DARK), (0.5, MINT), (1, "#a6f5d6")], 0, 0, 1, 0))
    rows = 16
    h = 800 / rows
    body = rect(0, 0, 84, 800, "url(#b)")
    tops = "".join(f"M0 {fmt(r * h + 2.5)}h84v5h-84Z" for r in range(rows))
    body += path(tops, WHITE, extra='opacity="0.2"')
    lows = "".join(f"M0 {fmt(r * h + h - 9)}h84v6.5h-84Z" for r in range(rows))
    body += path(lows, INK, extra='opacity="0.16"')
    mortar = "".join(f"M0 {fmt(r * h)}H84" for r in range(rows + 1))
    for r in range(rows):
        for x in ((42,) if r % 2 == 0 else (21, 63)):
            mortar += f"M{x} {fmt(r * h)}v{fmt(h)}"
    body += path(mortar, "none", "#43357f", 5)
    body += rect(84, 0, 16, 800, "url(#e)")
    body += path("M84 0V800", "none", INK, 4)
    body += path("M93 0V800", "none", WHITE, 3, 'opacity="0.65"')
    if not edge_on_right:
        body = mirror(body)
    return svg(100, 800, body, defs)


def wall_left():
    return _wall(True)


def wall_right():
    return _wall(False)


def lane_bg_day():
    defs = (lin("s", [(0, "#74cdf6"), (0.5, "#a5e2ff"), (1, "#74cdf6")], 0, 0, 1, 0)
            + lin("c", [(0, WHITE), (1, "#e3f5ff")]))
    body = rect(0, 0, 900, 1600, "url(#s)")
    far = [(170, 130, 85), (780, 440, 75), (450, 760, 70), (130, 1060, 80), (720, 1330, 85)]
    for x, y, s in far:
        body += cloud(x, y, s, WHITE, extra='opacity="0.45"')
    near = [(640, 230, 150), (220, 570, 135), (700, 920, 145), (280, 1270, 155), (790, 1520, 90)]
    for x, y, s in near:
        body += cloud(x, y + 6, s, "#9fd9f5", extra='opacity="0.5"')
        body += cloud(x, y, s, "url(#c)", extra='opacity="0.92"')
    rng = random.Random(3)
    dots = "".join(f"M{rng.randint(30, 870)} {rng.randint(30, 1570)}h0" for _ in range(26))
    body += path(dots, "none", WHITE, 7, 'stroke-linecap="round" opacity="0.6"')
    return svg(900, 1600, body, defs)


def lane_bg_night():
    defs = (lin("s", [(0, "#22184f"), (0.5, "#46308c"), (1, "#22184f")], 0, 0, 1, 0)
            + rad("n", [(0, "#ff7eb6", 0.35), (1, "#ff7eb6", 0)])
            + rad("v", [(0, "#6fd3ff", 0.28), (1, "#6fd3ff", 0)])
            + lin("p", [(0, "#ffb07a"), (1, CORAL_DARK)], 0, 0, 1, 1))
    body = rect(0, 0, 900, 1600, "url(#s)")
    body += ellipse(250, 430, 300, 220, "url(#n)") + ellipse(660, 1150, 320, 240, "url(#v)")
    rng = random.Random(11)
    for size, count, op in ((3, 70, 0.55), (5, 30, 0.8), (8, 12, 0.95)):
        dots = "".join(f"M{rng.randint(20, 880)} {rng.randint(20, 1580)}h0" for _ in range(count))
        body += path(dots, "none", WHITE, size, f'stroke-linecap="round" opacity="{op}"')
    for x, y in ((150, 980), (760, 260), (520, 1480)):
        body += path(poly(star_points(x, y, 16, 4, 4)), "#fff5c2", extra='opacity="0.9"')
    # The planet stays dim so it never competes with hazards in front of it.
    planet = (ellipse(690, 640, 104, 24, "none", "#ffd9a8", 8)
              + circle(690, 640, 58, "url(#p)", INK, 5)
              + path("M632 640 A58 58 0 0 0 748 640", "none", "#ffd9a8", 8))
    body += group(planet, opacity=0.6)
    body += circle(200, 1390, 34, "#d8ccff", INK, 5) + circle(188, 1380, 8, "#b3a3ec")
    body += circle(212, 1402, 5, "#b3a3ec")
    return svg(900, 1600, body, defs)


def high_score_line():
    defs = lin("f", [(0, SUN), (1, "#ff9b3d")])
    body = line("M60 58 L790 58", INK, 16, 'stroke-dasharray="34 22"')
    body += line("M60 58 L790 58", SUN, 9, 'stroke-dasharray="34 22"')
    body += line("M30 8 L30 94", INK, 10) + line("M30 8 L30 94", WHITE, 4)
    body += path("M33 10 L112 26 L33 46 Z", "url(#f)", INK, 4.5)
    body += path(poly(star_points(55, 28, 9, 4)), WHITE)
    body += circle(30, 8, 6, CORAL, INK, 3)
    return svg(800, 100, body, defs)


SPRITES = {
    "saw": saw, "saw_broken": saw_broken, "fire": fire, "laser_emitter": laser_emitter,
    "laser_beam": laser_beam, "moving_saw_rail": moving_saw_rail, "wall_left": wall_left,
    "wall_right": wall_right, "lane_bg_1": lane_bg_day, "lane_bg_2": lane_bg_night,
    "high_score_line": high_score_line,
}
