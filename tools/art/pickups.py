"""Things to collect and travel through: coins, gem, power-ups, portals, ship, gate, sun."""
import math

from sprite_kit import *


def _coin_defs():
    return (lin("g", [(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DARK)], 0, 0, 1, 1)
            + lin("f", [(0, GOLD_DARK), (1, GOLD_LIGHT)], 0, 0, 1, 1))


def coin():
    body = circle(50, 50, 46, "url(#g)", INK, 4.5)
    body += circle(50, 50, 35, "url(#f)", "#d98209", 2.5, 'stroke-opacity="0.7"')
    body += circle(50, 50, 31, "url(#g)")
    body += path(poly(star_points(50, 52, 19, 8.5)), "#ffdf5a", "#c9780a", 3)
    body += shine(50, 50, 39, 200, 250, 5, 0.85)
    body += path(poly(star_points(73, 25, 9, 2.2, 4)), WHITE, extra='opacity="0.95"')
    return svg(100, 100, body, _coin_defs())


def coin_icon():
    body = circle(50, 50, 45, GOLD, INK, 7)
    body += circle(50, 50, 31, "#ffdc4d")
    body += rect(43, 30, 14, 40, GOLD_DARK, 7)
    body += shine(50, 50, 37, 205, 245, 6, 0.8)
    return svg(100, 100, body)


def gem():
    facets = [
        ("M22 12 L78 12 L96 38 L4 38 Z", "#9aa6ff"),
        ("M22 12 L38 38 L4 38 Z", "#c2c9ff"),
        ("M78 12 L96 38 L62 38 Z", "#7280f0"),
        ("M38 38 L50 12 L62 38 Z", "#dde1ff"),
        ("M4 38 L50 94 L30 38 Z", "#8a6cf0"),
        ("M30 38 L50 94 L70 38 Z", "#6f5ae6"),
        ("M70 38 L50 94 L96 38 Z", "#4f3fc4"),
    ]
    body = "".join(path(d, c) for d, c in facets)
    body += line("M22 12 L38 38 L50 12 L62 38 L78 12 M30 38 L50 94 L70 38", INK, 2, 'opacity="0.35"')
    body += path("M22 12 L78 12 L96 38 L50 94 L4 38 Z", "none", INK, 4.5)
    body += line("M14 35 L26 18", WHITE, 4, 'opacity="0.8"')
    body += path(poly(star_points(80, 20, 9, 2.2, 4)), WHITE)
    return svg(100, 100, body)


def _rocket():
    """An upright rocket centred on (50, 50), nose at the top."""
    return (path("M36 58 L18 76 L24 86 L38 76 Z", CORAL, INK, 4)
            + mirror(path("M36 58 L18 76 L24 86 L38 76 Z", CORAL, INK, 4))
            + path("M40 80 Q50 100 60 80 Z", SUN, INK, 3.5)
            + path("M50 8 C66 20 68 44 64 80 L36 80 C32 44 34 20 50 8 Z", "url(#r)", INK, 4)
            + path("M50 8 C58 14 62 22 64 30 L36 30 C38 22 42 14 50 8 Z", CORAL, INK, 4)
            + circle(50, 48, 9, "url(#w)", INK, 3.5)
            + line("M40 34 L40 70", WHITE, 3.5, 'opacity="0.8"'))


def _rocket_defs():
    return (lin("r", [(0, WHITE), (1, "#d9d3ee")], 0, 0, 1, 0)
            + rad("w", [(0, "#d6f3ff"), (1, SKY)], 0.4, 0.35, 0.7))


def boost_pickup():
    body = group(_rocket(), "translate(50 50) rotate(40) scale(1.05) translate(-50 -52)")
    return svg(100, 100, body, _rocket_defs())


