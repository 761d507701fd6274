#pragma once

namespace engine {

// Registers the template readers of MeshRenderer, Camera and Light:
//   {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [1, 1, 1], "color": "#F2A0C0",
//                                       "specular": 0.2}}
//     (mesh: Box, RoundedBox, Cylinder, Plane, Sphere; also radius, height, segments, rings)
//   {"type": "Camera", "fields": {"fieldOfView": 60, "maxHorizontalFieldOfView": 75, "near": 0.3, "far": 1000,
//                                 "clear": "sky"|"color"|"depth", "clearColor": "#88CCEE", "depth": 0}}
//   {"type": "Light", "fields": {"kind": "directional"|"ambient", "color": "#FFFFFF", "intensity": 1}}
// Every field is optional; a MeshRenderer without "mesh" draws nothing.
void RegisterRenderComponents();

} // namespace engine
