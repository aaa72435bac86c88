// The trigger store: the first entry of an id answers, every entry of it is set.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "world/TriggerCtrl.h"

namespace {

struct TriggerCtrlTest : ::testing::Test {
    Engine::Scene scene;
    Model::TriggerPoolSo pool{"Triggers"};
    TriggerCtrl* triggers = scene.CreateObject("TriggerCtrl")->AddComponent<TriggerCtrl>();
    void SetUp() override {
        pool.allTriggers.triggerPool = {{"门", 1}, {"当前地图", 2}, {"门", 5}};
        triggers->allTriggers = &pool;
    }
};

TEST_F(TriggerCtrlTest, GetReadsTheFirstEntryOfAnId) {
    EXPECT_TRUE(triggers->GetTrigger("门", 1));
    EXPECT_FALSE(triggers->GetTrigger("门", 5)) << "the second entry of 门 is never read";
    EXPECT_TRUE(triggers->GetTrigger("当前地图", 2));
    EXPECT_FALSE(triggers->GetTrigger("没有", 0));
    EXPECT_FALSE(triggers->GetTrigger("门 ", 1)) << "ids compare exactly";
}

TEST_F(TriggerCtrlTest, SetChangesEveryEntryOfAnId) {
    triggers->SetTrigger("门", 3);
    EXPECT_EQ(pool.allTriggers.triggerPool[0].triggerStep, 3);
    EXPECT_EQ(pool.allTriggers.triggerPool[2].triggerStep, 3);
    EXPECT_EQ(pool.allTriggers.triggerPool[1].triggerStep, 2);
    auto before = pool.allTriggers;
    triggers->SetTrigger("没有", 9);
    EXPECT_EQ(pool.allTriggers, before);
}

TEST_F(TriggerCtrlTest, ReadsTheSavedHalfAtEachUse) {
    // A continue replaces the saved half as a whole.
    pool.allTriggers = Model::TriggerSaveData{{{"门", 7}}};
    EXPECT_TRUE(triggers->GetTrigger("门", 7));
    triggers->allTriggers = nullptr;
    EXPECT_FALSE(triggers->GetTrigger("门", 7));
    triggers->SetTrigger("门", 1);  // without a store nothing happens
}

}  // namespace