def coin_bomb_pickup():
    defs = (rad("b", [(0, "#6a5a9e"), (1, "#241b3d")], 0.38, 0.32, 0.7)
            + lin("g", [(0, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 1))
    body = line("M58 22 Q64 8 78 10", INK, 8) + line("M58 22 Q64 8 78 10", "#d8b48a", 3.5)
    body += path(poly(star_points(82, 9, 9, 3.5, 6)), SUN, INK, 2.2)
    body += rect(42, 16, 22, 16, "#4e4176", 4, INK, 4, 'transform="rotate(20 53 24)"')
    body += circle(46, 58, 38, "url(#b)", INK, 4.5)
    body += shine(46, 58, 30, 200, 245, 5, 0.55)
    for x, y, r in ((46, 62, 15), (26, 80, 9), (66, 82, 9)):
        body += circle(x, y, r, "url(#g)", INK, 3) + circle(x, y, r * 0.58, "none", GOLD_DARK, 2)
    body += path(poly(star_points(46, 62, 6, 2.6)), "#fff1a0")
    return svg(100, 100, body, defs)


def magnet_pickup():
    defs = lin("s", [(0, STEEL_LIGHT), (1, STEEL_DARK)])
    arch = "M29 66 L29 46 A21 21 0 0 1 71 46 L71 66"
    body = line(arch, INK, 30) + line(arch, CORAL, 22)
    body += line("M22 60 L22 46 A28 28 0 0 1 34 24", WHITE, 3.5, 'opacity="0.7"')
    body += rect(15, 64, 28, 26, "url(#s)", 5, INK, 4) + rect(57, 64, 28, 26, "url(#s)", 5, INK, 4)
    body += line("M20 70 L20 84 M62 70 L62 84", WHITE, 3, 'opacity="0.8"')
    body += line("M6 30 L12 34 M94 30 L88 34 M50 6 L50 13", SUN, 4)
    return svg(100, 100, body, defs)


def _portal(rim, mid, core, glow):
    defs = rad("p", [(0, core), (0.55, mid), (1, rim)])
    body = circle(50, 50, 46, "url(#p)", INK, 4.5)
    arms = ""
    for k in range(3):
        pts = []
        for i in range(15):
            t = i / 14
            a = math.radians(k * 120 + t * 260)
            r = 40 * (1 - t) + 4
            pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
        arms += polyline(pts)
    body += line(arms, glow, 5.5, 'opacity="0.8"')
    body += circle(50, 50, 9, WHITE, extra='opacity="0.85"')
    body += shine(50, 50, 41, 205, 245, 4, 0.6)
    return svg(100, 100, body, defs)


def portal_purple():
    return _portal("#4a2fa8", "#8e6cf0", "#f1d9ff", "#e2c8ff")


def portal_green():
    return _portal("#138a6a", MINT, "#e6fff4", "#c8ffe9")


def level_ship():
    defs = (lin("h", [(0, WHITE), (1, STEEL)])
            + rad("d", [(0, "#e6f8ff"), (1, SKY)], 0.35, 0.3, 0.75))
    body = path("M30 76 L22 92 M70 76 L78 92", "none", INK, 5, 'stroke-linecap="round"')
    body += path("M28 44 C28 20 72 20 72 44 Z", "url(#d)", INK, 4)
    body += line("M36 38 C36 30 42 26 48 26", WHITE, 3.5, 'opacity="0.85"')
    body += ellipse(50, 58, 46, 18, "url(#h)", INK, 4.5)
    body += path("M8 60 Q50 80 92 60 Q86 74 50 77 Q14 74 8 60 Z", PURPLE, INK, 3.5)
    for x in (24, 50, 76):
        body += circle(x, 56 + (4 if x != 50 else 6), 4.5, SUN, INK, 2.5)
    return svg(100, 100, body, defs)


def gate():
    defs = (lin("m", [(0, "#a995ff"), (1, PURPLE_DARK)], 0, 0, 1, 1)
            + rad("g", [(0, MINT, 0), (0.7, MINT, 0.05), (1, MINT, 0.45)]))
    body = circle(50, 50, 36, "url(#g)")
    body += circle(50, 50, 40, "none", INK, 20) + circle(50, 50, 40, "none", "url(#m)", 12)
    body += circle(50, 50, 33, "none", MINT, 3.5, 'opacity="0.9"')
    body += shine(50, 50, 40, 200, 250, 3.5, 0.6)
    for k in range(4):
        a = math.radians(k * 90 - 90)
        body += circle(50 + 40 * math.cos(a), 50 + 40 * math.sin(a), 6.5, MINT, INK, 3)
    return svg(100, 100, body, defs)


def sun():
    defs = (rad("s", [(0, "#fff6b8"), (0.6, SUN), (1, "#ffa62b")], 0.42, 0.38, 0.65)
            + rad("g", [(0, SUN, 0.6), (1, SUN, 0)]))
    body = circle(50, 50, 50, "url(#g)")
    rays = ""
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(10)
        p = [(50 + 32 * math.cos(a - b), 50 + 32 * math.sin(a - b)),
             (50 + 45 * math.cos(a), 50 + 45 * math.sin(a)),
             (50 + 32 * math.cos(a + b), 50 + 32 * math.sin(a + b))]
        rays += poly(p)
    body += path(rays, "#ffb938", INK, 3)
    body += circle(50, 50, 30, "url(#s)", INK, 4)
    body += shine(50, 50, 23, 200, 250, 4, 0.8)
    return svg(100, 100, body, defs)


SPRITES = {
    "coin": coin, "coin_icon": coin_icon, "gem": gem, "boost_pickup": boost_pickup,
    "coin_bomb_pickup": coin_bomb_pickup, "magnet_pickup": magnet_pickup,
    "portal_purple": portal_purple, "portal_green": portal_green, "level_ship": level_ship,
    "gate": gate, "sun": sun,
}
