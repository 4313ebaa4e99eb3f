#pragma once

#include <string>
#include <typeinfo>

// The class name of a type as written in code, without namespaces: "AnalyticsManager".
std::string TypeName(const std::type_info& type);
