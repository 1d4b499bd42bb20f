"""Writes the pictures of chapters 1 to 8. Positions in comments are the game's (origin bottom-left, y up);
SVG y is measured from the top, so a game y of Y in a 1280-high picture is SVG y 1280 - Y."""
import math
from art import *

H = 1280


def sy(y, h=H):
    """SVG y of the game's y in a picture h high."""
    return h - y


def sky_gradient(top="#8fd0f2", bottom="#e4f5fc", id="sky"):
    return (f'<defs><linearGradient id="{id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def tiles(y0, y1, colour, line, w=720, vx=360, n=12):
    """A floor from SVG y0 down to y1 with lines converging to (vx, y0)."""
    out = f'<rect x="0" y="{y0}" width="{w}" height="{y1 - y0}" fill="{colour}"/>'
    for i in range(-n, n + 1):
        out += f'<path d="M{vx + i * 30} {y0} L{vx + i * 160} {y1}" stroke="{line}" stroke-width="2"/>'
    y = y0 + 10
    step = 14
    while y < y1:
        out += f'<path d="M0 {y:.0f} L{w} {y:.0f}" stroke="{line}" stroke-width="2"/>'
        step *= 1.35
        y += step
    return out


def crowd(y, xs, s=0.45, opacity=0.55):
    colours = GREYS + ["#c9a0a0", "#8fa3b8"]
    out = ""
    for i, x in enumerate(xs):
        c = colours[i % len(colours)]
        hair = ["#4a3b34", "#e8c468", "#2b2b2b", "#8a5a3c"][i % 4]
        out += place(person(hair=hair, top=c, bottom="#5b6770", face="flat"), x, y, s)
    return f'<g opacity="{opacity}">{out}</g>'


def plane_outside(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})" {STROKE}>'
            '<path d="M-150 0 Q-150 -26 -110 -26 L120 -26 Q170 -20 180 0 Q170 20 120 22 L-110 22 Q-150 22 -150 0 Z" fill="#ffffff"/>'
            '<path d="M-10 0 L-60 60 L-30 60 L40 4 Z" fill="#dfe8ef"/>'
            '<path d="M-130 -20 L-160 -70 L-130 -70 L-100 -22 Z" fill="#4a90d9"/>'
            + "".join(f'<circle cx="{px}" cy="-6" r="6" fill="#a8d8f0" stroke-width="3"/>' for px in range(-80, 121, 28))
            + '</g>')


def suitcase(x, y):
    return (f'<g {STROKE}><path d="M{x + 14} {y - 70} L{x + 14} {y - 96} L{x + 46} {y - 96} L{x + 46} {y - 70}" fill="none"/>'
            f'<rect x="{x}" y="{y - 72}" width="60" height="66" rx="10" fill="{ORANGE}"/>'
            f'<path d="M{x + 20} {y - 66} L{x + 20} {y - 12} M{x + 40} {y - 66} L{x + 40} {y - 12}" stroke-width="3"/>'
            f'<circle cx="{x + 12}" cy="{y - 2}" r="6" fill="#555"/><circle cx="{x + 48}" cy="{y - 2}" r="6" fill="#555"/></g>')


# ------------------------------------------------------------------ chapter 1: departure

def chapter1():
    # The player stands on y 410 (SVG 870); the dialogue box covers y 0-416.
    body = sky_gradient()
    body += '<rect width="720" height="1280" fill="#f4efe6"/>'
    body += '<rect x="0" y="90" width="720" height="560" fill="url(#sky)"/>'
    body += cloud(160, 250, 1.1) + cloud(560, 180, 0.8) + plane_outside(470, 420, 0.9)
    body += '<rect x="0" y="520" width="720" height="130" fill="#b9c4cc"/>'  # the apron outside
    for x in range(0, 721, 180):
        body += f'<rect x="{x - 8}" y="90" width="16" height="560" fill="#dfe3e6" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="0" y="60" width="720" height="34" fill="#dfe3e6" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="0" y="640" width="720" height="24" fill="#dfe3e6" stroke="{LINE}" stroke-width="3"/>'
    # Departures board.
    body += f'<rect x="210" y="690" width="300" height="120" rx="10" fill="#2f3e4f" stroke="{LINE}" stroke-width="4"/>'
    for i in range(3):
        body += f'<rect x="228" y="{708 + i * 32}" width="170" height="20" rx="4" fill="#f7d774" opacity="0.85"/>'
        body += f'<rect x="410" y="{708 + i * 32}" width="82" height="20" rx="4" fill="#8fe08f" opacity="0.85"/>'
    body += tiles(820, 1280, "#e8dccb", "#d6c7b1")
    body += crowd(840, (60, 150, 560, 650), 0.42)
    write("game1/game1_bg", 720, 1280, body, "Chapter 1: the airport hall, windows onto the apron and a plane.")
    write("game1/game1_player1", 240, 340,
          place(player(walk=True, arms="down"), 100, 334, 1.08) + suitcase(172, 334),
          "Chapter 1: the player walking in with his suitcase (at most 330 wide).")


# ------------------------------------------------------------------ chapter 2: race to the gate

