/*
 * Turns run events into particles, labels, tweens and sounds. Build creates a label canvas and two
 * particle systems once, and the event methods then emit bursts or start labels on them.
 * LateUpdate carries the labels on: it moves the "+1"s, places the gate labels, and finally hides
 * those that collide with other interface elements. Both kinds of label share AddLabel for their
 * look and CanvasPoint for turning a world position into a canvas position. Refs are tested before
 * use in most places because the objects behind them can disappear separately.
 */
#include "game/gameplay/RunEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveLibrary.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "game/gameplay/CameraCtrl.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/GateLabel.h"
#include "game/gameplay/GateLabelChoice.h"
#include "game/services/SettingsMgr.h"
#include "game/services/SoundNames.h"
#include "game/services/SoundMgr.h"

namespace game {
namespace {

// Below every window's canvas: the labels belong to the 3D view.
constexpr int kLabelCanvasOrder = -10;
// Limit of the "+1" pool, which grows on demand up to this size.
constexpr int kMaxFloating = 6;
// Metres either side of the row's middle where the confetti cannons stand.
constexpr float kCannonSpacing = 2.6f;
// From a gate's origin to the place of its label on the crossbar.
constexpr engine::Vector3 kGateLabelOffset{-1.7f, 0.3f, 2.0f};
// A gate label spans this much of its bar; its text is about this wide on the canvas unscaled.
constexpr float kGateLabelMetres = 1.3f;
constexpr float kGateLabelWidth = 170.0f;
constexpr engine::Color kLabelColour{1.0f, 1.0f, 1.0f, 1.0f};
// Shared by lit gate labels and the "+1"s.
constexpr engine::Color kLitColour{1.0f, 0.82f, 0.25f, 1.0f};
constexpr engine::Color kOutlineColour{0.12f, 0.16f, 0.27f, 0.9f};
constexpr std::array<engine::Color, 6> kConfettiColours{{{1.0f, 0.42f, 0.42f, 1},
                                                         {1.0f, 0.82f, 0.25f, 1},
                                                         {0.4f, 0.85f, 0.5f, 1},
                                                         {0.35f, 0.65f, 1.0f, 1},
                                                         {0.75f, 0.5f, 1.0f, 1},
                                                         {1.0f, 0.6f, 0.85f, 1}}};

// The axis of the piece's own frame that lies most across the road: the blades are thin along
// world X, so that is the way a cut piece is thin.
int AcrossAxis(const engine::Transform& piece)
{
    // The inverse rotation brings world X into the piece's own frame. For a piece turned 90
    // degrees about Y the largest part falls on its Z axis, so the result is 2. Signs are dropped
    // because only the axis matters, not its direction; on a tie the lower index wins.
    const engine::Vector3 across = piece.Rotation().Inverse() * engine::Vector3::Right();
    const std::array<float, 3> a{std::abs(across.x), std::abs(across.y), std::abs(across.z)};
    return static_cast<int>(std::max_element(a.begin(), a.end()) - a.begin());
}

} // namespace

void RunEffects::Awake()
{
    // The base class has to run first, since the check below relies on Instance(). Only the
    // instance it returns builds, so a duplicate adds no second canvas or particle objects.
    SingletonMonoBehavior<RunEffects>::Awake();
    if (Instance() == this)
        Build();
}

void RunEffects::Build()
{
    engine::GameObject& canvas = engine::GameObject::Create("RunLabels");
    canvas.AddComponent<engine::RectTransform>().SetStretch();
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(kLabelCanvasOrder);
    engine::CanvasScaler& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    m_canvas = &canvas;
    // Crumbs drop fast; confetti flutters down slowly.
    m_crumbs = &AddParticles("Crumbs", {0, -12, 0}, 1.5f, 600);
    // The capacity matches what LevelWon emits at once: 2 cannons x 6 colours x 20 pieces = 240.
    // Raise it together with those numbers.
    m_confetti = &AddParticles("Confetti", {0, -5, 0}, 1.2f, 240);
    // Looked up once; while this ref is empty, Play does nothing.
    m_sound = engine::World::Current().FindObjectOfType<SoundMgr>();
}

engine::ParticleSystem& RunEffects::AddParticles(const char* name, engine::Vector3 gravity, float drag, int capacity)
{
    engine::ParticleSystem& particles = engine::GameObject::Create(name).AddComponent<engine::ParticleSystem>();
    particles.SetCapacity(capacity);
    particles.SetGravity(gravity);
    particles.SetDrag(drag);
    return particles;
}

void RunEffects::OnDestroy()
{
    // These objects are not parented to this one, so they have to be destroyed explicitly. The
    // refs are empty for an instance that never ran Build.
    for (engine::GameObject* object : {m_canvas.Get(), m_crumbs ? &m_crumbs->GetGameObject() : nullptr,
                                       m_confetti ? &m_confetti->GetGameObject() : nullptr})
        if (object)
            engine::Destroy(*object);
}

engine::Text& RunEffects::AddLabel(const char* name, float fontSize)
{
    engine::GameObject& object = engine::GameObject::Create(name);
    object.GetTransform().SetParent(&m_canvas->GetTransform(), false);
    // Anchored at the canvas centre, which is the origin that CanvasPoint measures from.
    object.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, {420, 140});
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetWrap(false);
    text.SetColor(kLabelColour);
    // Labels are for looking at only and must not catch the pointer.
    text.SetRaycastTarget(false);
    engine::Outline& outline = object.AddComponent<engine::Outline>();
    outline.SetEffectColor(kOutlineColour);
    outline.SetEffectDistance({4, -4});
    return text;
}

