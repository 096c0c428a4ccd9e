"""Small helpers shared by the sprite generator: SVG scaffolding, gradients, outlined shapes.

Everything here sticks to the subset our in-game rasteriser understands: plain shapes, paths,
groups with transforms, linear/radial gradients and opacity. No text, clips, masks or filters.
"""
import math

INK = "#2b2140"        # outline colour for characters, items and icons
WHITE = "#ffffff"
SKY = "#4fc3f7"
SKY_LIGHT = "#a8e6ff"
MINT = "#5ee6b0"
MINT_DARK = "#25b98a"
CORAL = "#ff6f61"
CORAL_DARK = "#e0483c"
SUN = "#ffd447"
SUN_DARK = "#f5a623"
PURPLE = "#8e6cf0"
PURPLE_DARK = "#6247c9"
PINK = "#ff8fb8"
GOLD_LIGHT = "#ffe680"
GOLD = "#ffc629"
GOLD_DARK = "#e8920c"
STEEL_LIGHT = "#eef1f7"
STEEL = "#b7bfcf"
STEEL_DARK = "#7d869c"


def fmt(v):
    """Shortest decimal form, so files stay small."""
    if isinstance(v, str):
        return v
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return str(r)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
            f'width="{w}" height="{h}">{d}{body}</svg>\n')


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = f' stop-opacity="{fmt(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{fmt(off)}" stop-color="{col}"{op}/>')
    return "".join(out)


def pct(v):
    """Gradient geometry as a percentage: the game's rasteriser reads bare numbers as user units
    even in bounding-box space, which would flatten every gradient to its last stop."""
    return fmt(v * 100) + "%"


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" y2="{pct(y2)}">'
            f'{_stops(stops)}</linearGradient>')


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    f = ""
    if fx is not None:
        f = f' fx="{pct(fx)}" fy="{pct(fy)}"'
    return (f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}"{f}>'
            f'{_stops(stops)}</radialGradient>')


def _paint(fill, stroke, sw, extra):
    a = f' fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"'
    if extra:
        a += " " + extra
    return a


def circle(cx, cy, r, fill, stroke=None, sw=4, extra=""):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{_paint(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=4, extra=""):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
            f'{_paint(fill, stroke, sw, extra)}/>')


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=4, extra=""):
    r = f' rx="{fmt(rx)}"' if rx else ""
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r}'
            f'{_paint(fill, stroke, sw, extra)}/>')


def path(d, fill, stroke=None, sw=4, extra=""):
    return f'<path d="{d}"{_paint(fill, stroke, sw, extra)}/>'


def line(d, stroke, sw, extra=""):
    """An open stroke with round ends."""
    e = f" {extra}" if extra else ""
    return (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{fmt(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{e}/>')


def limb(d, color, width, ink=4):
    """A thick rounded stroke with an ink outline: arms, legs, tails, magnet arches."""
    return line(d, INK, width + 2 * ink) + line(d, color, width)


def poly(points):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"


def polyline(points):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def star_points(cx, cy, outer, inner, n=5, start=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def mirror(body, width=100):
    """The same artwork flipped left-right, for symmetric faces and bodies."""
    return f'<g transform="translate({width} 0) scale(-1 1)">{body}</g>'


def group(body, transform=None, opacity=None):
    a = ""
    if transform:
        a += f' transform="{transform}"'
    if opacity is not None:
        a += f' opacity="{fmt(opacity)}"'
    return f"<g{a}>{body}</g>"


def heart_path(cx, cy, s):
    """A heart centred near (cx, cy), about 2*s wide."""
    def p(x, y):
        return f"{fmt(cx + x * s)} {fmt(cy + y * s)}"
    return (f"M{p(0, 0.95)} C{p(-0.35, 0.6)} {p(-1, 0.2)} {p(-1, -0.3)} "
            f"C{p(-1, -0.75)} {p(-0.6, -0.95)} {p(-0.35, -0.95)} "
            f"C{p(-0.15, -0.95)} {p(0, -0.8)} {p(0, -0.6)} "
            f"C{p(0, -0.8)} {p(0.15, -0.95)} {p(0.35, -0.95)} "
            f"C{p(0.6, -0.95)} {p(1, -0.75)} {p(1, -0.3)} "
            f"C{p(1, 0.2)} {p(0.35, 0.6)} {p(0, 0.95)} Z")


def shine(cx, cy, r, a0=200, a1=250, sw=4, opacity=0.75):
    """A short white highlight arc on a round surface."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    return line(f"M{fmt(x0)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 0 1 {fmt(x1)} {fmt(y1)}", WHITE, sw,
                f'opacity="{fmt(opacity)}"')


def cloud(cx, cy, s, fill=WHITE, stroke=None, sw=4, extra=""):
    """A puffy cloud made of one path, about 2*s wide, flat bottom."""
    def p(x, y):
        return f"{fmt(cx + x * s)} {fmt(cy + y * s)}"
    d = (f"M{p(-0.95, 0.35)} A{fmt(0.3 * s)} {fmt(0.3 * s)} 0 0 1 {p(-0.7, -0.15)} "
         f"A{fmt(0.36 * s)} {fmt(0.36 * s)} 0 0 1 {p(-0.15, -0.45)} "
         f"A{fmt(0.42 * s)} {fmt(0.42 * s)} 0 0 1 {p(0.55, -0.25)} "
         f"A{fmt(0.34 * s)} {fmt(0.34 * s)} 0 0 1 {p(0.95, 0.35)} Z")
    return path(d, fill, stroke, sw, extra)