def chapter2():
    body = '<rect width="720" height="1280" fill="#f1ebe0"/>'
    body += sky_gradient()
    body += '<rect x="470" y="130" width="250" height="420" fill="url(#sky)"/>' + cloud(600, 260, 0.7)
    for x in (470, 595, 720):
        body += f'<rect x="{x - 7}" y="130" width="14" height="420" fill="#dfe3e6" stroke="{LINE}" stroke-width="3"/>'
    # The gate: a door in the left wall with its sign; its threshold meets the floor near y 700.
    body += f'<rect x="150" y="{sy(1010)}" width="280" height="{1010 - 770}" rx="8" fill="#cfd8de" stroke="{LINE}" stroke-width="4"/>'
    body += f'<rect x="170" y="{sy(990)}" width="110" height="{990 - 775}" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="300" y="{sy(990)}" width="110" height="{990 - 775}" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="190" y="{sy(1085)}" width="200" height="60" rx="10" fill="{ORANGE}" stroke="{LINE}" stroke-width="4"/>'
    body += text(290, sy(1085) + 43, "GATE 7", 34, fill="#ffffff")
    body += tiles(sy(770), 1280, "#e3d6c2", "#d2c2aa", vx=300)
    # Potted plants by the windows, out of the player's way.
    for x in (660, 480):
        body += (f'<g {STROKE}><path d="M{x - 24} {sy(790)} L{x + 24} {sy(790)} L{x + 18} {sy(760)} L{x - 18} {sy(760)} Z" fill="{WOOD}"/>'
                 f'<path d="M{x} {sy(790)} Q{x - 40} {sy(850)} {x - 20} {sy(890)} Q{x} {sy(840)} {x} {sy(790)} Q{x + 40} {sy(860)} {x + 20} {sy(900)} Q{x + 4} {sy(850)} {x} {sy(790)} Z" fill="#6aa84f"/></g>')
    body += crowd(sy(800), (560, 620), 0.4, 0.5)
    write("game2/game2_bg", 720, 1280, body, "Chapter 2: the gate area; the gate door on the left, waiting seats on the right.")
    write("game2/game2_elec_bg", 720, 110,
          f'<rect width="720" height="110" fill="#3b2f2f"/><rect x="8" y="8" width="704" height="94" rx="10" fill="#ffe9a8" stroke="{ORANGE}" stroke-width="4"/>'
          + "".join(f'<circle cx="{x}" cy="16" r="3" fill="{ORANGE}"/><circle cx="{x}" cy="94" r="3" fill="{ORANGE}"/>' for x in range(30, 700, 40)),
          "Chapter 2: the notice board across the top; the warning scrolls over it in a label.")
    write("game2/game2_line1", 300, 70,
          f'<g {STROKE}><rect x="6" y="10" width="16" height="56" rx="5" fill="#9aa4ad"/><rect x="278" y="10" width="16" height="56" rx="5" fill="#9aa4ad"/>'
          '<path d="M22 22 Q150 52 278 22" fill="none" stroke="#d9534f" stroke-width="12"/>'
          '<rect x="100" y="34" width="100" height="30" rx="6" fill="#ffffff" stroke-width="3"/></g>'
          + text(150, 57, "마감 임박", 20, fill="#d9534f"),
          "Chapter 2: the red rope across the gate while it is still far away.")
    write("game2/game2_line2", 300, 40,
          f'<g opacity="0.8"><rect x="4" y="6" width="292" height="28" rx="14" fill="#5cb85c" stroke="{LINE}" stroke-width="3"/>'
          + "".join(f'<path d="M{x} 26 L{x + 10} 14 L{x + 20} 26" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
                    for x in (40, 90, 140, 190, 240)) + '</g>',
          "Chapter 2: the green boarding path lit at the gate for the last steps.")
    write("game2/game2_player1", 140, 214,
          place(player(walk=True), 70, 208, 0.66),
          "Chapter 2: the player hurrying to the gate.")
    write("game2/game2_player2", 140, 214,
          place(player(walk=True, mouth_kind="open", arms="cheer", extra=sweat(70, -270) + sweat(-78, -250)), 70, 208, 0.66),
          "Chapter 2: the player running flat out, sweating (from the fourth step).")
    write("game2/game2_girl", 170, 300,
          place(person(hair=WOMAN_HAIR, top=DRESS, bottom=DRESS, hair_style="long", dress=True, arms="cheer"), 85, 294, 0.96),
          "Chapter 2: the woman waiting at the gate (kept under 180 wide, clear of the player's path).")
    write("game2/game2_girl_talk", 220, 120,
          f'<path d="M20 10 L200 10 Q212 10 212 22 L212 84 Q212 96 200 96 L70 96 L38 116 L46 96 L20 96 Q8 96 8 84 L8 22 Q8 10 20 10 Z" fill="#ffffff" {STROKE}/>'
          + text(110, 66, "화이팅!", 34, fill=DRESS)
          + '<path d="M178 36 q6 -10 14 -2 q8 -8 14 2 q-2 10 -14 18 q-12 -8 -14 -18 Z" fill="#d9534f" stroke="none" transform="translate(-6 6) scale(0.9)"/>',
          "Chapter 2: the woman's bubble cheering him on.")


# ------------------------------------------------------------------ chapter 3: the seats