void RunEffects::PieceCut(engine::GameObject& piece)
{
    // A piece without a mesh gets no effect at all, not even the sound.
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->GetMesh() || !m_crumbs)
        return;
    engine::ParticleBurst crumbs;
    crumbs.position = piece.GetTransform().Position();
    crumbs.count = 5;
    crumbs.color = renderer->GetMaterial() ? renderer->GetMaterial()->GetColor() : kLabelColour;
    crumbs.colorJitter = 0.06f;
    crumbs.velocity = {0, 1.5f, 2.0f};
    crumbs.spread = 2.0f;
    crumbs.size = 0.055f;
    crumbs.sizeJitter = 0.4f;
    crumbs.lifetime = 0.55f;
    crumbs.spin = 9.0f;
    m_crumbs->Emit(crumbs);
    // The body and its collider stay as they are; only the look becomes a slice.
    engine::Vector3 size = renderer->GetMesh()->GetBounds().Size();
    // Pointers to the three sides, so that the index from AcrossAxis picks the one to shrink. An
    // unturned piece of 1 x 0.5 x 2 becomes 0.3 x 0.5 x 2. The size comes from the current mesh,
    // so a second call for the same piece would thin it again.
    float* across[3] = {&size.x, &size.y, &size.z};
    *across[AcrossAxis(piece.GetTransform())] *= kSliceShare;
    engine::PrimitiveShape slice;
    slice.name = "RoundedBox";
    slice.size = size;
    // Tied to the smallest side, so the rounding stays below half the thickness: 0.09 for a slice
    // 0.3 thick.
    slice.radius = std::min({size.x, size.y, size.z}) * 0.3f;
    slice.segments = 1;
    renderer->SetMesh(engine::PrimitiveLibrary::Current().MeshOf(slice));
    // Mostly end over end (about X, across the road), a little about the others.
    if (auto* body = piece.GetComponent<engine::Rigidbody>())
        body->SetAngularVelocity({m_random.Range(6.0f, kTumble), m_random.Range(-3.0f, 3.0f), m_random.Range(-3.0f, 3.0f)});
    Play(SoundNames::Cut);
}

