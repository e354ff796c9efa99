#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The type's name as the source spells it, with its namespaces and enclosing classes: "engine::Node".
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
