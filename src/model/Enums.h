#pragma once
// The enumerations of the story records. They are stored as 32-bit numbers, in
// memory and in the save files, so the numbers below are part of the save format.

#include <cstdint>

#include "engine/Reflection.h"

namespace Model {

// Where an item stands: not yet found, in the backpack, being tried on an event, used up.
enum class ItemState : int32_t { 未获得 = 0, 已获得 = 1, 使用中 = 2, 已消耗 = 3 };

// Progress of a to-do or an achievement; an achievement is Finished once reached.
enum class TaskProgress : int32_t { Idle = 0, Ongoing = 1, Finished = 2 };

// The authored category of a task; the game never reads it.
enum class TaskType : int32_t {
    逆转命运 = 0,
    教育公平 = 1,
    扶贫致富 = 2,
    文化自信 = 3,
    奇妙成就 = 4
};

}  // namespace Model

BB_ENUM_NAMES(Model::ItemState, "未获得", "已获得", "使用中", "已消耗");
BB_ENUM_NAMES(Model::TaskProgress, "Idle", "Ongoing", "Finished");
BB_ENUM_NAMES(Model::TaskType, "逆转命运", "教育公平", "扶贫致富", "文化自信", "奇妙成就");
