#pragma once

namespace game {

// The kinds of message posted on the bus. The numbers are part of the contract: they never
// change, and kinds nobody sends yet keep theirs.
enum class SendType {
    TimeUpdate = 1,
    LoadingProgress = 2,  // [0] float: load progress, 0 to below 1
    SignChane = 3,
    GradeChange = 4,      // [0] int: grade difference; [1] int: new grade
    ExpChange = 5,        // [0] int: experience difference; [1] int: experience after; [2] int: grade's need
    GoldChange = 6,       // [0] int: new gold
    ScoreChange = 7,
    RoleChange = 8,
    SignDayChange = 9,    // [0] int: sign-in day count
    TryUnLockItem = 10,   // [0] int: item id
    UnLockItemSuccess = 11,  // [0] ShopItemState: state after the unlock
    UseItemChange = 12,   // [0] int: item id in use
    TaskComplete = 13,    // [0] int: task id
    TaskValueChange = 14, // [0] TaskType: the task type whose value changed
    TotalReset = 15,
    StartBattle = 16,
    SetProgress = 17,
    SetMultiple = 18,
};

} // namespace game
