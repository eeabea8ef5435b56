#pragma once

// The tutorial's progress as the loading screens ask for it. This is the
// seam the tutorial feature fills in; until then no tutorial data exists and
// the key step is never complete.
class TutorialManager {
public:
    static TutorialManager* getInstance();
    static void destroyInstance();

    // Loads the guided games' texts and pointers.
    static void preloadTutorialData();
    bool getIsCompleteKeyTutorial() const { return completeKeyTutorial_; }
    void setIsCompleteKeyTutorial(bool complete) { completeKeyTutorial_ = complete; }

private:
    TutorialManager() = default;

    bool completeKeyTutorial_ = false;
};
