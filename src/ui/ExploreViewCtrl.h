#pragma once
// ExploreViewCtrl: the exploring screen's new-content marks on the backpack, role-file
// and task buttons, and the way from the story's end back to the main menu with every
// record at its authored start (the single instance of its type).

#include <string>

#include "core/SingleTon.h"
#include "engine/Handle.h"

namespace ViewCtrl {

class ExploreViewCtrl : public Utility::SingleTon<ExploreViewCtrl> {
    BB_COMPONENT(ExploreViewCtrl)
  public:
    Engine::ObjectRef itemNew;  // mark on the backpack button ("背包")
    Engine::ObjectRef roleNew;  // mark on the role-file button ("角色档案")
    Engine::ObjectRef taskNew;  // mark on the task button ("任务")

    // Shows the mark of the button named `buttonName`; another name changes nothing.
    void NewSignOpen(std::string buttonName);
    // Hides it; buttons pass their own name.
    void NewSignClose(std::string buttonName);
    // Back to the main menu (gameChangeState(Main)), then SaveLoad.ResetSoData. The
    // save files are not touched.
    void ResetGame();

  private:
    // The mark of that button name, or none.
    Engine::SceneObject* MarkOf(const std::string& buttonName) const;
};

}  // namespace ViewCtrl