def seat_pair(w, h, colour="#4f6d8a", gap=0):
    """Two plane seats side by side, seen from the front, filling w x h."""
    out = ""
    sw = (w - gap) / 2
    for i in range(2):
        x = i * (sw + gap)
        out += (f'<g {STROKE}>'
                f'<rect x="{x + sw * 0.08:.1f}" y="4" width="{sw * 0.84:.1f}" height="{h * 0.7:.1f}" rx="{sw * 0.18:.1f}" fill="{colour}"/>'
                f'<rect x="{x + sw * 0.22:.1f}" y="{h * 0.07:.1f}" width="{sw * 0.56:.1f}" height="{h * 0.16:.1f}" rx="8" fill="#ffffff"/>'
                f'<rect x="{x + sw * 0.04:.1f}" y="{h * 0.58:.1f}" width="{sw * 0.92:.1f}" height="{h * 0.26:.1f}" rx="{sw * 0.1:.1f}" fill="#5f7f9e"/>'
                f'<rect x="{x + sw * 0.02:.1f}" y="{h * 0.48:.1f}" width="{sw * 0.1:.1f}" height="{h * 0.3:.1f}" rx="5" fill="#9aa4ad"/>'
                f'<rect x="{x + sw * 0.88:.1f}" y="{h * 0.48:.1f}" width="{sw * 0.1:.1f}" height="{h * 0.3:.1f}" rx="5" fill="#9aa4ad"/>'
                f'<path d="M{x + sw * 0.3:.1f} {h * 0.84:.1f} L{x + sw * 0.3:.1f} {h - 4} M{x + sw * 0.7:.1f} {h * 0.84:.1f} L{x + sw * 0.7:.1f} {h - 4}" stroke-width="5"/>'
                '</g>')
    return out


def chapter3():
    vx, vy = 360, sy(760)
    body = '<rect width="720" height="1280" fill="#eef1f4"/>'
    # Cabin: ceiling, side walls with windows, the far wall and the aisle carpet converging to the back.
    body += f'<path d="M0 0 L720 0 L520 {vy - 200} L200 {vy - 200} Z" fill="#dfe5ea" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M0 0 L200 {vy - 200} L200 {vy + 40} L0 1280 Z" fill="#e9edf0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M720 0 L520 {vy - 200} L520 {vy + 40} L720 1280 Z" fill="#e9edf0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="200" y="{vy - 200}" width="320" height="240" fill="#d5dde3" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="320" y="{vy - 160}" width="80" height="190" rx="8" fill="#c4ced6" stroke="{LINE}" stroke-width="3"/>'
    # Overhead bins.
    body += f'<path d="M0 120 L200 {vy - 160} L200 {vy - 120} L0 260 Z" fill="#f7f8f9" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M720 120 L520 {vy - 160} L520 {vy - 120} L720 260 Z" fill="#f7f8f9" stroke="{LINE}" stroke-width="3"/>'
    for t in (0.15, 0.45, 0.72):
        x = 200 * (1 - t)
        yy = (vy - 60) * t + 380 * (1 - t)
        hh = 110 * (1 - t) + 40
        body += f'<rect x="{x - 30 * (1 - t) - 10:.0f}" y="{yy - hh / 2:.0f}" width="{40 * (1 - t) + 16:.0f}" height="{hh:.0f}" rx="12" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
        body += f'<rect x="{720 - x - 10 * (1 - t) - 6:.0f}" y="{yy - hh / 2:.0f}" width="{40 * (1 - t) + 16:.0f}" height="{hh:.0f}" rx="12" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M200 {vy + 40} L520 {vy + 40} L720 1280 L0 1280 Z" fill="#8e9aa5" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M335 {vy + 40} L385 {vy + 40} L450 1280 L270 1280 Z" fill="#c0504d" stroke="{LINE}" stroke-width="3"/>'
    body += f'<path d="M360 {vy + 40} L360 1280" stroke="#d8726f" stroke-width="5" stroke-dasharray="30 24"/>'
    write("game3/game3_bg", 720, 1280, body, "Chapter 3: the cabin in perspective, the aisle running to the back.")
    # Rows: chair pictures sized to the seat items over them (row 1 nearest and largest).
    chairs = {1: (272, 180), 2: (274, 180), 3: (232, 136), 4: (272, 140), 5: (184, 104), 6: (214, 110)}
    for n, (w, h) in chairs.items():
        write(f"game3/game3_chair{n}", w, h, seat_pair(w, h), f"Chapter 3: a pair of seats, row {(n + 1) // 2}.")
    # Seat items: invisible tap areas (the game shows them at opacity 0), one per seat size.
    buttons = {1: (132, 170), 2: (132, 170), 3: (129, 170), 4: (129, 170), 5: (115, 104), 6: (92, 92)}
    for n, (w, h) in buttons.items():
        write(f"game3/game3_chair_btn{n}", w, h,
              f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="12" fill="#ffffff" fill-opacity="0.5" stroke="{ORANGE}" stroke-width="4"/>',
              "Chapter 3: the tap area over one seat (drawn invisible by the game).")
    write("game3/game3_player", 170, 290,
          place(player(walk=True), 85, 284, 0.92),
          "Chapter 3: the player coming down the aisle (scaled by the game as he nears).")
    write("game3/game3_man", 170, 300,
          place(person(hair="#e8c468", top="#7f8c8d", bottom="#3d4f5c", height=310, face="open"), 85, 294, 0.92),
          "Chapter 3: the foreign passenger who owns the seat.")
    write("game3/game3_ticket", 240, 120,
          f'<g {STROKE}><rect x="4" y="4" width="232" height="112" rx="12" fill="#ffffff"/>'
          f'<rect x="4" y="4" width="232" height="30" rx="12" fill="{HOODIE}"/><rect x="6" y="22" width="228" height="12" fill="{HOODIE}" stroke="none"/>'
          '<path d="M176 34 L176 116" stroke-dasharray="6 6" stroke-width="3"/></g>'
          + text(90, 26, "BOARDING PASS", 16, fill="#ffffff")
          + text(90, 66, "SEOUL → PARIS", 18, fill=LINE)
          + '<rect x="22" y="80" width="130" height="22" fill="none" stroke="#9aa4ad" stroke-width="3"/>'
          + "".join(f'<path d="M{186 + i * 5} 46 L{186 + i * 5} 104" stroke="{LINE}" stroke-width="{1 + i % 3}"/>' for i in range(9)),
          "Chapter 3: his boarding pass (the seat number is read out in the dialogue).")


