#pragma once
// Chapter 3, finding the seat: aboard the plane, after some talk and a garbled announcement the player reads the
// seat on his ticket and taps one of twelve seats in three rows drawn in perspective. He waddles down the aisle to
// it; on the right seat the chapter goes on to chapter 4, on a wrong one a passenger claims it and the chapter
// starts over with a new ticket.

#include "engine/Scene.h"
#include "toolkit/TQGameLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

/// The third chapter (tag 3, screen code 3).
class GameScene3 : public TQGameLayer {
public:
    /// Seats in the cabin, three rows of four.
    static constexpr int SEAT_COUNT = 12;

    /// A scene holding a new chapter 3 layer tagged 3.
    static engine::Scene* createScene();
    /// Two-step creation.
    static GameScene3* create();

    /// Reports the chapter, draws the ticket's seat and fills the lines; a retry run starts at the ticket line.
    GameScene3();
    ~GameScene3() override;
    /// The cabin, its chairs and invisible seats, the player at the back of the aisle, the ticket and passenger.
    bool init() override;
    /// The base's entering.
    void onEnter() override;
    /// The base's leaving.
    void onExit() override;
    /// The base's, then the talk starts and the cabin music loops.
    void onEnterTransitionDidFinish() override;

    /// The first line of the run, 0.5 s from now.
    void gameStart();
    /// A tap on a seat: the player walks to it, then his ticket is checked.
    void chairBtnCallBack(engine::Ref* sender);
    /// The player sits on seat n: is it the one on his ticket?
    void ticketCheck(int n);
    /// The base's, then the seats on.
    void buttonEnable() override;
    /// The base's, then the seats off.
    void buttonDisable() override;
    /// Reads the next line or runs what comes after it; true on every path.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override;

    /// Holds seats 1 to 4, the nearest row.
    engine::Menu* chairMenu1;
    /// Holds seats 5 to 8.
    engine::Menu* chairMenu2;
    /// Holds seats 9 to 12, the farthest row.
    engine::Menu* chairMenu3;
    /// The invisible tap areas over the seats, in seat order; each is tagged with its seat number.
    engine::MenuItemSprite* chairBtn[SEAT_COUNT];
    /// The player.
    engine::Sprite* player;
    /// The next line to show.
    int textIndex;
    /// The ten lines.
    engine::Vector<engine::StringObject*> texts;
    /// The ticket picture, shown only while its line is read.
    engine::Sprite* ticket;
    /// The seat printed on the ticket, 1 to 12.
    int ticketSeat;
    /// Set once the player is settled on his own seat; the next tap ends the chapter.
    bool isSeatedRight;
    /// Set once the player apologises; the next tap starts the chapter over.
    bool isRetryPending;
    /// The passenger who owns the wrong seat, or comes aboard after the right one.
    engine::Sprite* passenger;
    /// The seat the player sat on.
    int chosenSeat;

private:
    void speakPlayer();
    void passengerClaim();
    void ending();
};
