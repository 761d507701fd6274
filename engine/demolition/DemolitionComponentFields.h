#pragma once

namespace engine {

// Registers the template readers of Fracture and Blast:
//   {"type": "Fracture", "fields": {"demolitionType": "runtime"|"none", "fragmentCount": 16,
//                                   "seed": 1, "mass": 1}}
//   {"type": "Blast", "fields": {"radius": 3, "strength": 8, "offset": [0, 0, 0]}}
// Every field is optional.
void RegisterDemolitionComponents();

} // namespace engine
