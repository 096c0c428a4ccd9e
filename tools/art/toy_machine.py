"""The toy machine: its cabinet, rail, carriage, chain link, claw and the four prize capsules."""

INK_STROKE = 'stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"'


def capsule(colour, inside):
    """A toy capsule: a clear dome over a coloured half, the prize drawn inside."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100"><defs>'
            '<radialGradient id="d" cx="40%" cy="30%" r="70%"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#bfe9fb"/></radialGradient></defs>'
            f'<circle cx="50" cy="50" r="45" fill="url(#d)" {INK_STROKE}/>'
            f'<path d="M5 52 A45 45 0 0 0 95 52 Z" fill="{colour}" {INK_STROKE}/>{inside}'
            '<path d="M20 30 A34 34 0 0 1 42 12" fill="none" stroke="#ffffff" stroke-width="6" '
            'stroke-linecap="round" opacity="0.9"/></svg>')


def claw(jaws):
    """The claw's hub with its two jaws; the grip point is the picture's centre."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 110 100" width="110" height="100">'
            f'<rect x="40" y="2" width="30" height="16" rx="6" fill="#b9b4c9" {INK_STROKE}/>{jaws}'
            f'<circle cx="55" cy="16" r="7" fill="#ff7a59" {INK_STROKE}/></svg>')


def prize_life():
    return capsule('#ff8d9b', '<path d="M50 76 C40 66 24 56 24 42 C24 31 34 26 40 26 C45 26 50 30 50 35 C50 30 55 26 60 26 C66 26 76 31 76 42 C76 56 60 66 50 76 Z" fill="#e8344c" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/>')


def prize_boost():
    return capsule('#7fd3f7', '<path d="M56 18 L30 56 L48 56 L42 84 L70 42 L52 42 Z" fill="#ffc83d" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/>')


def prize_coins():
    return capsule('#ffe680', '<circle cx="36" cy="58" r="15" fill="#ffc629" stroke="#2b2140" stroke-width="4"/><circle cx="64" cy="58" r="15" fill="#ffc629" stroke="#2b2140" stroke-width="4"/><circle cx="50" cy="38" r="15" fill="#ffdf5a" stroke="#2b2140" stroke-width="4"/><path d="M50 30 L50 46" stroke="#c9780a" stroke-width="4" stroke-linecap="round"/>')


def prize_character():
    return capsule('#c9b8ff', '<path d="M30 34 L34 18 L44 28 Z M70 34 L66 18 L56 28 Z" fill="#ff9838" stroke="#2b2140" stroke-width="4" stroke-linejoin="round"/><circle cx="50" cy="50" r="23" fill="#ff9838" stroke="#2b2140" stroke-width="4.5"/><circle cx="42" cy="47" r="4" fill="#2b2140"/><circle cx="58" cy="47" r="4" fill="#2b2140"/><path d="M43 58 Q50 64 57 58" fill="none" stroke="#2b2140" stroke-width="4" stroke-linecap="round"/>')


def claw_open():
    return claw('<path d="M44 16 L16 46 L10 88 L22 90 L28 52 L52 20 Z" fill="#d9d3ee" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/><path d="M66 16 L94 46 L100 88 L88 90 L82 52 L58 20 Z" fill="#d9d3ee" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/>')


def claw_closed():
    return claw('<path d="M44 16 L18 40 L14 74 L36 96 L44 88 L28 70 L30 46 L52 22 Z" fill="#d9d3ee" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/><path d="M66 16 L92 40 L96 74 L74 96 L66 88 L82 70 L80 46 L58 22 Z" fill="#d9d3ee" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/>')


def chain_link():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 100" width="40" height="100"><rect x="5" y="3" width="30" height="94" rx="15" fill="none" stroke="#2b2140" stroke-width="10"/><rect x="5" y="3" width="30" height="94" rx="15" fill="none" stroke="#c9c3dd" stroke-width="5"/></svg>')


def toy_carriage():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 140 100" width="140" height="100"><rect x="4" y="14" width="132" height="80" rx="16" fill="#8f5bff" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/><rect x="16" y="26" width="108" height="22" rx="8" fill="#b79bff"/><circle cx="30" cy="10" r="8" fill="#ffc83d" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/><circle cx="110" cy="10" r="8" fill="#ffc83d" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/><rect x="56" y="70" width="28" height="24" rx="5" fill="#5a3fbd" stroke="#2b2140" stroke-width="4.5" stroke-linejoin="round"/></svg>')


def toy_rail():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 16" width="400" height="16" preserveAspectRatio="none"><rect x="2" y="2" width="396" height="12" rx="6" fill="#b9b4c9" stroke="#2b2140" stroke-width="3.5"/></svg>')


def toy_cabinet():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 510 680" width="510" height="680"><rect x="6" y="6" width="498" height="668" rx="40" fill="#ff7a59" stroke="#2b2140" stroke-width="8"/><rect x="30" y="40" width="450" height="590" rx="22" fill="#e6f7ff" stroke="#2b2140" stroke-width="6"/><path d="M60 80 L60 220" stroke="#ffffff" stroke-width="14" stroke-linecap="round" opacity="0.8"/><rect x="30" y="570" width="450" height="60" rx="12" fill="#8f5bff" stroke="#2b2140" stroke-width="6"/><circle cx="70" cy="652" r="9" fill="#ffc83d" stroke="#2b2140" stroke-width="4"/><circle cx="440" cy="652" r="9" fill="#ffc83d" stroke="#2b2140" stroke-width="4"/></svg>')


SPRITES = {
    "prize_life": prize_life,
    "prize_boost": prize_boost,
    "prize_coins": prize_coins,
    "prize_character": prize_character,
    "claw_open": claw_open,
    "claw_closed": claw_closed,
    "chain_link": chain_link,
    "toy_carriage": toy_carriage,
    "toy_rail": toy_rail,
    "toy_cabinet": toy_cabinet,
}
