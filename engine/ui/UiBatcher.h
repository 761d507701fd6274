#pragma once

namespace engine {

class UiDrawList;
class World;

// Builds the frame's user interface into `list`: every canvas back to front, every visible
// graphic in hierarchy order, with the opacity of its groups. Graphics that share a texture and
// follow each other land in one batch.
void BuildUiDrawList(World& world, UiDrawList& list);

} // namespace engine
