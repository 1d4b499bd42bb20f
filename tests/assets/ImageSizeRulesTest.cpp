// The layout, the hit tests and the mini-games rely on the pictures' pixel sizes; these are the rules.
#include "AssetCatalog.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

using namespace assetcheck;

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

/// Pixel sizes of the rendered pictures, read once each.
class Sizes {
public:
    // Takes a name without the "images/" prefix and the ".png" ending. A picture that cannot be
    // loaded gives an empty optional, and that result is cached too, so a missing file is tried
    // only once.
    std::optional<Size> of(const std::string& name) {
        const std::string path = "images/" + name + ".png";
        auto found = m_cache.find(path);
        if (found == m_cache.end()) {
            std::optional<Size> size;
            if (SDL_Surface* image = IMG_Load(resourcePath(path).c_str())) {
                size = Size{image->w, image->h};
                // The surface belongs to the caller of IMG_Load; only the two numbers are kept.
                SDL_FreeSurface(image);
            }
            found = m_cache.emplace(path, size).first;
        }
        return found->second;
    }

private:
    std::map<std::string, std::optional<Size>> m_cache;
};

/// A rule over some pictures: it returns an empty string when it holds, otherwise what is wrong.
struct SizeRule {
    // A plain pointer that owns nothing, so it has to point at text that outlives the rule, such
    // as a string literal.
    const char* why;
    // The order matters: the check sees the size of images[0] as s[0], of images[1] as s[1], and
    // so on.
    std::vector<std::string> images;
    // May index its argument without testing the length, because the callers pass one size for
    // each image.
    std::function<std::string(const std::vector<Size>&)> check;
};

// Both lists must be equally long and in the same order. For a and b it gives text such as "a
// 10x20, b 10x21".
std::string describe(const std::vector<std::string>& names, const std::vector<Size>& sizes) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i ? ", " : "") + names[i] + " " + std::to_string(sizes[i].w) + "x" + std::to_string(sizes[i].h);
    }
    return out;
}

// Turns a condition into the form a check must return: empty when it holds, a text when it does
// not.
std::string unless(bool holds) {
    return holds ? "" : "does not hold";
}

// Width and height are captured by value, since the check runs long after this call has returned.
// Both sides must reach the minimum; passing 1 leaves a side practically free.
SizeRule atLeast(const char* why, std::string image, int w, int h) {
    return {why, {image}, [w, h](const std::vector<Size>& s) { return unless(s[0].w >= w && s[0].h >= h); }};
}

SizeRule atMost(const char* why, std::string image, int w, int h) {
    // A picture exactly as large as the limit still passes.
    return {why, {image}, [w, h](const std::vector<Size>& s) { return unless(s[0].w <= w && s[0].h <= h); }};
}

SizeRule exactly(const char* why, std::string image, int w, int h) {
    return {why, {image}, [w, h](const std::vector<Size>& s) { return unless(s[0].w == w && s[0].h == h); }};
}

SizeRule sameSize(const char* why, std::vector<std::string> images) {
    return {why, images, [](const std::vector<Size>& s) {
                bool same = true;
                for (const auto& size : s) {
                    // Comparing with the first picture is enough, as all equal to the first means
                    // all equal to each other.
                    same = same && size.w == s[0].w && size.h == s[0].h;
                }
                return unless(same);
            }};
}

// The eye picture laid at (x, y) inside its character's picture must lie within it.
SizeRule eyeInside(const char* why, std::string body, std::string eye, int x, int y) {
    // For an eye of 70 x 18 at (60, 207) the body must be at least 60 + 70 = 130 wide and 207 + 18
    // = 225 high.
    return {why, {body, eye}, [x, y](const std::vector<Size>& s) {
                return unless(x + s[1].w <= s[0].w && y + s[1].h <= s[0].h);
            }};
}

// 1048576 pixels, given to atMost for a side that should not be limited.
constexpr int kNoLimit = 1 << 20;

