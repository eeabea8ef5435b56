#pragma once

class MapIllustrationLayer;

// Told by a story layer when its story starts and when the player has tapped
// past its last entry (or past a closing text). Both do nothing unless
// overridden.
class MapIllustrationLayerDelegate {
public:
    virtual ~MapIllustrationLayerDelegate() = default;

    virtual void mapIllustrationLayerBeginShow(MapIllustrationLayer* layer) {
        static_cast<void>(layer);
    }
    virtual void mapIllustrationLayerShowFinish(MapIllustrationLayer* layer) {
        static_cast<void>(layer);
    }
};
