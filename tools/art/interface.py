"""Menu textures: buttons, panels, icons, the title emblem and the level bar.

Buttons and panels are white and light grey so code can tint them to any colour;
the dark outline survives tinting and keeps them in the same family as the game art.
"""
import math

from sprite_kit import *


def _round_face(lip, face_fill, defs):
    body = circle(50, 50, 48, INK) + circle(50, 50.5, 44, lip) + circle(50, 47, 41, face_fill)
    body += ellipse(50, 22, 24, 8, WHITE, extra='opacity="0.4"')
    return body, defs


def button_play():
    defs = lin("g", [(0, "#8df09a"), (1, "#2fb85c")])
    body, defs = _round_face("#1d8a45", "url(#g)", defs)
    tri = "M40 30 L70 48 L40 66 Z"
    body += path("M41 34 L71 52 L41 70 Z", "#1d8a45", "#1d8a45", 9, 'opacity="0.6"')
    body += path(tri, WHITE, WHITE, 9)
    return svg(100, 100, body, defs)


def button_round():
    defs = lin("g", [(0, WHITE), (0.7, WHITE), (1, "#eeebf6")])
    body, defs = _round_face("#cfc9e0", "url(#g)", defs)
    return svg(100, 100, body, defs)


def button_wide():
    defs = lin("g", [(0, WHITE), (0.7, WHITE), (1, "#eeebf6")])
    body = rect(2, 2, 296, 96, INK, 48)
    body += rect(6, 8, 288, 86, "#cfc9e0", 43)
    body += rect(6, 6, 288, 76, "url(#g)", 38)
    body += rect(40, 13, 220, 14, WHITE, 7, extra='opacity="0.6"')
    return svg(300, 100, body, defs)


def panel():
    body = rect(4, 4, 392, 492, "#ddd7ec", 40, INK, 6)
    body += rect(16, 14, 368, 462, WHITE, 30)
    body += rect(16, 440, 368, 36, "#f1eef8", 18, extra='opacity="0.9"')
    body += rect(16, 14, 368, 436, WHITE, 30)
    return svg(400, 500, body)


def panel_header():
    tail = path("M3 28 L70 28 L70 96 L3 96 L24 62 Z", "#d3cce6", INK, 4)
    fold = path("M44 78 L70 96 L70 78 Z", "#9a90b8", INK, 3)
    body = tail + fold + mirror(tail + fold, 400)
    body += rect(44, 4, 312, 76, WHITE, 12, INK, 4.5)
    body += rect(48, 64, 304, 12, "#ece8f5", 6)
    return svg(400, 100, body)


def _outlined(shapes, fill=WHITE, ink=5):
    """Draw a set of shapes as one silhouette: an ink pass underneath, then the fills."""
    out = ""
    for s in shapes:
        out += s(INK, INK, ink * 2)
    for s in shapes:
        out += s(fill, None, 0)
    return out


def icon_pause():
    bars = [lambda f, st, w, x=x: rect(x, 16, 18, 68, f, 8, st, w) for x in (22, 60)]
    return svg(100, 100, _outlined(bars))


def icon_shop():
    body = line("M6 18 L18 18 L30 70 L82 70", INK, 7)
    body += path("M22 26 L92 26 L84 60 L30 60 Z", SUN, INK, 5)
    body += line("M42 28 L44 58 M60 28 L59 58 M76 28 L73 58 M25 43 L88 43", INK, 3, 'opacity="0.35"')
    body += line("M30 32 L36 54", WHITE, 3.5, 'opacity="0.7"')
    body += circle(36, 84, 8, WHITE, INK, 5) + circle(76, 84, 8, WHITE, INK, 5)
    return svg(100, 100, body)