# ------------------------------------------------------------------ chapter 4: asleep on the shoulder

GOD4_W, GOD4_H = 262, 380


def chapter4():
    body = '<rect width="720" height="1280" fill="#e9edf0"/>'
    body += sky_gradient("#7cc4ec", "#cfeefc")
    # A big cabin window with clouds, seat backs of the row in front at the bottom.
    body += f'<rect x="60" y="150" width="600" height="440" rx="120" fill="#dfe5ea" stroke="{LINE}" stroke-width="4"/>'
    body += f'<rect x="110" y="190" width="500" height="360" rx="100" fill="url(#sky)" stroke="{LINE}" stroke-width="4"/>'
    body += cloud(250, 420, 1.2) + cloud(480, 330, 0.9) + cloud(420, 500, 0.7)
    body += '<path d="M470 260 L560 240 L575 250 L490 280 Z" fill="#ffffff" stroke="#3b2f2f" stroke-width="3"/>'
    # The row they sit in: two seat backs behind them.
    for x, w in ((200, 230), (440, 260)):
        body += (f'<g {STROKE}><rect x="{x}" y="{sy(800)}" width="{w}" height="{800 - 380}" rx="40" fill="#4f6d8a"/>'
                 f'<rect x="{x + 40}" y="{sy(780)}" width="{w - 80}" height="70" rx="16" fill="#ffffff"/></g>')
    body += f'<rect x="0" y="{sy(380)}" width="720" height="380" fill="#5f7f9e"/>'
    body += f'<rect x="0" y="{sy(500)}" width="200" height="120" fill="#4f6d8a" stroke="{LINE}" stroke-width="3"/>'
    write("game4/game4_bg", 720, 1280, body, "Chapter 4: their row by the window, clouds outside.")
    # Player seated at (221, 416); his eye picture sits at (60, 207) in his picture.
    s = player_with_eye_at("game4/game4_player", 60, 207, 190, 300, seated=True,
                           note="Chapter 4: the player seated on the left (the good ending reuses this size and pose).")
    player_eye_picture("game4/game4_player_eye", s)
    faces = {1: ("smile", 0, "forward"), 2: ("smile", -9, "looking at the player"), 3: ("sleep", 0, "asleep")}
    for n, (face, look, what) in faces.items():
        write(f"game4/game4_god{n}", GOD4_W, GOD4_H,
              place(god(face=face, seated=True, lean_eyes=look), GOD4_W / 2, GOD4_H - 4, 1.5),
              f"Chapter 4: the old man seated, {what}. All three poses share one size; he turns about his bottom centre.")
    write("game4/game4_god_sleep", 110, 110,
          '<circle cx="55" cy="55" r="50" fill="#cfeefc" fill-opacity="0.75" stroke="#6fb6dc" stroke-width="4"/>'
          '<ellipse cx="38" cy="36" rx="12" ry="8" fill="#ffffff" opacity="0.9"/>',
          "Chapter 4: the old man's sleep bubble (it grows from its top-right corner, at his nose).")
    write("game4/game4_god_btn", 280, 320,
          f'<rect x="2" y="2" width="276" height="316" rx="30" fill="#ffffff" fill-opacity="0.4" stroke="{ORANGE}" stroke-width="4"/>',
          "Chapter 4: the tap area over the old man (drawn invisible by the game).")


# ------------------------------------------------------------------ chapter 5: the wallet and the beggar

def eiffel(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})" stroke="{LINE}" stroke-width="4" stroke-linejoin="round" fill="#b58a5a">'
            '<path d="M-90 0 Q-40 -120 -22 -300 L22 -300 Q40 -120 90 0 L50 0 Q20 -80 0 -80 Q-20 -80 -50 0 Z"/>'
            '<rect x="-60" y="-130" width="120" height="18" rx="4"/><rect x="-34" y="-250" width="68" height="14" rx="4"/>'
            '<path d="M-16 -300 L-8 -470 L8 -470 L16 -300 Z"/><path d="M0 -470 L0 -510" fill="none"/></g>')


def paris_street(w=720, ground=520):
    body = sky_gradient()
    body += f'<rect width="{w}" height="1280" fill="url(#sky)"/>'
    body += cloud(140, 200, 1.1) + cloud(560, 150, 0.8)
    return body


