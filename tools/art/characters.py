"""The four playable characters, their hats and their glasses.

Characters share one climbing pose: big head, paws raised to the top corners, small body.
Eyes sit near (40, 40) and (60, 40) so hats and glasses line up across characters.
"""
from sprite_kit import *


def _pose(fur, paw, body_fill, belly, tail=""):
    """Arms up, legs down, round body: everything below the head."""
    half = (limb("M37 67 L13 38", fur, 10) + circle(11.5, 35, 8, paw, INK, 3.5)
            + limb("M43 84 L40 92", fur, 9) + ellipse(38, 93, 9, 5, paw, INK, 3.5))
    return (tail + half + mirror(half)
            + ellipse(50, 76, 19, 15, body_fill, INK, 4) + ellipse(50, 79, 11, 9, belly))


def tiger():
    fur = "#ff9838"
    cream = "#fff2de"
    defs = rad("h", [(0, "#ffb45c"), (1, "#ff8a24")], 0.45, 0.35, 0.65)
    tail = limb("M66 84 Q84 90 86 74", fur, 7) + circle(86, 73, 4, INK)
    ear = circle(29, 20, 9.5, fur, INK, 4) + circle(29, 20, 4.5, PINK)
    stripes = (path("M23.6 36 Q31 37 34 41 Q29 42 23.2 41 Z", INK)
               + path("M24.2 47 Q30 47 32 50 Q28 51 25.6 51.5 Z", INK))
    body = _pose(fur, fur, fur, cream, tail) + ear + mirror(ear)
    body += circle(50, 42, 27, "url(#h)", INK, 4)
    body += path("M50 15.5 L46 15.8 Q48 21 50 25 Q52 21 54 15.8 Z", INK)
    body += path("M41 17.5 Q42.5 21 42 24 Q44.5 21.5 44.5 16.4 Z", INK)
    body += path("M59 17.5 Q57.5 21 58 24 Q55.5 21.5 55.5 16.4 Z", INK)
    body += stripes + mirror(stripes)
    body += ellipse(50, 55, 15, 10.5, cream)
    eye = circle(40, 40, 4.6, INK) + circle(41.6, 38.4, 1.6, WHITE)
    body += eye + mirror(eye)
    body += ellipse(35, 51, 3.6, 2.2, PINK, extra='opacity="0.7"')
    body += ellipse(65, 51, 3.6, 2.2, PINK, extra='opacity="0.7"')
    body += path("M45.5 49 Q50 47 54.5 49 Q52.5 53.5 50 54 Q47.5 53.5 45.5 49 Z", "#ff6f8e", INK, 1.8)
    body += line("M50 54 Q50 58.5 45.5 58.5 M50 54 Q50 58.5 54.5 58.5", INK, 2.2)
    return svg(100, 100, body, defs)


