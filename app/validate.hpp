#pragma once
#include <ostream>

namespace brawl::app {
/// Loads the project settings, every template, every resource template and every scene; prints each
/// fault as FILE:/json/pointer: message. Returns the exit status: 0 when clean, 1 on any fault.
int Validate(std::ostream& out);
}  // namespace brawl::app
