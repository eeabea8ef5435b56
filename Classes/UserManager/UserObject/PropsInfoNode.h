#pragma once

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
class MenuItem;
class Sprite;
}  // namespace orv

class PropsModel;
class PropsObjectV2;

// One prop's tile on the props choice panel: its picture (the button), its
// level and price, and the mark that shows it chosen.
// Invariant: the mark and the chosen back show exactly while it is chosen.
// Does not retain the panel.
class PropsInfoNode : public orv::Node {
public:
    // Returns an autoreleased object, or null without a prop of that index.
    static PropsInfoNode* create(int index, PropsObjectV2* panel);
    bool initWithIndex(int index, PropsObjectV2* panel);

    int getIndex() const { return index_; }
    PropsModel* getPropsModel() const;
    PropsObjectV2* getPropsObjectV2() const { return panel_; }
    bool getIsSelected() const { return selected_; }
    void setSelected(bool selected);
    void updateLabelInfo();
    orv::MenuItem* getButton() const { return button_; }

private:
    PropsInfoNode() = default;
    void touched();

    int index_ = 0;
    PropsObjectV2* panel_ = nullptr;
    bool selected_ = false;
    orv::Sprite* back_ = nullptr;
    orv::Sprite* mark_ = nullptr;
    orv::LabelTTF* level_ = nullptr;
    orv::LabelTTF* price_ = nullptr;
    orv::MenuItem* button_ = nullptr;
};
