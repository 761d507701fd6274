/*
 * Keeps grade, threshold and experience in memory beside their stored values. Init comes first,
 * since it loads them and derives the threshold. Afterwards OnExpAdd feeds SetCurExp, which calls
 * SetCurGrade once the threshold is reached.
 */
#include "game/progression/GradeMgr.h"

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

void GradeMgr::Init()
{
    m_curGrade = LocalSave::GetInt(GRADE, 1);
    // The threshold must be known before the clamp below: grade 1 gives 100 + 1 * 100 = 200, so a
    // stored 250 is cut to 199.
    MaxExpCalculation();
    // What an edited or older save holds beyond the threshold cannot be owed a grade: it is cut.
    m_curExp = std::clamp(LocalSave::GetInt(LocalSave::kExp, 0), 0, std::max(0, m_maxExp - 1));
}

void GradeMgr::SetCurGrade(int value)
{
    const int oldGrade = m_curGrade;
    m_curGrade = value;
    LocalSave::SetInt(GRADE, value);
    MaxExpCalculation();
    Send::SendMsg(SendType::GradeChange, value - oldGrade, m_curGrade);
}

void GradeMgr::SetCurExp(int value)
{
    const int oldExp = m_curExp;
    const int threshold = m_maxExp;
    auto change = LocalSave::BeginChange();
    m_curExp = value;
    if (value >= threshold) {
        // Set before the grade rises, so GradeChange handlers already read the remainder. At grade
        // 1 with 190 experience, a value of 250 leaves 50, and ExpChange then carries 60, 50 and
        // 300.
        m_curExp = value - threshold;
        SetCurGrade(engine::SaturatingAdd(m_curGrade, 1));
    }
    LocalSave::SetInt(LocalSave::kExp, m_curExp);
    Send::SendMsg(SendType::ExpChange, engine::SaturatingAdd(value, -static_cast<std::int64_t>(oldExp)), m_curExp, m_maxExp);
}

void GradeMgr::MaxExpCalculation()
{
    m_maxExp = engine::SaturatingAdd(DefaultMaxExp, static_cast<std::int64_t>(m_curGrade) * GradeMaxExp);
}

void GradeMgr::OnExpAdd(const Objs& objs)
{
    const int* amount = objs.empty() ? nullptr : std::any_cast<int>(&objs[0]);
    if (!amount) {
        engine::Log::Error("GradeMgr.OnExpAdd: the first value is no integer");
        return;
    }
    SetCurExp(engine::SaturatingAdd(m_curExp, *amount));
}

} // namespace game