// Builds the whole table anew on each call. The numbers in it are positions and sizes on a 720 x
// 1280 screen, with y growing upwards from the bottom. A position that changes in the layout has
// to change here too, or the rule goes on checking the old place.
std::vector<SizeRule> rules() {
    std::vector<SizeRule> r;
    // The dialogue box and its parts.
    r.push_back(
        {"the ad strip and the box are screen-wide and together reach y 416",
         {"game/game_ad_bg", "game/game_text_bg"},
         [](const std::vector<Size>& s) { return unless(s[0].w == 720 && s[1].w == 720 && s[0].h + s[1].h == 416); }});
    r.push_back(sameSize("both name plates the same size", {"game/game_text_name_bg1", "game/game_text_name_bg2"}));
    r.push_back({"the plate at y 385 reaches above the box top, and the text below it stays clear",
                 {"game/game_ad_bg", "game/game_text_bg", "game/game_text_name_bg1"},
                 [](const std::vector<Size>& s) {
                     // The box stands on the ad strip, so its top is the sum of both heights,
                     // which the first rule fixes at 416.
                     const int boxTop = s[0].h + s[1].h;
                     // The text area is 194 high and centred 6 below the middle of the box. With a
                     // strip of 100 and a box of 316 its top is 100 + 158 - 6 + 97 = 349, below
                     // the plate at 385.
                     const int textTop = s[0].h + s[1].h / 2 - 6 + 194 / 2;
                     // The plate must start no higher than the box top and end above it. With the
                     // top at 416 it has to be at least 32 high.
                     return unless(385 <= boxTop && 385 + s[2].h > boxTop && textTop <= 385);
                 }});
    r.push_back({"the 638 x 194 text area and the arrow at (644, 26) fit in the box",
                 {"game/game_text_bg", "game/game_text_next"},
                 [](const std::vector<Size>& s) {
                     // Half of 194 is 97, so the box needs a height of at least 206 to keep the
                     // bottom of the text inside. In a box 720 wide the arrow may be at most 76
                     // wide.
                     return unless(s[0].w >= 638 && s[0].h / 2 - 6 - 97 >= 0 && 644 + s[1].w <= s[0].w &&
                                   26 + s[1].h <= s[0].h);
                 }});
    // Popups, loading and the menu.
    r.push_back(sameSize("popup left button states", {"popup_btn_left_n", "popup_btn_left_s"}));
    r.push_back(sameSize("popup right button states", {"popup_btn_right_n", "popup_btn_right_s"}));
    r.push_back({"both popup buttons fit side by side under a 456-wide message",
                 {"popup_bg", "popup_btn_left_n", "popup_btn_right_n"},
                 [](const std::vector<Size>& s) {
                     // The widths are added because the buttons share one row, and the button
                     // height must stay under half of the popup's.
                     return unless(s[0].w >= 456 && s[1].w + s[2].w <= s[0].w && s[1].h < s[0].h / 2);
                 }});
    r.push_back(
        sameSize("notice close button states", {"notice_image_dialog_close_btn_n", "notice_image_dialog_close_btn_s"}));
    // Stretching by 720 fills the screen width exactly only if the picture is one pixel wide.
    r.push_back({"the loading bar is one column, stretched 720 times",
                 {"progress_loading_img"},
                 [](const std::vector<Size>& s) { return unless(s[0].w == 1); }});
    r.push_back(sameSize("start button states", {"main/main_start_btn_n", "main/main_start_btn_s"}));
    // The limit is what is left to the right of x 342, that is 378 pixels. Several limits further
    // down are the same kind of difference.
    r.push_back(atMost("the start button at x 342 stays on screen", "main/main_start_btn_n", 720 - 342, kNoLimit));
    r.push_back(sameSize("nickname button states", {"main/main_login_btn_n", "main/main_login_btn_s"}));
    r.push_back(exactly("the nickname field is 362 x 54", "main/main_login_nickname_bg", 362, 54));
    r.push_back({"the nickname field at (91, 156) and the button under it fit the panel",
                 {"main/main_login_bg", "main/main_login_nickname_bg", "main/main_login_btn_n"},
                 [](const std::vector<Size>& s) {
                     // With the field at 362 x 54 the panel must be at least 453 wide and 210
                     // high. The button starts at y 57 and must end by 156, where the field
                     // begins, so it may be 99 high.
                     return unless(91 + s[1].w <= s[0].w && 156 + s[1].h <= s[0].h && 57 + s[2].h <= 156 &&
                                   s[2].w <= s[0].w);
                 }});
    r.push_back(sameSize("app frame and its highlight", {"main/main_apps_icon_bg_n", "main/main_apps_icon_bg_s"}));
    // Both pictures are measured from the same origin, so the strip has to be at least 190 higher
    // than the title.
    r.push_back({"the apps title at y 316 stays inside the strip from y 126",
                 {"main/main_apps_bg", "main/main_apps_title"},
                 [](const std::vector<Size>& s) { return unless(316 + s[1].h <= 126 + s[0].h); }});
    r.push_back({"a 96 x 96 icon 31 above the frame's centre and the name at 65 fit the frame",
                 {"main/main_apps_icon_bg_n"},
                 [](const std::vector<Size>& s) {
                     // The icon's centre is 31 above the middle and half its height is 48. The
                     // lowest frame that passes is 157, as 157 / 2 rounds down to 78 and 78 + 31 +
                     // 48 = 157.
                     return unless(s[0].w >= 96 && s[0].h / 2 + 31 + 48 <= s[0].h && s[0].h / 2 > 31);
                 }});
    // Chapters 1 to 8.
    r.push_back(atLeast("chapter 1 background fills the screen", "game1/game1_bg", 720, 1280));
    r.push_back(atMost("chapter 1: the player ends fully on screen", "game1/game1_player1", 330, kNoLimit));
    r.push_back(atLeast("chapter 2 background is screen-wide", "game2/game2_bg", 720, 1280));
    r.push_back(atLeast("chapter 2 board is screen-wide", "game2/game2_elec_bg", 720, 1));
    // From x 9 to x 189 there are 180 pixels.
    r.push_back(atMost("chapter 2: the woman at x 9 stays clear of the player's path from x 189", "game2/game2_girl",
                       180, kNoLimit));
    r.push_back(atMost("chapter 2: the player starts on screen at x 534", "game2/game2_player1", 720 - 534, kNoLimit));
    // Each seat's width limit is the length of the span in its text: 137 - 5 and 269 - 137 are
    // 132, while 591 - 462 and 720 - 591 are 129. A wider picture would reach into the next seat.
    r.push_back(atMost("chapter 3 seat 1 (5..137)", "game3/game3_chair_btn1", 132, 179));
    r.push_back(atMost("chapter 3 seat 2 (137..269)", "game3/game3_chair_btn2", 132, 179));
    r.push_back(atMost("chapter 3 seat 3 (462..591)", "game3/game3_chair_btn3", 129, 179));
    r.push_back(atMost("chapter 3 seat 4 (591..720)", "game3/game3_chair_btn4", 129, 179));
    // Here the limit is the distance from one seat to the next, so neighbours may touch but not
    // overlap.
    r.push_back(atMost("chapter 3 row-2 seats (115 apart, row 3 from y 706)", "game3/game3_chair_btn5", 115, 106));
    r.push_back(atMost("chapter 3 row-3 seats (92 apart)", "game3/game3_chair_btn6", 92, kNoLimit));
    r.push_back(
        sameSize("chapter 4: the old man's three poses", {"game4/game4_god1", "game4/game4_god2", "game4/game4_god3"}));
    r.push_back(atLeast("chapter 4 background fills the screen", "game4/game4_bg", 720, 1280));
    r.push_back(eyeInside("chapter 4 eyes at (60, 207)", "game4/game4_player", "game4/game4_player_eye", 60, 207));
    r.push_back({"chapter 4: the push area from (435, 419) covers the old man from (455, 352)",
                 {"game4/game4_god_btn", "game4/game4_god2"},
                 [](const std::vector<Size>& s) {
                     // Up to 20 pixels of the old man may stay uncovered at the right and at the
                     // top. The offsets work out so that the button must be at least as wide as he
                     // is and at most 87 lower.
                     return unless(435 + s[0].w >= 455 + s[1].w - 20 && 419 + s[0].h >= 352 + s[1].h - 20);
                 }});
    r.push_back(
        sameSize("chapter 5: the old man's three faces", {"game5/game5_god1", "game5/game5_god2", "game5/game5_god3"}));
    r.push_back(sameSize("chapter 5: both notes", {"game5/game5_money1", "game5/game5_money2"}));
    r.push_back(sameSize("chapter 5: the three bowls", {"game5/game5_god4", "game5/game5_god5", "game5/game5_god6"}));
    // 720 - 490 leaves 230 pixels.
    r.push_back(atMost("chapter 5: the player's left edge ends at 490", "game5/game5_player", 230, kNoLimit));
    r.push_back(eyeInside("chapter 5 eyes at (73, 258)", "game5/game5_player", "game5/game5_player_eye", 73, 258));
    r.push_back(sameSize("chapter 6: the old man's two faces", {"game6/game6_god1", "game6/game6_god2"}));
    r.push_back(eyeInside("chapter 6 eyes at (63, 239)", "game6/game6_player", "game6/game6_player_eye", 63, 239));
    // 1280 - 1123 leaves 157 pixels above the target's lower edge.
    r.push_back(atMost("chapter 7: the target at y 1123 stays on screen", "game7/game7_phone_target", kNoLimit, 157));
    r.push_back(eyeInside("chapter 7 eyes at (79, 300)", "game7/game7_player", "game7/game7_player_eye", 79, 300));
    // At the end of the scroll the screen shows x 720 to 1440, so a narrower picture would leave a
    // gap at the right.
    r.push_back({"chapter 8 background is exactly 1280 high and scrolls 720",
                 {"game8/game8_bg"},
                 [](const std::vector<Size>& s) { return unless(s[0].h == 1280 && s[0].w >= 1440); }});
    r.push_back({"chapter 8 (and 12): the spin effect is square",
                 {"game8/game8_effect2"},
                 [](const std::vector<Size>& s) { return unless(s[0].w == s[0].h); }});
    // 1142 - 1030 gives the 112.
    r.push_back(
        atMost("chapter 8: the bin at 1030 stays clear of the man at 1142", "game8/game8_wastebasket", 112, kNoLimit));
    r.push_back(eyeInside("chapter 8 eyes at (45, 172)", "game8/game8_player", "game8/game8_player_eye", 45, 172));
    // Chapters 9 to 18.
    r.push_back({"chapter 9 background: screen-wide, at least 4000 high",
                 {"game9/game9_bg"},
                 [](const std::vector<Size>& s) { return unless(s[0].w == 720 && s[0].h >= 4000); }});
    // One rule for each of the 22 clouds, so a failure names the cloud. The width of 1 means that
    // only the height is really tested.
    for (int i = 1; i <= 22; ++i) {
        r.push_back(atLeast("chapter 9: clouds at least 35 high for the jump to cloud 12",
                            "game9/game9_cloud" + std::to_string(i), 1, 35));
    }
    r.push_back({"chapter 9: the goal spans the width and can be reached from cloud 15",
                 {"game9/game9_bg", "game9/game9_success", "game9/game9_cloud15", "game9/game9_player"},
                 [](const std::vector<Size>& s) {
                     // The goal's top lies 230 above the top of the background, so a higher
                     // picture brings its lower edge down within reach.
                     const int goalBottom = s[0].h + 230 - s[1].h;
                     // Adds the cloud's and the player's heights to the fixed 3462 and 207. With a
                     // cloud of 40 and a player of 230 this is 3939; a background of 4000 and a
                     // goal of 300 put the goal's edge at 3930, which passes.
                     const int highestTop = 3462 + s[2].h + 207 + s[3].h;
                     return unless(s[1].w >= 720 && goalBottom <= highestTop);
                 }});
    r.push_back(sameSize("chapter 9 left button states", {"game9/game9_left_btn_n", "game9/game9_left_btn_s"}));
    r.push_back(sameSize("chapter 9 right button states", {"game9/game9_right_btn_n", "game9/game9_right_btn_s"}));
    // Nine separate rules, so a failure points at the one bill that is too wide.
    for (int i = 1; i <= 9; ++i) {
        r.push_back(
            atMost("chapter 11: every bill fits the width", "game11/game11_money" + std::to_string(i), 720, kNoLimit));
    }
    r.push_back(atMost("chapter 11: the pocket fits the width", "game11/game11_money_pocket2", 720, kNoLimit));
    r.push_back(sameSize("chapter 11: the remote's two looks", {"game11/game11_rc1", "game11/game11_rc2"}));
    // Chapter 14 shows the player picture of the game11 folder, so a change to that picture
    // affects both chapters.
    r.push_back(eyeInside("chapter 14 eyes at (69, 265)", "game11/game11_player", "game11/game11_player_eye", 69, 265));
    r.push_back(sameSize("chapter 12: the new car, empty and with him", {"game12/game12_car2", "game12/game12_car3"}));
    // Each of the four traffic cars is paired with the same player's car, as the gap depends on
    // both.
    for (int i = 1; i <= 4; ++i) {
        r.push_back({"chapter 13: traffic cars fit their slots, and the opened lane lets the player's car through",
                     {"game13/game13_car" + std::to_string(i), "game13/game13_car_my"},
                     [](const std::vector<Size>& s) {
                         // The player's car counts at a quarter of its width. A picture 500 wide
                         // gives 125, under 137, and beside a traffic car of 100 it makes 225,
                         // under 230.
                         return unless(s[0].w <= 120 && s[0].h <= 228 && s[1].h < 318 && s[1].w / 4.0 < 137 &&
                                       s[1].w / 4.0 + s[0].w < 230);
                     }});
    }
    r.push_back(atMost("chapter 14: the friend stays on screen", "game14/game14_man", 215, kNoLimit));
    r.push_back(sameSize("chapter 15: the woman's two looks", {"game15/game15_girl1", "game15/game15_girl2"}));
    r.push_back(atMost("chapter 15: the woman stays clear of the player before the shove", "game15/game15_girl1", 157,
                       kNoLimit));
    // 720 - 561 leaves 159 for the frame. The fill must match the frame's width exactly, not just
    // fit inside it.
    r.push_back({"chapter 16: the gauge frame at x 561 fits, and the fill shares its width",
                 {"game16/game16_gauge1", "game16/game16_gauge2"},
                 [](const std::vector<Size>& s) { return unless(s[0].w <= 159 && s[1].w == s[0].w); }});
    r.push_back(sameSize("chapter 16: the player's three looks",
                         {"game16/game16_player1", "game16/game16_player2", "game16/game16_player3"}));
    r.push_back(atMost("chapter 16: the player at x 435 stays on screen", "game16/game16_player1", 285, kNoLimit));
    // Only the first look is tested against the eyes; the rule above that all three looks share
    // one size carries the result over to the others.
    r.push_back(
        eyeInside("chapter 16 eyes at (80, 304)", "game16/game16_player1", "game16/game16_player_eye", 80, 304));
    r.push_back(sameSize("chapter 16: the god's two looks", {"game16/game16_god1", "game16/game16_god2"}));
    r.push_back(exactly("chapter 16: one list row is 316 x 80", "game16/game16_phone_btn", 316, 80));
    r.push_back({"chapter 16: the phone holds the 316 x 444 list at (43, 117) and ends on screen",
                 {"game16/game16_phone_bg"},
                 [](const std::vector<Size>& s) {
                     // The list ends at 43 + 316 = 359 across and 117 + 444 = 561 up. With the
                     // phone placed at y 466, its height has to lie between 561 and 814.
                     return unless(s[0].w >= 43 + 316 && s[0].h >= 117 + 444 && 466 + s[0].h <= 1280);
                 }});
    r.push_back(sameSize("chapter 16: yes button states",
                         {"game16/game16_google_popup_yes_btn_n", "game16/game16_google_popup_yes_btn_s"}));
    r.push_back(sameSize("chapter 16: no button states",
                         {"game16/game16_google_popup_no_btn_n", "game16/game16_google_popup_no_btn_s"}));
    r.push_back({"chapter 17: the TV button is about the TV's size",
                 {"game17/game17_tv_btn", "game17/game17_tv_bg1"},
                 [](const std::vector<Size>& s) {
                     // A difference of up to 12 pixels either way is accepted in each direction.
                     return unless(std::abs(s[0].w - s[1].w) <= 12 && std::abs(s[0].h - s[1].h) <= 12);
                 }});
    // 720 - 473 leaves 247 for each caption.
    for (const char* caption : {"game17/game17_news1_1", "game17/game17_news2_1", "game17/game17_news3_1"}) {
        r.push_back(atMost("chapter 17: captions end at x 720 from x 473", caption, 247, kNoLimit));
    }
    for (const char* backdrop :
         {"game17/game17_new1_bg1", "game17/game17_new1_bg2", "game17/game17_new2_bg1", "game17/game17_new3_bg"}) {
        r.push_back(atMost("chapter 17: backdrops fit the news screen", backdrop, 720, 864));
    }
    r.push_back(eyeInside("chapter 17 eyes at (84, 317)", "game17/game17_player", "game17/game17_player_eye", 84, 317));
    // A height of 970 leaves 310 of the 1280 for the message.
    r.push_back(atMost("the devil leaves room for the message above him", "game17/game17_devil", 720, 970));
    // Compares pictures of two chapters, so replacing the one in chapter 4 means replacing the one
    // in chapter 18 as well.
    r.push_back(
        sameSize("chapter 18 wakes in chapter 4's seat and pose", {"game18/game18_player", "game4/game4_player"}));
    r.push_back(
        sameSize("chapter 18 main-menu button states", {"game18/game18_main_btn_n", "game18/game18_main_btn_s"}));
    return r;
}

} // namespace

