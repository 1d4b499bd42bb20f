"""Writes the shared pictures: the dialogue parts, the popup, the loading pieces and the main menu."""
import os
from art import *


def dialogue():
    # The box runs from the top of the ad strip (y 100) to y 416; the plates sit across its top edge.
    write("game/game_ad_bg", 720, 100,
          '<rect width="720" height="100" fill="#4a3b34"/><rect width="720" height="6" fill="#7a5230"/>',
          "The strip kept free for the banner ad: a quiet dark band.")
    write("game/game_text_bg", 720, 316,
          '<rect x="6" y="10" width="708" height="300" rx="26" fill="#7a5230"/>'
          '<rect x="14" y="18" width="692" height="284" rx="20" fill="#fff6e0"/>'
          '<rect x="26" y="30" width="668" height="260" rx="14" fill="none" stroke="#e8c99a" stroke-width="3" '
          'stroke-dasharray="14 10"/>',
          "The dialogue box, from the top of the ad strip to y 416 on screen.")
    for n, fill, who in ((1, ORANGE, "the player's, on the left"), (2, "#8fc0e8", "everyone else's, on the right")):
        # 300 wide: a seven-character nickname at size 36 fits with room to spare.
        write(f"game/game_text_name_bg{n}", 300, 66,
              f'<rect x="2" y="2" width="296" height="62" rx="30" fill="{BROWN}"/>'
              f'<rect x="7" y="7" width="286" height="52" rx="25" fill="{fill}"/>'
              '<rect x="26" y="12" width="248" height="9" rx="4.5" fill="#ffffff" opacity="0.35"/>',
              f"Speaker name plate, {who}. Both plates share one size.")
    write("game/game_text_next", 44, 36,
          f'<path d="M6 6 L38 6 L22 30 Z" fill="{ORANGE}" stroke="{BROWN}" stroke-width="4" stroke-linejoin="round"/>',
          "The blinking next-line arrow in the box's lower right corner.")


def popup():
    # 520 x 360: title near the top, message centred at y 180 in a 456-wide area, two buttons along the bottom.
    write("popup_bg", 520, 360,
          '<rect x="2" y="2" width="516" height="356" rx="22" fill="#ffffff" stroke="#7a5230" stroke-width="4"/>'
          '<rect x="2" y="270" width="516" height="2" fill="#d8d0c0"/>',
          "The two-button popup's panel; its buttons fill the bottom 90 px.")
    for side in ("left", "right"):
        for state, fill in (("n", "#ffffff"), ("s", "#e4ecf5")):
            if side == "left":
                shape = 'M4 0 L258 0 L258 86 L26 86 Q4 86 4 64 Z'
                divider = '<path d="M258 0 L258 86" stroke="#d8d0c0" stroke-width="2"/>'
            else:
                shape = 'M2 0 L256 0 L256 64 Q256 86 234 86 L2 86 Z'
                divider = ''
            write(f"popup_btn_{side}_{state}", 260, 90,
                  f'<path d="{shape}" fill="{fill}"/>{divider}',
                  f"Popup {side} button ({'pressed' if state == 's' else 'normal'}); the game writes its caption.")
    write("notice_image_dialog_close_btn_n", 64, 64,
          '<circle cx="32" cy="32" r="28" fill="#3b2f2f" fill-opacity="0.75" stroke="#ffffff" stroke-width="4"/>'
          '<path d="M21 21 L43 43 M43 21 L21 43" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>',
          "Close button of the full-screen notice picture.")
    write("notice_image_dialog_close_btn_s", 64, 64,
          '<circle cx="32" cy="32" r="28" fill="#000000" fill-opacity="0.9" stroke="#d0d0d0" stroke-width="4"/>'
          '<path d="M21 21 L43 43 M43 21 L21 43" stroke="#d0d0d0" stroke-width="6" stroke-linecap="round"/>',
          "Close button, pressed.")


