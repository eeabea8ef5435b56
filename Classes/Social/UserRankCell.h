#pragma once

#include "orv/widgets/TableViewCell.h"

namespace orv {
class Dictionary;
class LabelTTF;
class Menu;
class Sprite;
}  // namespace orv

// One row of the ranking panel's tables, 367 x 16: the row's background,
// a medal or the place, the title picture, the name, the title's text, the
// coins with their icon; an application row shows the applicant with an
// agree and a refuse button instead of the coins.
// Invariants: the parts are made once; showing another entry updates them in
// place.
class UserRankCell : public orv::TableViewCell {
public:
    static constexpr float kWidth = 367;
    static constexpr float kHeight = 16;
    static constexpr int kAgreeTag = 1;
    static constexpr int kRefuseTag = 0;

    // Returns an autoreleased object.
    static UserRankCell* create();
    bool init() override;

    // Shows `entry` as the ranking row `row` ("NickName" or "AccountID",
    // "UserSilvers", "TitleTag", "RankNo").
    void showRanking(orv::Dictionary* entry, int row);
    // Shows the friend application `entry`; its buttons call `target`'s
    // `selector` with the button, whose tag is kAgreeTag or kRefuseTag and
    // whose user object is the entry. Does not retain the target.
    void showApplication(orv::Dictionary* entry, orv::Ref* target, orv::SEL_MenuHandler selector);

    orv::LabelTTF* getNameLabel() const { return nameLabel_; }
    orv::LabelTTF* getPlaceLabel() const { return placeLabel_; }
    orv::LabelTTF* getTitleLabel() const { return titleLabel_; }
    orv::LabelTTF* getCoinLabel() const { return coinLabel_; }
    orv::Sprite* getMedal() const { return medal_; }
    orv::Sprite* getBackground() const { return background_; }
    orv::Sprite* getTitlePicture() const { return titlePicture_; }
    orv::Menu* getAnswerMenu() const { return answerMenu_; }
    bool isApplication() const { return application_; }

protected:
    UserRankCell() = default;

private:
    void showCommon(orv::Dictionary* entry, int row);

    orv::Sprite* background_ = nullptr;
    orv::Sprite* medal_ = nullptr;
    orv::LabelTTF* placeLabel_ = nullptr;
    orv::Sprite* titlePicture_ = nullptr;
    orv::LabelTTF* nameLabel_ = nullptr;
    orv::LabelTTF* titleLabel_ = nullptr;
    orv::LabelTTF* coinLabel_ = nullptr;
    orv::Sprite* coinIcon_ = nullptr;
    orv::Menu* answerMenu_ = nullptr;
    bool application_ = false;
};