def chapter5():
    g0 = sy(400)
    body = paris_street()
    body += eiffel(360, g0 - 180, 1.3)
    for x, wd, h, c in ((-10, 170, 420, "#f3e2c4"), (520, 210, 460, "#efd5b0")):
        body += f'<rect x="{x}" y="{g0 - h - 120}" width="{wd}" height="{h}" fill="{c}" stroke="{LINE}" stroke-width="3"/>'
        body += f'<path d="M{x - 6} {g0 - h - 120} L{x + wd + 6} {g0 - h - 120} L{x + wd - 10} {g0 - h - 160} L{x + 10} {g0 - h - 160} Z" fill="#6f7f96" stroke="{LINE}" stroke-width="3"/>'
        for r in range(4):
            for c2 in range(3):
                body += f'<rect x="{x + 20 + c2 * 55}" y="{g0 - h - 90 + r * 90}" width="30" height="50" rx="4" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="0" y="{g0 - 120}" width="720" height="130" fill="#d9c7a8"/>'
    body += tiles(g0, 1280, "#cdbb9c", "#bba888")
    body += crowd(g0 - 70, (300, 420), 0.36, 0.45)
    write("game5/game5_bg", 720, 1280, body, "Chapter 5: a Paris street with the Eiffel Tower.")
    # Player: arm held out to the left, where the wallet (-71, 72) and the money (-94, 95) sit.
    W, Hh = 206, 370
    s = 1.0
    eye_x, eye_y = 73, 258
    for _ in range(4):
        ew, eh = player_eye_size(s)
        s = (Hh - 6 - (Hh - eye_y - eh / 2)) / -PLAYER_EYE_Y
    ew, eh = player_eye_size(s)
    cx = eye_x + ew / 2
    # The left hand reaches the picture's left edge at about 100 above the feet.
    hand = ((-50, -160, -(cx - 8) / s, -(100 / s)))
    arms = dict(ARMS)
    ARMS["wallet"] = ((-50, -160, round(-(cx - 12) / s), round(-(96 / s))), (50, -160, 66, -96))
    write("game5/game5_player", W, Hh, place(player(eyes=False, arms="wallet"), cx, Hh - 6, s),
          "Chapter 5: the player, hand out to the left where the wallet and the money are held.")
    player_eye_picture("game5/game5_player_eye", s)
    write("game5/game5_wallet", 90, 56,
          f'<g {STROKE}><rect x="4" y="6" width="82" height="46" rx="8" fill="#8a5a3c"/>'
          '<path d="M4 20 L86 20" stroke-width="3"/><rect x="60" y="24" width="22" height="16" rx="4" fill="#c98f5c" stroke-width="3"/></g>',
          "Chapter 5: his wallet.")
    write("game5/game5_money1", 110, 56, banknote(110, 56, "#8cc26b", "1만"), "Chapter 5: a 10,000 won note.")
    write("game5/game5_money2", 110, 56, banknote(110, 56, "#f0b44a", "5만", "#b07a4a"), "Chapter 5: a 50,000 won note.")
    pick = person(hair="#4a3b34", top="#ffffff", bottom="#35495e", walk=True, face="grin",
                  hat=beret(), extra=stripes())
    write("game5/game5_man", 190, 330, place(pick, 95, 324, 1.0),
          "Chapter 5: the friendly-looking pickpocket in a beret.")
    faces = {1: ("sad", "beg", "begging"), 2: ("grin", "up", "delighted"), 3: ("angry", "point", "scolding")}
    for n, (face, arms, what) in faces.items():
        write(f"game5/game5_god{n}", 230, 350,
              place(god(face=face, arms=arms), 115, 344, 1.0),
              f"Chapter 5: the old man {what}. All three share one size.")
    bowl = (f'<g {STROKE}><path d="M6 40 Q45 82 84 40 Z" fill="#b07a4a"/><ellipse cx="45" cy="40" rx="39" ry="10" fill="#8a5a3c"/></g>')
    write("game5/game5_god4", 90, 70, bowl, "Chapter 5: the old man's empty begging bowl.")
    write("game5/game5_god5", 90, 70,
          bowl + f'<g transform="translate(22 6) rotate(-8)">{banknote(50, 28, "#8cc26b", "1만")}</g>',
          "Chapter 5: the bowl with the 10,000 won note.")
    write("game5/game5_god6", 90, 70,
          bowl + f'<g transform="translate(16 4) rotate(-8)">{banknote(56, 30, "#f0b44a", "5만", "#b07a4a")}</g>'
          + sparkle(78, 14, 10) + sparkle(10, 20, 7),
          "Chapter 5: the bowl with the 50,000 won note.")


# ------------------------------------------------------------------ chapter 6: the dinner

