// What the chapters write on the dialogue box stays inside the dashed frame drawn in it, in the face the game
// ships: the choice panels' questions and answers, and the box's own line and game-mode labels.

#include <sstream>

#include "GameFixture.h"
#include "chapters/GameScene1.h"
#include "chapters/GameScene10.h"
#include "chapters/GameScene11.h"
#include "chapters/GameScene12.h"
#include "chapters/GameScene13.h"
#include "chapters/GameScene14.h"
#include "chapters/GameScene15.h"
#include "chapters/GameScene16.h"
#include "chapters/GameScene17.h"
#include "chapters/GameScene18.h"
#include "chapters/GameScene2.h"
#include "chapters/GameScene3.h"
#include "chapters/GameScene4.h"
#include "chapters/GameScene5.h"
#include "chapters/GameScene6.h"
#include "chapters/GameScene7.h"
#include "chapters/GameScene8.h"
#include "chapters/GameScene9.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using namespace game_test;

namespace {

// Where a node's content box lands in the layer (the chapters' layers fill the scene from its origin).
engine::Rect inLayer(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "x " << r.getMinX() << " to " << r.getMaxX() << ", y " << r.getMinY() << " to " << r.getMaxY();
    return out.str();
}

// The labels a chapter hangs on its layer or in the items of its menus: the choice panels and their like.
void panelLabels(engine::Node* node, bool layer, std::vector<engine::Label*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            out.push_back(label);
        else if ((layer && dynamic_cast<engine::Menu*>(child)) || (!layer && dynamic_cast<engine::MenuItem*>(child)))
            panelLabels(child, false, out);
    }
}

class DialogueFrame : public GameTest {
protected:
    RecordingHost host;
};

// Every chapter as it is built, the panels still hidden: each label over the box lies inside the frame.
TEST_F(DialogueFrame, EveryChaptersTextOnTheBoxStaysInsideTheFrame) {
    host.answerAllVoid();
    const std::pair<int, engine::Scene* (*)()> chapters[] = {
        {1, GameScene1::createScene},   {2, GameScene2::createScene},   {3, GameScene3::createScene},
        {4, GameScene4::createScene},   {5, GameScene5::createScene},   {6, GameScene6::createScene},
        {7, GameScene7::createScene},   {8, GameScene8::createScene},   {9, GameScene9::createScene},
        {10, GameScene10::createScene}, {11, GameScene11::createScene}, {12, GameScene12::createScene},
        {13, GameScene13::createScene}, {14, GameScene14::createScene}, {15, GameScene15::createScene},
        {16, GameScene16::createScene}, {17, GameScene17::createScene}, {18, GameScene18::createScene},
    };
    for (const auto& [chapter, createScene] : chapters) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        environment()->nickName = "뷁뷁뷁뷁뷁뷁뷁"; // the widest the login panel takes
        h().run(createScene());
        auto* layer = dynamic_cast<TQGameLayer*>(h().find({chapter}));
        ASSERT_NE(layer, nullptr);
        const engine::Rect frame = TQStage::dialogueFrame(layer);
        const engine::Rect box = layer->textBgBtn->getBoundingBox();
        std::vector<engine::Label*> labels{layer->textLabel, layer->gameModeLabel};
        panelLabels(layer, true, labels);
        int onBox = 0;
        for (engine::Label* label : labels) {
            const engine::Rect at = inLayer(label);
            if (at.getMinY() >= box.getMaxY())
                continue;
            ++onBox;
            EXPECT_TRUE(at.getMinX() >= frame.getMinX() && at.getMaxX() <= frame.getMaxX() &&
                        at.getMinY() >= frame.getMinY() && at.getMaxY() <= frame.getMaxY())
                << "\"" << label->getString() << "\" covers " << describe(at) << "; the frame " << describe(frame);
        }
        EXPECT_GE(onBox, 2) << "the box's own labels are always there";
    }
}

} // namespace