void RunEffects::ScoreRose(engine::Vector3 rowPosition)
{
    float x = 0, y = 0, distance = 0;
    // The label starts 0.6 above the row; when that point cannot be projected, no "+1" is shown.
    if (!m_canvas || !CanvasPoint(rowPosition + engine::Vector3{0, 0.6f, 0}, x, y, distance))
        return;
    // An inactive label marks a free slot; AnimateFloating and HideLabelsThatDoNotFit both release
    // slots this way.
    auto free = std::find_if(m_floating.begin(), m_floating.end(),
                             [](const Floating& f) { return f.label && !f.label->GetGameObject().ActiveSelf(); });
    if (free == m_floating.end() && static_cast<int>(m_floating.size()) < kMaxFloating) {
        m_floating.push_back({&AddLabel("floating score", 96), 0.0f, 0.0f});
        // Taken afresh from end(), because push_back may have moved the storage and invalidated
        // the iterator.
        free = m_floating.end() - 1;
    }
    if (free == m_floating.end())  // all in flight: the oldest makes way
        free = std::max_element(m_floating.begin(), m_floating.end(),
                                [](const Floating& a, const Floating& b) { return a.age < b.age; });
    engine::Text* label = free->label.Get();
    if (!label)
        return;
    label->SetText("+1");
    // Must come before the count below, which includes this label. One in flight gives 1 % 3 - 1 =
    // 0, the middle; two give +210, three give -210, and four start again at the middle.
    label->GetGameObject().SetActive(true);
    // Side by side when several are in flight, so they do not cover each other.
    const float side = static_cast<float>(FloatingCount() % 3 - 1) * 210.0f;
    label->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({x + side, y});
    free->age = 0.0f;
    // AnimateFloating works out the height from this start each frame, so the rise does not pile
    // up rounding errors; x is kept in the rect itself.
    free->startY = y;
}

void RunEffects::BladeGained(engine::GameObject& blade)
{
    engine::Transform& t = blade.GetTransform();
    // A tween still running on this blade would go on writing its scale against the new one.
    engine::Tween::KillTweensOf(t);
    t.SetLocalScale({0.2f, 0.2f, 0.2f});
    // OutBack overshoots the full size a little before settling at 1, which makes the pop.
    engine::Tween::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    Play(SoundNames::Pop);
    Play(SoundNames::BladeAdd);
}

void RunEffects::GateEntered(engine::GameObject& gate)
{
    // The label is optional; a gate without one still sounds.
    if (auto* label = gate.GetComponent<GateLabel>())
        label->Light();
    Play(SoundNames::Gate);
}

void RunEffects::RowBroke()
{
    // The shake is skipped when there is no camera or it has no CameraShake, but the buzz and the
    // crash still follow.
    if (engine::Transform* camera = CameraCtrl::Instance()->Camera())
        if (auto* shake = camera->GetGameObject().GetComponent<CameraShake>())
            shake->ShakeCamera();
    SettingsMgr::Instance().Vibrate();
    Play(SoundNames::Crash);
}

void RunEffects::LevelWon(engine::Vector3 rowPosition)
{
    // Without the confetti system the coin sound is left out as well.
    if (!m_confetti)
        return;
    // Two cannons, either side of the row, shooting up and in.
    engine::ParticleBurst confetti;
    confetti.count = 20;
    confetti.spread = 3.5f;
    confetti.size = 0.13f;
    confetti.sizeJitter = 0.25f;
    confetti.lifetime = 2.6f;
    confetti.flip = 10.0f;
    confetti.spin = 4.0f;
    for (const float side : {-1.0f, 1.0f})
        for (const engine::Color& colour : kConfettiColours) {
            confetti.position = rowPosition + engine::Vector3{side * kCannonSpacing, 0.5f, 1.0f};
            // The sideways part is opposite to the cannon's side: the one at -2.6 shoots at +2.5,
            // towards the row.
            confetti.velocity = {-side * 2.5f, 8.0f, -1.0f};
            confetti.color = colour;
            m_confetti->Emit(confetti);
        }
    Play(SoundNames::Coin);
}

