/*
 * Builds cuttable soap blocks ahead of time and hands each out once. Prepare collects the triggers
 * and starts a coroutine that gives each remaining active one an entry, with its block parked
 * under the inactive holder. Take later finds the entry by trigger address and releases the block.
 * Entries stay in the list after that, so Has keeps answering true for a trigger already served.
 */
#include "game/gameplay/SmashSoapPool.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/routine/Wait.h"
#include "game/gameplay/PlayerProxy.h"
#include "game/services/LocalAssetMgr.h"

namespace game {

std::vector<engine::GameObject*> SmashSoapPool::Triggers()
{
    std::vector<engine::GameObject*> triggers;
    engine::detail::VisitSubtree(GetGameObject(), [&triggers](engine::GameObject& o) {
        if (o.CompareTag("ChangeTrigger"))
            triggers.push_back(&o);
    });
    return triggers;
}

void SmashSoapPool::PrepareOne(engine::GameObject& trigger)
{
    if (Has(trigger))
        return;
    // The trigger's own name picks the template, so it must match the part of the template name
    // after the prefix.
    const auto prefab = LocalAssetMgr::Instance().Load_Prefab(std::string(PlayerProxy::kSmashPrefix) + trigger.Name());
    engine::GameObject* block = prefab ? &engine::Instantiate(*prefab, &Holder().GetTransform()) : nullptr;
    // An entry is added even when the template is missing. Its null block records that the trigger
    // was handled, so Has returns true.
    m_entries.push_back({&trigger, block});
}

void SmashSoapPool::Prepare()
{
    const std::vector<engine::GameObject*> found = Triggers();
    // The pointers are turned into Refs because the coroutine outlasts this call and a trigger may
    // be destroyed before its turn.
    StartCoroutine(PrepareEachFrame({found.begin(), found.end()}), "PrepareEachFrame");
}

engine::Routine SmashSoapPool::PrepareEachFrame(std::vector<engine::Ref<engine::GameObject>> triggers)
{
    for (const engine::Ref<engine::GameObject>& trigger : triggers) {
        // The wait must come before the checks below: during it the trigger can be destroyed or
        // hidden, so an earlier test would be out of date.
        co_await engine::WaitForNextFrame{};
        // A hidden trigger has been swapped already, with a block of its own.
        if (engine::GameObject* t = trigger.Get(); t && t->ActiveSelf())
            PrepareOne(*t);
    }
}

engine::GameObject& SmashSoapPool::Holder()
{
    if (engine::GameObject* holder = m_holder.Get())
        return *holder;
    engine::GameObject& holder = engine::GameObject::Create(kHolderName);
    holder.SetActive(false);  // what is built below it sleeps until it is taken
    m_holder = &holder;
    return holder;
}

bool SmashSoapPool::Has(const engine::GameObject& trigger) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&trigger](const Entry& e) { return e.trigger == &trigger; });
}

engine::GameObject* SmashSoapPool::Take(const engine::GameObject& trigger)
{
    const engine::GameObject* holder = m_holder.Get();
    for (Entry& e : m_entries) {
        if (e.trigger != &trigger)
            continue;
        engine::GameObject* block = e.block.Get();
        // Cleared whatever the outcome, so a second Take for the same trigger returns null.
        e.block = nullptr;
        // A block someone has moved out of the holder is no longer the pool's to give.
        const bool waiting = block && holder && block->GetTransform().Parent() == &holder->GetTransform();
        return waiting ? block : nullptr;
    }
    return nullptr;
}

void SmashSoapPool::OnDestroy()
{
    // The holder is created without the level object as its parent, so it is destroyed here
    // explicitly, with the blocks still waiting under it.
    if (engine::GameObject* holder = m_holder.Get())
        engine::Destroy(*holder);
}

} // namespace game