def loading():
    dots = "".join(f'<circle cx="{32 + 22 * __import__("math").cos(i * 0.785):.1f}" '
                   f'cy="{32 + 22 * __import__("math").sin(i * 0.785):.1f}" r="{3 + i * 0.6:.1f}" '
                   f'fill="{ORANGE}" opacity="{0.3 + i * 0.1:.2f}"/>' for i in range(8))
    write("progress_img", 64, 64, dots, "The loading spinner; it turns while something loads.")
    write("progress_loading_img", 1, 16, '<rect width="1" height="16" fill="#f0a030"/><rect width="1" height="4" fill="#f8c878"/>',
          "One column of the loading bar; the game stretches it across the screen.")
    write("refresh_img", 72, 72,
          f'<circle cx="36" cy="36" r="32" fill="{CREAM}" stroke="{BROWN}" stroke-width="4"/>'
          f'<path d="M52 30 A17 17 0 1 0 53 44" fill="none" stroke="{BROWN}" stroke-width="6" stroke-linecap="round"/>'
          f'<path d="M44 26 L56 22 L56 35 Z" fill="{BROWN}" stroke="{BROWN}" stroke-width="3" stroke-linejoin="round"/>',
          "Retry button shown when a picture failed to download.")


def title_art(y, size=96):
    return (text(360, y, "모르반릿", size, fill="#ffffff",
                 extra=f'stroke="{BROWN}" stroke-width="14" stroke-linejoin="round" paint-order="stroke"')
            + text(360, y, "모르반릿", size, fill=ORANGE))


def intro():
    write("logo", 720, 1280,
          '<rect width="720" height="1280" fill="#ffffff"/>'
          f'<circle cx="360" cy="600" r="120" fill="{ORANGE}" stroke="{LINE}" stroke-width="6"/>'
          + sparkle(360, 600, 70, "#ffffff")
          + text(360, 800, "MORVANLIT", 54, fill=LINE) + text(360, 850, "GAMES", 30, fill="#9aa4ad"),
          "The studio logo shown first at start-up.")
    sky = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc4ec"/>'
           '<stop offset="1" stop-color="#d8f0fb"/></linearGradient></defs><rect width="720" height="1280" fill="url(#sky)"/>')
    plane = (f'<g transform="translate(470 300) rotate(-12)" {STROKE}>'
             '<path d="M-150 0 Q-150 -26 -110 -26 L120 -26 Q170 -20 180 0 Q170 20 120 22 L-110 22 Q-150 22 -150 0 Z" fill="#ffffff"/>'
             '<path d="M-20 -4 L-80 -90 L-50 -90 L40 -4 Z" fill="#dfe8ef"/><path d="M-20 8 L-70 80 L-40 80 L40 8 Z" fill="#dfe8ef"/>'
             '<path d="M-130 -20 L-160 -70 L-130 -70 L-100 -22 Z" fill="#4a90d9"/>'
             + "".join(f'<circle cx="{x}" cy="-6" r="6" fill="#a8d8f0" stroke-width="3"/>' for x in range(-80, 121, 28)) + '</g>')
    write("intro", 720, 1280,
          sky + cloud(140, 200, 1.3) + cloud(600, 520, 1.0) + cloud(200, 700, 0.8) + plane
          + '<path d="M0 1000 Q180 940 360 990 Q540 1040 720 980 L720 1280 L0 1280 Z" fill="#8cc26b"/>'
          + '<path d="M0 1080 Q200 1040 420 1090 Q600 1130 720 1090 L720 1280 L0 1280 Z" fill="#7ab35a"/>'
          + title_art(560, 110)
          + place(player(arms="cheer", mouth_kind="grin"), 250, 1150, 1.1)
          + place(god(arms="up", face="grin"), 480, 1160, 1.0),
          "The title picture shown while the game loads.")


