#pragma once

#include <string>
#include <typeinfo>

// The simple (unqualified) name of a type, as the logs show classes.
std::string SimpleTypeName(const std::type_info& type);
// The fully qualified, readable name of a type.
std::string QualifiedTypeName(const std::type_info& type);
