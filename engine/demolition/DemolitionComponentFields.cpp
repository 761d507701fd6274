/*
 * Registers reader functions that copy template fields into Fracture and Blast components. Each
 * reader preloads a variable with the component's current value and calls the setter only when
 * ReadOptional returns true, so omitted fields keep what the component had.
 */
#include "engine/demolition/DemolitionComponentFields.h"

#include <cstdint>
#include <string>

#include "engine/demolition/Blast.h"
#include "engine/demolition/Fracture.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

void ReadFracture(Fracture& fracture, ComponentFields& f)
{
    std::string type;
    if (f.ReadOptional("demolitionType", type)) {
        // An unknown name is reported and leaves the demolition type as it was; the remaining
        // fields are still read.
        if (const auto parsed = ParseDemolitionType(type))
            fracture.SetDemolitionType(*parsed);
        else
            f.ReportError("demolitionType", "is neither none nor runtime: " + type);
    }
    int count = fracture.FragmentCount();
    if (f.ReadOptional("fragmentCount", count))
        fracture.SetFragmentCount(count);
    // The narrowing to int affects only the preloaded value. A negative seed wraps when widened:
    // -1 becomes 2^64 - 1.
    int seed = static_cast<int>(fracture.Seed());
    if (f.ReadOptional("seed", seed))
        fracture.SetSeed(static_cast<std::uint64_t>(seed));
    float mass = fracture.Mass();
    if (f.ReadOptional("mass", mass))
        fracture.SetMass(mass);
}

void ReadBlast(Blast& blast, ComponentFields& f)
{
    float value = blast.Radius();
    if (f.ReadOptional("radius", value))
        blast.SetRadius(value);
    value = blast.Strength();
    if (f.ReadOptional("strength", value))
        blast.SetStrength(value);
    Vector3 offset = blast.Offset();
    if (f.ReadOptional("offset", offset))
        blast.SetOffset(offset);
}

} // namespace

void RegisterDemolitionComponents()
{
    ComponentRegistry::Register<Fracture>("Fracture", ReadFracture);
    ComponentRegistry::Register<Blast>("Blast", ReadBlast);
}

} // namespace engine
