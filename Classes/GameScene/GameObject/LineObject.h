#pragma once

#include "orv/scene/Node.h"

class LineNode;

// The time-bonus line: a line drawn across the table at a card depth; once
// every bundle has been dug past that depth the line is completed, the timer
// gains 20 seconds and the next line is drawn three cards deeper. Lines
// stand at depths 0, 3, 6 and 9; a depth already cleared is skipped.
// Invariants:
// - At most one line node exists at a time; CardIndex is its depth (-1
//   before the first line).
// - A line can be completed only while ActiveLineBonus is true, that is
//   after it has finished appearing and until it is completed.
// - Once dismissed at the game end no further line starts.
class LineObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static LineObject* lineObject();

    bool init() override;

    virtual int getCardIndex() const { return cardIndex_; }
    virtual void setCardIndex(int depth) { cardIndex_ = depth; }
    virtual int getLineCount() const { return lineCount_; }
    virtual void setLineCount(int count) { lineCount_ = count; }
    virtual bool getActiveLineBonus() const { return activeLineBonus_; }
    virtual void setActiveLineBonus(bool active) { activeLineBonus_ = active; }
    virtual LineNode* getLineNode() const { return lineNode_; }
    virtual void setLineNode(LineNode* node) { lineNode_ = node; }
    virtual bool getGameEndDisappearAction() const { return gameEndDisappearAction_; }
    virtual void setGameEndDisappearAction(bool dismissed) { gameEndDisappearAction_ = dismissed; }

    // After `delay` the first line starts.
    void runAppearActionStart(float delay);
    // Draws the line at the next depth that is not yet cleared, if any.
    void startLineLogic();
    // Every 0.3 s while a line stands: completes it once its depth is clear.
    void scheduleTimeLine(float dt);
    bool canCompleteTimeLine() const;
    // The controller has granted the bonus: the line goes.
    void completeTimeLine();
    void endAppearAction(LineNode* node);
    void endDisapperAction(LineNode* node);
    // The game has ended: the line object hides and no line starts again.
    void runDisappearActionStart(float delay);

    static constexpr int kDepthStep = 3;
    static constexpr int kLinePositions = 4;

protected:
    LineObject() = default;

private:
    int cardIndex_ = -1;
    int lineCount_ = 0;
    bool activeLineBonus_ = false;
    LineNode* lineNode_ = nullptr;
    bool gameEndDisappearAction_ = false;
};
