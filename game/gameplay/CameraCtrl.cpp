#include "game/gameplay/CameraCtrl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/gameplay/PlayerCtrl.h"
#include "game/services/Send.h"
#include "game/services/Util.h"

namespace game {

void CameraCtrl::Init()
{
    cameraTrans = Util::GetChildControl<engine::GameObject>(GetGameObject(), kCameraChild);
    if (!cameraTrans)
        cameraTrans = &AddStandInCamera();
    InitCameraList();
    ResetCamera();
    InitMsg();
}

// A rig without its camera would leave the road undrawn and the game unplayable: a plain camera
// takes the missing one's place and role.
engine::GameObject& CameraCtrl::AddStandInCamera()
{
    engine::GameObject& camera = engine::GameObject::Create(std::string(kCameraChild));
    camera.SetTag("MainCamera");
    camera.GetTransform().SetParent(&GetTransform(), false);
    camera.AddComponent<engine::Camera>();
    engine::Log::Warning("A plain camera stands in for the missing \"{0}\"", kCameraChild);
    return camera;
}

void CameraCtrl::InitCameraList()
{
    cameraPosList.emplace_back(engine::Vector3(4.2f, 5.8f, -3.5f), engine::Vector3(29.81f, -29.155f, -5.727f), "");
}

void CameraCtrl::ResetCamera()
{
    engine::Transform* camera = Camera();
    if (!camera || cameraPosList.empty())
        return;  // a scene without its camera rig has nothing to move
    camera->SetPosition(cameraPosList[0].pos);
    camera->SetEulerAngles(cameraPosList[0].euler);
}

void CameraCtrl::InitMsg()
{
    Send::RegisterMsg(SendType::StartBattle, BroadcastCallBack::Bind<&CameraCtrl::StartBattle>(this));
    Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&CameraCtrl::TotalReset>(this));
    m_listening = true;
}

void CameraCtrl::ClearMsg()
{
    Send::UnregisterMsg(SendType::StartBattle, BroadcastCallBack::Bind<&CameraCtrl::StartBattle>(this));
    Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&CameraCtrl::TotalReset>(this));
    m_listening = false;
}

void CameraCtrl::OnDestroy()
{
    // The bus holds a pointer to this component: it must not outlive it there.
    if (m_listening)
        ClearMsg();
}

// A run can be left while the camera still follows (the pause menu's way back): the row it
// followed is gone, so following stays off until the next row starts it.
void CameraCtrl::TotalReset(const Objs&)
{
    ResetCamera();
    startFollow = false;
}

void CameraCtrl::SetCamera(bool canFollow)
{
    if (canFollow)
        if (engine::Transform* camera = Camera())
            offset = camera->Position() - PlayerCtrl::Instance().GetPlayerPos();
    startFollow = canFollow;
}

void CameraCtrl::m_LateUpdate()
{
    engine::Transform* camera = Camera();
    if (!startFollow || !camera)
        return;
    const engine::Vector3 row = PlayerCtrl::Instance().GetPlayerPos();
    const engine::Vector3 at = camera->Position();
    if (PlayerCtrl::Instance().curMode == PlayerMode::run)
        camera->SetPosition(engine::Vector3(at.x, at.y, row.z + offset.z));
    else
        camera->SetPosition(engine::Vector3(at.x, row.y + offset.y, at.z));
}

engine::Transform* CameraCtrl::Camera() const
{
    engine::GameObject* camera = cameraTrans.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

} // namespace game