def unicorn():
    coat = "#fdfaff"
    shade = "#e8dcfb"
    hoof = "#b9a2f2"
    defs = (rad("h", [(0, "#ffffff"), (1, "#eee4fd")], 0.45, 0.35, 0.65)
            + lin("horn", [(0, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 1))
    tail = (limb("M65 84 Q86 92 88 72", PINK, 8) + limb("M66 86 Q84 86 84 76", PURPLE, 4, 0))
    ear = path("M31 26 L26 7 L42 18 Z", coat, INK, 4) + path("M31.5 20 L29.5 12 L36 17 Z", PINK)
    body = _pose(coat, hoof, coat, shade, tail) + ear + mirror(ear)
    body += circle(50, 42, 27, "url(#h)", INK, 4)
    body += path("M52 16.5 C40 12 26 19 24 36 C29 31 32 32 34 36 C35 28 41 24 47 25 "
                 "C45 28 46 31 48 32 C50 26 53 22 58 20 Z", PINK, INK, 3.5)
    body += path("M36 21 C30 24 27 29 27 33 C30 30 33 30 34 31 C35 27 38 24 42 22 Z", PURPLE)
    body += path("M50 19 C47 21 45 23 44.6 26 C46.6 25 48 26 48.5 27.4 C49.4 24.6 51 22 53.5 20.6 Z", MINT)
    body += path("M42.5 21 L50 1.5 L57.5 21 Z", "url(#horn)", INK, 3.5)
    body += line("M45.6 14.5 L53.6 11.5 M44.2 18.6 L55.6 15.2 M47.6 9 L52 7.4", GOLD_DARK, 1.8)
    body += ellipse(50, 57, 14, 9.5, "#ffe1f0", INK, 2.5)
    body += ellipse(45.5, 56, 1.8, 2.4, "#d9789f") + ellipse(54.5, 56, 1.8, 2.4, "#d9789f")
    body += line("M45 61.5 Q50 64.5 55 61.5", INK, 2)
    eye = (ellipse(39, 41, 4.2, 5, INK) + circle(40.5, 39.2, 1.6, WHITE)
           + line("M35.2 38 L32.5 36 M36.2 36 L34.4 33.4", INK, 1.8))
    body += eye + mirror(eye)
    body += ellipse(33.5, 50, 3.5, 2.2, PINK, extra='opacity="0.7"')
    body += ellipse(66.5, 50, 3.5, 2.2, PINK, extra='opacity="0.7"')
    return svg(100, 100, body, defs)


def _feather_wing(color, tip):
    """A raised feathered wing on the left side; mirrored for the right."""
    return path("M30 62 C14 58 6 42 8 22 C8 16 12 12 16 16 C17 20 18 22 20 23 "
                "C21 24 23 26 24 30 C26 31 28 34 29 38 C32 42 33 50 33 54 Z", color, INK, 4) + \
        line("M12.5 24 C13.5 34 18 44 26 52 M18 27 C20 36 24 43 29 48", tip, 2.2, 'opacity="0.8"')


def bird():
    blue = SKY
    defs = (rad("b", [(0, "#8adcff"), (1, "#2ba5e6")], 0.42, 0.35, 0.7)
            + lin("k", [(0, SUN), (1, "#ff9b3d")]))
    wing = _feather_wing("#2f9fe0", "#bfeaff")
    foot = line("M41 89 L41 95 M41 95 L36.5 97.5 M41 95 L45.5 97.5", "#ff9b3d", 3.2)
    body = wing + mirror(wing) + foot + mirror(foot)
    body += path("M47 24 C42 14 44 8 48 5 C49 11 51 14 52 17 C54 12 57 10 61 10 "
                 "C58 14 57 19 55 25 Z", CORAL, INK, 3.5)
    body += circle(50, 57, 35, "url(#b)", INK, 4)
    body += ellipse(50, 70, 21, 17, "#d8f4ff")
    eye = (circle(38.5, 47, 8.5, WHITE, INK, 2.8) + circle(39.8, 48, 4.8, INK)
           + circle(41.4, 46.2, 1.7, WHITE))
    body += eye + mirror(eye)
    body += ellipse(30, 58, 4, 2.4, PINK, extra='opacity="0.75"')
    body += ellipse(70, 58, 4, 2.4, PINK, extra='opacity="0.75"')
    body += path("M43 56 Q50 53 57 56 L50 66 Z", "url(#k)", INK, 2.8)
    body += line("M44 57.5 Q50 59.5 56 57.5", INK, 1.6, 'opacity="0.6"')
    return svg(100, 100, body, defs)


def owl():
    defs = (rad("b", [(0, "#a88bff"), (1, "#6446cc")], 0.42, 0.3, 0.75)
            + rad("f", [(0, "#f3eeff"), (1, "#d6c9ff")], 0.5, 0.45, 0.6))
    tuft = path("M25 36 L17 10 L40 26 Z", "#5a3fbd", INK, 4)
    wing = _feather_wing("#5a3fbd", "#c6b6ff")
    foot = ellipse(40, 94, 7, 3.8, "#ff9b3d", INK, 3)
    body = wing + mirror(wing) + tuft + mirror(tuft) + foot + mirror(foot)
    body += path("M50 20 C72 20 84 38 84 58 C84 80 70 93 50 93 C30 93 16 80 16 58 "
                 "C16 38 28 20 50 20 Z", "url(#b)", INK, 4)
    body += path("M50 33 C56 28 72 28 77 40 C81 52 72 62 62 62 C56 62 52 60 50 58 "
                 "C48 60 44 62 38 62 C28 62 19 52 23 40 C28 28 44 28 50 33 Z", "url(#f)", INK, 3)
    body += ellipse(50, 79, 17, 11, "#c8b7ff")
    body += line("M42 76 L44.5 79 L47 76 M53 76 L55.5 79 L58 76 M47.5 82 L50 85 L52.5 82",
                 "#6446cc", 2, 'opacity="0.7"')
    eye = (circle(37.5, 45, 10.5, SUN, INK, 2.8) + circle(37.5, 45, 6.2, INK)
           + circle(39.5, 42.8, 2.2, WHITE))
    body += eye + mirror(eye)
    body += path("M45.5 53 L54.5 53 L50 61.5 Z", "#ff9b3d", INK, 2.6)
    return svg(100, 100, body, defs)


# Hats: the brim sits along the bottom of the box, where the head top goes.

def hat_cap():
    defs = (lin("c", [(0, "#ff8a7a"), (1, CORAL_DARK)])
            + lin("v", [(0, "#ff7b6c"), (1, "#c93a30")]))
    body = path("M12 74 C12 36 29 14 50 14 C71 14 88 36 88 74 Z", "url(#c)", INK, 4.5)
    body += line("M50 15 L50 74 M31 22 C27 36 26 56 27 74 M69 22 C73 36 74 56 73 74",
                 "#c93a30", 2.4, 'opacity="0.7"')
    body += circle(50, 13, 5, CORAL, INK, 3.5)
    body += path(poly(star_points(50, 48, 12, 5.2)), WHITE, INK, 2.5)
    body += path("M4 78 Q50 62 96 78 Q97 92 50 95 Q3 92 4 78 Z", "url(#v)", INK, 4.5)
    body += line("M14 80 Q50 69 86 80", "#ff9d91", 2.5, 'opacity="0.8"')
    body += shine(50, 60, 34, 205, 240, 4, 0.55)
    return svg(100, 100, body, defs)


def hat_crown():
    defs = lin("g", [(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)])
    body = path("M10 82 L6 28 L28 50 L50 14 L72 50 L94 28 L90 82 Z", "url(#g)", INK, 4.5)
    body += rect(8, 72, 84, 20, "url(#g)", 6, INK, 4.5)
    body += circle(6, 26, 5.5, CORAL, INK, 3) + circle(94, 26, 5.5, CORAL, INK, 3)
    body += circle(50, 12, 6, MINT, INK, 3)
    body += path("M50 50 L57 60 L50 70 L43 60 Z", PURPLE, INK, 3)
    body += circle(27, 82, 4.5, SKY, INK, 2.5) + circle(73, 82, 4.5, SKY, INK, 2.5)
    body += circle(50, 82, 4.5, CORAL, INK, 2.5)
    body += line("M14 70 L13 40 M86 70 L87 40", WHITE, 3, 'opacity="0.55"')
    return svg(100, 100, body, defs)


def hat_top():
    defs = lin("t", [(0, "#5a4785"), (1, "#2f2450")], 0, 0, 1, 0)
    body = path("M22 6 Q50 1 78 6 L74 80 L26 80 Z", "url(#t)", INK, 4.5)
    body += path("M24.5 56 Q50 60 75.5 56 L74.6 72 Q50 76 25.4 72 Z", CORAL, INK, 3.5)
    body += ellipse(50, 84, 46, 10, "#3b2e63", INK, 4.5)
    body += line("M31 12 L30.5 50", WHITE, 4, 'opacity="0.3"')
    body += circle(66, 64, 5, SUN, INK, 2.5)
    return svg(100, 100, body, defs)


# Glasses: lens centres at (28, 50) and (72, 50), drawn on clear ground.

def glasses_sun():
    defs = lin("l", [(0, "#4a3d7a"), (1, "#161027")])
    lens = path("M8 38 Q30 34 44 38 Q46 52 38 62 Q28 68 16 62 Q6 54 8 38 Z", "url(#l)", INK, 4)
    glint = line("M15 44 L24 41 M14 51 L18 49.5", WHITE, 2.6, 'opacity="0.7"')
    body = lens + glint + mirror(lens + glint)
    body += line("M44 41 Q50 37 56 41", INK, 5)
    body += line("M4 40 L8 39 M92 39 L96 40", INK, 5)
    return svg(100, 100, body, defs)


def glasses_round():
    lens = circle(28, 50, 19, "#bfeaff", extra='opacity="0.45"')
    rim = circle(28, 50, 19, "none", INK, 6) + circle(28, 50, 19, "none", SUN_DARK, 2.5)
    glint = line("M17 46 A12 12 0 0 1 25 38", WHITE, 3, 'opacity="0.85"')
    body = lens + rim + glint + mirror(lens + rim + glint)
    body += line("M47 48 Q50 44 53 48", INK, 5)
    body += line("M3 46 L9 47 M91 47 L97 46", INK, 5)
    return svg(100, 100, body, defs="")


def glasses_star():
    pts = star_points(26, 51, 24, 11)
    lens = (path(poly(pts), "#ffd0e6", extra='opacity="0.55"')
            + path(poly(pts), "none", INK, 8) + path(poly(pts), "none", PINK, 3.5))
    glint = line("M18 45 L23 43", WHITE, 3, 'opacity="0.85"')
    body = lens + glint + mirror(lens + glint)
    body += line("M44 48 Q50 44 56 48", INK, 5)
    return svg(100, 100, body)


def glasses_heart():
    d = heart_path(27, 51, 20)
    lens = (path(d, "#ff9fb0", extra='opacity="0.6"')
            + path(d, "none", INK, 7) + path(d, "none", CORAL, 3))
    glint = line("M15 43 Q17 38 22 38", WHITE, 3, 'opacity="0.85"')
    body = lens + glint + mirror(lens + glint)
    body += line("M45 44 Q50 40 55 44", INK, 5)
    body += line("M3 42 L7.5 43 M92.5 43 L97 42", INK, 5)
    return svg(100, 100, body)


SPRITES = {
    "tiger": tiger, "unicorn": unicorn, "bird": bird, "owl": owl,
    "hat_0": hat_cap, "hat_1": hat_crown, "hat_2": hat_top,
    "glasses_0": glasses_sun, "glasses_1": glasses_round,
    "glasses_2": glasses_star, "glasses_3": glasses_heart,
}
