#pragma once

#include <string_view>

#include "game/core/Singleton.h"
#include "game/services/Objs.h"

namespace game {

// The player's grade and the experience gathered in it. The grade is stored; experience starts
// at 0 in every process. Reaching the grade's threshold raises the grade by one per write.
class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr int DefaultMaxExp = 100;
    static constexpr int GradeMaxExp = 100;
    static constexpr std::string_view GRADE = "Grade";

    // Reads the stored grade (1 when none) and starts the experience at 0. Posts nothing.
    void Init();
    void Clear() {}

    int CurGrade() const { return m_curGrade; }
    // Stores the grade, recomputes the threshold and posts GradeChange [difference, grade].
    void SetCurGrade(int value);
    int CurExp() const { return m_curExp; }
    // Sets the experience; at or above the threshold the grade rises by one and the rest is
    // kept. Posts ExpChange [difference, experience, threshold] after any GradeChange.
    void SetCurExp(int value);
    // The experience needed to leave the current grade.
    int MaxExp() const { return m_maxExp; }
    void MaxExpCalculation();
    // Adds the integer objs[0] to the experience; a missing or mistyped value adds nothing.
    void OnExpAdd(const Objs& objs);

private:
    friend class Singleton<GradeMgr>;
    GradeMgr() = default;

    int m_curGrade = 0;
    int m_maxExp = 0;
    int m_curExp = 0;
};

} // namespace game