engine::Text& RunEffects::AddGateLabel(const GateLabel& gate)
{
    engine::Text& label = AddLabel("gate label", 84);
    label.SetText(gate.text);
    label.GetGameObject().SetActive(false);  // until it is placed
    // Label and gate are stored as a pair, and PlaceGateLabels drops the pair once either is gone.
    m_gateLabels.push_back({&label, &gate.GetGameObject()});
    return label;
}

void RunEffects::LightLabel(engine::Text& label)
{
    // Changes the colour only; the larger size of a lit label comes from PlaceGateLabels.
    label.SetColor(kLitColour);
}

int RunEffects::FloatingCount() const
{
    return static_cast<int>(std::count_if(m_floating.begin(), m_floating.end(), [](const Floating& f) {
        return f.label && f.label->GetGameObject().ActiveSelf();
    }));
}

// On failure the outputs are left untouched, so callers must test the result before using them.
bool RunEffects::CanvasPoint(engine::Vector3 world, float& x, float& y, float& distance) const
{
    const engine::Camera* camera = engine::Camera::Main();
    const auto* canvas = m_canvas ? m_canvas->GetComponent<engine::Canvas>() : nullptr;
    if (!camera || !canvas)
        return false;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(world);
    // Points nearer than the near plane or behind the camera are rejected, as their projection
    // would be meaningless.
    if (viewport.z <= camera->NearClipPlane())
        return false;
    const engine::Vector2 size = canvas->Size();
    // Viewport coordinates run from 0 to 1, so 0.5 is the middle. On a canvas 1080 wide, 0.75
    // gives x = 270.
    x = (viewport.x - 0.5f) * size.x;
    y = (viewport.y - 0.5f) * size.y;
    distance = viewport.z;
    return true;
}

void RunEffects::LateUpdate()
{
    // The order matters: the first two steps move and switch labels, and the last one judges the
    // result. A gate label hidden there gets a new chance next frame, because PlaceGateLabels sets
    // its state again; a hidden "+1" stays off until its slot is reused.
    AnimateFloating(engine::World::Current().GetTime().DeltaTime());
    PlaceGateLabels();
    HideLabelsThatDoNotFit();
}

void RunEffects::AnimateFloating(float seconds)
{
    for (Floating& f : m_floating) {
        engine::Text* label = f.label.Get();
        if (!label || !label->GetGameObject().ActiveSelf())
            continue;
        f.age += seconds;
        const float t = f.age / kFloatTime;
        // Switching the label off is what returns it to the pool.
        if (t >= 1.0f) {
            label->GetGameObject().SetActive(false);
            continue;
        }
        auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>();
        // Fast at first, then slowing: at half time this is 0.75, so the label has already risen
        // 165 of its 220 units.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, f.startY + kFloatRise * eased});
        // A quick pop as it appears, then a fade at the end.
        const float scale = 1.0f + 0.5f * std::max(0.0f, 1.0f - t * 6.0f);
        // The scale falls from 1.5 to 1 in the first sixth of the time, 0.15 s.
        label->GetTransform().SetLocalScale({scale, scale, 1.0f});
        engine::Color colour = kLitColour;
        // The cube keeps the label nearly solid for long: alpha is still 0.875 at half time.
        colour.a = 1.0f - t * t * t;
        label->SetColor(colour);
    }
}