def chapter6():
    body = '<rect width="720" height="1280" fill="#f3e3cf"/>'
    body += sky_gradient("#1d2b4a", "#3c5580", "night")
    body += f'<rect x="60" y="110" width="600" height="420" rx="16" fill="url(#night)" stroke="{LINE}" stroke-width="5"/>'
    body += eiffel(520, 520, 0.7)
    body += "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#fff6c0"/>' for x, y in ((120, 160), (210, 230), (330, 150), (400, 260), (620, 190), (160, 330)))
    body += f'<path d="M360 110 L360 530 M60 320 L660 320" stroke="{BROWN}" stroke-width="8"/>'
    body += f'<path d="M30 90 Q120 200 70 560 L30 560 Z M690 90 Q600 200 650 560 L690 560 Z" fill="#c0504d" stroke="{LINE}" stroke-width="4"/>'
    # Wall lamps and wainscot.
    for x in (40, 680):
        body += f'<circle cx="{x}" cy="650" r="22" fill="{GOLD}" stroke="{LINE}" stroke-width="4"/>'
    body += f'<rect x="0" y="{sy(520)}" width="720" height="{520 - 380}" fill="{WOOD}" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="0" y="{sy(380)}" width="720" height="380" fill="#8a5a3c"/>'
    write("game6/game6_bg", 720, 1280, body, "Chapter 6: a restaurant at night, the Eiffel Tower in the window.")
    s = player_with_eye_at("game6/game6_player", 63, 239, 190, 340, note="Chapter 6: the player standing at the table, right.",
                           arms="hips")
    player_eye_picture("game6/game6_player_eye", s)
    for n, (face, arms, what) in {1: ("grin", "down", "enjoying the meal"), 2: ("angry", "up", "shouting")}.items():
        write(f"game6/game6_god{n}", 230, 350, place(god(face=face, arms=arms), 115, 344, 1.0),
              f"Chapter 6: the old man {what}. Both share one size.")
    write("game6/game6_table", 260, 206,
          f'<g {STROKE}><rect x="40" y="40" width="22" height="162" fill="{WOOD}"/><rect x="198" y="40" width="22" height="162" fill="{WOOD}"/>'
          '<path d="M4 14 L256 14 L246 96 Q130 110 14 96 Z" fill="#ffffff"/>'
          '<path d="M14 96 Q40 80 60 100 Q90 84 120 104 Q150 84 180 102 Q210 84 246 96" fill="none" stroke-width="3"/>'
          '<rect x="4" y="6" width="252" height="14" rx="6" fill="#fff6e0"/></g>',
          "Chapter 6: the dinner table; it rattles about its bottom centre.")
    glass = lambda c: (f'<g {STROKE}><path d="M8 6 L42 6 Q44 40 25 48 Q6 40 8 6 Z" fill="#ffffff" fill-opacity="0.6"/>'
                       f'<path d="M10 18 L40 18 Q40 38 25 44 Q10 38 10 18 Z" fill="{c}" stroke="none"/>'
                       '<path d="M25 48 L25 76 M12 78 L38 78" /></g>')
    write("game6/game6_cup1", 50, 82, glass("#b03a48"), "Chapter 6: the old man's glass (it turns about its top-right corner).")
    write("game6/game6_cup2", 50, 82, glass("#e8a33c"), "Chapter 6: the player's glass (it turns about its top-left corner).")
    write("game6/game6_bowl", 92, 52,
          f'<g {STROKE}><ellipse cx="46" cy="36" rx="42" ry="12" fill="#ffffff"/>'
          '<path d="M20 32 q0 -20 18 -18 q14 2 10 14 q-4 8 -12 4" fill="#c98f5c"/><path d="M50 30 q0 -20 18 -18 q14 2 10 14 q-4 8 -12 4" fill="#c98f5c"/></g>',
          "Chapter 6: the plate of snails.")
    bolt = lambda w, h: (f'<path d="M{w * 0.55:.0f} 4 L{w * 0.12:.0f} {h * 0.52:.0f} L{w * 0.45:.0f} {h * 0.52:.0f} L{w * 0.28:.0f} {h - 4} '
                         f'L{w * 0.9:.0f} {h * 0.4:.0f} L{w * 0.56:.0f} {h * 0.4:.0f} L{w * 0.82:.0f} 4 Z" fill="{GOLD}" {STROKE}/>')
    write("game6/game6_lightning1", 130, 260, bolt(130, 260), "Chapter 6: a lightning bolt in the window.")
    write("game6/game6_lightning2", 130, 260, bolt(130, 260), "Chapter 6: a second bolt.")
    write("game6/game6_lightning3", 680, 760,
          '<defs><radialGradient id="flash"><stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>'
          '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
          '<ellipse cx="340" cy="380" rx="340" ry="380" fill="url(#flash)"/>'
          f'<g transform="translate(180 0)">{bolt(320, 760)}</g>',
          "Chapter 6: the big strike that lights up the whole room.")


# ------------------------------------------------------------------ chapter 7: the floating phone

