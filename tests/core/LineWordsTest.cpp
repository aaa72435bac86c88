// The words a line fills in (the child's name) and the picture an answer carries.

#include <gtest/gtest.h>

#include "core/LineWords.h"

namespace {

// Runs System::FillInName and System::SplitAnswer over small tables and compares the results
// exactly. A marker counts only when its closing brace is there; otherwise it stays in the text as
// written.
TEST(LineWords, TheNameIsFilledInAndDefaultsToLittleFriend) {
    struct Case {
        const char* line;
        const char* name;
        const char* shown;
    } cases[] = {
        {"早上好，{名字}！", "乐乐", "早上好，乐乐！"},
        {"早上好，{名字}！", "", "早上好，小朋友！"},
        {"{名字}和{名字}", "豆豆", "豆豆和豆豆"},
        {"没有名字的话", "乐乐", "没有名字的话"},
        {"半个{名字", "乐乐", "半个{名字"},
        {"{名字}😀", "😀🐻", "😀🐻😀"},
    };
    for (const Case& c : cases) EXPECT_EQ(System::FillInName(c.line, c.name), c.shown) << c.line;
}

// The picture mark may stand before or after the words and is cut out of them. An empty mark is
// removed too, so its picture is empty just as when there is no mark.
TEST(LineWords, AnAnswerSplitsIntoItsWordsAndItsPicture) {
    struct Case {
        const char* field;
        const char* text;
        const char* picture;
    } cases[] = {
        {"{图=答抱抱}给小熊一个抱抱", "给小熊一个抱抱", "答抱抱"},
        {"准备好啦！{图=答准备}", "准备好啦！", "答准备"},
        {"没有图", "没有图", ""},
        {"{图=没关上", "{图=没关上", ""},
        {"{图=}空的", "空的", ""},
    };
    for (const Case& c : cases) {
        const System::AnswerWords w = System::SplitAnswer(c.field);
        EXPECT_EQ(w.text, c.text) << c.field;
        EXPECT_EQ(w.picture, c.picture) << c.field;
    }
}

}  // namespace
