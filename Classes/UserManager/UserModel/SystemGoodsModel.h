#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// The store tab an item is shown under, which is also its goods type.
enum StoreTabType {
    StoreTabType_Coin = 1,
    StoreTabType_Energy = 2,
    StoreTabType_Diamond = 3,
    StoreTabType_Tool = 4,
    StoreTabType_Skill = 5,
};

// One item of the goods catalogue, as the login reply gives it. Every value
// arrived as text: integers are read with the integer conversion, the price
// with the float conversion, texts as they are.
// Invariant: the four lists are never null (empty when their key was
// missing); they hold the string objects that arrived.
class SystemGoodsModel : public orv::Ref {
public:
    // Nothing without a dictionary. Returns an autoreleased object.
    static SystemGoodsModel* createSystemGoodsModel(const orv::Dictionary* dict);

    virtual bool initSystemGoodsModel(const orv::Dictionary* dict);

    virtual int getGoodsType() const { return goodsType_; }
    virtual void setGoodsType(int type) { goodsType_ = type; }
    virtual int getGoodsTag() const { return goodsTag_; }
    virtual void setGoodsTag(int tag) { goodsTag_ = tag; }
    virtual const std::string& getGoodsName() const { return goodsName_; }
    virtual void setGoodsName(const std::string& name) { goodsName_ = name; }
    virtual int getFeeType() const { return feeType_; }
    virtual void setFeeType(int type) { feeType_ = type; }
    virtual int getPropsCount() const { return propsCount_; }
    virtual void setPropsCount(int count) { propsCount_ = count; }
    virtual float getPrice() const { return price_; }
    virtual void setPrice(float price) { price_ = price; }
    virtual int getNeedDiamondCount() const { return needDiamondCount_; }
    virtual void setNeedDiamondCount(int count) { needDiamondCount_ = count; }
    virtual int getMaxLevel() const { return maxLevel_; }
    virtual void setMaxLevel(int level) { maxLevel_ = level; }
    // Borrowed.
    virtual orv::Array* getLevelNeedDiamondsArray() const { return levelNeedDiamonds_; }
    // Retains the array; null stores an empty one.
    virtual void setLevelNeedDiamondsArray(orv::Array* array);
    // Borrowed.
    virtual orv::Array* getLevelNeedSilversArray() const { return levelNeedSilvers_; }
    // Retains the array; null stores an empty one.
    virtual void setLevelNeedSilversArray(orv::Array* array);
    virtual int getPromoteTag() const { return promoteTag_; }
    virtual void setPromoteTag(int tag) { promoteTag_ = tag; }
    virtual const std::string& getPromoteStartTime() const { return promoteStartTime_; }
    virtual void setPromoteStartTime(const std::string& time) { promoteStartTime_ = time; }
    virtual const std::string& getPromoteEndTime() const { return promoteEndTime_; }
    virtual void setPromoteEndTime(const std::string& time) { promoteEndTime_ = time; }
    virtual const std::string& getNote() const { return note_; }
    virtual void setNote(const std::string& note) { note_ = note; }
    // Borrowed.
    virtual orv::Array* getParam1Array() const { return param1_; }
    // Retains the array; null stores an empty one.
    virtual void setParam1Array(orv::Array* array);
    // Borrowed.
    virtual orv::Array* getParam2Array() const { return param2_; }
    // Retains the array; null stores an empty one.
    virtual void setParam2Array(orv::Array* array);

    // The tab the item belongs to; the same as its goods type.
    int getGoodsStoreType() const { return getGoodsType(); }

protected:
    SystemGoodsModel() = default;
    ~SystemGoodsModel() override;

private:
    int goodsType_ = 0;
    int goodsTag_ = 0;
    std::string goodsName_;
    int feeType_ = 0;
    int propsCount_ = 0;
    float price_ = 0;
    int needDiamondCount_ = 0;
    int maxLevel_ = 0;
    orv::Array* levelNeedDiamonds_ = nullptr;
    orv::Array* levelNeedSilvers_ = nullptr;
    int promoteTag_ = 0;
    std::string promoteStartTime_;
    std::string promoteEndTime_;
    std::string note_;
    orv::Array* param1_ = nullptr;
    orv::Array* param2_ = nullptr;
};
