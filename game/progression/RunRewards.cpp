#include "game/progression/RunRewards.h"

#include <algorithm>

#include "game/progression/GradeMgr.h"
#include "game/progression/TaskMgr.h"

namespace game {

void RunRewards::Grant(int score)
{
    GradeMgr& grade = GradeMgr::Instance();
    // Experience goes in up to each grade's need at a time, so a big score climbs several grades
    // (one set of the experience raises the grade at most once).
    if (grade.MaxExp() > 0) {
        int remaining = std::max(1, score);
        while (remaining > 0) {
            const int step = std::min(remaining, std::max(1, grade.MaxExp() - grade.CurExp()));
            grade.SetCurExp(grade.CurExp() + step);
            remaining -= step;
        }
    }
    TaskMgr::Instance().ReportRunEnd(score, grade.CurGrade());
}

} // namespace game
