/*
 * Holds the fixed table of frame animations for the first chapter's map, built on the first call
 * and handed out by reference after that.
 */
#include "WorldMap/MapAmbientEffects.h"

const std::vector<MapAmbientEffect>& chapterOneAmbientEffects() {
    static const std::vector<MapAmbientEffect> effects = {
        {"Chapter1_Bug_Effect", {240, 1600}, 16, 1.0f / 6, 30},
        {"Chapter1_Water1_Effect", {69, 1343}, 18, 0.125f, 0},
        {"Chapter1_Water2_Effect", {245, 1404}, 18, 0.1f, 0},
        {"Chapter1_Water3_Effect", {387.5f, 1322}, 18, 1.0f / 14, 0},
        {"Chapter1_Water4_Effect", {312.5f, 1063.5f}, 18, 1.0f / 6, 0},
        {"Chapter1_firesmall_Effect", {126, 1063}, 8, 0.125f, 0},
        {"Chapter1_firesmall_Effect", {230, 907}, 8, 1.0f / 12, 0},
        {"Chapter1_firesmall_Effect", {249, 920}, 8, 0.08f, 0},
        {"Chapter1_firesmall_Effect", {65, 460}, 8, 0.08f, 0},
        {"Chapter1_firesmall_Effect", {84, 469}, 8, 0.08f, 0},
        {"Chapter1_firebig_Effect", {370, 307}, 8, 0.08f, 0},
        {"Chapter1_Coin_Effect", {173, 95}, 9, 0.125f, 0},
    };
    return effects;
}
