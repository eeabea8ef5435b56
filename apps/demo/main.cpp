#include <cstdio>

#include "orv/director/Director.h"
#include "orv/scene/Scene.h"

int main() {
    orv::Director* director = orv::Director::getInstance();
    director->runWithScene(orv::Scene::create());
    director->runFor(1.0f);
    std::printf("ran %lu frames\n", director->getTotalFrames());
    orv::Director::destroyInstance();
    return 0;
}
