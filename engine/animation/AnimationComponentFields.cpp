/*
 * Fills an Animator from the JSON fields of a template. ReadAnimator goes through the clips and
 * then the triggers, and ReadClip turns each clip entry into a generated shake or a list of keys.
 * Entries of the wrong shape are reported through ComponentFields and left out, while the rest are
 * still read. Missing numbers and vectors inside a clip fall back to defaults without a report.
 */
#include "engine/animation/AnimationComponentFields.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

// A value of another type counts as missing, so a number written as text gives the fallback
// silently.
float NumberOr(const JsonValue& object, std::string_view key, float fallback)
{
    const JsonValue* value = object.Find(key);
    return value && value->IsNumber() ? static_cast<float>(value->AsDouble()) : fallback;
}

// Anything but a list of exactly three items gives zero, so a key with only a time is a key at
// rest.
Vector3 VectorOr(const JsonValue& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (!value || !value->IsArray() || value->Size() != 3)
        return {};
    const auto& items = value->AsArray();
    return {static_cast<float>(items[0].AsDouble()), static_cast<float>(items[1].AsDouble()),
            static_cast<float>(items[2].AsDouble())};
}

// The caller ignores the result: a clip that fails is reported here and the next one is still
// read.
bool ReadClip(const JsonValue& clip, Animator& animator, ComponentFields& f)
{
    const JsonValue* name = clip.Find("name");
    if (!clip.IsObject() || !name || !name->IsString()) {
        f.ReportError("clips", "holds a clip without a name text");
        return false;
    }
    // A shake object wins when the clip also has keys; a shake of another type is passed over and
    // the keys are tried.
    if (const JsonValue* shake = clip.Find("shake"); shake && shake->IsObject()) {
        animator.AddClip(AnimationClip::Shake(name->AsString(), NumberOr(*shake, "duration", 0.4f),
                                              NumberOr(*shake, "distance", 0.2f), NumberOr(*shake, "angle", 2.0f),
                                              static_cast<int>(NumberOr(*shake, "steps", 8.0f))));
        return true;
    }
    const JsonValue* keys = clip.Find("keys");
    if (!keys || !keys->IsArray()) {
        f.ReportError("clips", "holds the clip " + name->AsString() + " with neither shake nor keys");
        return false;
    }
    std::vector<AnimationClip::Key> read;
    // Keys may come in any order, since the AnimationClip constructor sorts them. An empty list is
    // accepted and gives a clip of length 0.
    for (const JsonValue& key : keys->AsArray())
        read.push_back({NumberOr(key, "time", 0.0f), VectorOr(key, "position"), VectorOr(key, "euler")});
    animator.AddClip(AnimationClip(name->AsString(), std::move(read)));
    return true;
}

void ReadAnimator(Animator& animator, ComponentFields& f)
{
    if (const JsonValue* clips = f.Has("clips") ? f.Raw("clips") : nullptr) {
        if (clips->IsArray())
            for (const JsonValue& clip : clips->AsArray())
                ReadClip(clip, animator, f);
        else
            f.ReportError("clips", "is not a list");
    }
    if (const JsonValue* triggers = f.Has("triggers") ? f.Raw("triggers") : nullptr) {
        if (!triggers->IsObject()) {
            f.ReportError("triggers", "is not an object of trigger to clip names");
            return;
        }
        // The clip name isn't checked against the clips read above; Animator looks it up when the
        // trigger fires.
        for (const auto& [trigger, clip] : triggers->AsObject())
            if (clip.IsString())
                animator.AddTrigger(trigger, clip.AsString());
            else
                f.ReportError("triggers", "names no clip for " + trigger);
    }
}

} // namespace

void RegisterAnimationComponents()
{
    ComponentRegistry::Register<Animator>("Animator", ReadAnimator);
}

} // namespace engine