TEST(ImageSizeRules, EveryRuleHolds) {
    // Shared by all rules, because pictures such as game/game_text_bg appear in several of them
    // and need loading only once.
    Sizes sizes;
    for (const auto& rule : rules()) {
        std::vector<Size> found;
        std::string missing;
        for (const auto& name : rule.images) {
            if (auto size = sizes.of(name)) {
                found.push_back(*size);
            } else {
                // Missing names are collected first, so one failure lists all the pictures a rule
                // lacks.
                missing += " " + name;
            }
        }
        if (!missing.empty()) {
            ADD_FAILURE() << rule.why << ": missing" << missing;
            // The check has to be skipped here: with a picture missing, the found sizes are too
            // few and no longer line up with the names. The failure is not fatal, so the remaining
            // rules still run.
            continue;
        }
        const std::string problem = rule.check(found);
        EXPECT_TRUE(problem.empty()) << rule.why << ": " << problem << " (" << describe(rule.images, found) << ")";
    }
}

// The rule table itself must catch a wrong size, or a passing run means nothing.
TEST(ImageSizeRules, RulesRejectWrongSizes) {
    // A rule with one set of sizes it must accept and one it must refuse, each in the order of the
    // rule's images.
    struct Case {
        SizeRule rule;
        std::vector<Size> good;
        std::vector<Size> bad;
    };
    // Each bad set misses its limit by a single pixel, which catches a comparison that is off by
    // one. In the eye row the eye ends at 60 + 70 = 130, one more than the bad body's width of
    // 129.
    const std::vector<Case> cases = {
        {sameSize("", {"a", "b"}), {{10, 20}, {10, 20}}, {{10, 20}, {10, 21}}},
        {atMost("", "a", 112, kNoLimit), {{112, 400}}, {{113, 400}}},
        {atLeast("", "a", 720, 1280), {{720, 1280}}, {{720, 1279}}},
        {exactly("", "a", 316, 80), {{316, 80}}, {{316, 81}}},
        {eyeInside("", "body", "eye", 60, 207), {{190, 300}, {70, 18}}, {{129, 300}, {70, 18}}},
    };
    for (const auto& c : cases) {
        // The check is called directly with made-up sizes, so no picture is loaded and the names
        // "a" and "b" need not exist.
        EXPECT_EQ(c.rule.check(c.good), "");
        EXPECT_NE(c.rule.check(c.bad), "");
    }
}
