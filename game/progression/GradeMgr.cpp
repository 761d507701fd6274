#include "game/progression/GradeMgr.h"

#include <any>

#include "engine/core/Log.h"
#include "game/services/LocalSave.h"
#include "game/services/Send.h"

namespace game {

void GradeMgr::Init()
{
    m_curGrade = LocalSave::GetInt(GRADE, 1);
    MaxExpCalculation();
    m_curExp = 0;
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
    m_curExp = value;
    if (value >= threshold) {
        m_curExp = value - threshold;
        SetCurGrade(m_curGrade + 1);
    }
    Send::SendMsg(SendType::ExpChange, value - oldExp, m_curExp, m_maxExp);
}

void GradeMgr::MaxExpCalculation()
{
    m_maxExp = DefaultMaxExp + m_curGrade * GradeMaxExp;
}

void GradeMgr::OnExpAdd(const Objs& objs)
{
    const int* amount = objs.empty() ? nullptr : std::any_cast<int>(&objs[0]);
    if (!amount) {
        engine::Log::Error("GradeMgr.OnExpAdd: the first value is no integer");
        return;
    }
    SetCurExp(*amount + m_curExp);
}

} // namespace game
