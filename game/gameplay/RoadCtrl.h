#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/Objs.h"

namespace game {

// The road of every run: places it, finds its finish line, measures the row's distance to the
// line when a run starts and turns the row's position into the run's progress, 0 to 1.
class RoadCtrl : public Singleton<RoadCtrl> {
public:
    static constexpr std::string_view kRoadPrefab = "Road";
    static constexpr std::string_view kFinishPath = "Ground/FinishTrigger";
    // How far a row may drive past the finish line, about 10 s: one further on has met no trigger
    // tagged "finish", and its run would never end.
    static constexpr float kOverrun = 60.0f;

    void Init();
    // Places the road at the origin and finds its finish line.
    void InitRoad();
    void InitMsg();
    void ClearMsg();
    // Replaces the road by a fresh copy.
    void TotalReset(const Objs& objs);
    // The distance along Z from the row to the finish line, measured now.
    void SetRoadLength();
    // The progress of a row at world Z `playerZ`, clamped to 0..1, shown on the progress bar.
    void SetProgress(float playerZ);
    // Whether a row at world Z `playerZ` is more than kOverrun past the finish line.
    bool FarPastTheFinish(float playerZ) const;
    // The progress formula: 1 minus the remaining distance as a share of the whole. A road of
    // length 0 (a row created on the line) is done once the row is at or past the line.
    static float ProgressOf(float roadLength, float finishZ, float playerZ);

    engine::GameObject* Road() const { return road.Get(); }
    engine::Transform* Finish() const;
    float Progress() const { return progress; }
    float RoadLength() const { return roadLength; }

    // Where the progress goes (the battle window's bar), set by the start-up.
    void SetProgressView(std::function<void(float)> view) { m_progressView = std::move(view); }

private:
    friend class Singleton<RoadCtrl>;
    RoadCtrl() = default;

    engine::Ref<engine::GameObject> road;
    engine::Ref<engine::GameObject> finish;  // the finish line's object; its transform is used
    float progress = 0.0f;
    float roadLength = 0.0f;
    engine::RoutineHandle delay;
    std::function<void(float)> m_progressView;
};

} // namespace game
