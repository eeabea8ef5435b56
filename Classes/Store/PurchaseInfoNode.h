#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
class Sprite;
}  // namespace orv

class SystemGoodsModel;

// One cell of the store: a goods pack, a prop or a genie skill of the tab it
// is dressed for, with its picture, amount or level, and price.
// Invariants:
// - The index is 1-based and fixed; dressing for another tab keeps it.
// - The level shown is the staged level (30, the maximum mark, at the
//   maximum); a prop or skill at its maximum shows no price.
// - The staged price is what the levels staged on this cell have cost so
//   far; dressing the cell again clears it.
class PurchaseInfoNode : public orv::Node {
public:
    // What a prop or skill step is paid with.
    enum PayFlag { kNoPay = 0, kPayCoins = 1, kPayDiamonds = 2 };
    // Run when the cell becomes the selected one; `byPlayer` when touched.
    using SelectCallback = std::function<void(PurchaseInfoNode*, bool byPlayer)>;

    // Returns an autoreleased object.
    static PurchaseInfoNode* create(int index, SelectCallback callback);

    // Dresses the cell for `tab` (updateBgSpriteByType), deselected.
    void updateBgSpriteByType(int tab);
    // Selects the cell and tells the store; a goods cell already selected
    // does nothing.
    void setSelected(bool byPlayer);
    void setDeselected();
    // Shows level `level` after a staged step of `price`.
    void showStagedLevel(int level, std::int64_t price);

    // The catalogue record of this cell on its tab, or null.
    SystemGoodsModel* goods() const;
    // The next upgrade step's price on a props or skills cell (0 at the
    // maximum), and what it is paid with.
    std::int64_t nextStepPrice(int level) const;
    // Whether a touch at `world` falls on the cell.
    bool hitTest(const orv::Point& world) const;

    int getCurType() const { return tab_; }
    int getCurIndex() const { return index_; }
    bool getCurSelected() const { return selected_; }
    bool getPreSelected() const { return preSelected_; }
    void setPreSelected(bool value) { preSelected_ = value; }
    bool getIsPlayerTouch() const { return playerTouch_; }
    int getGradeNum() const { return grade_; }
    int getPayFlagType() const { return payFlag_; }
    std::int64_t getStagedPrice() const { return stagedPrice_; }
    const std::string& getAmountText() const { return amountText_; }
    const std::string& getPriceText() const { return priceText_; }
    int getBonus() const { return bonus_; }
    const std::string& getPictureName() const { return pictureName_; }

protected:
    PurchaseInfoNode() = default;

private:
    void clearDressing();
    void addPrice(const std::string& text, int payFlag, float y, float scale);
    void addLevel(int level, int maxLevel);

    int tab_ = 0;
    int index_ = 0;
    bool selected_ = false;
    bool preSelected_ = false;
    bool playerTouch_ = false;
    int grade_ = 0;
    int payFlag_ = kNoPay;
    int bonus_ = 0;
    std::int64_t stagedPrice_ = 0;
    std::string amountText_;
    std::string priceText_;
    std::string pictureName_;
    SelectCallback callback_;
    orv::Sprite* back_ = nullptr;
    orv::Node* dressing_ = nullptr;
    orv::LabelTTF* priceLabel_ = nullptr;
    orv::LabelTTF* levelLabel_ = nullptr;
    orv::Sprite* arrow_ = nullptr;
};
