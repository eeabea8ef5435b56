/*
 * Checks text entry in the edit box and in the text field: length limits, the order of delegate
 * calls, taps, and the text shown. Typing is simulated by insertText and deleteBackward, which
 * take effect only while the control is being edited or is attached. A recorder logs what the edit
 * box reports after a change, while the text field's delegate is asked beforehand and can refuse.
 * Teardown empties the pool, ends the director and then compares the live object count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/base/AutoreleasePool.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/EditBoxDelegate.h"
#include "orv/widgets/TextField.h"
#include "orv/widgets/TextFieldDelegate.h"

using namespace orv;

namespace {

using Log = std::vector<std::string>;

struct EditRecorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
    // The text passed is the whole content after the change, not the piece just typed.
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        log.push_back("changed:" + text);
    }
    void editBoxReturn(EditBox*) override { log.push_back("return"); }
    Log log;
};

class EditBoxTest : public ::testing::Test {
protected:
    void SetUp() override { baseline_ = Ref::liveObjectCount(); }
    void TearDown() override {
        // A text field alone never starts the director, whose end would
        // drain the pool.
        AutoreleasePool::getInstance()->clear();
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_);
    }
    long baseline_ = 0;
};

}  // namespace

TEST_F(EditBoxTest, MaxLengthCountsCodePoints) {
    // The pieces are inserted one after another against a limit in characters, not bytes. With a
    // limit of 3, "ab" leaves room for one more, so "王五" is cut to "王" although that character
    // takes three bytes in UTF-8. A limit of 0 means no limit.
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string expected;
    } cases[] = {
        {7, {"abcdefghij"}, "abcdefg"},
        {7, {"王小明王小明王小明"}, "王小明王小明王"},
        {3, {"ab", "王五"}, "ab王"},
        {3, {"abc", "d"}, "abc"},
        {0, {"a long name of many letters"}, "a long name of many letters"},
        // Stray bytes count one each and never swallow what follows.
        {2, {"\xff\xe7\x8e"}, "\xff\xe7"},
    };
    for (const Case& c : cases) {
        EditBox* box = EditBox::create(Size(118, 41));
        box->setMaxLength(c.maxLength);
        // Needed before typing, because a box that is not being edited ignores insertText.
        box->beginEditing();
        for (const std::string& piece : c.typed)
            box->insertText(piece);
        EXPECT_EQ(box->getText(), c.expected) << c.maxLength;
    }
    EditBox* box = EditBox::create(Size(118, 41));
    box->setText("王小明王小明王小明");
    // Lowering the limit also cuts text already there, here from nine characters to two. Unlike
    // typing, setText works without editing.
    box->setMaxLength(2);
    EXPECT_EQ(box->getText(), "王小");
}

TEST_F(EditBoxTest, DelegateHearsBeginChangesEndThenReturn) {
    EditRecorder recorder;
    EditBox* box = EditBox::create(Size(118, 41));
    box->setMaxLength(3);
    box->setDelegate(&recorder);
    box->insertText("ignored");
    box->beginEditing();
    // A second begin while editing is not reported again.
    box->beginEditing();
    box->insertText("ab");
    box->deleteBackward();
    box->insertText("cd");
    box->insertText("e");  // full: nothing changes
    // The line break ends editing, and what follows it is dropped. The end is reported before the
    // return.
    box->insertText("\nnot typed");
    // Editing is already over, so this must not log a second end.
    box->endEditing();
    EXPECT_EQ(recorder.log,
              (Log{"begin", "changed:ab", "changed:a", "changed:acd", "end", "return"}));
    EXPECT_EQ(box->getText(), "acd");
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, TapOnTheBoxBeginsEditingUnlessDisabled) {
    EditRecorder recorder;
    Scene* scene = Scene::create();
    EditBox* box = EditBox::create(Size(118, 41));
    box->setPosition(Point(240, 72));
    box->setDelegate(&recorder);
    scene->addChild(box);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();

    // This point is 128 above the box's position, far more than its height of 41.
    touches->injectTap(Point(240, 200));
    box->setEnabled(false);
    touches->injectTap(Point(240, 72));
    EXPECT_TRUE(recorder.log.empty());
    box->setEnabled(true);
    // Off the position by 50 and 18 but still inside the box, so the hit test has to use its area.
    touches->injectTap(Point(290, 90));
    EXPECT_EQ(recorder.log, Log{"begin"});
}

TEST_F(EditBoxTest, ShowsThePlaceholderWhileEmptyAndMasksPasswords) {
    EditBox* box = EditBox::create(Size(118, 41));
    box->setPlaceholder("请输入用户名");
    EXPECT_EQ(box->getDisplayedText(), "请输入用户名");
    box->setText("王ab");
    EXPECT_EQ(box->getDisplayedText(), "王ab");
    box->setInputFlag(EditBox::InputFlag::Password);
    // One star per character: "王ab" is five bytes long but shows three.
    EXPECT_EQ(box->getDisplayedText(), "***");
}

TEST_F(EditBoxTest, TextFieldAsksItsDelegateBeforeEveryChange) {
    // Returning true from any of these callbacks refuses the step. The gate thus blocks the
    // insertion of "x" and the deletion of "王", and blocks attaching until refuseAttach is
    // cleared.
    struct Gate : TextFieldDelegate {
        bool onTextFieldAttachWithIME(TextField*) override { return refuseAttach; }
        bool onTextFieldInsertText(TextField*, const std::string& text) override {
            // Recorded before the answer is given, so refused text is listed too.
            offered.push_back(text);
            return text == "x";
        }
        bool onTextFieldDeleteBackward(TextField*, const std::string& deleted) override {
            return deleted == "王";
        }
        bool refuseAttach = true;
        Log offered;
    } gate;
    TextField* field = TextField::create("name");
    field->setDelegate(&gate);
    EXPECT_FALSE(field->attachWithIME());
    // Dropped without asking the delegate, as the field is not attached; "lost" never appears
    // among the offered texts.
    field->insertText("lost");
    EXPECT_EQ(field->getString(), "");

    gate.refuseAttach = false;
    EXPECT_TRUE(field->attachWithIME());
    field->insertText("a王");
    field->insertText("x");
    // The last character is "王", so the gate refuses and the text stays as it is.
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a王");
    EXPECT_EQ(field->getCharCount(), 2u);
    // The field splits this into "b" and the line break and offers each alone. The accepted line
    // break detaches the field and is not added to the text.
    field->insertText("b\n");
    EXPECT_EQ(gate.offered, (Log{"a王", "x", "b", "\n"}));
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(field->getDisplayedText(), "a王b");
}