def menu():
    sky = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd0f2"/>'
           '<stop offset="1" stop-color="#e4f5fc"/></linearGradient></defs><rect width="720" height="1280" fill="url(#sky)"/>')
    buildings = ""
    for i, (x, w, h, c) in enumerate(((0, 150, 300, "#f3d9b1"), (140, 130, 340, "#e9c39b"), (262, 200, 250, "#f6e3c4"),
                                      (452, 140, 320, "#e0b98e"), (582, 150, 280, "#f3d9b1"))):
        top = 790 - h
        buildings += f'<rect x="{x}" y="{top}" width="{w}" height="{h}" fill="{c}" stroke="{LINE}" stroke-width="3"/>'
        buildings += f'<path d="M{x - 6} {top} L{x + w + 6} {top} L{x + w - 8} {top - 28} L{x + 8} {top - 28} Z" fill="#6f7f96" stroke="{LINE}" stroke-width="3"/>'
        for r in range(int(h / 80)):
            for c2 in range(int(w / 50)):
                buildings += (f'<rect x="{x + 14 + c2 * 50}" y="{top + 24 + r * 80}" width="28" height="40" rx="4" '
                              f'fill="#a8d8f0" stroke="{LINE}" stroke-width="3"/>')
    ground = ('<rect y="780" width="720" height="500" fill="#d9c7a8"/>'
              '<rect y="780" width="720" height="14" fill="#b8a383"/>'
              + "".join(f'<path d="M{x} 794 L{x - 80} 1280" stroke="#c8b593" stroke-width="3"/>' for x in range(40, 800, 90)))
    write("main/main_bg", 720, 1280,
          sky + cloud(130, 170, 1.2) + cloud(560, 120, 0.9) + title_art(330, 120)
          + text(360, 400, "신이 된 여행자", 40, fill=BROWN)
          + buildings + ground,
          "Main menu: the title over a street; the apps strip covers the bottom 356 px.")
    write("main/main_man", 240, 380,
          place(player(arms="cheer", mouth_kind="grin"), 110, 372, 1.2),
          "The figure standing in the middle of the menu, cheering the start button on.")
    walkers = ((1, dict(hair="#e8c468", top="#b5838d", bottom="#5b6770")),
               (2, dict(hair="#4a3b34", top="#7f8c8d", bottom="#35495e", hair_style="curly")),
               (3, dict(hair=WOMAN_HAIR, top="#a88f7a", bottom="#6c757d", hair_style="long")))
    for n, kw in walkers:
        write(f"main/main_man{n}", 110, 170,
              place(person(walk=True, **kw), 55, 164, 0.53),
              "A passer-by strolling along the top of the apps strip.")
    for state, fill in (("n", ORANGE), ("s", ORANGE_DOWN)):
        dy = 0 if state == "n" else 4
        write(f"main/main_start_btn_{state}", 300, 124,
              f'<rect x="6" y="{10 + dy}" width="288" height="104" rx="34" fill="{BROWN}"/>'
              f'<rect x="6" y="{4 + dy}" width="288" height="100" rx="34" fill="{fill}" stroke="{BROWN}" stroke-width="5"/>'
              f'<rect x="30" y="{14 + dy}" width="240" height="14" rx="7" fill="#ffffff" opacity="0.35"/>'
              + text(150, 72 + dy, "게임 시작", 46, fill="#ffffff",
                     extra=f'stroke="{BROWN}" stroke-width="8" stroke-linejoin="round" paint-order="stroke"'),
              "The start button" + (" (pressed)" if state == "s" else "") + ".")
    # Nickname panel: the field at (91, 156) from its bottom-left, the button centred at the bottom (y 57).
    write("main/main_login_bg", 544, 380,
          f'<rect x="4" y="4" width="536" height="372" rx="30" fill="{CREAM}" stroke="{BROWN}" stroke-width="6"/>'
          f'<rect x="4" y="4" width="536" height="84" rx="30" fill="{ORANGE}" stroke="{BROWN}" stroke-width="6"/>'
          f'<rect x="7" y="60" width="530" height="28" fill="{ORANGE}"/><path d="M7 88 L537 88" stroke="{BROWN}" stroke-width="6"/>'
          + text(272, 60, "닉네임 입력", 38, fill="#ffffff",
                 extra=f'stroke="{BROWN}" stroke-width="7" stroke-linejoin="round" paint-order="stroke"')
          + text(272, 140, "게임 속 주인공의 이름이에요 (7자 이내)", 24, fill=BROWN, weight="normal"),
          "The nickname panel.")
    write("main/main_login_nickname_bg", 362, 54,
          f'<rect x="2" y="2" width="358" height="50" rx="12" fill="#ffffff" stroke="{BROWN}" stroke-width="4"/>',
          "The nickname field's background.")
    for state, fill in (("n", ORANGE), ("s", ORANGE_DOWN)):
        dy = 0 if state == "n" else 3
        write(f"main/main_login_btn_{state}", 220, 84,
              f'<rect x="4" y="{8 + dy}" width="212" height="70" rx="24" fill="{BROWN}"/>'
              f'<rect x="4" y="{3 + dy}" width="212" height="70" rx="24" fill="{fill}" stroke="{BROWN}" stroke-width="4"/>'
              + text(110, 50 + dy, "확인", 36, fill="#ffffff",
                     extra=f'stroke="{BROWN}" stroke-width="6" stroke-linejoin="round" paint-order="stroke"'),
              "The nickname panel's confirm button" + (" (pressed)" if state == "s" else "") + ".")
    # Apps strip: 230 high above the grey band; icons are 96 x 96 centred 31 above each frame's centre.
    write("main/main_apps_bg", 720, 230,
          f'<rect width="720" height="230" fill="{CREAM}"/><rect width="720" height="8" fill="{BROWN}"/>',
          "Background of the recommended-apps strip (stretched to the screen's width).")
    write("main/main_apps_title", 170, 36,
          f'<rect x="2" y="2" width="166" height="32" rx="16" fill="{ORANGE}" stroke="{BROWN}" stroke-width="3"/>'
          + text(85, 27, "추천 앱", 22, fill="#ffffff"),
          "The strip's caption.")
    frame = f'<rect x="4" y="4" width="132" height="172" rx="18" fill="#ffffff" stroke="{BROWN}" stroke-width="4"/>'
    write("main/main_apps_icon_bg_n", 140, 180, frame, "Frame of one recommended app: icon at the top, name below.")
    write("main/main_apps_icon_bg_s", 140, 180,
          f'<rect x="4" y="4" width="132" height="172" rx="18" fill="{ORANGE}" fill-opacity="0.35" stroke="{ORANGE_DOWN}" stroke-width="5"/>',
          "Highlight laid over a touched app frame.")
    write("main/main_apps_down", 36, 36,
          f'<circle cx="18" cy="18" r="15" fill="{ORANGE}" stroke="{BROWN}" stroke-width="3"/>'
          '<path d="M18 9 L18 23 M12 18 L18 24 L24 18" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>',
          "Download badge in a frame's corner.")