def icon_wheel():
    colours = [CORAL, SUN, MINT, SKY, PURPLE, SUN, MINT, PINK]
    body = path("M50 50 L30 94 L70 94 Z", PURPLE_DARK, INK, 4.5)
    body += circle(50, 48, 42, INK)
    for i, c in enumerate(colours):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        body += path(f"M50 48 L{fmt(50 + 38 * math.cos(a0))} {fmt(48 + 38 * math.sin(a0))} "
                     f"A38 38 0 0 1 {fmt(50 + 38 * math.cos(a1))} {fmt(48 + 38 * math.sin(a1))} Z", c)
    body += shine(50, 48, 32, 205, 245, 4, 0.6)
    body += circle(50, 48, 8, WHITE, INK, 4)
    body += path("M42 2 L58 2 L50 16 Z", CORAL, INK, 4)
    return svg(100, 100, body)


def icon_chest():
    defs = (lin("w", [(0, "#e8964f"), (1, "#b8632a")])
            + lin("g", [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    body = rect(8, 46, 84, 46, "url(#w)", 7, INK, 4.5)
    body += path("M8 48 L8 34 Q8 12 50 12 Q92 12 92 34 L92 48 Z", "url(#w)", INK, 4.5)
    bands = ""
    for x in (20, 72):
        bands += rect(x, 13.5, 9, 77, "url(#g)", 2, INK, 3)
    body += bands
    body += rect(8, 44, 84, 8, "url(#g)", 3, INK, 3)
    body += rect(39, 38, 22, 26, "url(#g)", 5, INK, 3.5)
    body += circle(50, 48, 3.5, INK) + rect(48.3, 49, 3.4, 8, INK, 1.5)
    body += line("M16 26 Q22 18 34 16", WHITE, 3.5, 'opacity="0.6"')
    return svg(100, 100, body, defs)


def icon_gift():
    defs = lin("c", [(0, "#ff8d80"), (1, CORAL_DARK)])
    loop = path("M50 30 C40 10 18 12 24 26 C28 34 40 32 50 30 Z", SUN, INK, 4)
    body = loop + mirror(loop)
    body += rect(14, 44, 72, 48, "url(#c)", 6, INK, 4.5)
    body += rect(8, 30, 84, 18, "#ff8d80", 6, INK, 4.5)
    body += rect(43, 30, 14, 62, SUN, 2, INK, 3.5)
    body += circle(50, 30, 6, SUN, INK, 3.5)
    body += line("M16 36 L34 36", WHITE, 3.5, 'opacity="0.7"')
    return svg(100, 100, body, defs)


def icon_settings():
    pts = []
    teeth = 8
    for i in range(teeth):
        base = i * 360 / teeth
        for off, r in ((-17, 32), (-10, 44), (10, 44), (17, 32)):
            a = math.radians(base + off)
            pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    d = poly(pts) + " M50 36 A14 14 0 1 0 50 64 A14 14 0 1 0 50 36 Z"
    body = path(d, WHITE, INK, 5, 'fill-rule="evenodd"')
    body += circle(50, 50, 20, "none", "#d9d4ea", 4)
    return svg(100, 100, body)


def _notes():
    return [
        lambda f, st, w: path("M36 26 L84 14 L84 30 L36 42 Z", f, st, w),
        lambda f, st, w: rect(33, 26, 7, 52, f, 0, st, w),
        lambda f, st, w: rect(77, 14, 7, 56, f, 0, st, w),
        lambda f, st, w: ellipse(26, 78, 14, 10, f, st, w, 'transform="rotate(-20 26 78)"'),
        lambda f, st, w: ellipse(70, 70, 14, 10, f, st, w, 'transform="rotate(-20 70 70)"'),
    ]


def icon_music():
    return svg(100, 100, _outlined(_notes()))


def icon_music_off():
    body = _outlined(_notes()) + limb("M14 14 L86 86", CORAL, 10, 5)
    return svg(100, 100, body)


def _speaker():
    return path("M8 36 L26 36 L48 16 L48 84 L26 64 L8 64 Z", WHITE, INK, 5)


def icon_sound():
    body = _speaker() + limb("M60 36 Q68 50 60 64", WHITE, 6, 5) + limb("M72 22 Q88 50 72 78", WHITE, 6, 5)
    return svg(100, 100, body)


def icon_sound_off():
    body = _speaker() + limb("M62 36 L88 64 M88 36 L62 64", CORAL, 8, 5)
    return svg(100, 100, body)


def icon_heart():
    defs = lin("h", [(0, "#ff8d9b"), (1, "#e8344c")])
    body = path(heart_path(50, 50, 45), "url(#h)", INK, 5)
    body += line("M18 32 Q20 20 32 18", WHITE, 5, 'opacity="0.8"')
    return svg(100, 100, body, defs)


def icon_shield():
    defs = lin("s", [(0, "#8adcff"), (1, "#2b8fd6")])
    outline = "M50 4 L88 16 Q90 64 50 96 Q10 64 12 16 Z"
    body = path(outline, "url(#s)", INK, 5)
    body += path("M50 14 L79 23 Q79 60 50 85 Q21 60 21 23 Z", "none", WHITE, 3.5, 'opacity="0.75"')
    body += path(poly(star_points(50, 48, 18, 8)), WHITE, INK, 3)
    return svg(100, 100, body, defs)


def icon_head_start():
    defs = (lin("b", [(0, "#8ff0c8"), (1, MINT_DARK)])
            + lin("r", [(0, WHITE), (1, "#d9d3ee")], 0, 0, 1, 0)
            + rad("w", [(0, "#d6f3ff"), (1, SKY)], 0.4, 0.35, 0.7))
    body = circle(50, 50, 46, "url(#b)", INK, 4.5)
    body += circle(50, 50, 38, "none", WHITE, 3, 'opacity="0.5"')
    rocket = (path("M36 58 L22 74 L28 82 L38 74 Z", CORAL, INK, 4)
              + mirror(path("M36 58 L22 74 L28 82 L38 74 Z", CORAL, INK, 4))
              + path("M41 78 Q50 96 59 78 Z", SUN, INK, 3.5)
              + path("M50 10 C64 22 66 44 62 78 L38 78 C34 44 36 22 50 10 Z", "url(#r)", INK, 4)
              + path("M50 10 C57 16 61 23 62 30 L38 30 C39 23 43 16 50 10 Z", CORAL, INK, 4)
              + circle(50, 47, 8, "url(#w)", INK, 3.5))
    body += group(rocket, "translate(50 50) rotate(40) scale(0.78) translate(-50 -48)")
    body += line("M18 70 L28 62 M24 80 L34 72", WHITE, 4, 'opacity="0.85"')
    return svg(100, 100, body, defs)


def icon_close():
    return svg(100, 100, limb("M24 24 L76 76 M76 24 L24 76", WHITE, 14, 5.5))


def icon_video():
    defs = lin("v", [(0, "#b39cff"), (1, PURPLE_DARK)])
    body = path("M70 42 L94 28 L94 72 L70 58 Z", "url(#v)", INK, 4.5)
    body += rect(4, 22, 70, 56, "url(#v)", 14, INK, 4.5)
    body += path("M30 36 L52 50 L30 64 Z", WHITE, WHITE, 6)
    body += line("M14 32 L26 32", WHITE, 3.5, 'opacity="0.7"')
    return svg(100, 100, body, defs)


def icon_lock():
    defs = (lin("g", [(0, GOLD_LIGHT), (1, GOLD_DARK)])
            + lin("s", [(0, STEEL_LIGHT), (1, STEEL_DARK)], 0, 0, 1, 0))
    body = limb("M30 50 L30 32 A20 20 0 0 1 70 32 L70 50", "url(#s)", 10, 4.5)
    body += rect(14, 44, 72, 50, "url(#g)", 12, INK, 4.5)
    body += circle(50, 64, 7, INK) + path("M46 66 L54 66 L56 82 L44 82 Z", INK)
    body += line("M22 54 L22 80", WHITE, 4, 'opacity="0.6"')
    return svg(100, 100, body, defs)


def icon_star():
    defs = lin("s", [(0, "#ffe97a"), (1, "#ffae1f")])
    body = path(poly(star_points(50, 53, 48, 22)), "url(#s)", INK, 5)
    body += line("M31 40 L44 39", WHITE, 4.5, 'opacity="0.8"')
    return svg(100, 100, body, defs)


def logo_mark():
    defs = (lin("a", [(0, SUN), (1, CORAL)])
            + lin("w", [(0, WHITE), (1, "#dcefff")]))
    wing = (path("M40 40 C30 30 18 22 4 18 Q4 30 12 34 Q8 42 18 46 Q16 54 28 56 Q32 62 40 62 Z",
                 "url(#w)", INK, 4)
            + line("M12 34 Q24 38 36 44 M18 46 Q28 48 37 52", "#9fcdf0", 2.5))
    body = wing + mirror(wing)
    body += path("M50 3 L81 36 L63 36 L63 78 L37 78 L37 36 L19 36 Z", "url(#a)", INK, 5)
    body += line("M44 40 L44 70 M46 22 L34 34", WHITE, 3.5, 'opacity="0.7"')
    body += cloud(22, 86, 18, WHITE, INK, 4) + cloud(78, 86, 18, WHITE, INK, 4)
    body += cloud(50, 84, 28, WHITE, INK, 4)
    return svg(100, 100, body, defs)


def phone_tilt():
    defs = lin("s", [(0, "#9fe3ff"), (1, "#5fb8f0")])
    arrows = limb("M20 24 Q50 6 80 24", CORAL, 5, 4)
    head = path("M10 28 L24 14 L28 30 Z", CORAL, INK, 3.5)
    body = arrows + head + mirror(head)
    phone = (rect(33, 24, 34, 60, INK, 8) + rect(37, 30, 26, 46, "url(#s)", 3)
             + circle(50, 80, 2, "#5a4c7e") + line("M41 34 L47 34", WHITE, 3, 'opacity="0.8"'))
    hand = (path("M32 92 L32 74 Q34 62 44 64 L58 64 Q68 64 68 74 L68 92 Z", "#ffc9a3", INK, 4)
            + path("M30 74 Q26 62 34 58 Q40 58 40 66 L40 72 Z", "#ffc9a3", INK, 3.5)
            + path("M68 52 Q74 52 74 57 Q74 62 66 62 Z M68 62 Q75 62 75 67 Q75 72 67 72 Z",
                   "#ffc9a3", INK, 3))
    body += group(phone + hand, "translate(50 68) scale(0.9) rotate(-14) translate(-50 -62)")
    return svg(100, 100, body, defs)


def level_bar_frame():
    """Outline only, so the fill shows through whichever is drawn first."""
    body = rect(5, 5, 590, 90, INK, 45, extra='opacity="0.28"')
    body += rect(5, 5, 590, 90, "none", 45, INK, 10)
    body += rect(12.5, 12.5, 575, 75, "none", 37.5, WHITE, 3, 'opacity="0.55"')
    return svg(600, 100, body)


def level_bar_fill():
    """Sits exactly inside level_bar_frame's border when drawn in the same box."""
    defs = lin("f", [(0, "#9ff5d2"), (0.5, MINT), (1, MINT_DARK)])
    body = rect(14, 14, 572, 72, "url(#f)", 36)
    body += rect(36, 22, 528, 14, WHITE, 7, extra='opacity="0.5"')
    return svg(600, 100, body, defs)


SPRITES = {
    "button_play": button_play, "button_round": button_round, "button_wide": button_wide,
    "panel": panel, "panel_header": panel_header, "icon_pause": icon_pause, "icon_shop": icon_shop,
    "icon_wheel": icon_wheel, "icon_chest": icon_chest, "icon_gift": icon_gift,
    "icon_settings": icon_settings, "icon_music": icon_music, "icon_music_off": icon_music_off,
    "icon_sound": icon_sound, "icon_sound_off": icon_sound_off, "icon_heart": icon_heart,
    "icon_shield": icon_shield, "icon_head_start": icon_head_start, "icon_close": icon_close,
    "icon_video": icon_video, "icon_lock": icon_lock, "icon_star": icon_star,
    "logo_mark": logo_mark, "phone_tilt": phone_tilt, "level_bar_frame": level_bar_frame,
    "level_bar_fill": level_bar_fill,
}