def chapter7():
    body = '<rect width="720" height="1280" fill="#f6ead8"/>'
    body += sky_gradient()
    body += f'<rect x="60" y="300" width="260" height="300" rx="12" fill="url(#sky)" stroke="{LINE}" stroke-width="5"/>'
    body += cloud(160, 420, 0.7) + f'<path d="M190 300 L190 600 M60 450 L320 450" stroke="{WOOD}" stroke-width="8"/>'
    # The shelf at the top right: the phone has to be floated up onto it (target at 548..678, 1123..1253).
    body += f'<rect x="520" y="{sy(1115)}" width="200" height="22" fill="{WOOD}" stroke="{LINE}" stroke-width="4"/>'
    body += f'<path d="M540 {sy(1093)} L560 {sy(1115)} M700 {sy(1093)} L680 {sy(1115)}" stroke="{LINE}" stroke-width="6"/>'
    body += f'<rect x="690" y="{sy(1200)}" width="24" height="85" rx="4" fill="#d9534f" stroke="{LINE}" stroke-width="3"/>'
    body += f'<rect x="-4" y="{sy(1000)}" width="90" height="{1000 - 520}" rx="6" fill="#c98f5c" stroke="{LINE}" stroke-width="4"/>'
    body += f'<circle cx="72" cy="{sy(760)}" r="7" fill="{GOLD}" stroke="{LINE}" stroke-width="3"/>'
    # The bed at the right and the floor.
    body += f'<rect x="0" y="{sy(520)}" width="720" height="520" fill="#d8b58a"/>'
    body += f'<g {STROKE}><rect x="470" y="{sy(640)}" width="250" height="150" rx="20" fill="#ffffff"/>'
    body += f'<rect x="470" y="{sy(600)}" width="250" height="110" rx="14" fill="#8fc0e8"/><rect x="480" y="{sy(680)}" width="80" height="50" rx="16" fill="#ffffff"/></g>'
    write("game7/game7_bg", 720, 1280, body, "Chapter 7: his room at home, a shelf high on the right.")
    s = player_with_eye_at("game7/game7_player", 79, 300, 218, 420, note="Chapter 7: the player at home.")
    player_eye_picture("game7/game7_player_eye", s)
    write("game7/game7_phone", 76, 130,
          f'<g {STROKE}><rect x="4" y="4" width="68" height="122" rx="12" fill="#3b2f2f"/>'
          '<rect x="10" y="16" width="56" height="94" rx="4" fill="#8fd0f2" stroke-width="2"/></g>'
          '<circle cx="38" cy="118" r="3" fill="#9aa4ad"/>',
          "Chapter 7: his phone.")
    write("game7/game7_phone_effect", 320, 230,
          '<defs><radialGradient id="glow"><stop offset="0" stop-color="#fff6c0" stop-opacity="0.95"/>'
          '<stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient></defs>'
          '<ellipse cx="160" cy="115" rx="158" ry="113" fill="url(#glow)"/>'
          + sparkle(60, 60, 16) + sparkle(270, 80, 12) + sparkle(240, 190, 18) + sparkle(80, 180, 10),
          "Chapter 7: the glow around the phone as it appears.")
    write("game7/game7_phone_target", 130, 130,
          '<circle cx="65" cy="65" r="56" fill="#ffd84a" fill-opacity="0.25" stroke="#f0a030" stroke-width="5" stroke-dasharray="18 10"/>'
          + sparkle(65, 12, 11) + sparkle(65, 118, 11) + sparkle(12, 65, 8) + sparkle(118, 65, 8),
          "Chapter 7: the spot on the shelf; it turns, and the phone must reach it.")


# ------------------------------------------------------------------ chapter 8: erasing by magic

