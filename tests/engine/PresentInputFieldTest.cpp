// Input fields: the keyboard goes to the clicked field; typing, the character limit,
// Backspace, Return and a press elsewhere.

#include "engine/InputField.h"

#include "PresentUiFixture.h"
#include "engine/Binding.h"
#include "engine/Text.h"

using namespace Engine;
using namespace PresentTest;

namespace {

// Drives an input field through clicks and keys and checks its text, its focus and what it reports
// when editing ends. The fixture builds a box with a text, a placeholder and a limit of four
// characters, and binds the end of editing to this component, which collects the names it is
// given. Typing and key presses go into the shared Input state and take effect in the frame run
// right after them. A test has to tap the box first, because text typed without focus is dropped.
class NameBook : public Component {
    BB_COMPONENT(NameBook)
  public:
    std::vector<std::string> names;
    void Remember(std::string name) { names.push_back(std::move(name)); }
};
void NameBook::Describe(TypeBuilder<NameBook>& b) {
    // The name registered here is the one the binding in SetUp asks for; the two strings must stay
    // the same or the binding will not find the operation.
    b.Operation("Remember", &NameBook::Remember);
}

struct PresentInputField : UiFixture {
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    NameBook* book = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        SceneObject* box = Widget("NameBox", nullptr, 600, 500, 400, 80);
        field = box->AddComponent<InputField>();
        shown = scene.CreateObject("Text", box)->AddComponent<Text>();
        hint = scene.CreateObject("Placeholder", box)->AddComponent<Text>();
        field->textComponent = shown;
        field->placeholder = hint;
        field->characterLimit = 4;
        book = scene.CreateObject("book")->AddComponent<NameBook>();
        Binding end;
        end.target = book;
        end.operation = "Remember";
        // Hands the field's final text to Remember, which is how "Tom" and "Ann" reach the names
        // list.
        end.passValue = true;
        field->onEndEdit = {end};
        // A target well outside the box, which spans x 400 to 800, for presses that should take
        // the focus away.
        Widget("Elsewhere", nullptr, 1500, 500);
        Frame();
    }
    void Type(const std::string& text) {
        Input::Type(text);
        Frame();
    }
    // The key is released after the frame, so that the frame sees it pressed. The release is left
    // for the next frame to handle.
    void Key(const std::string& key) {
        Input::KeyPress(key);
        Frame();
        Input::KeyRelease(key);
    }
};

// The character typed before the tap is not kept for later: after the tap the text is exactly 小熊.
// The placeholder shows while the field is empty and is disabled once there is text.
TEST_F(PresentInputField, TypingWaitsForAClick) {
    Type("熊");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(hint->enabled());
    Tap({600, 500});
    EXPECT_TRUE(field->IsFocused());
    Type("小熊");
    EXPECT_EQ(field->text, "小熊");
    EXPECT_EQ(shown->text, "小熊");
    EXPECT_FALSE(hint->enabled());
}

// Input over the limit is cut rather than refused: four of the five characters stay. Backspace
// then takes off 的小's last character whole, three bytes in UTF-8, not one byte.
TEST_F(PresentInputField, TheLimitCountsCharactersAndBackspaceRemovesAWholeOne) {
    Tap({600, 500});
    Type("勇敢的小熊");  // five characters, fifteen bytes
    EXPECT_EQ(field->text, "勇敢的小");
    Key("Backspace");
    EXPECT_EQ(field->text, "勇敢的");
    // The hex escape ends at '!' because that is not a hex digit. A character from 0-9 or a-f in
    // its place would be read as part of the escape.
    Type("\t\x7f!");  // control characters are not text
    EXPECT_EQ(field->text, "勇敢的!");
    // One press more than there are characters, so Backspace on an empty field is covered too.
    for (int i = 0; i < 5; ++i) Key("Backspace");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(hint->enabled());
}

// Return confirms the text and drops the focus, so the x typed afterwards goes nowhere.
TEST_F(PresentInputField, ReturnEndsEditingWithTheText) {
    Tap({600, 500});
    Type("Tom");
    Key("Return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(book->names, std::vector<std::string>{"Tom"});
    Type("x");
    EXPECT_EQ(field->text, "Tom");
}

// The first tap elsewhere confirms and drops the focus; the second finds no focused field, so the
// name is stored once.
TEST_F(PresentInputField, APressElsewhereEndsEditingOnce) {
    Tap({600, 500});
    Type("Ann");
    Tap({600, 500});  // on the field itself: still editing
    EXPECT_TRUE(field->IsFocused());
    Tap({1500, 500});
    Tap({1500, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(book->names, std::vector<std::string>{"Ann"});
}

// The focus is gone as soon as the object is inactive, with no frame in between, and the binding
// is not run.
TEST_F(PresentInputField, AHiddenFieldLetsGoWithoutConfirming) {
    Tap({600, 500});
    field->Object()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_TRUE(book->names.empty());
}

}  // namespace
