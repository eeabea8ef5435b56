#pragma once

// What the level panels ask of the map they stand on: entering a game, the
// level entry panel after a treasure is chosen, the store. The map scene
// implements it and hands itself to each panel it opens; a panel without a
// host only closes.
class MapPanelHost {
public:
    virtual ~MapPanelHost() = default;

    // The energy check and, when it allows, the game for `level` and its
    // mission treasure `treasureTag`. False when no game starts (the map has
    // said why).
    virtual bool panelEnterGame(int level, int treasureTag) = 0;
    // Opens the level entry panel for the level and treasure.
    virtual void panelShowPropsView(int level, int treasureTag) = 0;
    // Opens the store on `tab` (the store's tab numbers).
    virtual void panelShowGameStore(int tab) { static_cast<void>(tab); }
};