def service():
    """Pictures the local stand-in of the game service hands out: app icons and the launch advert."""
    import art
    saved = art.IMAGES
    art.IMAGES = os.path.join(ROOT, "assets", "service")
    icons = (("app_icon1", "#5cb85c", "#ffffff"), ("app_icon2", "#4a90d9", GOLD), ("app_icon_dialog", DRESS, "#ffffff"))
    for name, bg, fg in icons:
        size = 108 if name == "app_icon_dialog" else 120
        k = size / 120
        write(name, size, size,
              f'<g transform="scale({k:.3f})"><rect x="4" y="4" width="112" height="112" rx="26" fill="{bg}" stroke="{LINE}" stroke-width="4"/>'
              + sparkle(60, 60, 34, fg) + '</g>',
              "A recommended app's icon served by the stand-in service.")
    sky = ('<defs><linearGradient id="ad" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd27a"/>'
           '<stop offset="1" stop-color="#fff3d6"/></linearGradient></defs><rect width="720" height="1200" fill="url(#ad)"/>')
    write("full_ad", 720, 1200,
          sky + cloud(150, 180, 1.2) + cloud(580, 300, 0.9)
          + f'<rect x="160" y="360" width="400" height="400" rx="80" fill="#5cb85c" stroke="{LINE}" stroke-width="8"/>'
          + sparkle(360, 560, 120, "#ffffff")
          + text(360, 900, "새로운 모험이 기다려요!", 52, fill=BROWN)
          + f'<rect x="200" y="980" width="320" height="100" rx="50" fill="{ORANGE}" stroke="{BROWN}" stroke-width="6"/>'
          + text(360, 1046, "지금 받기", 44, fill="#ffffff"),
          "The full-screen advert shown at launch (720 x 1200, shown between two 40-point bands).")
    art.IMAGES = saved


if __name__ == "__main__":
    service()
    dialogue()
    popup()
    loading()
    intro()
    menu()
