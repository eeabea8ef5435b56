// A headless tour of the engine: a scene with timed actions and a menu that
// injected touches press, stepped at 60 fps, printing what happens.
#include <cstdio>

#include "orv/actions/Actions.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/EngineServices.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"

namespace {

orv::Director* director() {
    return orv::Director::getInstance();
}

void say(const char* what) {
    std::printf("[%6.3f s, frame %4lu] %s\n", director()->getTotalTime(),
                director()->getTotalFrames(), what);
}

void buildScene(orv::Scene* scene, int* presses) {
    // A card that slides in, flips over and pulses for ever.
    orv::Sprite* card =
        orv::Sprite::createWithTexture(orv::Texture2D::create("card_back.png", orv::Size(55, 83)));
    card->setPosition(-60, 160);
    scene->addChild(card, 1);
    card->runAction(orv::Sequence::create({
        orv::CallFunc::create([] { say("card starts sliding in"); }),
        orv::EaseExponentialOut::create(orv::MoveTo::create(0.5f, orv::Point(240, 160))),
        orv::CallFunc::create([] { say("card arrived at (240, 160)"); }),
        orv::DelayTime::create(0.25f),
        orv::OrbitCamera::create(0.1f, 1, 0, 0, 90, 20, 0),
        orv::CallFunc::create([] { say("card is edge-on: showing its face"); }),
        orv::OrbitCamera::create(0.15f, 1, 0, 90, 90, 20, 0),
        orv::CallFunc::create([] { say("card flipped"); }),
    }));

    // A one-item menu at the bottom of the screen.
    orv::LabelTTF* text = orv::LabelTTF::create("开始游戏", "Helvetica Bold", 18);
    orv::MenuItemLabel* start = orv::MenuItemLabel::create(text, [presses](orv::Ref*) {
        ++*presses;
        say("menu item \"开始游戏\" activated");
    });
    orv::Menu* menu = orv::Menu::create({start});
    menu->setPosition(240, 60);
    scene->addChild(menu, 2);

    // The clock ticks once a second.
    scene->schedule([](float) { say("clock tick"); }, "clock", 1.0f, 2);
}

}  // namespace

int main() {
    int presses = 0;
    orv::Scene* scene = orv::Scene::create();
    buildScene(scene, &presses);
    director()->runWithScene(scene);
    say("scene runs");

    director()->runFor(1.5f);
    say("tap outside the menu at (40, 300)");
    director()->getTouchDispatcher()->injectTap(orv::Point(40, 300));
    say("tap the menu item at (240, 60)");
    director()->getTouchDispatcher()->injectTap(orv::Point(240, 60));
    director()->runFor(2.0f);

    std::printf("ran %lu frames over %.2f s; the menu item was activated %d time(s)\n",
                director()->getTotalFrames(), director()->getTotalTime(), presses);
    orv::EngineServices::shutdown();
    return presses == 1 ? 0 : 1;
}