def chapter8():
    W = 1440
    body = sky_gradient()
    body += f'<rect width="{W}" height="1280" fill="url(#sky)"/>'
    body += cloud(200, 180, 1.1) + cloud(700, 140, 0.8) + cloud(1200, 210, 1.0)
    body += eiffel(980, 560, 0.9)
    colours = ("#f3e2c4", "#efd5b0", "#f6e8d0", "#e9c9a2")
    x = -20
    i = 0
    while x < W:
        wd = 170 + (i * 37) % 60
        h = 330 + (i * 53) % 120
        c = colours[i % 4]
        top = 600 - h
        body += f'<rect x="{x}" y="{top}" width="{wd}" height="{h}" fill="{c}" stroke="{LINE}" stroke-width="3"/>'
        body += f'<path d="M{x - 6} {top} L{x + wd + 6} {top} L{x + wd - 10} {top - 34} L{x + 10} {top - 34} Z" fill="#6f7f96" stroke="{LINE}" stroke-width="3"/>'
        for r in range(int((h - 60) / 90)):
            for c2 in range(int(wd / 60)):
                body += f'<rect x="{x + 18 + c2 * 60}" y="{top + 26 + r * 90}" width="30" height="48" rx="4" fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>'
        body += f'<rect x="{x + wd / 2 - 30:.0f}" y="530" width="60" height="70" rx="6" fill="#8a5a3c" stroke="{LINE}" stroke-width="3"/>'
        x += wd
        i += 1
    # Pavement he walks on (y 595-652), the road, and the near pavement with the bench (around x 1100-1380).
    body += f'<rect x="0" y="600" width="{W}" height="{sy(560) - 600}" fill="#d9c7a8"/>'
    body += f'<rect x="0" y="{sy(560)}" width="{W}" height="120" fill="#7b8793"/>'
    body += "".join(f'<rect x="{x}" y="{sy(505)}" width="70" height="10" fill="#ffffff"/>' for x in range(20, W, 140))
    body += f'<rect x="0" y="{sy(440)}" width="{W}" height="440" fill="#cdbb9c"/>'
    body += f'<rect x="0" y="{sy(440)}" width="{W}" height="12" fill="#b8a383"/>'
    body += (f'<g {STROKE}><rect x="1250" y="{sy(330)}" width="170" height="24" rx="6" fill="{WOOD}"/>'
             f'<rect x="1250" y="{sy(290)}" width="170" height="18" rx="6" fill="{WOOD}"/>'
             f'<path d="M1265 {sy(272)} L1265 {sy(212)} M1405 {sy(272)} L1405 {sy(212)}" stroke-width="8"/></g>')
    body += "".join(f'<g {STROKE}><rect x="{x}" y="{sy(760)}" width="10" height="170" fill="#4a5a4a"/>'
                    f'<circle cx="{x + 5}" cy="{sy(770)}" r="16" fill="{GOLD}"/></g>' for x in (80, 560, 900, 1380))
    write("game8/game8_bg", W, 1280, body,
          "Chapter 8: a Paris street two screens wide (exactly 1280 high); it scrolls one screen to the left.")
    # One outline around the whole crown: outlined circles first, the same circles unoutlined on top.
    blobs = ((44, 250, 40), (118, 246, 38), (80, 190, 70), (36, 150, 36), (124, 150, 34), (80, 92, 52))
    crown = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6aa84f" stroke-width="8"/>' for x, y, r in blobs)
    crown += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6aa84f" stroke="none"/>' for x, y, r in blobs)
    crown += '<circle cx="62" cy="88" r="22" fill="#7cbf5e" stroke="none"/><circle cx="108" cy="170" r="16" fill="#7cbf5e" stroke="none"/>'

    write("game8/game8_tree", 160, 640,
          f'<g {STROKE}><path d="M30 636 L36 300 Q38 262 56 250 L68 636 Z" fill="#8a5a3c"/>{crown}</g>'
          '<ellipse cx="50" cy="634" rx="40" ry="6" fill="#000" opacity="0.15"/>',
          "Chapter 8: the street tree he walks into; its trunk stands near its left edge, where he bumps it.")
    # The bin's head stands at the height of his body once the street has scrolled (y 560-700).
    write("game8/game8_wastebasket", 110, 520,
          f'<g {STROKE}><rect x="48" y="120" width="14" height="396" fill="#4a5a4a"/>'
          '<path d="M10 20 L100 20 L92 140 Q55 150 18 140 Z" fill="#5f8f5f"/><rect x="4" y="10" width="102" height="18" rx="6" fill="#4a7a4a"/>'
          '<path d="M40 40 L42 126 M70 40 L68 126" stroke-width="3"/></g>',
          "Chapter 8: a litter bin on its post (kept under 112 wide, clear of the man).")
    # He holds the cup in front of him; the coffee picture sits over his hand at (69, 54) from his corner.
    ARMS["coffee"] = ((-50, -160, -66, -96), (50, -160, 16, -62))
    coffee_man = person(hair="#8a5a3c", top="#5f7f9e", bottom="#3d4f5c", arms="coffee", glasses=True, face="smile")
    write("game8/game8_man", 150, 340, place(coffee_man, 75, 334, 1.1),
          "Chapter 8: the man standing by the bench with his coffee.")
    write("game8/game8_coffee", 34, 46,
          f'<g {STROKE}><path d="M5 10 L29 10 L25 42 L9 42 Z" fill="#ffffff"/><rect x="3" y="4" width="28" height="8" rx="3" fill="#8a5a3c"/>'
          '<rect x="7" y="20" width="20" height="10" fill="#b07a4a" stroke-width="2"/></g>',
          "Chapter 8: his cup of coffee.")
    s = player_with_eye_at("game8/game8_player", 45, 172, 134, 236, note="Chapter 8: the player strolling in Paris.",
                           arms="magic")
    player_eye_picture("game8/game8_player_eye", s)
    write("game8/game8_effect", 80, 80,
          f'<path d="M40 2 L50 28 L78 24 L56 42 L72 70 L44 56 L30 78 L28 50 L2 44 L28 32 Z" fill="#ffffff" {STROKE}/>'
          '<circle cx="40" cy="42" r="8" fill="#ffd84a"/>',
          "Chapter 8: the bump flash.")
    swirl = ""
    for k in range(3):
        r0 = 30 + k * 28
        swirl += (f'<path d="M{100 + r0} 100 A{r0} {r0} 0 0 1 {100 - r0 * 0.7:.0f} {100 + r0 * 0.7:.0f}" fill="none" '
                  f'stroke="{["#ffd84a", "#ffffff", "#c9a0ff"][k]}" stroke-width="10" stroke-linecap="round" opacity="0.9"/>'
                  f'<path d="M{100 - r0} 100 A{r0} {r0} 0 0 1 {100 + r0 * 0.7:.0f} {100 - r0 * 0.7:.0f}" fill="none" '
                  f'stroke="{["#ffd84a", "#ffffff", "#c9a0ff"][k]}" stroke-width="10" stroke-linecap="round" opacity="0.9"/>')
    write("game8/game8_effect2", 200, 200,
          '<circle cx="100" cy="100" r="96" fill="#fff6c0" fill-opacity="0.35"/>' + swirl
          + sparkle(100, 100, 22) + sparkle(40, 40, 10) + sparkle(165, 160, 12) + sparkle(160, 36, 8),
          "Chapter 8: the magic spin (square; the game spins it).")


if __name__ == "__main__":
    chapter1()
    chapter2()
    chapter3()
    chapter4()
    chapter5()
    chapter6()
    chapter7()
    chapter8()
