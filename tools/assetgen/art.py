"""Shared drawing pieces for the game's pictures: the cast, small props and SVG helpers.

Every character is drawn in its own local units with the feet at (0, 0) and up being negative y,
then placed into a picture with place(). The scripts beside this file write the SVG sources under
assets/images/; run them with python3 and commit what they write.
"""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")

LINE = "#3b2f2f"
SKIN = "#f6d2b0"
CHEEK = "#f4a9a0"
HOODIE = "#4a90d9"
HOODIE_DARK = "#3a78bb"
TROUSERS = "#35495e"
WHITE_HAIR = "#f2f2f2"
ROBE = "#e8d9b5"
SASH = "#e0b040"
WOMAN_HAIR = "#8a5a3c"
DRESS = "#d9534f"
FRIEND = "#5cb85c"
SKY = "#a8d8f0"
GRASS = "#8cc26b"
WOOD = "#b07a4a"
CREAM = "#fff6e0"
BROWN = "#7a5230"
ORANGE = "#f0a030"
ORANGE_DOWN = "#c07818"
GOLD = "#ffd84a"
GREYS = ["#9aa4ad", "#6c757d", "#a88f7a", "#7f8c8d", "#b5838d"]

STROKE = f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def write(rel, w, h, body, note=""):
    """Writes assets/images/<rel>.svg as a w x h picture."""
    path = os.path.join(IMAGES, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
    if note:
        head += f"  <!-- {note} -->\n"
    content = head + body.rstrip() + "\n</svg>\n"
    # Leave unchanged files alone so the build re-renders only what a run really changed.
    if os.path.exists(path) and open(path).read() == content:
        return
    with open(path, "w") as f:
        f.write(content)


def place(content, x, y, s=1.0, flip=False):
    """Puts a character drawn in local units with its feet at (x, y) of the picture, scaled by s."""
    sx = -s if flip else s
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({sx:.4f} {s:.4f})" {STROKE}>\n{content}\n</g>\n'


def g(content, **attrs):
    a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f"<g {a}>\n{content}\n</g>\n"


def shadow(rx=54):
    return f'<ellipse cx="0" cy="0" rx="{rx}" ry="9" fill="#000" opacity="0.15" stroke="none"/>'


def text(x, y, s, size, fill=LINE, weight="bold", anchor="middle", family="NanumSquareRound", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}" {extra}>{s}</text>')


# ---------------------------------------------------------------- faces

def dot_eyes(cx, cy, gap, r=6.0):
    """Two dot eyes with a glint: the player's eye pictures are exactly these."""
    out = ""
    for ex in (cx - gap, cx + gap):
        out += f'<circle cx="{ex:.1f}" cy="{cy:.1f}" r="{r}" fill="{LINE}" stroke="none"/>'
        out += f'<circle cx="{ex + r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.32:.1f}" fill="#fff" stroke="none"/>'
    return out


def closed_eyes(cx, cy, gap):
    return (f'<path d="M{cx - gap - 8} {cy} Q{cx - gap} {cy + 7} {cx - gap + 8} {cy}" fill="none" stroke-width="3.5"/>'
            f'<path d="M{cx + gap - 8} {cy} Q{cx + gap} {cy + 7} {cx + gap + 8} {cy}" fill="none" stroke-width="3.5"/>')


def mouth(kind, cx, cy):
    if kind == "smile":
        return f'<path d="M{cx - 10} {cy} Q{cx} {cy + 10} {cx + 10} {cy}" fill="none" stroke-width="3.5"/>'
    if kind == "grin":
        return f'<path d="M{cx - 14} {cy - 2} Q{cx} {cy + 18} {cx + 14} {cy - 2} Z" fill="#a8413f" stroke-width="3.5"/>'
    if kind == "open":
        return f'<ellipse cx="{cx}" cy="{cy + 3}" rx="9" ry="11" fill="#a8413f" stroke-width="3.5"/>'
    if kind == "sad":
        return f'<path d="M{cx - 10} {cy + 6} Q{cx} {cy - 4} {cx + 10} {cy + 6}" fill="none" stroke-width="3.5"/>'
    if kind == "wavy":
        return (f'<path d="M{cx - 14} {cy + 2} q4 -6 7 0 t7 0 t7 0 t7 0" fill="none" stroke-width="3.5"/>')
    return f'<path d="M{cx - 9} {cy + 2} L{cx + 9} {cy + 2}" fill="none" stroke-width="3.5"/>'


def cheeks(cx, cy, gap):
    return (f'<ellipse cx="{cx - gap}" cy="{cy}" rx="10" ry="5.5" fill="{CHEEK}" stroke="none" opacity="0.85"/>'
            f'<ellipse cx="{cx + gap}" cy="{cy}" rx="10" ry="5.5" fill="{CHEEK}" stroke="none" opacity="0.85"/>')


def sweat(x, y):
    return f'<path d="M{x} {y} q-8 14 0 18 q8 -4 0 -18 Z" fill="#bfe6ff" stroke-width="3"/>'


# ---------------------------------------------------------------- the player

# Local units: the standing player is 300 tall; his head is a circle of radius 64 around (0, -228).
PLAYER_EYE_Y = -222        # the dot eyes' centre line
PLAYER_EYE_GAP = 24        # each eye this far from the middle
SEATED_DROP = 52           # seated, everything from the hips up sits this much lower


def arm(x0, y0, x1, y1, colour=HOODIE):
    return (f'<path d="M{x0} {y0} L{x1} {y1}" stroke-width="34"/>'
            f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{colour}" stroke-width="26"/>'
            f'<circle cx="{x1}" cy="{y1}" r="13" fill="{SKIN}"/>')


def leg(x0, y0, x1, y1, colour=TROUSERS):
    return (f'<path d="M{x0} {y0} L{x1} {y1}" stroke-width="36"/>'
            f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{colour}" stroke-width="28"/>')


ARMS = {
    "down": ((-50, -160, -66, -96), (50, -160, 66, -96)),
    "out_left": ((-50, -160, -118, -118), (50, -160, 66, -96)),
    "up": ((-50, -160, -84, -232), (50, -160, 84, -232)),
    "cheer": ((-50, -160, -80, -220), (50, -160, 66, -96)),
    "magic": ((-50, -160, -70, -110), (50, -160, 112, -196)),
    "hips": ((-50, -160, -74, -112), (50, -160, 74, -112)),
    "phone": ((-50, -160, -66, -96), (50, -160, 40, -128)),
}


def player(eyes=True, mouth_kind="smile", arms="down", seated=False, walk=False, tint=HOODIE, extra=""):
    """The player: dark hair, blue hoodie, navy trousers, white shoes."""
    d = SEATED_DROP if seated else 0
    out = shadow() if not seated else ""
    if seated:
        out += leg(-24, -60, -28, -8) + leg(24, -60, 28, -8)
        out += f'<ellipse cx="-30" cy="-6" rx="20" ry="11" fill="#fff"/><ellipse cx="30" cy="-6" rx="20" ry="11" fill="#fff"/>'
    elif walk:
        out += leg(-18, -76, -34, -18) + leg(18, -76, 30, -20)
        out += f'<ellipse cx="-38" cy="-10" rx="20" ry="11" fill="#fff"/><ellipse cx="34" cy="-12" rx="20" ry="11" fill="#fff"/>'
    else:
        out += leg(-20, -76, -22, -20) + leg(20, -76, 22, -20)
        out += f'<ellipse cx="-24" cy="-10" rx="20" ry="11" fill="#fff"/><ellipse cx="24" cy="-10" rx="20" ry="11" fill="#fff"/>'
    (l, r) = ARMS[arms]
    body = arm(l[0], l[1], l[2], l[3]) + arm(r[0], r[1], r[2], r[3])
    body += (f'<path d="M-40 -168 Q0 -182 40 -168 L54 -76 Q0 -64 -54 -76 Z" fill="{tint}"/>'
             f'<path d="M-26 -112 L26 -112 L30 -86 L-30 -86 Z" fill="{HOODIE_DARK}" stroke-width="3"/>'
             f'<path d="M-10 -166 L-12 -136 M10 -166 L12 -136" stroke-width="3"/>')
    body += head_player(eyes, mouth_kind)
    body += extra
    out += f'<g transform="translate(0 {d})">{body}</g>' if d else body
    return out


def head_player(eyes=True, mouth_kind="smile", cy=-228):
    e = cy + 6
    out = (f'<circle cx="-62" cy="{cy + 6}" r="11" fill="{SKIN}"/><circle cx="62" cy="{cy + 6}" r="11" fill="{SKIN}"/>'
           f'<circle cx="0" cy="{cy}" r="64" fill="{SKIN}"/>'
           f'<path d="M-62 {cy + 8} C-76 {cy - 100} 76 {cy - 100} 62 {cy + 8} L56 {cy - 14} Q48 {cy - 30} 30 {cy - 28} '
           f'L20 {cy - 16} L8 {cy - 30} L-4 {cy - 16} L-16 {cy - 30} L-28 {cy - 18} Q-48 {cy - 24} -56 {cy - 8} Z" fill="{LINE}"/>')
    out += cheeks(0, e + 20, 40)
    if eyes:
        out += dot_eyes(0, e, PLAYER_EYE_GAP)
    out += mouth(mouth_kind, 0, e + 26)
    return out


def player_eye_size(s):
    """Size of a player's eye picture drawn at scale s: two dots PLAYER_EYE_GAP apart, with a small margin."""
    r = 6.0 * s
    return int(round(2 * PLAYER_EYE_GAP * s + 2 * r + 6)), int(round(2 * r + 6))


def player_eye_picture(rel, s, note="The player's eyes, laid over the face; they glance and jitter on their own."):
    w, h = player_eye_size(s)
    write(rel, w, h, dot_eyes(w / 2, h / 2, PLAYER_EYE_GAP * s, 6.0 * s), note)
    return w, h


def player_with_eye_at(rel, ex, ey, W, H, seated=False, note="", **kw):
    """A player picture W x H whose eyes sit exactly where the chapter puts its eye picture: the eye
    picture's bottom-left corner at (ex, ey) from the picture's bottom-left. Returns the scale used."""
    eye_line = PLAYER_EYE_Y + (SEATED_DROP if seated else 0)
    # The eye picture is centred on the dots; its height depends on the scale, so solve in two steps.
    s = 1.0
    for _ in range(4):
        ew, eh = player_eye_size(s)
        feet = H - 6
        s = (feet - (H - ey - eh / 2)) / -eye_line
    ew, eh = player_eye_size(s)
    cx = ex + ew / 2
    body = place(player(eyes=False, seated=seated, **kw), cx, H - 6, s)
    write(rel, W, H, body, note)
    return s


# ---------------------------------------------------------------- the old man (the god)

def god(face="smile", seated=False, arms="down", extra="", lean_eyes=0):
    """The old man: white hair and long beard, cream robe with a gold sash. 320 units tall standing."""
    d = 56 if seated else 0
    out = "" if seated else shadow(60)
    if seated:
        out += (f'<path d="M-40 -66 L-44 -8 M40 -66 L44 -8" stroke-width="30" stroke="{LINE}"/>'
                f'<path d="M-40 -66 L-44 -8 M40 -66 L44 -8" stroke-width="22" stroke="{ROBE}"/>'
                f'<ellipse cx="-46" cy="-6" rx="20" ry="10" fill="#6b4a34"/><ellipse cx="46" cy="-6" rx="20" ry="10" fill="#6b4a34"/>')
        robe = f'<path d="M-46 -176 Q0 -192 46 -176 L58 -66 Q0 -52 -58 -66 Z" fill="{ROBE}"/>'
    else:
        out += f'<ellipse cx="-22" cy="-8" rx="20" ry="10" fill="#6b4a34"/><ellipse cx="22" cy="-8" rx="20" ry="10" fill="#6b4a34"/>'
        robe = f'<path d="M-46 -176 Q0 -192 46 -176 L66 -14 Q0 -2 -66 -14 Z" fill="{ROBE}"/>'
    a = {"down": ((-46, -166, -70, -96), (46, -166, 70, -96)),
         "beg": ((-46, -166, -76, -110), (46, -166, 40, -120)),
         "up": ((-46, -166, -90, -250), (46, -166, 90, -250)),
         "eat": ((-46, -166, -70, -96), (46, -166, 34, -200)),
         "point": ((-46, -166, -70, -96), (46, -166, 92, -196))}[arms]
    body = arm(*a[0], colour=ROBE) + arm(*a[1], colour=ROBE) + robe
    body += f'<path d="M-52 -112 Q0 -98 52 -112 L54 -96 Q0 -82 -54 -96 Z" fill="{SASH}" stroke-width="3"/>'
    cy = -236
    body += (f'<circle cx="-60" cy="{cy + 6}" r="11" fill="{SKIN}"/><circle cx="60" cy="{cy + 6}" r="11" fill="{SKIN}"/>'
             f'<circle cx="0" cy="{cy}" r="62" fill="{SKIN}"/>'
             f'<path d="M-62 {cy + 4} Q-84 {cy - 40} -50 {cy - 52} Q-46 {cy - 24} -60 {cy + 14} Z" fill="{WHITE_HAIR}"/>'
             f'<path d="M62 {cy + 4} Q84 {cy - 40} 50 {cy - 52} Q46 {cy - 24} 60 {cy + 14} Z" fill="{WHITE_HAIR}"/>'
             f'<path d="M-20 {cy - 60} Q0 {cy - 76} 20 {cy - 60}" fill="none" stroke-width="3"/>')
    e = cy + 2
    ex = lean_eyes
    if face in ("sleep", "snore"):
        body += closed_eyes(ex, e, 22)
    elif face == "angry":
        body += dot_eyes(ex, e + 2, 22, 5.5)
        body += (f'<path d="M-36 {e - 18} L-10 {e - 8} M36 {e - 18} L10 {e - 8}" stroke-width="6"/>')
    else:
        body += dot_eyes(ex, e, 22, 5.5)
    if face != "angry":
        body += (f'<path d="M-38 {e - 16} Q-22 {e - 26} -8 {e - 16}" fill="{WHITE_HAIR}" stroke-width="5"/>'
                 f'<path d="M38 {e - 16} Q22 {e - 26} 8 {e - 16}" fill="{WHITE_HAIR}" stroke-width="5"/>')
    body += cheeks(0, e + 18, 38)
    # Moustache and the long beard down to the sash.
    beard = f'<path d="M-44 {e + 14} Q-50 {e + 80} 0 {e + 124} Q50 {e + 80} 44 {e + 14} Q0 {e + 40} -44 {e + 14} Z" fill="{WHITE_HAIR}"/>'
    body += beard
    if face in ("open", "angry", "snore", "grin"):
        body += f'<ellipse cx="0" cy="{e + 36}" rx="11" ry="{9 if face != "angry" else 13}" fill="#a8413f" stroke-width="3.5"/>'
    body += (f'<path d="M-4 {e + 24} Q-26 {e + 16} -34 {e + 32} Q-16 {e + 30} -2 {e + 30} Z" fill="{WHITE_HAIR}" stroke-width="3.5"/>'
             f'<path d="M4 {e + 24} Q26 {e + 16} 34 {e + 32} Q16 {e + 30} 2 {e + 30} Z" fill="{WHITE_HAIR}" stroke-width="3.5"/>')
    body += f'<ellipse cx="0" cy="{e + 16}" rx="8" ry="6" fill="#f0b898" stroke-width="3"/>'
    body += extra
    out += f'<g transform="translate(0 {d})">{body}</g>' if d else body
    return out


# ---------------------------------------------------------------- other people

def person(hair="#e8c468", top=GREYS[0], bottom="#35495e", face="smile", arms="down", hair_style="short",
           height=300, hat="", extra="", skin=SKIN, dress=False, glasses=False, walk=False, eyes=True):
    """Anyone else: a chibi like the player, with their own hair, clothes and accessories."""
    k = height / 300
    out = shadow(50)
    inner = ""
    if dress:
        inner += leg(-16, -70, -18, -20, skin) + leg(16, -70, 18, -20, skin)
        inner += f'<ellipse cx="-20" cy="-10" rx="17" ry="10" fill="{bottom}"/><ellipse cx="20" cy="-10" rx="17" ry="10" fill="{bottom}"/>'
    elif walk:
        inner += leg(-18, -76, -34, -18, bottom) + leg(18, -76, 30, -20, bottom)
        inner += f'<ellipse cx="-38" cy="-10" rx="20" ry="11" fill="#4a3b34"/><ellipse cx="34" cy="-12" rx="20" ry="11" fill="#4a3b34"/>'
    else:
        inner += leg(-20, -76, -22, -20, bottom) + leg(20, -76, 22, -20, bottom)
        inner += f'<ellipse cx="-24" cy="-10" rx="20" ry="11" fill="#4a3b34"/><ellipse cx="24" cy="-10" rx="20" ry="11" fill="#4a3b34"/>'
    (l, r) = ARMS.get(arms, ARMS["down"])
    if hair_style == "long":
        inner += f'<path d="M-66 -236 Q-80 -130 -56 -120 L56 -120 Q80 -130 66 -236 Z" fill="{hair}"/>'
    inner += arm(l[0], l[1], l[2], l[3], top) + arm(r[0], r[1], r[2], r[3], top)
    if dress:
        inner += f'<path d="M-38 -168 Q0 -182 38 -168 L64 -62 Q0 -50 -64 -62 Z" fill="{top}"/>'
    else:
        inner += f'<path d="M-40 -168 Q0 -182 40 -168 L54 -76 Q0 -64 -54 -76 Z" fill="{top}"/>'
    cy = -228
    inner += (f'<circle cx="-62" cy="{cy + 6}" r="11" fill="{skin}"/><circle cx="62" cy="{cy + 6}" r="11" fill="{skin}"/>'
              f'<circle cx="0" cy="{cy}" r="64" fill="{skin}"/>')
    if hair_style == "short":
        inner += (f'<path d="M-62 {cy + 4} C-74 {cy - 96} 74 {cy - 96} 62 {cy + 4} Q58 {cy - 30} 30 {cy - 36} '
                  f'Q0 {cy - 22} -30 {cy - 36} Q-58 {cy - 30} -62 {cy + 4} Z" fill="{hair}"/>')
    elif hair_style == "long":
        inner += (f'<path d="M-66 {cy + 12} C-76 {cy - 100} 76 {cy - 100} 66 {cy + 12} Q60 {cy - 36} 20 {cy - 40} '
                  f'Q-6 {cy - 30} -18 {cy - 44} Q-60 {cy - 36} -66 {cy + 12} Z" fill="{hair}"/>')
    elif hair_style == "curly":
        inner += "".join(f'<circle cx="{x}" cy="{cy + y}" r="22" fill="{hair}"/>'
                         for x, y in ((-48, -20), (-30, -50), (0, -60), (30, -50), (48, -20)))
    elif hair_style == "bald":
        inner += (f'<path d="M-62 {cy + 4} Q-74 {cy - 30} -54 {cy - 40} Q-50 {cy - 14} -60 {cy + 12} Z" fill="{hair}"/>'
                  f'<path d="M62 {cy + 4} Q74 {cy - 30} 54 {cy - 40} Q50 {cy - 14} 60 {cy + 12} Z" fill="{hair}"/>')
    inner += hat
    e = cy + 6
    inner += cheeks(0, e + 20, 40)
    if eyes:
        inner += dot_eyes(0, e, 24)
    if glasses:
        inner += (f'<circle cx="-24" cy="{e}" r="16" fill="#ffffff" fill-opacity="0.3" stroke-width="4"/>'
                  f'<circle cx="24" cy="{e}" r="16" fill="#ffffff" fill-opacity="0.3" stroke-width="4"/>'
                  f'<path d="M-8 {e} L8 {e}" stroke-width="4"/>')
    inner += mouth(face, 0, e + 26)
    inner += extra
    out += inner
    if k != 1:
        return f'<g transform="scale({k:.4f})">{out}</g>'
    return out


def beret(colour="#2f3e5c", cy=-228):
    return (f'<path d="M-58 {cy - 40} Q-60 {cy - 78} 0 {cy - 80} Q64 {cy - 78} 58 {cy - 44} Q0 {cy - 30} -58 {cy - 40} Z" fill="{colour}"/>'
            f'<path d="M0 {cy - 80} l4 -12" stroke-width="5"/>')


def stripes(colour="#2f3e5c"):
    return "".join(f'<path d="M{-46 + i * 1} {-150 + i * 22} L{46 - i * 1} {-150 + i * 22}" stroke="{colour}" stroke-width="7"/>'
                   for i in range(4))


# ---------------------------------------------------------------- props

def banknote(w, h, colour, label, portrait="#8a7a5a"):
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="6" fill="{colour}" {STROKE}/>'
            f'<rect x="10" y="9" width="{w - 20}" height="{h - 18}" rx="4" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.7"/>'
            f'<circle cx="{w * 0.7:.0f}" cy="{h / 2:.0f}" r="{h * 0.26:.0f}" fill="{portrait}" opacity="0.55"/>'
            + text(w * 0.3, h / 2 + h * 0.16, label, int(h * 0.42), fill="#3b2f2f"))


def sparkle(cx, cy, r, fill=GOLD):
    q = r * 0.28
    return (f'<path d="M{cx} {cy - r} Q{cx + q} {cy - q} {cx + r} {cy} Q{cx + q} {cy + q} {cx} {cy + r} '
            f'Q{cx - q} {cy + q} {cx - r} {cy} Q{cx - q} {cy - q} {cx} {cy - r} Z" fill="{fill}" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>')


def cloud(cx, cy, s=1.0, fill="#ffffff", opacity=1.0):
    return (f'<g transform="translate({cx} {cy}) scale({s})" opacity="{opacity}">'
            f'<path d="M-70 20 Q-90 20 -86 0 Q-84 -22 -58 -20 Q-50 -48 -18 -44 Q0 -66 28 -48 Q60 -56 64 -24 '
            f'Q92 -20 86 4 Q84 20 64 20 Z" fill="{fill}" stroke="none"/></g>')


def window_frame(x, y, w, h, sky=SKY, r=14):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{sky}" stroke="{LINE}" stroke-width="4"/>')
