/*
 * Demangles the compiler's name for a type through Boost.
 */
#include "engine/base/TypeName.h"

#include <boost/core/demangle.hpp>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) { return boost::core::demangle(type.name()); }

}  // namespace engine
