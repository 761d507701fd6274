#pragma once

#include <string_view>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/core/SingletonMonoBehavior.h"
#include "game/gameplay/PointData.h"
#include "game/services/Objs.h"

namespace game {

// The game camera: a fixed start viewpoint, and during a run a constant distance to the row
// along one axis, Z on the road and Y in the bonus zone, set every late frame tick without
// smoothing. The camera is the child "Main Camera" of this component's object; a rig without one
// gets a plain camera in its place.
class CameraCtrl : public SingletonMonoBehavior<CameraCtrl> {
public:
    static constexpr std::string_view kCameraChild = "Main Camera";

    engine::Vector3 offset;
    bool startFollow = false;

    CameraCtrl() = default;
    // A copy is a new rig: its viewpoints are filled again by Init, and it listens to nothing yet.
    CameraCtrl(const CameraCtrl& other)
        : SingletonMonoBehavior<CameraCtrl>(other), offset(other.offset), startFollow(other.startFollow)
    {
    }

    // Finds the camera, fills the viewpoints, moves to viewpoint 0, registers the handlers.
    void Init();
    void InitCameraList();
    void ResetCamera();
    // StartBattle, then TotalReset.
    void InitMsg();
    void ClearMsg();
    void StartBattle(const Objs&) {}
    void TotalReset(const Objs& objs);
    // Records the camera's offset from the row when following, and sets startFollow.
    void SetCamera(bool canFollow);
    // The follow step, driven by the entry component's late frame tick.
    void m_LateUpdate();

    engine::Transform* Camera() const;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(cameraTrans); }
    const std::vector<PointData>& Points() const { return cameraPosList; }

protected:
    void OnDestroy() override;

private:
    engine::GameObject& AddStandInCamera();

    engine::Ref<engine::GameObject> cameraTrans;  // the camera's object; its transform is moved
    std::vector<PointData> cameraPosList;
    bool m_listening = false;
};

} // namespace game