void RunEffects::PlaceGateLabels()
{
    // Has to come first, since the loops below dereference both refs without testing them.
    std::erase_if(m_gateLabels, [](const Placed& p) { return !p.label || !p.gate; });
    std::vector<GateMark> marks;
    marks.reserve(m_gateLabels.size());
    for (const Placed& placed : m_gateLabels) {
        const GateLabel* gate = placed.gate->GetComponent<GateLabel>();
        // One mark per label in the same order, so index i means the same gate in marks, labelled
        // and m_gateLabels.
        marks.push_back({placed.gate->GetTransform().Position().y, gate && gate->Lit()});
    }
    const std::vector<bool> labelled = ChooseLabelledGates(marks, kGatesLabelled);
    for (std::size_t i = 0; i < m_gateLabels.size(); ++i) {
        engine::Text& label = *m_gateLabels[i].label.Get();
        const engine::GameObject& gate = *m_gateLabels[i].gate.Get();
        float x = 0, y = 0, distance = 0;
        // On the gate's crossbar, left of the middle, where the rising row does not cover it.
        const engine::Vector3 bar = gate.GetTransform().Position() + kGateLabelOffset;
        // CanvasPoint has to stand before the distance test, because it fills in x, y and
        // distance. A gate that was not chosen or is inactive skips the projection.
        const bool shown = labelled[i] && gate.ActiveInHierarchy() && CanvasPoint(bar, x, y, distance) &&
                           distance < kLabelReach;
        label.GetGameObject().SetActive(shown);
        if (!shown)
            continue;
        label.GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        // As wide as a stretch of the bar, however the view is shaped; a lit label a little more.
        float x2 = 0, y2 = 0, ignored = 0;
        // Projects a second point one metre to the right to learn how many canvas units a metre
        // covers at this distance. If that point cannot be projected, 0 leads to the smallest
        // scale below.
        const float perMetre = CanvasPoint(bar + engine::Vector3::Right(), x2, y2, ignored) ? std::abs(x2 - x) : 0.0f;
        const float lit = marks[i].lit ? 1.2f : 1.0f;
        // At 100 units a metre this is 100 x 1.3 / 170, about 0.76. The lit factor comes after the
        // clamp, so a lit label can reach 1.6 x 1.2 = 1.92.
        const float scale = std::clamp(perMetre * kGateLabelMetres / kGateLabelWidth, 0.3f, 1.6f) * lit;
        label.GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void RunEffects::HideLabelsThatDoNotFit()
{
    std::vector<engine::Text*> shown;
    for (const Placed& placed : m_gateLabels)
        if (placed.label && placed.label->GetGameObject().ActiveSelf())
            shown.push_back(placed.label.Get());
    for (const Floating& f : m_floating)
        if (f.label && f.label->GetGameObject().ActiveSelf())
            shown.push_back(f.label.Get());
    if (shown.empty())
        return;
    // The labels draw below every window: one that met a window's element would be cut by it, as
    // one that reached past the edge of the screen would be. A "+1" hidden so ends early.
    const std::vector<engine::DrawnRect> drawn = engine::DrawnScreenRects(engine::World::Current());
    const auto* canvas = m_canvas->GetComponent<engine::Canvas>();
    // Canvas units times the scale factor give screen units, to compare with the drawn rectangles.
    const engine::UiRect screen{{0, 0}, canvas->Size() * canvas->ScaleFactor()};
    for (engine::Text* label : shown) {
        const auto own = std::find_if(drawn.begin(), drawn.end(),
                                      [&](const engine::DrawnRect& r) { return r.graphic == label; });
        // A label with no drawn rectangle has nothing to compare and is left as it is.
        if (own == drawn.end())
            continue;
        const bool onScreen = screen.Contains(own->screen.min) && screen.Contains(own->screen.Max());
        // Only canvases sorted above the labels' own count as cover, so labels do not hide each
        // other or themselves.
        const bool covered = std::any_of(drawn.begin(), drawn.end(), [&](const engine::DrawnRect& r) {
            return r.sortingOrder > kLabelCanvasOrder && r.screen.Overlaps(own->screen);
        });
        if (!onScreen || covered)
            label->GetGameObject().SetActive(false);
    }
}

void RunEffects::Play(std::string_view sound) const
{
    if (SoundMgr* player = m_sound.Get())
        player->PlaySound(std::string(sound));
}

} // namespace game
