#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified class name of a type ("CameraCtrl" for game::CameraCtrl).
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf()
{
    return TypeName(typeid(T));
}

template <class T>
std::string TypeNameOf(const T& object)
{
    return TypeName(typeid(object));
}

} // namespace engine
